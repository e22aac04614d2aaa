/*
 * Supplies a drawing test with helpers, a sky and an off-screen pane, then dismantles them in
 * reverse. A test calls ViewFrom to place the viewer, may fill the lists of a body, clears the
 * pane, draws and reads the pixels back. The lists stay with their body until the test empties
 * them or the sky goes.
 */
#include "SpaceViewFixture.h"

#include <epoxy/gl.h>

#include "bodies/PlanetColours.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPenumbralShadowConeDrawer.h"
#include "bodies/drawing/TUmbralShadowConeDrawer.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace spaceview {

bool Lists::AnySpheresAreDrawing() const {
  for (TDistanceSphereItem* item : spheres) {
    TDistanceSphereLook look;
    // Groups give no look and are passed over. The draw switch counts only for owned items: an
    // unowned sphere with draw false still yields true.
    if (item->GetSphereLook(look) && (!item->GetIsOwnedBySituation() || item->GetDraw())) return true;
  }
  return false;
}

TPlanetDelegate* Services::NewHelper(EHelper kind, TDynamicPlanet* planet) {
  switch (kind) {
    case kUmbralCone: return new TUmbralShadowConeDrawer(planet);
    case kPenumbralCone: return new TPenumbralShadowConeDrawer(planet);
    case kDistanceSpheres:
    // Both kinds share one class but get separate instances, so a body's spheres and places never
    // mix.
    case kLocationMarkers: return new Lists;
    default: return nullptr;
  }
}

}  // namespace spaceview

void SpaceView::SetUp() {
  // Skipping returns here with the sky and pane still null; TearDown runs regardless.
  if (!testsupport::GeocentricSky::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  TPlanetDrawingServices::Install(&fServices);
  fSky = std::make_unique<testsupport::GeocentricSky>();
  fSky->Body(kSunID).fStaticPlanet->fRadius = kSunRadiusAU;
  fPane = rendertest::OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(fPane, nullptr);
  gGDI.SetOpenGLDrawer(fPane->drawer.get());
}

void SpaceView::TearDown() {
  // Detached before the pane is released, so gGDI keeps no pointer to a destroyed drawer.
  gGDI.SetOpenGLDrawer(nullptr);
  fPane.reset();
  fSky.reset();
  TPlanetDrawingServices::Install(nullptr);
}

void SpaceView::ViewFrom(double jd, TCartesian const& offset) {
  fSky->Situation().fCentre.fOffset = offset;
  fSky->AtUT(jd);
  for (PlanetID id : {kSunID, kEarthID, kMoonID, testsupport::kJupiterID}) fSky->Viewed(id);
}

spaceview::Lists& SpaceView::ListsOf(PlanetID id) {
  return *dynamic_cast<spaceview::Lists*>(Body(id).fDistanceSpheres);
}

spaceview::Lists& SpaceView::MarkersOf(PlanetID id) {
  return *dynamic_cast<spaceview::Lists*>(Body(id).fLocationMarkers);
}

void SpaceView::Clear() {
  TOpenGLDrawer* drawer = fPane->drawer.get();
  drawer->StateSet(TOpenGLDrawer::kDefault);
  drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
}

rendertest::Pixels SpaceView::Read() const {
  // Waits until all issued drawing is complete before the pixels are taken.
  glFinish();
  return rendertest::Pixels(kWidth, kHeight);
}
