// Drawing the strip: the button column's backdrop and the accent bar with its grip.

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"
#include "side_panels/TVerticalTabButton.h"
#include "side_panels/TVerticalTabsView.h"

namespace {

// The six lines of the accent bar, left to right (16-bit RGB): blue while the strip is
// enabled and active, grey otherwise.
constexpr RGBColor kAccentActive[6] = {{0x0C0C, 0x5454, 0xB1B1}, {0xA5A5, 0xC4C4, 0xE6E6},
                                       {0xB7B7, 0xD2D2, 0xEFEF}, {0x7676, 0xADAD, 0xE9E9},
                                       {0x9C9C, 0xCFCF, 0xFFFF}, {0x0C0C, 0x5454, 0xB1B1}};
constexpr UInt16 kAccentInactive[6] = {0x8A8A, 0xD6D6, 0xE4E4, 0xD2D2, 0xEEEE, 0x8A8A};
constexpr RGBColor kGripDark{0x8080, 0x8080, 0x8080};
constexpr RGBColor kGripLight{0xAAAA, 0xAAAA, 0xAAAA};
// The button column's backdrop (the theme's tab-pane texture in the original look).
constexpr RGBColor kColumnBackdrop{0xE2E2, 0xE6E6, 0xEBEB};
// Pixels: the grip is 16 pixels tall, centred on the bar.
constexpr SInt16 kGripHalfHeight = 8;
constexpr SInt16 kGripLength = 15;

}  // namespace

void TVerticalTabsView::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  RGBColor saved;
  gGDI.GetForeColor(&saved);
  gGDI.RGBForeColor(&kColumnBackdrop);
  gGDI.PaintRect(FRect(Rect{frame.top, SInt16(frame.right - kButtonColumnWidth), frame.bottom, frame.right}));
  DrawAccentBar(SInt16(frame.right - kButtonColumnWidth - kAccentBarWidth));
  gGDI.RGBForeColor(&saved);
}

void TVerticalTabsView::DrawAccentBar(SInt16 x) {
  Rect frame;
  CalcLocalFrameRect(frame);
  const bool lit = IsEnabled() && IsActive();
  gGDI.PenNormal();
  for (int i = 0; i < kAccentBarWidth; ++i) {
    const RGBColor colour = lit ? kAccentActive[i] : RGBColor{kAccentInactive[i], kAccentInactive[i], kAccentInactive[i]};
    gGDI.RGBForeColor(&colour);
    gGDI.PaintRect(FRect(Rect{frame.top, SInt16(x + i), frame.bottom, SInt16(x + i + 1)}));
  }
  const RGBColor edge = lit ? kAccentActive[0] : RGBColor{kAccentInactive[0], kAccentInactive[0], kAccentInactive[0]};
  gGDI.RGBForeColor(&edge);
  gGDI.PaintRect(FRect(Rect{frame.top, x, SInt16(frame.top + 1), SInt16(x + kAccentBarWidth)}));
  gGDI.PaintRect(FRect(Rect{SInt16(frame.bottom - 1), x, frame.bottom, SInt16(x + kAccentBarWidth)}));
  if (!GripIsActive()) return;
  const SInt16 m = SInt16(frame.top + (frame.bottom - frame.top) / 2 - kGripHalfHeight);
  gGDI.RGBForeColor(&kGripDark);
  gGDI.PaintRect(FRect(Rect{m, SInt16(x + 2), SInt16(m + kGripLength + 1), SInt16(x + 3)}));
  gGDI.RGBForeColor(&kGripLight);
  gGDI.PaintRect(FRect(Rect{m, SInt16(x + 3), SInt16(m + kGripLength + 1), SInt16(x + 4)}));
}

void TVerticalTabsView::EnableSelf() {
  LView::EnableSelf();
  if (IsEnabled()) Refresh();
}

void TVerticalTabsView::DisableSelf() {
  LView::DisableSelf();
  if (!IsEnabled()) Refresh();
}

void TVerticalTabsView::ActivateSelf() {
  LView::ActivateSelf();
  if (IsActive()) Refresh();
}

void TVerticalTabsView::DeactivateSelf() {
  LView::DeactivateSelf();
  if (!IsActive()) Refresh();
}
