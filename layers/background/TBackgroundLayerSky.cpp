// The daylight sky of the background layer, painted once a frame over the finished layers
// with the clouds and the Sun's halo over it:
// through the "Sky" GLSL program when the machine runs it (the body's clear-sky texture,
// looked up by the Sun's altitude and the altitude of each pixel), else as a plain fill of
// the sky colour. Either way what is drawn already is dimmed by a constant blend colour and
// the sky added, so that a bright sky washes the stars out.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TSurfacePlace.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TSkyOverlayPainter.h"
#include "location/TLocation.h"
#include "projection/TProjector.h"
#include "render/TGLSLProgram.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"

namespace {

// The Sun's altitude (degrees) at which the clear-sky texture starts and ends: the end of
// astronomical twilight and full daylight.
constexpr double kTwilightDegrees = -18.0;
constexpr double kFullDaylightDegrees = 15.0;
// Below this Sun altitude (degrees) the shaded sky is too dark for the hardware test.
constexpr double kTestAltitudeDegrees = -10.0;
// A shaded fill slower than this (seconds) disables the program for good.
constexpr double kSlowFillSeconds = 2.0;

double NormalizeTo01(double lo, double hi, double x) { return std::clamp((x - lo) / (hi - lo), 0.0, 1.0); }

// The Sun's altitude above the observer's horizon, radians; -pi/2 without a Sun.
double SunAltitude(TSituation* situation) {
  TDynamicPlanet* sun = situation != nullptr ? situation->FindPlanet(kSunID) : nullptr;
  if (sun == nullptr) return -kHalfPi;
  TCartesian direction;
  sun->GetLastComputedCelestial(direction);
  situation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, direction, direction);
  return TPolar(direction).theta;
}

}  // namespace

void TBackgroundLayer::DrawSky(TScene* scene, bool stencilOn) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (!fSkyPending || drawer == nullptr) return;
  fSkyPending = false;
  gGDI.PenNormal();
  TSkyOverlayPainter* painter = TSkyOverlayPainter::Get();
  const bool painted = NeedColourSkyDrawn();
  if (painted) {
    // The sky keeps off the ground the caller marked in the stencil; the clouds and the
    // Sun's halo then lie over everything, as seen through the air in front of the ground.
    DrawOpenGLColourSky(scene);
    if (stencilOn) glDisable(GL_STENCIL_TEST);
    if (painter != nullptr && painter->IsHorizonShown(scene)) painter->DrawClouds(scene, *this);
    // By day the halo is drawn here, over the sky, rather than with the Sun under it.
    if (painter != nullptr) painter->DrawSunHalo(scene);
  }
  if (stencilOn) glEnable(GL_STENCIL_TEST);
}

void TBackgroundLayer::DrawOpenGLColourSky(TScene* scene) {
  if (gGDI.GetOpenGLDrawer() == nullptr) return;
  QDRect fill = fSkyRect;
  if (TProduct::GetProduct(true)->HasSphericalScreen()) {
    // A dome shows the square centred in the view.
    const SInt16 width = SInt16(fill.right - fill.left);
    const SInt16 height = SInt16(fill.bottom - fill.top);
    const SInt16 side = std::min(width, height);
    fill.left = SInt16(fill.left + (width - side) / 2);
    fill.top = SInt16(fill.top + (height - side) / 2);
    fill.right = SInt16(fill.left + side);
    fill.bottom = SInt16(fill.top + side);
  }
  auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
  if (DrawShadedSky(scene, projector, fill)) return;
  DrawPlainSky(fill);
}

