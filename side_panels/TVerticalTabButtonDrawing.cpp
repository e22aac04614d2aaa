// Drawing a tab button: an east-facing tab in the look of its theme tab style, and its title
// turned a quarter turn (reading downward) so that it runs along the button column.

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "platform/Fonts.h"
#include "platform/TextUtils.h"
#include "render/TOstrelGDI.h"
#include "side_panels/TVerticalTabButton.h"

namespace {

// Fill and edge of the tab for each theme tab style (0 inactive-front… see GetThemeTabStyle):
// the front tab is light and joins the accent bar, the others are greyed, pressed ones darker.
struct TabLook {
  RGBColor fill;
  RGBColor edge;
};
constexpr TabLook kTabLooks[7] = {
    {{0xD8D8, 0xDCDC, 0xE2E2}, {0x8080, 0x8080, 0x8080}},  // 0 non-front, active
    {{0xAEAE, 0xB4B4, 0xBCBC}, {0x6060, 0x6060, 0x6060}},  // 1 non-front, pressed
    {{0xE6E6, 0xE6E6, 0xE6E6}, {0xA8A8, 0xA8A8, 0xA8A8}},  // 2 non-front, inactive
    {{0xF6F6, 0xF9F9, 0xFFFF}, {0x5050, 0x6060, 0x8080}},  // 3 front, active (or pressed)
    {{0xF2F2, 0xF2F2, 0xF2F2}, {0x9090, 0x9090, 0x9090}},  // 4 front, inactive
    {{0xE2E2, 0xE2E2, 0xE2E2}, {0xB8B8, 0xB8B8, 0xB8B8}},  // 5 non-front, disabled
    {{0xEEEE, 0xEEEE, 0xEEEE}, {0xB0B0, 0xB0B0, 0xB0B0}},  // 6 front, disabled
};
// The Appearance text colours of the titles: 39 dark, 42 and 43 dimmed.
RGBColor TitleColour(SInt16 textColour) {
  return textColour == 39 ? RGBColor{0x0000, 0x0000, 0x0000} : RGBColor{0x7F7F, 0x7F7F, 0x7F7F};
}

const char* const kTitleFont = "Geneva";
// Below this a title is no longer read at a glance (the small system font is 11): a tab too
// short for its title at this size shows the title cut, with an ellipsis.
constexpr int kSmallestTitleSize = 9;  // pixels

// Drops whole UTF-8 characters from the end of `utf8` and adds an ellipsis until the title,
// rasterised at `size`, fits in `room` pixels. False when not even one character fits.
bool CutToFit(std::string utf8, int size, int room, TextBitmap& text) {
  static const std::string kEllipsis = "\xE2\x80\xA6";
  while (!utf8.empty()) {
    std::size_t end = utf8.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    utf8.erase(end);
    while (!utf8.empty() && utf8.back() == ' ') utf8.pop_back();
    if (utf8.empty()) break;
    if (!RasterizeText(kTitleFont, 0, size, utf8 + kEllipsis, text)) return false;
    if (text.width <= room) return text.width > 0 && text.height > 0;
  }
  return false;
}

}  // namespace

