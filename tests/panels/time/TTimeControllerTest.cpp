// The time-flow buttons in a sky view: they light from the flow state the time broadcasts,
// whoever changed it; a click asks the situation for one undoable flow change and never
// sets the button itself; the step buttons stop time and move it by one step.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "TimeStepFixture.h"
#include "foundation/strings/LString.h"
#include "panels/time/TTimeController.h"

namespace timesteptest {
namespace {

constexpr PaneIDT kButtons[] = {'sbac', 'Back', 'Stop', 'Forw', 'spla', 'BakD', 'StpD', 'FrwD'};

class FlowButtons : public TimeStepTest {
 protected:
  void SetUp() override {
    TimeStepTest::SetUp();
    SInt32 left = 0;
    for (PaneIDT id : kButtons) {
      SPaneInfo info = scenetest::PaneOfSize(30, 22);
      info.paneID = id;
      info.left = left += 32;
      info.top = 250;
      auto* button = new TTimeController(info, LStr255("FlowForward.png"));
      button->PutInside(fWindow.get());
      button->FinishCreate();
      button->SetScene(fScene);
      fButton[id] = button;
    }
  }
  // The identifiers of the lit buttons, as one string.
  std::string Lit() {
    std::string lit;
    for (PaneIDT id : kButtons) {
      if (fButton[id]->GetValue() != 1) continue;
      for (int shift = 24; shift >= 0; shift -= 8) lit += char((id >> shift) & 0xFF);
      lit += ' ';
    }
    return lit;
  }
  void Click(PaneIDT id) { fButton[id]->SimulateHotSpotClick(1); }

  std::map<PaneIDT, TTimeController*> fButton;
};

TEST_F(FlowButtons, LightAsTheFlowStateSaysWhoeverChangedIt) {
  EXPECT_EQ(Lit(), "Stop StpD ");  // bound while time stood still
  struct Case {
    FlowT flow;
    const char* lit;
  };
  const Case kCases[] = {{kFlowForward, "Forw FrwD "}, {kFlowBackward, "Back BakD "}, {kFlowStopped, "Stop StpD "}};
  for (const Case& c : kCases) {
    Time()->SetFlowState(c.flow);  // not through a button
    EXPECT_EQ(Lit(), c.lit);
  }
  // Any other state changes nothing.
  Time()->SetFlowState(kFlowForward);
  for (SInt16 other : {0, 4, -1, 255}) {
    for (PaneIDT id : kButtons) fButton[id]->SetValueFromFlowState(other);
    EXPECT_EQ(Lit(), "Forw FrwD ") << other;
  }
}

TEST_F(FlowButtons, AClickIsOneUndoableFlowChange) {
  struct Case {
    PaneIDT button;
    FlowT flow;
    const char* lit;
  };
  const Case kCases[] = {{'Forw', kFlowForward, "Forw FrwD "},
                         {'Forw', kFlowForward, "Forw FrwD "},  // again: still a change, still lit
                         {'Back', kFlowBackward, "Back BakD "},
                         {'Stop', kFlowStopped, "Stop StpD "}};
  FlowT previous = Time()->GetFlowState();
  for (const Case& c : kCases) {
    Click(c.button);
    EXPECT_EQ(Time()->GetFlowState(), c.flow);
    EXPECT_EQ(Lit(), c.lit);
    Undo();
    EXPECT_EQ(Time()->GetFlowState(), previous);
    ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
    EXPECT_EQ(Time()->GetFlowState(), c.flow);
    previous = c.flow;
  }
}

TEST_F(FlowButtons, StepButtonsStopTimeAndMoveItByOneStepPerClick) {
  Time()->SetFlowState(kFlowForward);
  const double start = Time()->GetJulianDate();
  const double step = 5.0 / 1440.0;  // 5 minutes
  Click('spla');
  EXPECT_EQ(Time()->GetFlowState(), kFlowStopped);
  EXPECT_NEAR(Time()->GetJulianDate(), start + step, 1e-9);
  EXPECT_EQ(Lit(), "Stop StpD ");
  Click('spla');
  EXPECT_NEAR(Time()->GetJulianDate(), start + 2 * step, 1e-9);
  Click('sbac');
  EXPECT_NEAR(Time()->GetJulianDate(), start + step, 1e-9);
  // One undo takes back one step, date and flow together.
  Undo();
  Undo();
  EXPECT_NEAR(Time()->GetJulianDate(), start + step, 1e-9);
  Undo();
  EXPECT_NEAR(Time()->GetJulianDate(), start, 1e-9);
  EXPECT_EQ(Time()->GetFlowState(), kFlowForward);
}

TEST_F(FlowButtons, IndicatorsAndUnboundButtonsChangeNothing) {
  Time()->SetFlowState(kFlowForward);
  scenetest::MessageRecorder applied;
  fSituation->AddListener(&applied);
  for (PaneIDT id : {'BakD', 'StpD', 'FrwD'}) {
    Click(id);
    EXPECT_EQ(Time()->GetFlowState(), kFlowForward);
    EXPECT_EQ(fButton[id]->GetValue(), id == 'FrwD' ? 1 : 0) << "a click does not set the button";
  }
  fButton['Stop']->SetScene(nullptr);
  Click('Stop');
  EXPECT_EQ(Time()->GetFlowState(), kFlowForward);
  EXPECT_EQ(fButton['Stop']->GetValue(), 0);
  EXPECT_EQ(applied.Count(10199), 0) << "no change went to the situation";
}

TEST_F(FlowButtons, AReboundButtonFollowsOnlyItsNewScenesTime) {
  TSituation* other = NewSituation();  // a time of its own, stopped
  TScene* otherScene = NewScene(other, 100, 100);
  Time()->SetFlowState(kFlowForward);
  TTimeController* forward = fButton['Forw'];
  TTimeController* stop = fButton['Stop'];
  EXPECT_EQ(forward->GetValue(), 1);
  forward->SetScene(otherScene);
  stop->SetScene(otherScene);
  EXPECT_EQ(forward->GetValue(), 0) << "shows the new scene's state at once";
  EXPECT_EQ(stop->GetValue(), 1);
  Time()->SetFlowState(kFlowBackward);  // the first window's time
  EXPECT_EQ(forward->GetValue(), 0);
  EXPECT_EQ(stop->GetValue(), 1);
  other->GetTime()->SetFlowState(kFlowForward);
  EXPECT_EQ(forward->GetValue(), 1);
  // A button of the first window keeps showing the first window's state.
  EXPECT_EQ(fButton['BakD']->GetValue(), 1);
}

}  // namespace
}  // namespace timesteptest
