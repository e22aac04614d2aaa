/*
 * Brackets the drawing of one frame's bodies: BeginFrame builds a drawing context over the layer
 * and its views, the draw calls pass each body with that context to the static TPlanetDrawer, and
 * EndFrame flushes the batched dots and drops the context. Outside that bracket the context is
 * null and the draw calls do nothing.
 */
#include "layers/solar_system/TPlanetDrawerPainter.h"

#include "bodies/TDynamicPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetLayerDrawingContext.h"

TPlanetDrawerPainter::TPlanetDrawerPainter(TPlanetLH* handler) : fHandler(handler) {}

TPlanetDrawerPainter::~TPlanetDrawerPainter() = default;

void TPlanetDrawerPainter::BeginFrame(TPlanetLayer& layer, TScene* scene, TPlanetScene& planetScene, TOrbitView* view,
                                      TOrbitView* localView) {
  TPlanetBodyPainter::BeginFrame(layer, scene, planetScene, view, localView);
  fContext = std::make_unique<TPlanetLayerDrawingContext>(layer, fHandler, view, localView);
  TPlanetDrawer::BeginFrame(*fContext);
}

void TPlanetDrawerPainter::EndFrame(TPlanetLayer& layer) {
  TPlanetDrawer::FlushDots();
  // The Sun's disk lives in the context, so it has to be copied to the layer before the reset
  // destroys it.
  if (fContext != nullptr) layer.fSunRect = fContext->fSunDisk;
  fContext.reset();
  fLayer = nullptr;
}

void TPlanetDrawerPainter::DrawPath(TDynamicPlanet& body, TPlanetScene& planetScene) {
  if (fContext != nullptr) TPlanetDrawer::DrawPath(body, planetScene, *fContext);
}

void TPlanetDrawerPainter::DrawPlanet(TDynamicPlanet& body, TScene*, TPlanetScene& planetScene, TPlanetToDraw const&,
                                      SInt32) {
  if (fContext != nullptr) TPlanetDrawer::DrawPlanet(body, planetScene, *fContext);
}

void TPlanetDrawerPainter::DrawDistanceSpheres(TDynamicPlanet& body, TPlanetScene& planetScene) {
  if (fContext == nullptr || !body.IsPlanetTurnedOn() || !TPlanetDrawer::HasEnabledDistanceSpheres(body)) return;
  // The layer calls this for a body it does not paint itself, so the 3D set-up is made here, ahead
  // of both sphere passes that share it.
  body.SetUp3DDraw(&planetScene, fContext->GetLightFromViewer());
  TPlanetDrawer::DrawDistanceSpheres(body, planetScene, *fContext, false);
  TPlanetDrawer::DrawDistanceSpheres(body, planetScene, *fContext, true);
}
