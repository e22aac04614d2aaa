/*
 * Shows a UTF-16 text as one full-width row of wrapped lines. The constructor copies the text and
 * nothing changes it later, so the row height is cached and worked out again only when the
 * measuring width changes. GetLineHeight and DrawItem both convert the text to Mac Roman and pass
 * it through WrapLines, the first to count the lines, the second to paint them.
 */
#include "info/TDescriptionItem.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "platform/TextUtils.h"
#include "info/TInfoBrowser.h"

namespace {
constexpr SInt16 kNarrowestMeasure = 200;
// Pixels: the rows' text line height, the room above the text.
constexpr SInt16 kLineHeight = UControlAppearance::kLineHeight;
constexpr float kTextTop = 2.0f;
constexpr SInt16 kExtraHeight = 12;

// Mac Roman lines that fit the width, broken at spaces (a word longer than the width is
// broken where it must); paragraphs at CR or LF.
std::vector<std::string> WrapLines(const std::string& text, SInt16 width) {
  // Empty text gives no lines, and neither does an empty paragraph: "a\r\nb" yields just "a" and
  // "b", as the empty stretch between CR and LF adds nothing.
  std::vector<std::string> lines;
  auto fits = [width](const std::string& s) {
    // A Pascal string holds at most 255 bytes, so a longer piece counts as too wide whatever its
    // pixel width.
    return s.size() <= 255 && UControlAppearance::TextWidth(LStr255(s.c_str())) <= width;
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    while (!paragraph.empty()) {
      std::size_t cut = paragraph.size();
      if (!fits(paragraph)) {
        std::size_t lastSpace = std::string::npos;
        std::size_t n = 1;
        while (n <= paragraph.size() && fits(paragraph.substr(0, n))) {
          if (paragraph[n - 1] == ' ') lastSpace = n;
          ++n;
        }
        // Both candidates are lengths. With room for four characters, "ab cd" has lastSpace 3, so
        // "ab" goes out and "cd" stays. Without a space the cut is n - 1, but at least 1: a cut of
        // 0 would leave the paragraph unchanged and loop forever.
        cut = lastSpace != std::string::npos ? lastSpace : std::max<std::size_t>(1, n - 1);
      }
      std::string line = paragraph.substr(0, cut);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
      paragraph.erase(0, cut);
      while (!paragraph.empty() && paragraph.front() == ' ') paragraph.erase(0, 1);
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::string UnitsToUTF8(const std::vector<UInt16>& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
      // ++i skips the low half, which would otherwise come out as a second character. An unpaired
      // half becomes '?'.
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = U'?';
    }
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}
}  // namespace

TDescriptionItem::TDescriptionItem(const UInt16* text, UInt32 length) : TDataBrowserItem(true) {
  if (text != nullptr) fText.assign(text, text + length);
  fEditable = false;
}

std::string TDescriptionItem::GetText8() const { return UTF8ToMacRoman(UnitsToUTF8(fText)); }

std::string TDescriptionItem::GetTextUTF8() const { return UnitsToUTF8(fText); }

OSStatus TDescriptionItem::GetItemDescriptor(DataBrowserPropertyID, LStr255&, SInt16&, SInt16&, FRect&, SInt16&) {
  return kNotSupported;
}

SInt16 TDescriptionItem::MeasuringWidth(SInt16 frameWidth, SInt16 textMargin) {
  // With a margin of 8, a frame of 300 measures at 284, while a frame of 180 would give 164 and is
  // raised to 200.
  return std::max<SInt16>(kNarrowestMeasure, SInt16(frameWidth - 2 * textMargin));
}

SInt16 TDescriptionItem::GetLineHeight(const FRect& frame) {
  auto* browser = dynamic_cast<TInfoBrowser*>(fDataBrowser);
  const SInt16 margin = browser != nullptr ? browser->GetTextMargin() : 0;
  const SInt16 inset = browser != nullptr ? browser->GetCellInset() : 0;
  const SInt16 width = MeasuringWidth(SInt16(frame.right - frame.left), margin);
  // The initial -1 can't equal a measuring width, which is at least 200, so the first call wraps
  // the text.
  if (width != fMeasuredWidth) {
    const auto lines = WrapLines(GetText8(), width);
    // Three lines with an inset of 1 take three line heights + 12 + 4 pixels.
    fRowHeight = SInt16(SInt32(lines.size()) * kLineHeight + kExtraHeight + 2 * (inset + 1));
    fMeasuredWidth = width;
  }
  return fRowHeight;
}

void TDescriptionItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != kEntireRow || fText.empty()) return;
  auto* browser = dynamic_cast<TInfoBrowser*>(fDataBrowser);
  const float margin = browser != nullptr ? float(browser->GetTextMargin()) : 0.0f;
  const float right = browser != nullptr ? float(browser->GetFrameWidth()) - margin : rect.right;
  const SInt16 width = SInt16(std::max(1.0f, right - margin));
  RGBColor colour;
  UThemeDrawing::GetListTextColour(false, true, colour);
  float top = rect.top + kTextTop;
  for (const std::string& line : WrapLines(GetText8(), width)) {
    // Lines that would start at or below the row's bottom are dropped, so the text doesn't run on
    // into the next row.
    if (top >= rect.bottom) break;
    UThemeDrawing::DrawTextBox(LStr255(line.c_str()), FRect(top, margin, top + float(kLineHeight), right), 0, 0,
                               colour);
    top += float(kLineHeight);
  }
}