void TVerticalTabButton::DrawSelf() {
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  StPaneGLOrigin origin(this);
  gGDI.PenNormal();
  RGBColor saved;
  gGDI.GetForeColor(&saved);
  const TabLook& look = kTabLooks[std::clamp<SInt16>(GetThemeTabStyle(), 0, 6)];
  gGDI.RGBForeColor(&look.fill);
  gGDI.PaintRect(FRect(Rect{SInt16(frame.top + 1), frame.left, SInt16(frame.bottom - 1), SInt16(frame.right - 1)}));
  // The edges of an east-facing tab: top, right and bottom; its left side is open towards
  // the panels.
  gGDI.RGBForeColor(&look.edge);
  gGDI.PaintRect(FRect(Rect{frame.top, frame.left, SInt16(frame.top + 1), SInt16(frame.right - 2)}));
  gGDI.PaintRect(FRect(Rect{SInt16(frame.bottom - 1), frame.left, frame.bottom, SInt16(frame.right - 2)}));
  gGDI.PaintRect(FRect(Rect{SInt16(frame.top + 2), SInt16(frame.right - 1), SInt16(frame.bottom - 2), frame.right}));
  gGDI.PaintRect(FRect(Rect{SInt16(frame.top + 1), SInt16(frame.right - 2), SInt16(frame.top + 2), SInt16(frame.right - 1)}));
  gGDI.PaintRect(FRect(Rect{SInt16(frame.bottom - 2), SInt16(frame.right - 2), SInt16(frame.bottom - 1), SInt16(frame.right - 1)}));
  gGDI.RGBForeColor(&saved);
  if (fTitle.Length() > 0) DrawTabButtonTitle();
}

void TVerticalTabButton::CalcTitleRect(Rect& outRect) {
  CalcLocalFrameRect(outRect);
  TextBitmap metrics;
  const int size = TOstrelGDI::ThemeFontSize(TOstrelGDI::kThemeSmallSystemFont);
  int ascent = size * 4 / 5, descent = size / 5;
  if (RasterizeText(kTitleFont, 0, size, "", metrics)) {
    ascent = metrics.ascent;
    descent = metrics.descent;
  }
  outRect.left = SInt16(outRect.left + 6 - descent);
  outRect.right = SInt16(outRect.left + ascent + descent + 1);
}

void TVerticalTabButton::DrawTabButtonTitle() {
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  SInt16 textColour = 39;
  UInt32 drawState = 1;
  GetTitleLook(textColour, drawState);
  int size = TOstrelGDI::ThemeFontSize(TOstrelGDI::kThemeSmallSystemFont);
  const std::string utf8 = MacRomanToUTF8(fTitle.ConstTextPtr(), fTitle.Length());
  TextBitmap text;
  if (!RasterizeText(kTitleFont, 0, size, utf8, text) || text.width <= 0 || text.height <= 0) return;
  // A button shortened to keep every tab of the strip on screen gets its title smaller.
  const int room = frame.bottom - frame.top - 6;
  if (text.width > room && room > 0) {
    size = std::max(kSmallestTitleSize, size * room / text.width);
    if (!RasterizeText(kTitleFont, 0, size, utf8, text) || text.width <= 0 || text.height <= 0) return;
    if (text.width > room && !CutToFit(utf8, size, room, text)) return;
  }
  // Turned a quarter turn clockwise: the text's top row becomes the right column, its first
  // column the top row. Rows of the result from the bottom up, as GL draws pixels.
  const int turnedWidth = text.height;
  const int turnedHeight = text.width;
  const RGBColor ink = TitleColour(textColour);
  std::vector<UInt8> pixels(std::size_t(turnedWidth) * turnedHeight * 4);
  for (int row = 0; row < turnedHeight; ++row) {
    const int fromTop = turnedHeight - 1 - row;  // this GL row's distance from the top
    for (int column = 0; column < turnedWidth; ++column) {
      const UInt8 coverage = text.At(fromTop, text.height - 1 - column);
      UInt8* p = &pixels[(std::size_t(row) * turnedWidth + column) * 4];
      p[0] = UInt8(ink.red >> 8), p[1] = UInt8(ink.green >> 8), p[2] = UInt8(ink.blue >> 8), p[3] = coverage;
    }
  }
  Rect title;
  CalcTitleRect(title);
  const int frameHeight = frame.bottom - frame.top;
  const int top = frame.top + std::max(0, (frameHeight - turnedHeight) / 2);
  const int left = std::max<int>(frame.left, (frame.left + frame.right - 2 - turnedWidth) / 2);
  (void)title;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
  glRasterPos2i(left, top + turnedHeight);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDrawPixels(turnedWidth, turnedHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}
