// Where the sky's labels go in the start-up window over the whole built data folder, with
// every label on (the key L): the Moon's name stands beside its disc, clear of it, and clear
// of the constellation's name drawn under it. The constellation names take no room from the
// placed labels, and the Moon's once lay over "Aquarius".

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ApplicationTest.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "location/TPlanetLocation.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "projection/TRealEstateRegistry.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

// 2026 December 15, 20:00 UT, Paris: the Moon 20 degrees up in the south-west, in Aquarius
// near the middle of the constellation.
constexpr double kParisEvening = 2461390.33;
constexpr long kPlanetLayerID = 10000;

class SkyLabelsStartUp : public ApplicationTest {
 protected:
  SkyLabelsStartUp() : ApplicationTest("sky-labels") {}
};

bool Meets(FRect const& a, FRect const& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(SkyLabelsStartUp, TheMoonsNameStandsClearOfItsDiscAndOfTheConstellationsName) {
  TakeTheWholeDataFolder();
  if (HasFatalFailure()) return;
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  fApp->InstallEventHandlers();
  TSituation* situation = scene->GetSituation();
  auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(location, nullptr);
  location->SetLatitude(48.8566 * kRadiansPerDegree, true, false);
  location->SetLongitude(2.3522 * kRadiansPerDegree, false, true, false);
  location->SetElevationQuiet(0.0, false);
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(kParisEvening, true);
  scene->Draw(nullptr);
  TDynamicPlanet* moon = situation->FindPlanet(kMoonID);
  ASSERT_NE(moon, nullptr);
  TCartesian direction;
  moon->GetLastComputedCelestial(direction);
  situation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, direction, direction);
  scene->SetFieldOfView(100.0 * kRadiansPerDegree, 66.0 * kRadiansPerDegree);
  scene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(direction), false);

  // L: every label on.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_l;
  key.key.keysym.scancode = SDL_SCANCODE_L;
  SDL_PushEvent(&key);
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  for (int i = 0; i < 6; ++i) RunEventLoopOnce(0);
  situation->FinalizeAllAgents();
  scene->Draw(nullptr);
  scene->Draw(nullptr);

  const FPoint centre = moon->fWindowCentre;
  const float radius = float(moon->fPixelRadius);
  TRealEstateRegistry* registry = TLabelServices::Get().GetRealEstateRegistry(scene);
  ASSERT_NE(registry, nullptr);
  // The case: a constellation's name is drawn across the Moon.
  bool nameOverMoon = false;
  for (TRotatedRect& name : registry->Beneath()) {
    const FRect& box = name.GetBoundingBox();
    if (box.left <= centre.h && centre.h <= box.right && box.top <= centre.v && centre.v <= box.bottom)
      nameOverMoon = true;
  }
  ASSERT_TRUE(nameOverMoon) << "Aquarius is written across the Moon";

  TNameDrawer* moonLabel = nullptr;
  for (TNameList* list : scene->GetNameLists())
    if (list->GetLayerID() == kPlanetLayerID)
      for (TNameDrawer* request = list->GetFirst(); request != nullptr; request = request->fNext)
        if (request->fKey == UInt32(kMoonID)) moonLabel = request;
  ASSERT_NE(moonLabel, nullptr) << "the Moon is named";
  ASSERT_TRUE(moonLabel->fDraw);
  const FRect label = moonLabel->fRect.GetBoundingBox();
  // Clear of the disc: the nearest point of the label's box lies outside it.
  const float nearestH = std::clamp(centre.h, label.left, label.right);
  const float nearestV = std::clamp(centre.v, label.top, label.bottom);
  EXPECT_GT(std::hypot(nearestH - centre.h, nearestV - centre.v), radius) << "the name is off the disc";
  // Beside it: within a few label heights.
  EXPECT_LT(std::hypot(nearestH - centre.h, nearestV - centre.v), radius + 3.0f * (label.bottom - label.top));
  for (TRotatedRect& name : registry->Beneath())
    EXPECT_FALSE(Meets(label, name.GetBoundingBox())) << "the Moon's name is clear of the constellation's";
}

}  // namespace
