/*
 * Keeps one text as UTF-16 and wraps it in two places: GetLineHeight measures it to find the row's
 * height, and DrawItem breaks it into lines and draws them. Measuring uses MeasureUnicodeString
 * and drawing uses WrapLines, but both take their width from GetInfoRect, and the drawn line pitch
 * comes from the measuring function too. A change to the margins or the font has to reach both
 * sides, or the lines no longer fit the row.
 */
#include "indicators/TTextDescriptionItem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "framework/UThemeDrawing.h"
#include "platform/TextUtils.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/text/StyledTextHelpers.h"
#include "ui/text/UThemeFonts.h"

namespace {

constexpr float kSideMargin = 15.0f;    // pixels left and right of the text
constexpr SInt16 kExtraHeight = 30;     // pixels above and below the text together
constexpr float kTopMargin = 15.0f;     // pixels above the text, less the cell inset
constexpr ThemeFontID kTextFont = kThemeSmallSystemFont;
const RGBColor kTextColour{0x4444, 0x4444, 0x4444};
const RGBColor kInactiveTextColour{0x7F7F, 0x7F7F, 0x7F7F};

// Made on first use and shared by all rows. A failure is kept as well, as null, so callers test
// for it.
ATSUStyle TextStyle() {
  static const ATSUStyle style = [] {
    ATSUStyle made = nullptr;
    return MakeThemeATSUIStyle(kTextFont, made) == noErr ? made : nullptr;
  }();
  return style;
}

// Mac Roman bytes as UTF-16 in a buffer from the C heap (null for no text).
UInt16* ConvertTextToUnicode(const LStr255& text, UInt32& length) {
  // Set first, so that both early returns leave a null text with length 0.
  length = 0;
  if (text.Length() == 0) return nullptr;
  auto* buffer = static_cast<UInt16*>(std::malloc(sizeof(UInt16) * text.Length()));
  if (buffer == nullptr) return nullptr;
  for (UInt32 i = 0; i < text.Length(); ++i) buffer[i] = UInt16(MacRomanToUnicode(text.ConstTextPtr()[i]));
  length = text.Length();
  return buffer;
}

// The Mac Roman text back for the drawing layer (every character came from Mac Roman).
std::string ToMacRoman(const UInt16* text, UInt32 length) {
  std::string utf8;
  for (UInt32 i = 0; i < length; ++i) {
    // Each unit is encoded by itself, without joining surrogate pairs. For example 0xE9 becomes
    // the two bytes 0xC3 0xA9, and 0x2022 the three bytes 0xE2 0x80 0xA2.
    const UInt32 c = text[i];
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
  return UTF8ToMacRoman(utf8);
}

LStr255 PString(const std::string& bytes) {
  // A Pascal string holds at most 255 bytes; the rest is cut off.
  return LStr255(bytes.data(), UInt8(std::min<std::size_t>(bytes.size(), 255)));
}

// Lines of at most the width in the font now set, broken after spaces where they can be.
std::vector<std::string> WrapLines(const std::string& text, SInt32 width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  const std::size_t n = text.size();
  while (start < n) {
    std::size_t end = start, lastBreak = 0;
    bool hasBreak = false;
    while (end < n && text[end] != '\r' && text[end] != '\n') {
      // A space is taken without being measured, so it may hang past the width at the end of a
      // line instead of starting the next one.
      if (text[end] == ' ') {
        hasBreak = true;
        lastBreak = ++end;
        continue;
      }
      // Measures the line with the next character included. The test of end against start lets at
      // least one character onto each line, however narrow the width.
      if (end > start && gGDI.StringWidth(PString(text.substr(start, end + 1 - start))) > width) break;
      ++end;
    }
    std::size_t next = end;
    // Stopped inside a word: go back to just after the last space, or cut the word if the line has
    // none. If "no telescopes" has room for "no tele", end is 7 and lastBreak 3, so the line is
    // "no " and the next begins with "telescopes".
    if (end < n && text[end] != '\r' && text[end] != '\n' && hasBreak) next = lastBreak;
    lines.push_back(text.substr(start, next - start));
    // The line end itself is dropped, but an empty line stays: "a\r\rb" gives "a", an empty line
    // and "b".
    if (next < n && (text[next] == '\r' || text[next] == '\n')) ++next;
    start = std::max(next, start + 1);
  }
  return lines;
}

}  // namespace

TTextDescriptionItem::TTextDescriptionItem(SInt16 list, SInt16 index) : TTextDescriptionItem(LStr255(list, index)) {}

TTextDescriptionItem::TTextDescriptionItem(const LStr255& text) : TDataBrowserItem(true) {
  fEditable = false;
  fText = ConvertTextToUnicode(text, fTextLength);
}

TTextDescriptionItem::~TTextDescriptionItem() { std::free(fText); }

// Goes by the browser's frame, not by the rectangle passed in, so the text crosses all columns.
// Without a browser the size is 0 and right comes out at -15, left of left.
void TTextDescriptionItem::GetInfoRect(FRect& rect) const {
  SDimension16 size{0, 0};
  if (fDataBrowser != nullptr) fDataBrowser->GetFrameSize(size);
  rect.left = kSideMargin;
  rect.right = float(size.width) - kSideMargin;
}

SInt16 TTextDescriptionItem::GetLineHeight(const FRect& frame) {
  if (frame.right - frame.left <= 0.0f) return 0;
  FRect info = frame;
  GetInfoRect(info);
  // The clamp keeps the cast within range. A negative width becomes -1, the initial
  // fMeasuredWidth, so a row not yet measured then keeps its height of 0.
  const SInt16 width = SInt16(std::clamp<float>(info.right - info.left, -1.0f, 32767.0f));
  if (width != fMeasuredWidth) {
    fMeasuredWidth = width;
    ++fMeasureCount;
    Rect bounds{0, 0, 0, 0};
    SInt16 textHeight = 0;
    if (fText != nullptr && TextStyle() != nullptr &&
        MeasureUnicodeString(TextStyle(), fText, fTextLength, std::max<SInt16>(width, 1), bounds) == noErr)
      textHeight = SInt16(bounds.bottom - bounds.top);
    // If measuring fails, the row is just the 30 pixels of margin, and it is not tried again until
    // the width changes.
    fLineHeight = SInt16(textHeight + kExtraHeight);
  }
  return fLineHeight;
}

bool TTextDescriptionItem::DrawItemBackground(const FRect& rect, bool, bool& handled) {
  // The list's plain background, never stripes or a highlight.
  UThemeDrawing::PaintWithBrush(rect, UThemeDrawing::kThemeBrushListViewBackground);
  handled = false;
  return true;
}

// The text is drawn once, in the call for the entire row; single columns are left to the base
// class.
void TTextDescriptionItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kEntireRow) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  if (fText == nullptr || fTextLength == 0) return;
  FRect text = rect;
  GetInfoRect(text);
  const float inset = fDataBrowser != nullptr ? float(fDataBrowser->fCellMarginV) : 2.0f;
  // With a cell inset of 2 the text starts 13 pixels below the top of the rectangle.
  text.top = rect.top + kTopMargin - inset;
  text.bottom = rect.bottom;
  std::string name;
  SInt16 size = 0, face = 0;
  if (GetThemeFont(kTextFont, name, size, face) != noErr) return;
  gGDI.TextName(LStr255(name.c_str()));
  gGDI.TextSize(size);
  gGDI.TextFace(Style(face));
  const bool active = fDataBrowser == nullptr || (fDataBrowser->IsActive() && fDataBrowser->IsEnabled());
  gGDI.RGBForeColor(active ? &kTextColour : &kInactiveTextColour);
  FontInfo info;
  gGDI.GetFontInfo(&info);
  const UInt16 one = 'X';
  Rect bounds{0, 0, 0, 0};
  // One letter is measured the same way as the whole text, so that the lines advance by the
  // measured height. The font's ascent and descent stand in if that fails.
  const bool measured = TextStyle() != nullptr && MeasureUnicodeString(TextStyle(), &one, 1, 0x7FFF, bounds) == noErr;
  const float pitch = float(measured && bounds.bottom > bounds.top ? bounds.bottom - bounds.top
                                                                   : info.ascent + info.descent);
  const SInt32 width = std::max<SInt32>(1, SInt32(text.right - text.left));
  float top = text.top;
  for (const std::string& line : WrapLines(ToMacRoman(fText, fTextLength), width)) {
    // Stops before a line that would pass the bottom by more than one pixel. With a pitch of 14
    // and 20 pixels of height, only the first line is drawn.
    if (top + pitch > text.bottom + 1.0f) break;
    gGDI.DrawJustifiedString(FPoint(top + float(info.ascent), text.left), PString(line), 0);
    top += pitch;
  }
  // Back to plain, so that later drawing does not inherit the face.
  gGDI.TextFace(Style(0));
}
