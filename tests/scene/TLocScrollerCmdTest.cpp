// The location scroller over a real scene with the observer on the test Earth: a drag rolls
// the observer's place like a trackball while the view keeps its direction relative to the
// observer, one drag is one undo step that brings the place back exactly (and redo takes it
// to the end of the drag again), option and control near the surface drag only the
// latitude or only the longitude from the press point, high above the surface they do not,
// the trackball slows near the surface but never below a tenth, and it never carries the
// observer past 87 degrees of latitude.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "SceneTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "location/TPlanetLocation.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TLocScrollerCmd.h"
#include "scene/TScene.h"

namespace scenetest {
namespace {

constexpr double kDragStep = 0.00174;  // radians per pixel of latitude and longitude dragging

class LocationScroller : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
    fSituation = NewSituation();
    fLocation = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(fLocation, false, false);
    fLocation->SetLatitude(40.0 * kRadiansPerDegree, true, true);
    fLocation->SetLongitude(10.0 * kRadiansPerDegree, false, true, true);
    fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
    TScene::SwitchActiveScene(fScene);
    fScene->Draw(nullptr);
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    SceneTest::TearDown();
  }
  TPlanetLocation* Here() const { return dynamic_cast<TPlanetLocation*>(fSituation->GetLocation()); }
  // A drag through the points, fed one by one.
  void Drag(std::initializer_list<QDPoint> points) {
    auto it = points.begin();
    TLocScrollerCmd scroller(fScene, *it);
    scroller.StartManualTracking();
    EXPECT_TRUE(TLocScrollerCmd::sIsCurrentlyTracking);
    for (++it; it != points.end(); ++it) scroller.UpdateManualTracking(*it);
    scroller.StopManualTracking();
    EXPECT_FALSE(TLocScrollerCmd::sIsCurrentlyTracking);
  }
  double Latitude() const { return Here()->GetLatitude() / kRadiansPerDegree; }
  double Longitude() const { return Here()->GetLongitude() / kRadiansPerDegree; }