bool TBackgroundLayer::DrawShadedSky(TScene*, TProjector* projector, const QDRect& fill) {
  TBackgroundLH* handler = TBackgroundLH::sSingleInstance;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  TSituation* situation = GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (handler == nullptr || !TBackgroundLH::ShadersAllowed() || projector == nullptr || location == nullptr)
    return false;
  TGLSLProgram* program = handler->GetSkyProgram();
  if (program == nullptr || !program->IsInitialised()) {
    handler->InitShaders();
    program = handler->GetSkyProgram();
    if (program == nullptr || !program->IsInitialised()) return false;
  }
  auto* place = dynamic_cast<TSurfacePlace*>(location);
  TStaticPlanet* body = place != nullptr ? place->GetStaticPlanet() : nullptr;
  if (!program->IsUsable() || body == nullptr) return false;

  TOpenGLColour colour(&fSkyColour);
  const float mean = (colour.red + colour.green + colour.blue) / 3.0f;
  colour.alpha = mean;
  const float v = std::clamp(1.0f - std::sqrt(mean), 0.15f, 1.0f);
  drawer->StateSet(TOpenGLDrawer::kConstantColourAdd);
  TOpenGLDrawer::glBlendColorCV(v, v, v, 1.0f);

  TOpenGLTexture* texture = handler->GetClearSkyTexture(body);
  const UInt32 textureID = texture != nullptr ? texture->GetTextureID() : 0;
  if (textureID == 0 || !program->Activate()) {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    return false;
  }

  const double altitude = SunAltitude(situation);
  const double shifted = altitude + altitude * fEclipse * -1.1;
  bool daylightOn = true;
  double daylight = 1.0;
  GetDaylight(daylightOn, daylight);
  FPoint centre;
  if (TProduct::GetProduct(true)->HasSphericalScreen())
    centre = FPoint(0.5f * float(fill.top + fill.bottom), 0.5f * float(fill.left + fill.right));
  else
    projector->GetGeometryCentre(centre);
  TMatrix local2Gaze;
  projector->GetCoord2GazeMatrixFloat(kLocalCoordinates, local2Gaze);
  TMatrix3Template<float> matrix;
  const double rows[9] = {local2Gaze.m00, local2Gaze.m01, local2Gaze.m02, local2Gaze.m10, local2Gaze.m11,
                          local2Gaze.m12, local2Gaze.m20, local2Gaze.m21, local2Gaze.m22};
  for (int i = 0; i < 9; ++i) matrix.m[i] = float(rows[i]);

  program->SetUniformSampler2D("uClearSkyTexture", 0, textureID);
  program->SetUniformVariable("uTexCoordS",
                              float(NormalizeTo01(kTwilightDegrees, kFullDaylightDegrees, shifted * kDegreesPerRadian)));
  program->SetUniformVariable("uFadeLevel", float((1.0 - 0.25 * fEclipse) * fAtmosphere * daylight));
  program->SetUniformVariable("uScreenHeight", float(fSkyRect.bottom - fSkyRect.top));
  program->SetUniformVariable("uPixelsPerRadian", float(projector->GetPixelsPerRadian()));
  program->SetUniformVariable("uGeometryCenter", TVector2Template<float>{centre.h, centre.v});
  program->SetUniformVariable("uHorizontallyFlipped", projector->GetFlipHorizontal() ? 1.0f : 0.0f);
  program->SetUniformVariable("uVerticallyFlipped", projector->GetFlipVertical() ? 1.0f : 0.0f);
  program->SetUniformVariable("uCoordinateTransformMatrix", matrix, false);

  const FRect rect(fill);
  const bool test = !program->IsTested() && shifted * kDegreesPerRadian > kTestAltitudeDegrees;
  std::vector<TShaderTestScreenPoint> points;
  const double start = TTimer::Seconds();
  if (test) program->TestScreenPoints(drawer, VRect(fill), points, false);
  drawer->PaintRect(rect, colour);
  const double seconds = TTimer::Seconds() - start;
  if (test) {
    const bool changed = program->TestScreenPoints(drawer, VRect(fill), points, true);
    program->SetTested(changed, TTimer::Seconds() - start);
    if (!program->IsUsable()) handler->DeleteClearSkyTexture(body);
  } else if (seconds > kSlowFillSeconds) {
    program->Disable();
  }
  program->Deactivate();
  TOpenGLDrawer::StateSetTexturingOff();
  drawer->StateSet(TOpenGLDrawer::kDefault);
  return program->IsUsable();
}

void TBackgroundLayer::DrawPlainSky(const QDRect& fill) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  const TOpenGLColour colour(&fSkyColour);
  const float mean = (colour.red + colour.green + colour.blue) / 3.0f;
  TOpenGLColour paint = colour;
  paint.alpha = mean;
  drawer->StateSet(TOpenGLDrawer::OpenGLState(fFillState));
  TOpenGLDrawer::StateSetTexturingOff();
  if (fFillState == TOpenGLDrawer::kConstantColourAdd) {
    const float v = std::clamp((1.0f - mean) * 1.5f, 0.3f, 1.0f);
    TOpenGLDrawer::glBlendColorCV(v, v, v, 1.0f);
  }
  drawer->PaintRect(FRect(fill), paint);
  drawer->StateSet(TOpenGLDrawer::kDefault);
}
