/*
 * Shows a title and a status text side by side over the entire row. GetLineHeight does the layout:
 * it stores both rectangles relative to the row's top left corner, and DrawItem shifts them to the
 * row's place, so the height must be asked for at the current width before drawing. Both wrap the
 * UTF-16 text through WrapText at the text part's width less 4, which keeps the measured height in
 * step with the drawn lines.
 */
#include "ui/browser/TStatusItem.h"

#include <algorithm>

#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "platform/TextUtils.h"
#include "foundation/files/TCVString.h"
#include "ui/browser/TDataBrowser.h"

namespace {

const RGBColor kTitleColour{0x3333, 0x3333, 0x3333};
const RGBColor kTextColour{0x0000, 0x0000, 0x0000};
const RGBColor kInactiveColour{0x7777, 0x7777, 0x7777};

// UTF-16 back to Mac Roman for the drawing layer (characters it lacks become '?').
LStr255 ToMacRoman(std::u16string_view text) {
  std::string utf8;
  for (char16_t c : text) {
    if (c < 0x80) {
      utf8 += char(c);
    } else if (c < 0x800) {
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    } else {
      utf8 += char(0xE0 | (c >> 12));
      utf8 += char(0x80 | ((c >> 6) & 0x3F));
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  const std::string roman = UTF8ToMacRoman(utf8);
  // A Pascal string counts its characters in one byte, hence the cut at 255.
  return LStr255(roman.data(), UInt8(std::min<std::size_t>(roman.size(), 255)));
}

}  // namespace

TStatusItem::TStatusItem(const LStr255& title, const LStr255& text, SInt32 divider)
    : TDataBrowserItem(true), fDivider(divider), fPascalText(true), fTitle(title), fText(text) {}

// Each Mac Roman byte becomes one UTF-16 unit. With a null or empty buffer the text stays empty:
// the row keeps its 22 pixels and only the title is drawn.
TStatusItem::TStatusItem(const LStr255& title, const TCVString& text, SInt32 divider)
    : TDataBrowserItem(true), fDivider(divider), fPascalText(false), fTitle(title) {
  if (text.GetTextPtr() != nullptr && text.GetLength() > 0) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.GetTextPtr());
    for (UInt32 i = 0; i < text.GetLength(); ++i) fUnicodeText += char16_t(MacRomanToUnicode(bytes[i]));
  }
}

OSStatus TStatusItem::GetItemDescriptor(DataBrowserPropertyID, LStr255&, SInt16&, SInt16&, FRect&, SInt16&) {
  return -1;
}

std::vector<LStr255> TStatusItem::WrapText(SInt32 width) const {
  std::vector<LStr255> lines;
  std::u16string_view rest(fUnicodeText);
  while (!rest.empty()) {
    // The longest run of whole words that fits; a single long word is cut.
    std::size_t take = rest.size();
    // Stopping at one character means each round consumes something, however narrow the width, so
    // the outer loop ends.
    while (take > 1 && UControlAppearance::TextWidth(ToMacRoman(rest.substr(0, take))) > width) {
      // The search leaves out the last character, so each pass shortens the run: "ab cd ef" goes
      // from 8 to 5 ("ab cd") to 2 ("ab"). A space at position 0 is ignored, as it would give an
      // empty line.
      const std::size_t space = rest.substr(0, take - 1).find_last_of(u' ');
      take = space != std::u16string_view::npos && space > 0 ? space : take - 1;
    }
    lines.push_back(ToMacRoman(rest.substr(0, take)));
    // The spaces at the break go too, so that the next line begins with a word.
    rest.remove_prefix(take);
    while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
  }
  return lines;
}

SInt16 TStatusItem::GetLineHeight(const FRect& frame) {
  // Without a visible browser the last height stands and the rectangles stay as they were; a
  // divider of 0 must not reach the division below.
  if (GetDataBrowser() == nullptr || !GetDataBrowser()->IsVisible() || fDivider == 0) return fHeight;
  const float width = frame.right - frame.left;
  // With a width of 300 and a divider of 3 the split is at 100: the title spans 10 to 96, the text
  // 104 to 290.
  const float split = width / float(fDivider);
  fTitleRect = FRect(0.0f, 10.0f, float(kLineHeight), split - 4.0f);
  fTextRect = FRect(0.0f, split + 4.0f, float(kLineHeight), width - 10.0f);
  if (!fPascalText && !fUnicodeText.empty()) {
    const size_t lines = std::max<size_t>(1, WrapText(SInt32(fTextRect.right - fTextRect.left) - 4).size());
    // The 6 extra pixels include the 3 that DrawItem leaves above the first line.
    fHeight = SInt16(std::max<size_t>(kLineHeight, lines * UControlAppearance::kLineHeight + 6));
    fTextRect.bottom = float(fHeight);
  }
  return fHeight;
}

void TStatusItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != kEntireRow) return;
  const bool active = GetDataBrowser() == nullptr || (GetDataBrowser()->IsActive() && GetDataBrowser()->IsEnabled());
  const FRect title(rect.top + fTitleRect.top, rect.left + fTitleRect.left, rect.top + fTitleRect.bottom,
                    rect.left + fTitleRect.right);
  const FRect text(rect.top + fTextRect.top, rect.left + fTextRect.left, rect.top + fTextRect.bottom,
                   rect.left + fTextRect.right);
  // The title's box is one kLineHeight high, so it stays at the top when the row grows.
  UThemeDrawing::DrawTextBox(fTitle, FRect(title.top, title.left, title.top + kLineHeight, title.right), -1,
                             UThemeDrawing::kTruncateEnd, active ? kTitleColour : kInactiveColour, true);
  if (fPascalText) {
    UThemeDrawing::DrawTextBox(fText, FRect(text.top, text.left, text.top + kLineHeight, text.right), 0,
                               UThemeDrawing::kTruncateEnd, active ? kTextColour : kInactiveColour);
    return;
  }
  float top = text.top + 3.0f;
  for (const LStr255& line : WrapText(SInt32(text.right - text.left) - 4)) {
    UThemeDrawing::DrawTextBox(line, FRect(top, text.left, top + UControlAppearance::kLineHeight, text.right), 0,
                               UThemeDrawing::kTruncateEnd, active ? kTextColour : kInactiveColour);
    top += UControlAppearance::kLineHeight;
  }
}
