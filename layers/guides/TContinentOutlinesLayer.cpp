#include "layers/guides/TContinentOutlinesLayer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/guides/TContinentOutlinesDI.h"
#include "layers/guides/TContinentOutlinesLH.h"
#include "layers/guides/TContinentOutlinesOptions.h"
#include "location/TPlanetLocation.h"
#include "foundation/system/TProduct.h"
#include "projection/TAngularFisheyeProjector.h"
#include "projection/TProjector.h"
#include "render/TGLSLProgram.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"

TContinentOutlinesLayer::TContinentOutlinesLayer(TSituation* situation, TContinentOutlinesLH* handler)
    : TLayer(situation, handler), fOutlinesOptions(new TContinentOutlinesOptions()), fHandler(handler) {
  fOptions = fOutlinesOptions;
}

TContinentOutlinesLayer::~TContinentOutlinesLayer() = default;

double TContinentOutlinesLayer::FadeLevel() const {
  return fOutlinesOptions->GetBrightness() * fOutlinesOptions->GetLayerOnFadeLevel();
}

bool TContinentOutlinesLayer::ShouldDisplay(unsigned char) {
  if (!fOutlinesOptions->GetShouldDrawLayer()) return false;
  if (gXApplication != nullptr && gXApplication->fShadersOn == 0) return false;
  TGLSLProgram* program = fHandler != nullptr ? fHandler->GetProgram() : nullptr;
  return program != nullptr && program->IsUsable();
}

void TContinentOutlinesLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  // The program and the faces are read once, at start-up when the program had a drawer to
  // load through; otherwise on the first frame that shows the outlines.
  TContinentOutlinesDI* data = fHandler != nullptr ? fHandler->GetData() : nullptr;
  if (data != nullptr && !data->IsInitialized() && fOutlinesOptions->GetShouldDrawLayer() &&
      gGDI.GetOpenGLDrawer() != nullptr)
    data->Initialize();
  if (ShouldDisplay(flag)) Render(scene, frame, flag);
}

void TContinentOutlinesLayer::Render(TScene* scene, const VRect& frame, unsigned char) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr || fHandler == nullptr) return;
  TGLSLProgram* program = fHandler->GetProgram();
  if (program == nullptr || !program->IsInitialised()) {
    fHandler->InitShaders();
    program = fHandler->GetProgram();
  }
  if (program == nullptr || !program->IsUsable() || !program->Activate()) return;
  // Blended over the scene at the fade level; the program paints the outline colour.
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  SetShaderParameters(scene, frame);
  TOpenGLColour white(1.0f, 1.0f, 1.0f, float(FadeLevel()));
  drawer->PaintRect(FRect(frame), white);
  program->Deactivate();
  // The faces were bound on units 0 to 5: everything drawn after the outlines (panes,
  // pictures, text) binds its textures on unit 0 and would otherwise draw blank.
  glActiveTexture(GL_TEXTURE0);
  TOpenGLDrawer::StateSetTexturingOff();
  drawer->StateSet(TOpenGLDrawer::kDefault);
}

void TContinentOutlinesLayer::SetShaderParameters(TScene* scene, const VRect& frame) {
  TGLSLProgram* program = fHandler->GetProgram();
  TContinentOutlinesDI* data = fHandler->GetData();
  static const char* const kSamplers[6] = {"uCubeFaceTexture0", "uCubeFaceTexture1", "uCubeFaceTexture2",
                                           "uCubeFaceTexture3", "uCubeFaceTexture4", "uCubeFaceTexture5"};
  for (int f = 0; f < 6; ++f)
    program->SetUniformSampler2D(kSamplers[f], f, data != nullptr ? data->GetFaceTextureID(f) : 0);
  const RGBColor& c = fOutlinesOptions->fOutlineColour;
  program->SetUniformVariable("uOutlineColor",
                              TVector3Template<float>{c.red / 65535.0f, c.green / 65535.0f, c.blue / 65535.0f});
  program->SetUniformVariable("uFadeLevel", float(FadeLevel()));
  program->SetUniformVariable("uScreenHeight", float(frame.bottom - frame.top));
  auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
  if (projector == nullptr) return;
  FPoint centre;
  projector->GetGeometryCentre(centre);
  program->SetUniformVariable("uPixelsPerRadian", float(projector->GetPixelsPerRadian()));
  program->SetUniformVariable("uGeometryCenter", TVector2Template<float>{centre.h, centre.v});
  program->SetUniformVariable("uHorizontallyFlipped", projector->GetFlipHorizontal() ? 1 : 0);
  program->SetUniformVariable("uVerticallyFlipped", projector->GetFlipVertical() ? 1 : 0);
  if (TProduct* product = TProduct::GetProduct(true); product != nullptr && product->GetIsADomeProduct()) {
    // The dome program's fisheye terms. A view that is not the fisheye gets zeros, which the
    // program reads as the flat projector's mapping, rather than the terms of an earlier
    // fisheye view.
    auto* fisheye = dynamic_cast<TAngularFisheyeProjector*>(projector);
    const double edge = fisheye != nullptr ? fisheye->GetFishEdgeCos() : 0.0;
    program->SetUniformVariable("uZAtEdge", float(edge));
    program->SetUniformVariable("uZEdgeInverse", float(fisheye != nullptr && edge < 1.0 ? 1.0 / (1.0 - edge) : 0.0));
    program->SetUniformVariable("uZoomedInLensEffectFactor", float(fisheye != nullptr ? fisheye->GetFishCentreTerm() : 0.0));
    program->SetUniformVariable("uAngularFishEyeEffectScale",
                                float(fisheye != nullptr ? fisheye->GetFishScaleStrength() : 0.0));
    program->SetUniformVariable("uAngularInverseCorrection", float(fisheye != nullptr ? fisheye->GetFishNormaliser() : 0.0));
  }

  // Planet-fixed to gaze. Filled row by row and read by GLSL column by column, the shader
  // sees the transpose: gaze to planet-fixed.
  TSituation* situation = GetSituation();
  auto* place = situation != nullptr ? dynamic_cast<TPlanetLocation*>(situation->GetLocation()) : nullptr;
  TDynamicPlanet* planet = place != nullptr ? place->GetPlanet() : nullptr;
  if (planet == nullptr || situation->GetTime() == nullptr) return;
  const double longitude = place->GetLongitude();
  const double lst = planet->GetLST(situation->GetTime()->GetDynamicDecimalCenturies(), longitude);
  const double angle = longitude - lst;
  TMatrix toGaze;
  projector->GetCoord2GazeMatrixFloat(kJNowCoordinates, toGaze);
  const double ca = std::cos(angle), sa = std::sin(angle);
  // Rz(LST - lambda) carries planet-fixed directions into the equatorial frame of date: the
  // observer's meridian, at longitude lambda, comes to right ascension LST.
  const double rz[3][3] = {{ca, sa, 0}, {-sa, ca, 0}, {0, 0, 1}};
  const double g[3][3] = {{toGaze.m00, toGaze.m01, toGaze.m02},
                          {toGaze.m10, toGaze.m11, toGaze.m12},
                          {toGaze.m20, toGaze.m21, toGaze.m22}};
  TMatrix3Template<float> matrix;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      matrix.m[i * 3 + j] = float(g[i][0] * rz[0][j] + g[i][1] * rz[1][j] + g[i][2] * rz[2][j]);
  program->SetUniformVariable("uCoordinateTransformMatrix", matrix, false);
}
