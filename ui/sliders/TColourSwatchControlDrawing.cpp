#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "ui/sliders/TColourSwatchControl.h"

// The swatch in the grayscale appearance: a shadow two pixels deep to the right and below, the
// face in the colour (darkened while pushed, lightened while disabled or inactive), a black
// frame and a two-pixel bevel while enabled and active.

namespace {

constexpr RGBColor kBackground{0xEEEE, 0xEEEE, 0xEEEE};

// The grayscale ramp: 0 white, 1 to 12 greys from light to dark, 13 black.
RGBColor Ramp(int n) {
  static constexpr UInt16 kRamp[14] = {0xFFFF, 0xEEEE, 0xDDDD, 0xCCCC, 0xBBBB, 0xAAAA, 0x9999,
                                       0x8888, 0x7777, 0x6666, 0x5555, 0x4444, 0x2222, 0x0000};
  const UInt16 v = kRamp[std::clamp(n, 0, 13)];
  return RGBColor{v, v, v};
}

// Halfway to white, and three quarters of the way from black.
RGBColor Lighten(const RGBColor& c) {
  return RGBColor{UInt16(c.red + (0xFFFF - c.red) / 2), UInt16(c.green + (0xFFFF - c.green) / 2),
                  UInt16(c.blue + (0xFFFF - c.blue) / 2)};
}

RGBColor Darken(const RGBColor& c) {
  return RGBColor{UInt16(c.red * 3 / 4), UInt16(c.green * 3 / 4), UInt16(c.blue * 3 / 4)};
}

bool IsBlack(const RGBColor& c) { return c.red == 0 && c.green == 0 && c.blue == 0; }

void Paint(const FRect& r, const RGBColor& colour) {
  gGDI.RGBForeColor(&colour);
  gGDI.PaintRect(r);
}

FRect Inset(const FRect& r, float by) { return FRect(r.top + by, r.left + by, r.bottom - by, r.right - by); }
FRect Offset(const FRect& r, float by) { return FRect(r.top + by, r.left + by, r.bottom + by, r.right + by); }

// One-pixel lines along the top and left sides, or the bottom and right sides, of r
// shrunk by the insets (left, top, right, bottom).
void TopLeftSide(const FRect& r, float l, float t, float rr, float b, const RGBColor& colour) {
  const FRect in(r.top + t, r.left + l, r.bottom - b, r.right - rr);
  Paint(FRect(in.top, in.left, in.top + 1.0f, in.right), colour);
  Paint(FRect(in.top, in.left, in.bottom, in.left + 1.0f), colour);
}

void BottomRightSide(const FRect& r, float l, float t, float rr, float b, const RGBColor& colour) {
  const FRect in(r.top + t, r.left + l, r.bottom - b, r.right - rr);
  Paint(FRect(in.bottom - 1.0f, in.left, in.bottom, in.right), colour);
  Paint(FRect(in.top, in.right - 1.0f, in.bottom, in.right), colour);
}

}  // namespace

void TColourSwatchControl::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->StateSet(TOpenGLDrawer::kTransparent);
  gGDI.PenNormal();
  Rect frame;
  CalcLocalFrameRect(frame);
  const FRect whole(frame.top, frame.left, frame.bottom, frame.right);
  Paint(whole, kBackground);
  const bool live = IsEnabled() && IsActive();

  // The shadow: the frame less a pixel, one and two pixels right and down. The face below
  // then covers all but those two pixels.
  FRect r = Offset(Inset(whole, 1.0f), 1.0f);
  const RGBColor shadow = Ramp(live ? 6 : 4);
  Paint(r, shadow);
  Paint(Offset(r, 1.0f), shadow);

  // The face: the frame less the shadow's two pixels.
  r = FRect(whole.top, whole.left, whole.bottom - 2.0f, whole.right - 2.0f);
  RGBColor face = fColour;
  if (IsEnabled() && fPushed) {
    r = Offset(r, 1.0f);
    face = IsBlack(fColour) ? Ramp(0) : Darken(fColour);
  } else if (!live) {
    face = Lighten(fColour);
  }
  Paint(r, face);
  const RGBColor frameColour = Ramp(live ? 13 : 7);
  gGDI.RGBForeColor(&frameColour);
  TopLeftSide(r, 0, 0, 0, 0, frameColour);
  BottomRightSide(r, 0, 0, 0, 0, frameColour);
  r = Inset(r, 1.0f);
  if (!live) return;
  if (!fPushed) {
    const RGBColor light = Lighten(fColour);
    const RGBColor dark = Darken(fColour);
    TopLeftSide(r, 0, 0, 1, 1, light);
    TopLeftSide(r, 1, 1, 2, 2, light);
    BottomRightSide(r, 2, 2, 1, 1, dark);
    BottomRightSide(r, 1, 1, 0, 0, Darken(dark));
  } else {
    const RGBColor twice = Darken(Darken(fColour));
    const RGBColor thrice = Darken(twice);
    TopLeftSide(r, 1, 1, 2, 2, twice);
    TopLeftSide(r, 0, 0, 1, 1, thrice);
    BottomRightSide(r, 1, 1, 0, 0, Lighten(thrice));
  }
}
