// The location scroller's trackball turns at the scroll speed the user's preferences give the
// planets (their "roller ball" factor), read at start, not at the factory speed whatever they say.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ApplicationTest.h"
#include "bodies/TDynamicPlanet.h"
#include "foundation/geometry/TMatrix.h"
#include "scene/TLocScrollerCmd.h"

namespace {

class ScrollSpeedStartUp : public ApplicationTest {
 protected:
  ScrollSpeedStartUp() : ApplicationTest("scroll-speed") {}
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    ApplicationTest::TearDown();
  }

  // The angle the trackball turns for a 30-pixel drag across the view.
  static double DragAngle(TScene* scene) {
    TMatrix roll;
    TLocScrollerCmd::MakeRollerBallMatrix(scene, FPoint(150, 200), FPoint(150, 230), roll);
    // The rotation angle from the trace: 1 + 2 cos(angle).
    return std::acos(std::clamp((roll.m00 + roll.m11 + roll.m22 - 1.0) / 2.0, -1.0, 1.0));
  }
};

TEST_F(ScrollSpeedStartUp, TheTrackballTurnsAtThePreferredSpeed) {
  if (!StartedUp()) return;
  // The user's preferences ask for a speed of 1 (the factory's is 2.5).
  LFile file;
  ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), file, true),
            noErr);
  std::unique_ptr<TValueList> preferences(TValueList::File2ValueList(file, true));
  ASSERT_NE(preferences, nullptr);
  preferences->fAllowNewEntries = true;
  preferences->SetDouble(10122, 17, 1.0, 1, 18, 0);
  preferences->WriteToFile(file);

  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  auto* here = dynamic_cast<TPlanetLocation*>(scene->GetSituation()->GetLocation());
  ASSERT_NE(here, nullptr);
  // Two radii up: the trackball runs at the full preferred speed.
  here->SetElevation(2.0 * here->GetPlanet()->GetRadius() * 149597870660.0, true);

  const double preferred = DragAngle(scene);
  SDL_SetModState(KMOD_LALT);  // option: the slow speed, 0.1
  const double slow = DragAngle(scene);
  SDL_SetModState(KMOD_NONE);
  ASSERT_GT(slow, 0.0);
  EXPECT_NEAR(preferred / slow, 1.0 / 0.1, 1e-6);
}

}  // namespace
