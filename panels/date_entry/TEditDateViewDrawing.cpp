// The date entry's frame: an edit-text frame inset by 3 pixels, the focus ring while the
// view or one of its fields has the keyboard, and the separators between the fields.

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "panels/date_entry/TEditDateView.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr SInt16 kInset = 3;  // pixels
constexpr UInt32 kStateUnavailableInactive = 8;

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kEditFrame{0x5555, 0x5555, 0x5555};
const RGBColor kInactiveEditFrame{0xAAAA, 0xAAAA, 0xAAAA};
const RGBColor kInactiveText{0x7FFF, 0x7FFF, 0x7FFF};
// Colour 6 of the grey ramp: the date separators.
const RGBColor kGreyRamp6{0x7777, 0x7777, 0x7777};

FRect ToFRect(const Rect& r) { return FRect(r.top, r.left, r.bottom, r.right); }

}  // namespace

void TEditDateView::DrawSelf() {
  StPaneGLOrigin origin(this);
  const bool usable = IsActive() && IsEnabled();
  const UInt32 state = usable ? UInt32(TOstrelGDI::kThemeStateActive) : kStateUnavailableInactive;
  Rect frame;
  CalcLocalFrameRect(frame);
  gGDI.EraseRect(ToFRect(frame));
  const FRect inner(frame.top + kInset, frame.left + kInset, frame.bottom - kInset, frame.right - kInset);
  gGDI.RGBForeColor(&kWhite);
  gGDI.PaintRect(inner);
  gGDI.RGBForeColor(usable ? &kEditFrame : &kInactiveEditFrame);
  gGDI.FrameRect(FRect(inner.top - 1.0f, inner.left - 1.0f, inner.bottom + 1.0f, inner.right + 1.0f));
  if (fFocusRing) UThemeDrawing::DrawFocusRing(inner, true);
  for (const Rect& r : fDateSeparatorRects) {
    if (r.right > r.left)
    {
      gGDI.RGBForeColor(&kGreyRamp6);
      gGDI.DrawThemeTextBox(fDateSeparator, &r, TOstrelGDI::kThemeSystemFont, state, 0, false, 0);
    }
  }
  for (const Rect& r : fTimeSeparatorRects) {
    if (r.right > r.left)
    {
      gGDI.RGBForeColor(usable ? &kBlack : &kInactiveText);
      gGDI.DrawThemeTextBox(fTimeSeparator, &r, TOstrelGDI::kThemeSystemFont, state, 0, false, 0);
    }
  }
  gGDI.RGBForeColor(&kBlack);
}
