// STAND-IN: see UDataBrowserDrawingStandIn.h.

#include "ui/browser/UDataBrowserDrawingStandIn.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "platform/TextUtils.h"

namespace UDataBrowserDrawingStandIn {

namespace {

// Writes one to four bytes by the size of the code point; 0x20AC, for example, becomes E2 82 AC.
void AppendUTF8(std::string& out, UInt32 c) {
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

// Measures at most the first 255 bytes, the limit of a Pascal string.
SInt16 Width(const std::string& macRoman) {
  Str255 p;
  p[0] = UInt8(std::min<std::size_t>(macRoman.size(), 255));
  std::memcpy(p + 1, macRoman.data(), p[0]);
  return UControlAppearance::TextWidth(p);
}

// Letters collect in word, and flushWord moves the word to line at a space, a line end or the end
// of the text. Empty words are skipped, so a run of spaces shrinks to one and leading spaces
// vanish.
std::vector<std::string> Wrap(const std::string& text, SInt32 width) {
  std::vector<std::string> lines;
  std::string line, word;
  const auto flushWord = [&] {
    if (word.empty()) return;
    const std::string joined = line.empty() ? word : line + " " + word;
    // A word too wide by itself is still accepted on an empty line; otherwise it would push out an
    // empty line first.
    if (!line.empty() && Width(joined) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    word.clear();
  };
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      flushWord();
      // The line is added even when empty, which keeps blank lines in the text.
      lines.push_back(line);
      line.clear();
    } else if (c == ' ') {
      flushWord();
    } else {
      word.push_back(c);
    }
  }
  flushWord();
  // A text that ends in a return gets no further empty line here.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::string ToMacRoman(const UInt16* text, UInt32 length) {
  std::string utf8;
  for (UInt32 i = 0; text != nullptr && i < length; ++i) {
    UInt32 c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x1F600. The extra step of i
      // skips the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    AppendUTF8(utf8, c);
  }
  return UTF8ToMacRoman(utf8);
}

SInt32 MeasureWrappedText(const UInt16* text, UInt32 length, SInt32 width) {
  if (length == 0) return 0;
  // Uses the same Wrap and line height as DrawWrappedText, so the result holds for drawing only at
  // the same width.
  return SInt32(Wrap(ToMacRoman(text, length), width).size()) * UControlAppearance::kLineHeight;
}

// Reads only the top, left and right of rect; lines run on past its bottom if the caller made it
// shorter than the measured height.
void DrawWrappedText(const UInt16* text, UInt32 length, const FRect& rect, bool active) {
  const std::vector<std::string> lines = Wrap(ToMacRoman(text, length), SInt32(rect.right - rect.left));
  float top = rect.top;
  for (const std::string& line : lines) {
    Str255 p;
    p[0] = UInt8(std::min<std::size_t>(line.size(), 255));
    std::memcpy(p + 1, line.data(), p[0]);
    UControlAppearance::DrawText(FRect(top, rect.left, top + UControlAppearance::kLineHeight, rect.right), p, 0, active);
    top += UControlAppearance::kLineHeight;
  }
}

// Any state other than exactly the inactive one draws an enabled face.
void DrawSmallTexturedButton(const FRect& rect, UInt16 state, bool pressed) {
  UControlAppearance::DrawFace(rect, state != UThemeDrawing::kThemeStateInactive, pressed, false);
}

}  // namespace UDataBrowserDrawingStandIn
