// The scene's frame rate: the user's own, or 90 on a render machine and 60 elsewhere, 0.001
// while the time stands still, halved in real-time flow (not on a render machine), times
// the background factor while the application is not active, clamped to [2, 2000] in dome
// editions and [0.001, 2000] elsewhere; and the periodical that follows it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "scene/TScenePreferences.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

// Checks the frame rate at two levels. The table passes edition, preferences, time and active flag
// straight to the static TScene::CalculateFrameRate, with no scene involved. The fixture test then
// changes the time of a living scene and reads back the rate and the interval of its periodical,
// to show that a change of flow reaches it without a frame being drawn.
enum class Flow { kStopped, kSteps, kRealTime };
// Stands for two independent flags, render machine and dome; kDomeRenderMachine sets both.
enum class Edition { kDesktop, kRenderMachine, kDomeController, kDomeRenderMachine };

// userRate counts only where ownRate is true; the other rows carry 0 there, which must have no
// effect.
struct Case {
  const char* what;
  Edition edition;
  bool ownRate;
  double userRate;
  Flow flow;
  bool active;
  double expected;  // frames a second
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The factors multiply before the clamp. Real time in the background: 60 / 2 = 30, times 0.2 is 6.
// Stopped in the background: 0.001 times 0.2 is 0.0002, raised to the lower limit 0.001. A dome
// has the limit 2, so a user's 1 becomes 2. A rate that is not a number must also end at the lower
// limit.
constexpr Case kCases[] = {
    {"desktop, time stepping", Edition::kDesktop, false, 0, Flow::kSteps, true, 60.0},
    {"render machine, time stepping", Edition::kRenderMachine, false, 0, Flow::kSteps, true, 90.0},
    {"desktop, time stopped", Edition::kDesktop, false, 0, Flow::kStopped, true, 0.001},
    {"desktop, real time: halved", Edition::kDesktop, false, 0, Flow::kRealTime, true, 30.0},
    {"render machine, real time: not halved", Edition::kRenderMachine, false, 0, Flow::kRealTime, true, 90.0},
    {"desktop in the background", Edition::kDesktop, false, 0, Flow::kSteps, false, 12.0},
    {"real time in the background", Edition::kDesktop, false, 0, Flow::kRealTime, false, 6.0},
    {"user's 30 in the background", Edition::kDesktop, true, 30.0, Flow::kSteps, false, 6.0},
    {"user's rate holds while stopped", Edition::kDesktop, true, 30.0, Flow::kStopped, true, 30.0},
    {"user's rate is not halved", Edition::kDesktop, true, 30.0, Flow::kRealTime, true, 30.0},
    {"user's 5000 clamped", Edition::kDesktop, true, 5000.0, Flow::kSteps, true, 2000.0},
    {"stopped in the background stays at the lowest", Edition::kDesktop, false, 0, Flow::kStopped, false, 0.001},
    {"dome, time stopped", Edition::kDomeController, false, 0, Flow::kStopped, true, 2.0},
    {"dome render machine, time stopped", Edition::kDomeRenderMachine, false, 0, Flow::kStopped, true, 2.0},
    {"dome, user's 1", Edition::kDomeController, true, 1.0, Flow::kSteps, true, 2.0},
    {"user's 0", Edition::kDesktop, true, 0.0, Flow::kSteps, true, 0.001},
    {"user's rate not a number", Edition::kDesktop, true, kNaN, Flow::kSteps, true, 0.001},
};

// Real time needs SetRealtime with the factor 1; kFlowForward makes the time flow without counting
// as real time, so that rate is not halved.
void SetFlow(TFlowingTime& time, Flow flow) {
  switch (flow) {
    case Flow::kStopped:
      time.SetFlowState(kFlowStopped);
      break;
    case Flow::kSteps:
      time.SetFlowState(kFlowForward);
      break;
    case Flow::kRealTime:
      time.SetRealtime(1.0, true);
      break;
  }
}

TEST(SceneFrameRate, TheRuleOfEditionsFlowPreferencesAndBackground) {
  for (const Case& c : kCases) {
    // Edition, preferences and time are made anew for each row, so no setting leaks from one row
    // into the next.
    TestEdition edition;
    edition.fRenderMachine = c.edition == Edition::kRenderMachine || c.edition == Edition::kDomeRenderMachine;
    edition.fDome = c.edition == Edition::kDomeController || c.edition == Edition::kDomeRenderMachine;
    TScenePreferences preferences;
    preferences.fUseSpecificFrameRate = c.ownRate;
    preferences.fFrameRate = c.userRate;
    TFlowingTime time;
    SetFlow(time, c.flow);
    // Makes sure SetFlow produced the intended state before the rate is judged. A failure here
    // leaves the whole test, with the remaining rows unchecked.
    ASSERT_EQ(time.IsFlowingInRealtime(), c.flow == Flow::kRealTime) << c.what;

    EXPECT_DOUBLE_EQ(TScene::CalculateFrameRate(edition, preferences, &time, c.active), c.expected) << c.what;
  }
}

class SceneFrameRateFollowsTheTime : public SceneTest {};

TEST_F(SceneFrameRateFollowsTheTime, TheFlowMessagesRestartThePeriodicalAtTheNewRate) {
  TSituation* situation = NewSituation();
  TScene* scene = NewScene(situation);
  // No application object is on duty here: every rate carries the background factor 0.2.
  EXPECT_DOUBLE_EQ(scene->GetFrameRate(), 0.001);
  // The interval is in seconds, the inverse of the rate: 1 / 0.001 = 1000.
  EXPECT_DOUBLE_EQ(scene->GetInterval(), 1000.0);
  EXPECT_TRUE(scene->IsIdling());

  situation->GetTime()->SetRealtime(1.0, true);  // 10011: flowing
  // 60 halved for real time is 30, and the background factor 0.2 makes it 6.
  EXPECT_DOUBLE_EQ(scene->GetFrameRate(), 6.0);
  EXPECT_DOUBLE_EQ(scene->GetInterval(), 1.0 / 6.0);

  situation->GetTime()->SetFlowState(kFlowStopped);
  EXPECT_DOUBLE_EQ(scene->GetFrameRate(), 0.001);
}

}  // namespace
}  // namespace scenetest
