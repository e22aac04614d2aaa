// The time-step control's face: the framed edit-text form of the field views, or the LCD
// form of the toolbar: a dark rounded strip with the pop-up arrow at its right end.

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"
#include "panels/time/TTimeStepControl.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"

namespace {

const RGBColor kBlack{0, 0, 0};
const RGBColor kLCDFace{0x1A1A, 0x2424, 0x3030};
const RGBColor kLCDNightFace{0x2020, 0x0000, 0x0000};
const RGBColor kLCDEdge{0x5A5A, 0x6A6A, 0x7A7A};

}  // namespace

void TTimeStepControl::DrawSelf() {
  if (GetDrawsFrame()) {
    TFieldView::DrawSelf();
    return;
  }
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  const FRect face(frame.top, frame.left, frame.bottom, frame.right);
  const bool night = TSkyDrawingServices::Get().IsNightViewing();
  gGDI.RGBForeColor(night ? &kLCDNightFace : &kLCDFace);
  gGDI.PaintRect(face);
  gGDI.RGBForeColor(&kLCDEdge);
  gGDI.FrameRect(face);
  if (GetHasPopup()) {
    short active = 0, inactive = 0, width = 0;
    GetPopupTextureIDs(active, inactive, width);
    const float cv = (face.top + face.bottom) / 2.0f, ch = face.right - 4.0f - width / 2.0f;
    UThemeDrawing::DrawDisclosureTriangle(FRect(cv - 4.0f, ch - 4.0f, cv + 4.0f, ch + 4.0f), true,
                                          IsActive() && IsEnabled(), false);
  }
  gGDI.RGBForeColor(&kBlack);
  DrawExtras();
}
