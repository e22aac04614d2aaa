// The planets handler at start-up and in the situations: it takes the planet data files of
// the data folder, and every situation gets its own tree of bodies and its planets layer.
// Two scenes on one situation see the same sky.

#include "layers/solar_system/TPlanetLH.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "PlanetFileFixture.h"
#include "PlanetsInASituationFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetMapper.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "projection/TLocalizer.h"
#include "projection/TViewSituation.h"
#include "render/TOpenGLPreferences.h"
#include "tests/support/ScratchFolder.h"

namespace {

// What a scene asks of its situation for one frame: every body's direction from the
// observer, turned into the view's orientation frame.
std::vector<TCartesian> SkySeenBy(TViewSituation* view, TPlanetSituation* bodies, TLocalizer* frames) {
  std::vector<TCartesian> sky;
  EXPECT_NE(view->GetTime(), nullptr);
  for (PlanetID id : {kSunID, kEarthID, kMoonID, PlanetID(6)}) {
    TDynamicPlanet* body = bodies->GetRootPlanet()->FindPlanet(id);
    if (body == nullptr) {
      ADD_FAILURE() << "no body " << id;
      continue;
    }
    body->ValidatePlanetLocation(0.0);
    TCartesian direction = body->GetViewerPlanetVectorCached();
    frames->CoordSystem2OrientationFloat(kJNowCoordinates, direction, direction);
    sky.push_back(direction);
  }
  return sky;
}

TEST_F(PlanetsInASituation, TheRegistryKeepsThePlanetsHandlerWithItsData) {
  auto* planets = dynamic_cast<TPlanetLH*>(fRegistry->FindLayerHandler(kPlanetLayerID));
  ASSERT_NE(planets, nullptr);
  EXPECT_EQ(TPlanetLH::sSingleInstance, planets);
  EXPECT_EQ(fRegistry->GetPlanetDataInterface(), planets);
  EXPECT_TRUE(planets->HasPlanets());
  ASSERT_NE(planets->GetDataInterface().GetRootPlanet(), nullptr);
  EXPECT_EQ(planets->GetDrawingOrder(), 10000);
  EXPECT_TRUE(fRegistry->GetFileProblems().empty());
  // Its surface-detail preference caps the surface maps' levels.
  ASSERT_NE(TMipMappedTiledImage::sHighestAllowedLevel, nullptr);
  planets->fMaxSurfaceDetail = 2;
  EXPECT_EQ(TMipMappedTiledImage::sHighestAllowedLevel(), 2);
  planets->fMaxSurfaceDetail = 8;
}

// The planet options' specular setting reaches the drawing: the lit state of the bodies'
// surfaces and the planet program's glint on the Earth follow it from the next frame drawn.
TEST_F(PlanetsInASituation, TheSpecularSettingLightsTheEarthsOceansOrNot) {
  auto* planets = dynamic_cast<TPlanetLH*>(fRegistry->FindLayerHandler(kPlanetLayerID));
  ASSERT_NE(planets, nullptr);
  TSituation situation;
  TLayer* layer = situation.GetPlanetLayer();
  ASSERT_NE(layer, nullptr);
  for (bool on : {false, true}) {
    planets->fSpecularLighting = on;
    layer->DrawLayer(nullptr, VRect(), 0);
    EXPECT_EQ(gOpenGLPreferences.fPlanetSpecularReflection, on);
    EXPECT_EQ(TPlanetMapper::HasSpecularReflection(kEarthID), on);
    EXPECT_FALSE(TPlanetMapper::HasSpecularReflection(PlanetID(6))) << "only the Earth has oceans";
  }
}

TEST_F(PlanetsInASituation, EverySituationGetsItsOwnTreeAndPlanetsLayer) {
  TSituation first;
  TSituation second;
  ASSERT_NE(first.GetRootPlanet(), nullptr);
  ASSERT_NE(second.GetRootPlanet(), nullptr);
  EXPECT_NE(first.GetRootPlanet(), second.GetRootPlanet());
  EXPECT_EQ(first.FindPlanet(kMoonID)->GetSituation(), &first);

  auto* layer = dynamic_cast<TPlanetLayer*>(first.GetPlanetLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetSearchOrder(), kPlanetSearchOrder);
  ASSERT_NE(layer->GetPlanetList(), nullptr);
  EXPECT_EQ(layer->GetPlanetList()->size(), 4u);
  EXPECT_EQ(layer->GetPlanetList()->front(), first.GetRootPlanet());
  EXPECT_EQ(first.GetPlanetDisplay(), static_cast<TPlanetDisplay*>(layer));
  EXPECT_EQ(first.GetLayerSearchOrder().front(), layer);
}

TEST_F(PlanetsInASituation, TwoScenesOnOneSituationSeeTheSameSky) {
  TSituation situation;
  situation.GetTime()->SetJulianDate(2460000.5);
  // Each scene reaches the situation through the interfaces of the lower subsystems.
  TViewSituation* view = &situation;
  TPlanetSituation* bodies = TPlanetSituation::From(&situation);
  ASSERT_EQ(bodies, static_cast<TPlanetSituation*>(&situation));

  const std::vector<TCartesian> first = SkySeenBy(view, bodies, situation.GetLocalizer());
  const std::vector<TCartesian> second = SkySeenBy(view, bodies, situation.GetLocalizer());
  ASSERT_EQ(first.size(), 4u);
  for (std::size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(first[k].x, second[k].x) << k;
    EXPECT_EQ(first[k].y, second[k].y) << k;
    EXPECT_EQ(first[k].z, second[k].z) << k;
  }
  EXPECT_GT(first[3].GetLength(), 0.3) << "Mars is somewhere away from the observer";

  // A new date moves the bodies for every scene alike.
  situation.GetTime()->SetJulianDate(2460100.5);
  const std::vector<TCartesian> later = SkySeenBy(view, bodies, situation.GetLocalizer());
  EXPECT_NE(later[3].x, first[3].x);
}

TEST_F(PlanetsInASituation, ThePlanetsLayerFollowsItsOptionSet) {
  gOptions = new UOptions(fRegistry.get());
  TSituation situation;
  auto* layer = dynamic_cast<TPlanetLayer*>(situation.GetPlanetLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->GetShouldDrawLayer(kPlanetType)) << "the defaults show the planets";
  static_cast<TOptions*>(layer->GetOptions())->SetLayerOnImmediate(false);
  EXPECT_FALSE(layer->GetShouldDrawLayer(kPlanetType));
  EXPECT_FALSE(layer->GetShouldDrawLayer(kMoonType)) << "moons and the Sun go with the planets";
  EXPECT_TRUE(layer->GetShouldDrawLayer(kCometType)) << "comets have a switch of their own";
  layer->GetCometOptions()->SetLayerOnImmediate(false);
  EXPECT_FALSE(layer->GetShouldDrawLayer(kCometType));
  EXPECT_TRUE(layer->ShouldDisplay(0)) << "each kind decides for its bodies";
}

}  // namespace