  TSituation* fSituation = nullptr;
  TPlanetLocation* fLocation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(LocationScroller, ADragRollsThePlaceAndIsOneUndoStep) {
  const double latitude = Latitude();
  const double longitude = Longitude();
  TPolar gazeBefore;
  fScene->GetProjector()->GetGazePolarAltAz(gazeBefore);
  Drag({QDPoint(150, 200), QDPoint(140, 200), QDPoint(120, 210), QDPoint(100, 230)});
  const double movedLatitude = Latitude();
  const double movedLongitude = Longitude();
  EXPECT_GT(std::fabs(movedLatitude - latitude) + std::fabs(movedLongitude - longitude), 0.3)
      << "the place moved (slowly, at a tenth of the speed, on the ground)";
  TPolar gazeAfter;
  fScene->GetProjector()->GetGazePolarAltAz(gazeAfter);
  EXPECT_NEAR(gazeAfter.theta, gazeBefore.theta, 1e-9) << "the view keeps its altitude";
  EXPECT_NEAR(gazeAfter.phi, gazeBefore.phi, 1e-9) << "and its azimuth";

  ASSERT_NE(fSituation->GetUndoer(), nullptr);
  fSituation->ObeyCommand(cmd_Undo, nullptr);
  EXPECT_NEAR(Latitude(), latitude, 1e-9);
  EXPECT_NEAR(Longitude(), longitude, 1e-9);
  fSituation->ObeyCommand(cmd_Redo, nullptr);
  EXPECT_NEAR(Latitude(), movedLatitude, 1e-9);
  EXPECT_NEAR(Longitude(), movedLongitude, 1e-9);
}

TEST_F(LocationScroller, ADragThatEndsWhereItBeganLeavesThePlaceButStillIsAnUndoStep) {
  const double latitude = Latitude();
  Drag({QDPoint(150, 200), QDPoint(150, 200)});
  // No step sees a drag of zero length: the tracker nudges it by one pixel, which at the
  // ground's tenth of the speed turns the place by less than a thousandth of a degree.
  EXPECT_NEAR(Latitude(), latitude, 1e-3);
  // The one step is there to undo, and undoing it changes nothing.
  fSituation->ObeyCommand(cmd_Undo, nullptr);
  EXPECT_DOUBLE_EQ(Latitude(), latitude);
}

TEST_F(LocationScroller, NearTheSurfaceOptionDragsOnlyTheLatitudeAndControlOnlyTheLongitude) {
  struct Case {
    SDL_Keymod keys;
    double latitudeChange, longitudeChange;  // degrees for a drag of (+20 down, +30 right)
  };
  const double perPixel = kDragStep / kRadiansPerDegree;
  // Option is Alt; control is the platform's GUI key (Ctrl stands for command).
  for (const Case c : {Case{KMOD_LALT, 20 * perPixel, 0.0}, {KMOD_LGUI, 0.0, -30 * perPixel},
                       {SDL_Keymod(KMOD_LALT | KMOD_LGUI), 0.0, 0.0}}) {
    fLocation->SetLatitude(40.0 * kRadiansPerDegree, true, true);
    fLocation->SetLongitude(10.0 * kRadiansPerDegree, false, true, true);
    SDL_SetModState(c.keys);
    Drag({QDPoint(150, 200), QDPoint(160, 215), QDPoint(170, 230)});
    SDL_SetModState(KMOD_NONE);
    EXPECT_NEAR(Latitude(), 40.0 + c.latitudeChange, 1e-6) << int(c.keys);
    EXPECT_NEAR(Longitude(), 10.0 + c.longitudeChange, 1e-6) << int(c.keys);
  }
}

TEST_F(LocationScroller, HighAboveTheSurfaceOptionRollsTheTrackballSlowly) {
  fLocation->SetElevation(20000.0, true);  // above the 8 km limit of latitude dragging
  SDL_SetModState(KMOD_LALT);
  Drag({QDPoint(150, 200), QDPoint(170, 230)});
  SDL_SetModState(KMOD_NONE);
  EXPECT_GT(std::fabs(Longitude() - 10.0), 1e-6) << "not the latitude-only mode: the trackball turns both";
}

TEST_F(LocationScroller, TheTrackballSlowsNearTheSurfaceButNeverBelowATenth) {
  auto angleOf = [&](double elevation) {
    fLocation->SetElevation(elevation, true);
    TMatrix roll;
    TLocScrollerCmd::MakeRollerBallMatrix(fScene, FPoint(150, 200), FPoint(150, 230), roll);
    // The rotation angle from the trace: 1 + 2 cos(angle).
    return std::acos(std::clamp((roll.m00 + roll.m11 + roll.m22 - 1.0) / 2.0, -1.0, 1.0));
  };
  const double earthRadius = fLocation->GetPlanet()->GetRadius() * 149597870660.0;
  const double high = angleOf(2.0 * earthRadius);  // the full speed, 2.5
  ASSERT_GT(high, 0.0);
  EXPECT_NEAR(angleOf(0.0) / high, 0.1 / 2.5, 1e-6) << "on the ground: a tenth";
  EXPECT_NEAR(angleOf(0.1 * earthRadius) / high, 0.4, 1e-6) << "a tenth of a radius up: 4 x 0.1 of the speed";
  EXPECT_NEAR(angleOf(0.5 * earthRadius) / high, 1.0, 1e-6) << "half a radius up: clamped to the preference";
}

TEST_F(LocationScroller, TheTrackballNeverCarriesTheObserverPast87Degrees) {
  fLocation->SetLatitude(80.0 * kRadiansPerDegree, true, true);
  fLocation->SetElevation(5000000.0, true);  // high up: the full speed
  for (int i = 0; i < 10; ++i) {
    Drag({QDPoint(150, 200), QDPoint(100, 200), QDPoint(20, 200)});
    Drag({QDPoint(150, 200), QDPoint(200, 200), QDPoint(280, 200)});
    EXPECT_LE(std::fabs(Latitude()), 87.0 + 1e-6);
  }
}

}  // namespace
}  // namespace scenetest
