/*
 * Turns calendar text between the Mac Roman of the model and the escaped, folded UTF-8 of
 * iCalendar files, and makes file names out of calendar names. The operations with an output build
 * the whole result in a string, then pass it to Finish, which writes it to the output or over the
 * input. Escaping, converting and folding are separate steps: EncodeDescriptionBuffer neither
 * converts nor folds, and AppendContentLine expects text that is already UTF-8.
 */
#include "events/calendar/iCalendarUtils.h"

#include <string_view>

#include "foundation/files/TCVString.h"
#include "platform/TextUtils.h"

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or stray bytes).
bool IsUTF8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    std::size_t need = 0;
    char32_t u = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) need = 1, u = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) need = 2, u = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) need = 3, u = c & 0x07;
    else return false;
    // need counts the bytes after the lead, so i + need must itself be a valid index; a sequence
    // cut off by the end is refused.
    if (i + need >= n) return false;
    for (std::size_t k = 1; k <= need; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      u = (u << 6) | (p[i + k] & 0x3F);
    }
    // Two-byte overlong forms were refused by their lead byte (C0, C1). Longer ones show in the
    // value: E0 80 80 gives 0, below 0x800.
    if ((need == 2 && u < 0x800) || (need == 3 && (u < 0x10000 || u > 0x10FFFF)) || (u >= 0xD800 && u <= 0xDFFF))
      return false;
    i += need + 1;
  }
  return true;
}

constexpr std::size_t kMostOctetsALine = 75;

bool Finish(TCVString& in, TCVString* out, const std::string& text) {
  TCVString& target = out != nullptr ? *out : in;
  target.AssignBuffer(text.data(), UInt32(text.size()));
  return true;
}

// Takes each escape as a pair in one pass, so an escaped backslash followed by n yields a
// backslash and an n, not a line break. Unknown pairs and a lone backslash at the end stay as they
// are.
std::string Unescape(const TCVString& text) {
  const char* bytes = text.GetTextPtr();
  const std::size_t length = text.GetLength();
  std::string result;
  result.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    if (bytes[i] != '\\' || i + 1 == length) {
      result.push_back(bytes[i]);
      continue;
    }
    const char next = bytes[i + 1];
    switch (next) {
      case 'n': case 'N': result.push_back('\n'); break;
      case 'r': result.push_back('\r'); break;
      case 't': result.push_back('\t'); break;
      case '\\': case ',': case ';': case ':': case '\'': case '"': result.push_back(next); break;
      default:
        result.push_back('\\');
        result.push_back(next);
        break;
    }
    ++i;
  }
  return result;
}

}  // namespace

bool iCalendarUtils::GetProperFileName(TCVString& name, TCVString* out) {
  if (name.IsEmpty()) return false;
  std::string text;
  const char* bytes = name.GetTextPtr();
  for (std::size_t i = 0; i < name.GetLength(); ++i) {
    const char c = bytes[i];
    // The name reads as the calendar's ("Sky Events.ics"); only what would make it a path,
    // a hidden file or a name other systems refuse is replaced by its decimal code.
    switch (c) {
      case '/': case ':': case '\\':
        // The code is written in decimal digits: "M/31" becomes "M4731.ics".
        text += std::to_string(int(c));
        break;
      case '.':
        if (i == 0) text += "46";
        else text.push_back(c);
        break;
      default:
        // Without the cast, where char is signed, Mac Roman letters from 0x80 up would be negative
        // and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) text += std::to_string(int(c));
        else text.push_back(c);
    }
  }
  text += ".ics";
  return Finish(name, out, text);
}

bool iCalendarUtils::EncodeDescriptionBuffer(TCVString& text, TCVString* out) {
  if (text.IsEmpty()) return false;
  const char* bytes = text.GetTextPtr();
  const std::size_t length = text.GetLength();
  std::string result;
  result.reserve(length + length / 8);
  for (std::size_t i = 0; i < length; ++i) {
    const char c = bytes[i];
    switch (c) {
      case '\\': result += "\\\\"; break;
      case ';': result += "\\;"; break;
      case ',': result += "\\,"; break;
      case '\r':
        // CR LF is one break, so its LF is skipped and a single \n is written.
        if (i + 1 < length && bytes[i + 1] == '\n') ++i;
        result += "\\n";
        break;
      case '\n': result += "\\n"; break;
      default: result.push_back(c);
    }
  }
  return Finish(text, out, result);
}

bool iCalendarUtils::DecodeDescriptionBuffer(TCVString& text, TCVString* out) {
  if (text.IsEmpty()) return false;
  return Finish(text, out, Unescape(text));
}

bool iCalendarUtils::EncodeURL(TCVString& text, TCVString* out) {
  if (text.IsEmpty()) return false;
  // Line breaks cannot stand in a value: they are left out.
  std::string result;
  for (std::size_t i = 0; i < text.GetLength(); ++i)
    if (text.GetTextPtr()[i] != '\r' && text.GetTextPtr()[i] != '\n') result.push_back(text.GetTextPtr()[i]);
  return Finish(text, out, result);
}

bool iCalendarUtils::DecodeLine(TCVString& text, TCVString* out) {
  if (text.IsEmpty()) return false;
  return Finish(text, out, Unescape(text));
}

void iCalendarUtils::AppendContentLine(TCVString& out, const std::string& line) {
  std::string folded;
  // A fold adds three bytes and comes after at least 71 octets of text, so dividing by 70 leaves
  // room enough.
  folded.reserve(line.size() + line.size() / 70 * 3 + 2);
  std::size_t inLine = 0;
  for (std::size_t i = 0; i < line.size();) {
    // The whole UTF-8 sequence that starts here stays on one line.
    std::size_t sequence = 1;
    const unsigned char lead = static_cast<unsigned char>(line[i]);
    if (lead >= 0xF0) sequence = 4;
    else if (lead >= 0xE0) sequence = 3;
    else if (lead >= 0xC0) sequence = 2;
    // A sequence cut off at the end takes just the bytes that are left.
    if (i + sequence > line.size()) sequence = line.size() - i;
    // The leading space counts among the 75 octets, so a continuation line holds 74 of text: 200
    // ASCII characters are split into 75, 74 and 51.
    if (inLine + sequence > kMostOctetsALine) {
      folded += "\r\n ";
      inLine = 1;
    }
    folded.append(line, i, sequence);
    inLine += sequence;
    i += sequence;
  }
  folded += "\r\n";
  out.Append(folded.data(), UInt32(folded.size()));
}

std::string iCalendarUtils::ToFileText(const TCVString& macRoman) {
  return MacRomanToUTF8(macRoman.GetTextPtr(), macRoman.GetLength());
}

TCVString iCalendarUtils::FileTextAsUTF8(const TCVString& text) {
  const std::string_view bytes(text.GetTextPtr() != nullptr ? text.GetTextPtr() : "", text.GetLength());
  // Only this program's own files are known to be Mac Roman when they are not UTF-8; a
  // stranger's file keeps the byte-by-byte reading of text that is not UTF-8.
  if (IsUTF8(bytes) || !text.Contains("PRODID:CORVANTIS", false)) return text;
  const std::string converted = MacRomanToUTF8(bytes);
  TCVString out;
  out.AssignBuffer(converted.data(), UInt32(converted.size()));
  return out;
}

void iCalendarUtils::FromFileText(const TCVString& utf8, TCVString& macRoman) {
  const std::string text = UTF8ToMacRoman(std::string_view(utf8.GetTextPtr(), utf8.GetLength()));
  macRoman.AssignBuffer(text.data(), UInt32(text.size()));
}
