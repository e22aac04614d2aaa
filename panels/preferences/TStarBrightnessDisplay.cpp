#include "panels/preferences/TStarBrightnessDisplay.h"

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDPoint.h"
#include "foundation/geometry/QDRect.h"
#include "framework/StPaneGLOrigin.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLayer.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TScreenEnvironment.h"
#include "render/TSkyDrawingServices.h"
#include "scene/TScene.h"

TStarBrightnessDisplay::TStarBrightnessDisplay(LStream* stream) : LOffscreenView(stream) {}

TStarBrightnessDisplay::TStarBrightnessDisplay(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LOffscreenView(paneInfo, viewInfo) {}

TStarBrightnessDisplay::~TStarBrightnessDisplay() { SetScreenEnvironment(nullptr); }

SInt16 TStarBrightnessDisplay::ColumnStep(SInt16 frameWidth) { return SInt16((frameWidth - 2 * kMargin) / 10); }

SInt32 TStarBrightnessDisplay::RowColourIndex(int row) {
  // Computed in double precision: row 1 gives 0.09999... and so 99, not 100.
  return SInt32(((3.0 * row / 5.0) - 0.5) * 1000.0);
}

void TStarBrightnessDisplay::DrawSelf() {
  TScene* scene = TScene::GetActiveScene();
  if (scene == nullptr) return;
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  const SInt16 width = SInt16(frame.right - frame.left);
  const SInt16 height = SInt16(frame.bottom - frame.top);
  // Hundredths of a magnitude to magnitudes.
  TProjector* projector = scene->GetProjector();
  const double limit = projector != nullptr ? projector->GetDefaultMagnitude() / 100.0 : 0.0;

  // Drawn through the window's drawer, the stars lie at the frame's place; plotted off screen,
  // the view's own world starts at the frame's top-left.
  const bool throughDrawer = gGDI.GetOpenGLDrawer() != nullptr;
  const TOpenGLDrawer::OpenGLState stateBefore =
      throughDrawer ? gGDI.GetOpenGLDrawer()->GetState() : TOpenGLDrawer::kNone;
  StPaneGLOrigin origin(this);
  if (throughDrawer) {
    const RGBColor black{0, 0, 0};
    gGDI.RGBForeColor(&black);
    gGDI.PaintRect(FRect(frame));
  } else {
    if (fEnvironment == nullptr) fEnvironment = std::make_unique<TScreenEnvironment>();
    if (!fEnvironment->Setup(TScreenEnvironment::kOffScreen, QDRect(0, 0, height, width), QDPoint(0, 0), nullptr))
      return;
    SetScreenEnvironment(fEnvironment.get());
    fEnvironment->StartDrawing();
    fEnvironment->FillAllAsBlack();
  }
  const float left = throughDrawer ? float(frame.left) : 0.0f;
  const float top = throughDrawer ? float(frame.top) : 0.0f;
  const SInt16 step = ColumnStep(width);
  TStarColours& colours = TStarColours::Current();
  TScenePrintInfo const* printInfo = TSkyDrawingServices::Get().GetPrintInfo(scene);
  const bool overWhite = scene->CurrentlyDrawingOverWhiteSky();
  for (int row = 0; row < kRows; ++row) {
    TOpenGLColour const* colour = colours.BV2Colour(RowColourIndex(row), false);
    const float y = top + float(kMargin + kMargin * row);
    for (int column = 0; column < kColumns; ++column) {
      const double diameter = colours.Magnitude2PixelDiameter(printInfo, colour, double(column), limit);
      const float x = left + float(kMargin + column * step);
      TStarLayer::RawDrawStar(FPoint(y, x), float(diameter), colour, fEnvironment.get(), overWhite, true, 1.0, false, 0);
    }
  }
  if (!throughDrawer) {
    fEnvironment->StopDrawing();
  } else if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    // The star painter leaves the drawer blending additively with its star texture on; the
    // panes drawn after the preview get the drawer's state back as they left it.
    drawer->StateSet(stateBefore);
    TOpenGLDrawer::StateSetTexturingOff();
    gGDI.PenNormal();
  }
}
