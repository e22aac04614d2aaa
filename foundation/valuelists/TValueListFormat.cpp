// Writing, reading and recognising the text form of value lists (see TValueListFormat.h).
//
// The reader works on the whole text in memory (an LDataStream's block): lines are taken
// with the rule of the program's text data files (a line ends at CR, LF, CR LF or LF CR and
// is read at most 255 bytes at a time), raw values are found by scanning the block for the
// end tag and copied in one move. Everything it uses lives on the stack or in the list being
// built, and it shows no alerts, so the dome network's receiving threads can run it.

#include "foundation/valuelists/TValueListFormat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/files/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "platform/LException.h"

namespace ValueListText {

void GetListItem(short index, LStr255& text) {
  const char* item = "";
  switch (index) {
    case 1: item = kEntryTag; break;
    case 2: item = kHeaderLine1; break;
    case 3: item = kHeaderLine2; break;
    case 4: item = kClosingLine; break;
    case 5: item = kNameTag; break;
    case 6: item = kValueTag; break;
    case 7: item = kHeaderLine3; break;
    case 13: item = kProductVersionName; break;
    case 14: item = kEditionName; break;
    case 15: item = kCharacterSetName; break;
    case 17: item = kNativeCharacterSet; break;
    case 21: item = kRawEntryTag; break;
    case 22: item = kRawEndTag; break;
    case 23: item = kVersionName; break;
    default: break;
  }
  text.Assign(item);
}

}  // namespace ValueListText

