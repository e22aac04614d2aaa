#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TThemeManager.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "side_panels/TDividerControl.h"

namespace {

// The grip: two 20-pixel lines of nearly equal greys across the middle of the bar.
constexpr RGBColor kGripFirst{0x8787, 0x8787, 0x8787};
constexpr RGBColor kGripSecond{0x8989, 0x8989, 0x8989};
constexpr SInt16 kGripLength = 20;
// Drawn in place of the texture when its picture is missing, so the bar stays visible.
constexpr RGBColor kPlainFace{0xCCCC, 0xCCCC, 0xCCCC};

}  // namespace

TUITexture* TDividerControl::GetDividerTexture(bool vertical, bool dark) {
  LStr255 name;
  return TThemeManager::GetTexture(DividerTextureID(vertical, dark), name);
}

void TDividerControl::DrawSelf() {
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  // A divider inside a view that does not start at its OpenGL view's corner (the dome
  // controller's strip over the sky) draws where it lies, not at that corner.
  StPaneGLOrigin origin(this);
  gGDI.PenSize(FPoint(1.0f, 1.0f));
  const FRect face(frame);
  if (const TUITexture* texture = GetDividerTexture(fVertical, fDark); texture != nullptr) {
    texture->Draw(face, 1.0);
  } else {
    gGDI.RGBForeColor(&kPlainFace);
    gGDI.PaintRect(face);
  }
  // Each grip line as the 1-by-1 pen of the 2D layer lays it: the pixels right of and below
  // the points it passes, so both ends included and nothing blended across pixel edges.
  auto line = [](const RGBColor& colour, float h0, float v0, float h1, float v1) {
    gGDI.RGBForeColor(&colour);
    gGDI.PaintRect(FRect(v0, h0, v1 + 1.0f, h1 + 1.0f));
  };
  if (fVertical) {
    const float y0 = float(frame.top - kGripLength / 2 + (frame.bottom - frame.top) / 2);
    line(kGripFirst, float(frame.left + 3), y0, float(frame.left + 3), y0 + kGripLength);
    line(kGripSecond, float(frame.left + 5), y0, float(frame.left + 5), y0 + kGripLength);
  } else {
    const float x0 = float(frame.left - kGripLength / 2 + (frame.right - frame.left) / 2);
    line(kGripFirst, x0, float(frame.top + 4), x0 + kGripLength, float(frame.top + 4));
    line(kGripSecond, x0, float(frame.top + 6), x0 + kGripLength, float(frame.top + 6));
  }
}