namespace {

using namespace ValueListText;
using Text = std::string_view;

constexpr char CR = 13;
constexpr char LF = 10;
constexpr char kQuote = '"';
constexpr char kClose = '>';
constexpr Text kQuoteEscape = "\\$22";
constexpr size_t kMaxLine = 254;      // bytes of a written line before its CR
constexpr size_t kReadLineMax = 255;  // bytes a reader takes as one line at most

Text View(const LStr255& s) {
  return Text(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length());
}

Text View(ConstStringPtr p) { return Text(reinterpret_cast<const char*>(p + 1), p[0]); }

bool Contains(Text text, Text what) { return text.find(what) != Text::npos; }

bool HasLineEnd(Text text) { return text.find_first_of("\r\n") != Text::npos; }

// ---------------------------------------------------------------- escapes

// Quotes only: the form every reader understands.
size_t QuoteEscapedLength(Text text) {
  return text.size() + 3 * static_cast<size_t>(std::count(text.begin(), text.end(), kQuote));
}

void AppendQuoteEscaped(std::string& out, Text text) {
  for (char c : text) {
    if (c == kQuote) {
      out += kQuoteEscape;
    } else {
      out += c;
    }
  }
}

bool NeedsFullEscape(Text text, size_t i) {
  char c = text[i];
  return c == kQuote || c == CR || c == LF || c == '<' || c == '>' ||
         (c == '\\' && i + 1 < text.size() && text[i + 1] == '$');
}

size_t FullyEscapedLength(Text text) {
  size_t length = text.size();
  for (size_t i = 0; i < text.size(); ++i) {
    if (NeedsFullEscape(text, i)) length += 3;
  }
  return length;
}

// The escapes of marked raw entries and long entries: \$ and two hexadecimal digits.
void AppendFullyEscaped(std::string& out, Text text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    if (NeedsFullEscape(text, i)) {
      auto c = static_cast<unsigned char>(text[i]);
      out += "\\$";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += text[i];
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Unescapes in place; returns the new length.
size_t UnescapeQuotes(unsigned char* bytes, size_t length) {
  size_t out = 0;
  for (size_t i = 0; i < length;) {
    if (i + 4 <= length && std::memcmp(bytes + i, kQuoteEscape.data(), 4) == 0) {
      bytes[out++] = kQuote;
      i += 4;
    } else {
      bytes[out++] = bytes[i++];
    }
  }
  return out;
}

size_t UnescapeAll(unsigned char* bytes, size_t length) {
  size_t out = 0;
  for (size_t i = 0; i < length;) {
    if (i + 4 <= length && bytes[i] == '\\' && bytes[i + 1] == '$') {
      int high = HexDigit(static_cast<char>(bytes[i + 2]));
      int low = HexDigit(static_cast<char>(bytes[i + 3]));
      if (high >= 0 && low >= 0) {
        bytes[out++] = static_cast<unsigned char>(high * 16 + low);
        i += 4;
        continue;
      }
    }
    bytes[out++] = bytes[i++];
  }
  return out;
}

// ---------------------------------------------------------------- writing

constexpr size_t Len(const char* s) { return std::char_traits<char>::length(s); }

// <Entry name="N" value="V">
constexpr size_t kShortOverhead = Len(kEntryTag) + 1 + Len(kNameTag) + 1 + 2 + Len(kValueTag) + 1 + 2;
// <RawEntry name="N">
constexpr size_t kRawHeaderOverhead = Len(kRawEntryTag) + 1 + Len(kNameTag) + 1 + 2;
constexpr size_t kMarkedHeaderOverhead = kRawHeaderOverhead + Len(kEscapedMark);

// A short entry reads back as it was written.
bool ShortIsSound(Text name, Text value) {
  if (HasLineEnd(name) || HasLineEnd(value)) return false;  // would split the line
  if (Contains(name, kQuoteEscape) || Contains(value, kQuoteEscape)) return false;
  if (Contains(name, kValueTag)) return false;  // the value would be looked for in the name
  // After its opening quote a leading ">" reads as the entry's end: the value would be
  // lost, or the name and with it the whole text.
  if (name.starts_with(kClose) || value.starts_with(kClose)) return false;
  return kShortOverhead + QuoteEscapedLength(name) + QuoteEscapedLength(value) <= kMaxLine;
}

// A plain raw entry reads back as it was written.
bool RawIsSound(Text name, Text value) {
  if (HasLineEnd(name) || name.find(kClose) != Text::npos) return false;
  if (Contains(name, kQuoteEscape) || Contains(name, kEntryTag)) return false;
  if (kRawHeaderOverhead + QuoteEscapedLength(name) > kMaxLine) return false;
  if (Contains(value, kRawEndTag)) return false;  // would end the value early
  // The header and the value's first bytes form one line for the reader; the entry tag
  // there would make it read as a short entry.
  Text firstLine = value.substr(0, std::min(value.find_first_of("\r\n"), kReadLineMax));
  return !Contains(firstLine, kEntryTag);
}

void AppendShort(std::string& out, Text name, Text value) {
  out += kEntryTag;
  out += ' ';
  out += kNameTag;
  out += kQuote;
  AppendQuoteEscaped(out, name);
  out += kQuote;
  out += ' ';
  out += kValueTag;
  out += kQuote;
  AppendQuoteEscaped(out, value);
  out += kQuote;
  out += kClose;
  out += CR;
}

void AppendRaw(std::string& out, Text name, Text value, bool marked) {
  out += CR;
  out += kRawEntryTag;
  out += ' ';
  out += kNameTag;
  out += kQuote;
  if (marked) {
    AppendFullyEscaped(out, name);
    out += kQuote;
    out += kEscapedMark;
  } else {
    AppendQuoteEscaped(out, name);
    out += kQuote;
  }
  out += kClose;
  if (marked) {
    AppendFullyEscaped(out, value);
  } else {
    out += value;
  }
  out += kRawEndTag;
  out += CR;
  out += CR;
}

void AppendLong(std::string& out, Text name, Text value) {
  out += kLongEntryTag;
  out += ' ';
  out += kNameTag;
  out += kQuote;
  AppendFullyEscaped(out, name);
  out += kQuote;
  out += ' ';
  out += kValueTag;
  out += kQuote;
  AppendFullyEscaped(out, value);
  out += kQuote;
  out += kClose;
  out += CR;
}

// One pair in the first form that carries it whole (see TValueListFormat.h).
void AppendPair(std::string& out, Text name, Text value, bool raw) {
  if (name.empty()) return;
  bool shortForm = !raw && value.size() + name.size() + 35 < 256;
  if (shortForm && ShortIsSound(name, value)) {
    AppendShort(out, name, value);
  } else if (RawIsSound(name, value)) {
    AppendRaw(out, name, value, false);
  } else if (kMarkedHeaderOverhead + FullyEscapedLength(name) <= kMaxLine) {
    AppendRaw(out, name, value, true);
  } else {
    AppendLong(out, name, value);
  }
}

Text GroupKey(Text name, UInt8 mode) {
  size_t underscore = name.find('_');
  if (underscore == Text::npos) return {};
  if (mode == 1) return name.substr(0, underscore + 1);
  if (mode == 2) return name.substr(underscore + 1);
  return {};
}

// ---------------------------------------------------------------- reading

// One line as the program's text readers take it.
struct Line {
  SInt32 start = 0;  // offset in the block
  SInt32 length = 0;
  SInt32 next = 0;   // where the following line starts
};

Line ReadLineAt(const unsigned char* data, SInt32 size, SInt32 position) {
  Line line;
  line.start = position;
  SInt32 available = std::min<SInt32>(static_cast<SInt32>(kReadLineMax), size - position);
  for (SInt32 i = 0; i < available; ++i) {
    unsigned char c = data[position + i];
    if (c == CR || c == LF) {
      line.length = i;
      line.next = position + i + 1;
      if (line.next < size) {
        unsigned char d = data[line.next];
        if ((c == CR && d == LF) || (c == LF && d == CR)) ++line.next;
      }
      return line;
    }
  }
  line.length = available;
  line.next = position + available;
  return line;
}

bool IsBlank(Text line) { return line.find_first_not_of(" \t\r\n") == Text::npos; }

Text TrimSpaces(Text text) {
  size_t first = text.find_first_not_of(' ');
  if (first == Text::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

[[noreturn]] void Malformed() { Throw_(err_AssertFailed); }

// What the reading of the text on this thread passed over that a whole text would not hold:
// a line that is no entry, a raw entry without its end tag, an entry that the text ends in.
// The plain reader goes on over them; ReadWholeText refuses the text.
thread_local long tPassedOver = 0;

bool IsHeaderOrComment(Text line) {
  line = line.substr(0, line.find_last_not_of(" \t") + 1);
  line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
  if (line == kHeaderLine1 || line == kHeaderLine2 || line == kHeaderLine3 || line == kClosingLine) return true;
  return line.starts_with("<!--") && line.ends_with("-->");
}

// From position on: up to (not including) the next quote, or to the end.
Text UpToQuote(Text text, size_t position) {
  if (position >= text.size()) return {};
  return text.substr(position, text.find(kQuote, position) - position);
}

void AssignUnescapedQuotes(LStr255& out, Text text) {
  unsigned char buffer[256];
  size_t length = std::min<size_t>(text.size(), 255);
  // An empty value (a value tag at the very end of the line) has no bytes to copy and may
  // have no address.
  if (length > 0) std::memcpy(buffer, text.data(), length);
  length = UnescapeQuotes(buffer, length);
  out.Assign(buffer, static_cast<UInt8>(length));
}

using Block = std::unique_ptr<unsigned char, decltype(&std::free)>;

Block NewBlock(size_t size) {
  return Block(static_cast<unsigned char*>(ThrowIfNil_(gOS.malloc(size))), &std::free);
}

struct Cursor {
  LDataStream* stream;
  const unsigned char* data;
  SInt32 size;
};

// A short entry on line (and perhaps the next one).
void ReadShortEntry(Cursor& cursor, Line line, LStr255& name, LStr255& value, long& lineCount,
                    bool& exhausted) {
  if (line.length == 255) Malformed();  // cut at the reader's limit
  unsigned char joined[255];
  size_t length = static_cast<size_t>(line.length);
  std::memcpy(joined, cursor.data + line.start, length);
  Text text(reinterpret_cast<const char*>(joined), length);
  const Text closing = "\">";
  size_t end = text.find(closing);
  if (end == Text::npos) {
    // An entry broken over two lines: the next one continues it directly.
    if (cursor.stream->GetMarker() >= cursor.size) {
      exhausted = true;
      ++tPassedOver;
      return;
    }
    Line more = ReadLineAt(cursor.data, cursor.size, cursor.stream->GetMarker());
    cursor.stream->SetMarker(more.next, streamFrom_Start);
    ++lineCount;
    Text moreText(reinterpret_cast<const char*>(cursor.data + more.start), more.length);
    if (more.length < 3 || IsBlank(moreText)) Malformed();
    size_t add = std::min(moreText.size(), sizeof(joined) - length);
    std::memcpy(joined + length, moreText.data(), add);
    length += add;
    text = Text(reinterpret_cast<const char*>(joined), length);
    end = text.find(closing);
  }
  size_t tag = text.find(kEntryTag);
  size_t bodyStart = tag + Len(kEntryTag);
  size_t bodyEnd = end == Text::npos ? text.size() : end + 1;
  Text body = TrimSpaces(text.substr(bodyStart, bodyEnd - bodyStart));

  size_t nameTag = body.find(kNameTag);
  if (nameTag == Text::npos) Malformed();
  Text nameText = UpToQuote(body, nameTag + Len(kNameTag) + 1);
  if (nameText.empty()) Malformed();
  AssignUnescapedQuotes(name, nameText);

  size_t valueTag = body.find(kValueTag);
  if (valueTag == Text::npos) Malformed();
  AssignUnescapedQuotes(value, UpToQuote(body, valueTag + Len(kValueTag) + 1));
}

// A raw entry whose header is on line; the value is found in the block.
void ReadRawEntry(Cursor& cursor, Line line, LStr255& name, unsigned char*& rawBytes,
                  unsigned long& rawLength) {
  Text text(reinterpret_cast<const char*>(cursor.data + line.start), line.length);
  size_t tag = text.find(kRawEntryTag);
  size_t nameTag = text.find(kNameTag, tag + Len(kRawEntryTag));
  if (nameTag == Text::npos) Malformed();
  size_t nameStart = nameTag + Len(kNameTag) + 1;
  Text nameText = UpToQuote(text, nameStart);
  if (nameText.empty()) Malformed();
  size_t close = text.find(kClose);
  if (close == Text::npos) Malformed();

  // Written with every awkward byte escaped when the mark stands between name and ">".
  size_t nameEnd = nameStart + nameText.size();
  bool marked = close > nameEnd &&
                text.substr(nameEnd + 1, close - nameEnd - 1) == Text(kEscapedMark);
  {
    unsigned char buffer[256];
    size_t length = std::min<size_t>(nameText.size(), 255);
    std::memcpy(buffer, nameText.data(), length);
    length = marked ? UnescapeAll(buffer, length) : UnescapeQuotes(buffer, length);
    name.Assign(buffer, static_cast<UInt8>(length));
  }

  const SInt32 dataStart = line.start + static_cast<SInt32>(close) + 1;
  const Text all(reinterpret_cast<const char*>(cursor.data), static_cast<size_t>(cursor.size));
  size_t endTag = all.find(kRawEndTag, static_cast<size_t>(dataStart));
  if (endTag == Text::npos) {
    // No end tag: an empty value, and reading goes on where the tag would have ended.
    ++tPassedOver;
    cursor.stream->SetMarker(dataStart + static_cast<SInt32>(Len(kRawEndTag)), streamFrom_Start);
    return;
  }
  size_t length = endTag - static_cast<size_t>(dataStart);
  Block block = NewBlock(length);
  std::memcpy(block.get(), cursor.data + dataStart, length);
  if (marked) length = UnescapeAll(block.get(), length);
  cursor.stream->SetMarker(static_cast<SInt32>(endTag + Len(kRawEndTag)), streamFrom_Start);
  rawBytes = block.release();
  rawLength = length;
}

// A long entry: one line of any length beginning where line begins.
void ReadLongEntry(Cursor& cursor, Line line, LStr255& name, unsigned char*& rawBytes,
                   unsigned long& rawLength) {
  const Text all(reinterpret_cast<const char*>(cursor.data), static_cast<size_t>(cursor.size));
  size_t lineEnd = all.find_first_of("\r\n", static_cast<size_t>(line.start));
  if (lineEnd == Text::npos) lineEnd = all.size();
  Text text = all.substr(static_cast<size_t>(line.start), lineEnd - static_cast<size_t>(line.start));
  size_t after = lineEnd;
  if (after < all.size()) {
    ++after;
    if (after < all.size()) {
      char c = all[lineEnd];
      char d = all[after];
      if ((c == CR && d == LF) || (c == LF && d == CR)) ++after;
    }
  }
  cursor.stream->SetMarker(static_cast<SInt32>(after), streamFrom_Start);

  size_t tag = text.find(kLongEntryTag);
  size_t nameTag = text.find(kNameTag, tag + Len(kLongEntryTag));
  if (nameTag == Text::npos) Malformed();
  size_t nameStart = nameTag + Len(kNameTag) + 1;
  size_t nameEnd = text.find(kQuote, nameStart);
  if (nameStart > text.size() || nameEnd == Text::npos || nameEnd == nameStart) Malformed();
  size_t valueTag = text.find(kValueTag, nameEnd);
  if (valueTag == Text::npos) Malformed();
  size_t valueStart = valueTag + Len(kValueTag) + 1;
  size_t valueEnd = text.find(kQuote, valueStart);
  if (valueStart > text.size() || valueEnd == Text::npos) Malformed();

  std::string nameBytes(text.substr(nameStart, nameEnd - nameStart));
  size_t nameLength = UnescapeAll(reinterpret_cast<unsigned char*>(nameBytes.data()), nameBytes.size());
  if (nameLength > 255) Malformed();
  name.Assign(nameBytes.data(), static_cast<UInt8>(nameLength));

  size_t length = valueEnd - valueStart;
  if (length == 0) return;
  Block block = NewBlock(length);
  std::memcpy(block.get(), text.data() + valueStart, length);
  rawLength = UnescapeAll(block.get(), length);
  rawBytes = block.release();
}

}  // namespace

std::string ValueListText::MakeText(TValueList& list, short headerList, short headerIndex) {
  std::string out;
  size_t estimate = 256;
  for (const TValuePair* pair : list.GetPairs()) {
    estimate += pair->GetName()[0] + pair->GetValueLength() + 32;
  }
  out.reserve(estimate);

  out += kHeaderLine1;
  out += CR;
  out += kHeaderLine2;
  out += CR;
  if (headerList != kNoHeaderLine) {
    LStr255 line;
    if (headerList == kStringList) {
      GetListItem(headerIndex, line);
    } else {
      line.Assign(headerList, headerIndex);
    }
    out += View(line);
    out += CR;
  }

  const LStr255 versionName(kVersionName);
  if (list.FindPair(versionName) == nullptr) list.SetInt32(versionName, list.fVersion, false);

  LStr255 productVersion;
  LStr255 edition;
  if (TProduct* product = TProduct::GetProduct(true)) {
    product->GetVersionString(productVersion);
    product->GetSKUString(edition, true);
  }
  AppendPair(out, kProductVersionName, View(productVersion), false);
  AppendPair(out, kEditionName, View(edition), false);
  AppendPair(out, kCharacterSetName, kNativeCharacterSet, false);

  Text previousKey;
  for (const TValuePair* pair : list.GetPairs()) {
    Text name = View(pair->GetName());
    // The header wrote these afresh; a character-set entry kept in the list would follow
    // the header's and make the next reading convert the native text once more.
    if (name.empty() || name == kProductVersionName || name == kEditionName || name == kCharacterSetName) continue;
    Text key = GroupKey(name, list.fGroupingMode);
    if (key != previousKey) {
      out += CR;
      previousKey = key;
    }
    Text value(reinterpret_cast<const char*>(pair->GetValueBytes()), pair->GetValueLength());
    AppendPair(out, name, value, pair->IsRaw());
  }

  out += kClosingLine;
  out += CR;
  return out;
}


// ---------------------------------------------------------------- TValueList: writing

void TValueList::WriteSelf(LStream& stream, short list, short index) {
  std::string text = MakeText(*this, list, index);
  stream.WriteBlock(text.data(), static_cast<SInt32>(text.size()));
}

// ---------------------------------------------------------------- TValueList: reading

bool TValueList::ReadNextNameValueTag(LDataStream* stream, LStr255& name, LStr255& value,
                                      unsigned char*& rawBytes, unsigned long& rawLength,
                                      long& lineCount, unsigned char& isRaw) {
  isRaw = false;
  if (stream == nullptr) return false;
  Cursor cursor{stream, static_cast<const unsigned char*>(stream->GetBuffer()),
                stream->GetLength()};
  if (cursor.data == nullptr) return false;
  for (;;) {
    SInt32 position = stream->GetMarker();
    if (position >= cursor.size) return false;
    Line line = ReadLineAt(cursor.data, cursor.size, position);
    stream->SetMarker(line.next, streamFrom_Start);
    ++lineCount;
    Text text(reinterpret_cast<const char*>(cursor.data + line.start), line.length);
    if (line.length < 3 || IsBlank(text)) continue;
    if (Contains(text, kEntryTag)) {
      bool exhausted = false;
      ReadShortEntry(cursor, line, name, value, lineCount, exhausted);
      return !exhausted;
    }
    if (Contains(text, kRawEntryTag)) {
      isRaw = true;
      ReadRawEntry(cursor, line, name, rawBytes, rawLength);
      return true;
    }
    if (Contains(text, kLongEntryTag)) {
      isRaw = true;
      ReadLongEntry(cursor, line, name, rawBytes, rawLength);
      return true;
    }
    if (!IsHeaderOrComment(text)) ++tPassedOver;
  }
}

void TValueList::ReadFromStream(LDataStream* stream, unsigned char keepProductTags,
                                unsigned char keepSorted) {
  if (stream == nullptr) return;
  stream->SetMarker(0, streamFrom_Start);

  // Entries are gathered apart and join the list only when the whole text has been read, so
  // a malformed text leaves the list as it was.
  std::vector<std::unique_ptr<TValuePair>> read;
  bool isoLatin = false;
  long lineCount = 0;
  for (;;) {
    if (stream->GetLength() - stream->GetMarker() < 3) break;
    LStr255 name;
    LStr255 value;
    unsigned char* rawBytes = nullptr;
    unsigned long rawLength = 0;
    unsigned char isRaw = false;
    if (!ReadNextNameValueTag(stream, name, value, rawBytes, rawLength, lineCount, isRaw)) break;
    Block raw(rawBytes, &std::free);

    Text nameText = View(name);
    if (!keepProductTags && (nameText == kProductVersionName || nameText == kEditionName)) {
      continue;
    }
    if (nameText == kCharacterSetName) {
      Text charset = isRaw ? Text(reinterpret_cast<const char*>(raw.get()), raw ? rawLength : 0)
                           : View(value);
      if (charset != kNativeCharacterSet) isoLatin = true;
      continue;
    }
    if (isRaw) {
      name.StripLeadingSpaces();
      name.StripTrailingSpaces();
      unsigned long length = raw ? rawLength : 0;
      auto pair = std::make_unique<TValuePair>(name, raw.get(), length, true);
      raw.release();  // adopted by the pair
      read.push_back(std::move(pair));
    } else {
      read.push_back(std::make_unique<TValuePair>(name, value, true));
    }
    if (read.back()->GetName()[0] == 0) read.pop_back();  // nameless entries are not kept
  }

  const bool wasSorted = fKeepSorted;
  fPairs.reserve(fPairs.size() + read.size());
  for (auto& pair : read) fPairs.push_back(pair.release());

  fKeepSorted = false;  // one sort at the end instead of one insertion at a time
  if (isoLatin) ISO2Native();
  fKeepSorted = keepSorted != 0;
  if (wasSorted || fKeepSorted) SortPairs();

  fVersion = 1;
  SInt32 version = 0;
  if (GetInt32(LStr255(kVersionName), version)) fVersion = version;
}

TValueList::TValueList(LStream* stream, unsigned char keepProductTags, const LComparator* comparator,
                       unsigned char keepSorted) {
  InitKeywords();
  if (comparator != nullptr) fComparator = comparator;
  fKeepSorted = false;  // the text's order until the end of the reading
  fVersion = 1;
  if (stream == nullptr) {
    fKeepSorted = keepSorted != 0;
    return;
  }
  if (auto* data = dynamic_cast<LDataStream*>(stream)) {
    ReadFromStream(data, keepProductTags, keepSorted);
    return;
  }
  SInt32 size = 0;
  SInt32 marker = stream->GetMarker();
  Block block(static_cast<unsigned char*>(stream->ReadAllDataIntoNewBlock(size)), &std::free);
  if (block == nullptr && stream->GetLength() - marker > 0) Throw_(err_NilPointer);
  LDataStream text(block.get(), size);
  ReadFromStream(&text, keepProductTags, keepSorted);
}

std::unique_ptr<TValueList> ValueListText::ReadWholeText(LDataStream& stream, const LComparator* comparator,
                                                         unsigned char keepSorted) {
  const auto* data = static_cast<const char*>(stream.GetBuffer());
  Text all(data, data != nullptr ? static_cast<size_t>(std::max<SInt32>(stream.GetLength(), 0)) : 0);
  // The last line that is not blank is the closing line: a text cut anywhere lacks it.
  const size_t end = all.find_last_not_of(" \t\r\n");
  if (end == Text::npos) Malformed();
  const size_t lineStart = all.find_last_of("\r\n", end);
  Text last = all.substr(lineStart == Text::npos ? 0 : lineStart + 1);
  last = last.substr(0, last.find_last_not_of(" \t\r\n") + 1);
  if (TrimSpaces(last) != kClosingLine) Malformed();

  tPassedOver = 0;
  auto list = std::make_unique<TValueList>(&stream, true, comparator, keepSorted);
  if (tPassedOver != 0) Malformed();
  return list;
}

bool TValueList::PassedStreamLooksLikeValueList(LStream* stream) {
  if (stream == nullptr) return false;
  const SInt32 marker = stream->GetMarker();
  const SInt32 count = std::clamp<SInt32>(stream->GetLength() - marker, 0, 2000);
  void* memory = std::malloc(count > 0 ? count : 1);
  if (memory == nullptr) return false;
  Block block(static_cast<unsigned char*>(memory), &std::free);
  const SInt32 got = stream->ReadData(block.get(), count);
  stream->SetMarker(marker, streamFrom_Start);

  // The tag reader's rule (UFileUtilities::ReadTag, without its alerts): lines up to the
  // first that holds the entry tag and, on it or the next line, the end of its value; the
  // data running out, or a line cut at the 255-byte limit before the tag, means no.
  const unsigned char* data = block.get();
  SInt32 position = 0;
  for (;;) {
    if (position >= got) return false;
    Line line = ReadLineAt(data, got, position);
    bool cut = line.next == position + line.length && line.next < got;
    position = line.next;
    if (cut) return false;
    Text text(reinterpret_cast<const char*>(data + line.start), line.length);
    if (line.length < 3 || IsBlank(text)) continue;
    const size_t tag = text.find(kEntryTag);
    if (tag == Text::npos) continue;
    // The value ends at the first ">" after the tag.
    if (text.find(kClose, tag + Len(kEntryTag)) != Text::npos) return true;
    // Otherwise it goes on on the next line, which must be there. Any line will do: a blank
    // one ends the value with the first line, and one longer than 255 bytes is read, as
    // every line of the form, in 255-byte pieces, the first of which continues the value
    // (as the entry reader takes it too).
    return position < got;
  }
}
