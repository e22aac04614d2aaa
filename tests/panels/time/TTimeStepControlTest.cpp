// The time-step control in a sky view: the multiplier typed, stepped, wheeled and dragged
// (always within 1 to 999), the pop-up's speeds and units, every change one undoable value
// list of the situation, and the control reloading from the time's step broadcasts.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TimeStepFixture.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TOstrelOS.h"
#include "platform/EventLoop.h"
#include "panels/time/TMultiplierField.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TTimeTracker.h"
#include "panels/time/TTimeTrackerCallbackMixin.h"
#include "panels/time/TUnitField.h"
#include "tests/support/Text.h"
#include "tests/support/ui/ScriptedMouse.h"

namespace timesteptest {
namespace {


using TimeStep = TimeStepTest;

// Steps pass through value lists, which keep 18 decimals of the unit's length.
bool Same(const TTimeStep& a, const TTimeStep& b) {
  // The multiplier, name and real-time flag must match exactly, but the unit's length gets a
  // relative tolerance. Rounding to 18 decimals can shift a length by 5e-19; for a second, 1/86400
  // of a day, that is about 4e-14 of its value, well inside 1e-12.
  return a.fMultiplier == b.fMultiplier && std::fabs(a.fUnitValue - b.fUnitValue) <= 1e-12 * std::fabs(b.fUnitValue) &&
         Text(a.fUnitName) == Text(b.fUnitName) && a.fRealtime == b.fRealtime;
}

// The fixture's situation starts at 5 minutes, so the first two checks show that binding alone
// loads the step, before anything has been broadcast.
TEST_F(TimeStep, LoadsTheSituationsStepWhenBoundAndFollowsItsBroadcasts) {
  TTimeStepControl* control = NewControl();
  EXPECT_EQ(control->fTimeStep.fMultiplier, 5.0);
  EXPECT_EQ(Text(control->fTimeStep.fUnitName), "minutes");
  // Whoever changes the step, the control shows what the time broadcast (10012).
  SetStep(Step(2, kHourUnit, "hours"));
  EXPECT_EQ(control->fTimeStep.fMultiplier, 2.0);
  EXPECT_EQ(control->fTimeStep.fUnitValue, kHourUnit);
  // Unbound, it keeps what it had.
  control->SetScene(nullptr);
  // The situation does take the 7 days here. The control staying at 2 therefore shows that
  // unbinding ended its listening, not that the step failed to change.
  SetStep(Step(7, kDayUnit, "days"));
  EXPECT_EQ(control->fTimeStep.fMultiplier, 2.0);
}

TEST_F(TimeStep, TypedDigitsKeepTheLastThreeAndAPauseStartsAnew) {
  TTimeStepControl* control = NewControl();
  // Key presses go to the current target, so the field must hold the keyboard before the first
  // Press.
  LCommander::SwitchTarget(Multiplier(control));
  struct Key {
    char key;
    bool pause;
    double multiplier;
  };
  // The rows build on each other and their order matters. A pause drops the earlier digits;
  // without one the new digit is appended and the last three are kept, so 123 followed by 4 would
  // be 1234 and becomes 234. A fourth 9 turns 9999 back into 999.
  const Key kKeys[] = {{'1', true, 1}, {'2', false, 12}, {'3', false, 123}, {'4', false, 234},
                       {'0', true, 1},  // a lone 0 is 1
                       {'9', true, 9}, {'9', false, 99}, {'9', false, 999}, {'9', false, 999},
                       {'x', false, 999}};  // not a digit: nothing
  for (const Key& k : kKeys) {
    Press(UInt8(k.key), k.pause);
    // The step is checked in the situation and again in the control: a digit has to reach the
    // time, and the control has to show the same result.
    EXPECT_EQ(Now().fMultiplier, k.multiplier) << "after " << k.key;
    EXPECT_EQ(control->fTimeStep.fMultiplier, k.multiplier);
  }
  // Typing changes neither the unit nor its factor.
  EXPECT_DOUBLE_EQ(Now().fUnitValue, kMinuteUnit);
  EXPECT_EQ(Text(Now().fUnitName), "minutes");
}

TEST_F(TimeStep, TheMultiplierShowsOneDecimalUpToTenAndWholeNumbersAbove) {
  struct Case {
    double multiplier;
    const char* shown;
  };
  // Above ten the fraction is cut off, not rounded: 12.7 shows as 12. A whole value such as 3.0
  // shows no decimal even below ten.
  const Case kCases[] = {{2.5, "2.5"}, {3.0, "3"}, {10.0, "10"}, {12.7, "12"}, {1.0, "1"}, {999.0, "999"}};
  for (const Case& c : kCases) EXPECT_EQ(Text(TMultiplierField::MultiplierText(c.multiplier)), c.shown);
}

TEST_F(TimeStep, ArrowsAndWheelStepWithinOneTo999) {
  TTimeStepControl* control = NewControl();
  TMultiplierField* multiplier = Multiplier(control);
  LCommander::SwitchTarget(multiplier);
  // Up: +1 below 20, +10 below 200, +100 from 200.
  Press(30);
  EXPECT_EQ(Now().fMultiplier, 6.0);
  // From 6 it takes 14 steps to 20, 18 more to 200 and 8 more to the limit, 40 in all. The
  // remaining presses push against 999 and must leave it there.
  for (int i = 0; i < 60; ++i) Press('+');
  EXPECT_EQ(Now().fMultiplier, 999.0);
  for (int i = 0; i < 80; ++i) Press(31);
  EXPECT_EQ(Now().fMultiplier, 1.0);
  // The wheel, a notch at a time.
  const Point where{0, 0};
  multiplier->ScrollWheelMovedSelf(where, 0, 0, 1);
  EXPECT_EQ(Now().fMultiplier, 2.0);
  // A positive last argument raises the multiplier and a negative one lowers it. Both loops run on
  // past the limit, so they also test that turning further at 999 or 1 changes nothing.
  for (int i = 0; i < 80; ++i) multiplier->ScrollWheelMovedSelf(where, 0, 0, 3);
  EXPECT_EQ(Now().fMultiplier, 999.0);
  for (int i = 0; i < 80; ++i) multiplier->ScrollWheelMovedSelf(where, 0, 0, -1);
  EXPECT_EQ(Now().fMultiplier, 1.0);
}

// The drag as the time tracker reports it, from the press point in the multiplier.
class Drag {
 public:
  // Drives the tracker directly, with no mouse events and no event loop. The field notes the start
  // of the drag before tracking begins, and the press point is fixed at (5, 5).
  Drag(TMultiplierField* field, TSituation* situation)
      : fField(field), fTracker(QDPoint(5, 5), field, situation, field, TMultiplierField::kDragDeadZone) {
    fField->NoteDragStart();
    fTracker.StartManualTracking();
  }
  // The end of the object's scope is the release of the mouse. Tests that look at the result after
  // the drag, or undo it, put the object in a block of its own.
  ~Drag() { fTracker.StopManualTracking(); }
  // The distance counts from the press point, not from the previous call: To(45) followed by
  // To(30) means 30 pixels from the start.
  void To(SInt16 pixelsRight) { fTracker.UpdateManualTracking(QDPoint(5, SInt16(5 + pixelsRight))); }
  bool Moved() const { return fTracker.HasMovedTime(); }

 private:
  TMultiplierField* fField;
  TTimeTracker fTracker;
};

TEST_F(TimeStep, ADragStepsOncePerTenPixelsAfterTheFirstTwentyBeyondTheDeadBand) {
  TTimeStepControl* control = NewControl();
  Drag drag(Multiplier(control), fSituation);
  struct Case {
    SInt16 pixels;
    double multiplier;
  };
  // Starting at 5: the dead band is 15 pixels, the first step comes 20 beyond it.
  const Case kCases[] = {{15, 5}, {34, 5}, {35, 6}, {44, 6}, {45, 7}, {30, 5},  // back: the start value
                         {-34, 5}, {-35, 4}, {-45, 3}, {-200, 1},             // never below 1
                         {2000, 999}, {20, 5}};                              // never above 999
  for (const Case& c : kCases) {
    drag.To(c.pixels);
    EXPECT_EQ(Now().fMultiplier, c.multiplier) << c.pixels << " pixels";
  }
  // The last position gave the start value again, yet the drag still counts as one that moved.
  EXPECT_TRUE(drag.Moved());
}

TEST_F(TimeStep, ADragWithinTheDeadBandIsNoDrag) {
  TTimeStepControl* control = NewControl();
  {
    Drag drag(Multiplier(control), fSituation);
    drag.To(10);
    // Exactly 15 pixels still belongs to the dead band, on the left as on the right.
    drag.To(-15);
    EXPECT_FALSE(drag.Moved());
  }
  // Checked after the block, so that the release of the mouse is covered too.
  EXPECT_EQ(Now().fMultiplier, 5.0);
}

TEST_F(TimeStep, EachKindOfChangeIsUndoneByOneUndo) {
  TTimeStepControl* control = NewControl();
  TMultiplierField* multiplier = Multiplier(control);
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // Each entry must really alter the step of 5 minutes set before it, or the undo that follows
  // would prove nothing. The lambdas capture by reference and run while the field and the control
  // still exist.
  const Change kChanges[] = {
      {"typing", [&] {
         LCommander::SwitchTarget(multiplier);
         Press('8', true);
       }},
      {"arrow", [&] {
         LCommander::SwitchTarget(multiplier);
         Press(30);
       }},
      {"wheel", [&] { multiplier->ScrollWheelMovedSelf(Point{0, 0}, 0, 0, 1); }},
      {"drag", [&] {
         // The Drag ends with the lambda, so the release has happened before the loop asks for the
         // undo.
         Drag drag(multiplier, fSituation);
         drag.To(35);
       }},
      {"speed", [&] {
         AnswerPopupWith(TTimeStepControl::cmd_RealTime + 3);
         control->DoClickInPopup(SMouseDownEvent());
       }},
      {"unit", [&] {
         AnswerPopupWith(TTimeStepControl::cmd_FirstUnit + 3);  // hours
         control->DoClickInPopup(SMouseDownEvent());
       }},
  };
  for (const Change& c : kChanges) {
    SetStep(Step(5, kMinuteUnit, "minutes"));
    // Time has to run beforehand because choosing a unit can stop it: the single undo must then
    // bring back the flow as well as the step.
    Time()->SetFlowState(kFlowForward);
    const TTimeStep before = Now();
    c.make();
    EXPECT_FALSE(Same(Now(), before)) << c.what << " changed nothing";
    // The keys leave the control: a keyboard change is recorded then.
    LCommander::ForceTargetSwitch(nullptr);
    Undo();
    EXPECT_TRUE(Same(Now(), before)) << c.what << ": " << Now().fMultiplier << " " << Text(Now().fUnitName);
    EXPECT_EQ(Time()->GetFlowState(), kFlowForward) << c.what;
    EXPECT_TRUE(Same(control->fTimeStep, before)) << c.what << ": the control shows the step undone";
    LCommander::ForceTargetSwitch(nullptr);
  }
}

TEST_F(TimeStep, TheWheelOnTheUnitNameAppliesTheUnchangedStep) {
  TTimeStepControl* control = NewControl();
  scenetest::MessageRecorder applied;
  // The recorder joins after the control is set up, so it counts what the wheel causes and none of
  // the messages from the setup.
  fSituation->AddListener(&applied);
  const TTimeStep before = Now();
  Unit(control)->ScrollWheelMovedSelf(Point{0, 0}, 0, 0, 1);
  EXPECT_TRUE(Same(Now(), before));
  // The step is the same before and after, so comparing steps cannot tell an applied change from
  // no reaction at all. The message count can.
  EXPECT_EQ(applied.Count(10199), 1) << "one change applied";
  Undo();
  EXPECT_TRUE(Same(Now(), before));
}

TEST_F(TimeStep, ThePopupOffersTheSpeedsTheUnitsAndInTheAdvancedEditionsTheDialog) {
  TTimeStepControl* control = NewControl();
  for (const bool cobalt : {false, true}) {
    InstallEdition(cobalt);
    // The unit list is shared by the whole class and its contents depend on the edition, so it is
    // emptied and built anew after each change of edition. The null list asks for the built-in
    // units.
    TTimeStepControl::ClearTimeUnits();
    TTimeStepControl::ReadTimeUnitsFromValueList(nullptr);
    AnswerPopupWith(0);
    control->DoClickInPopup(SMouseDownEvent());
    const std::size_t units = cobalt ? 8 : 7;
    // Six items for the speeds (heading and five choices), two for the separator and the units'
    // heading, then the units, and in the advanced edition a separator and the dialog: 15 or 18.
    // This is an ASSERT because the lines below index into the list.
    ASSERT_EQ(fShown.size(), 6 + 2 + units + (cobalt ? 2 : 0));
    EXPECT_FALSE(fShown[0].enabled) << "the speeds' heading";
    EXPECT_EQ(fShown[0].text, Text(LStr255(TTimeStepControl::kMenuStrings, 1)));
    for (int i = 1; i <= 5; ++i) {
      EXPECT_TRUE(fShown[i].enabled);
      EXPECT_EQ(fShown[i].text.substr(0, 4), "    ") << "indented";
      EXPECT_EQ(fShown[i].command, TTimeStepControl::cmd_RealTime + i - 1);
    }
    EXPECT_TRUE(fShown[6].separator);
    EXPECT_FALSE(fShown[7].enabled) << "the units' heading";
    EXPECT_EQ(fShown[8].text, "    seconds");
    // Unit commands count from 1, so the first unit is cmd_FirstUnit + 1, whereas the first speed
    // is cmd_RealTime itself.
    EXPECT_EQ(fShown[8].command, TTimeStepControl::cmd_FirstUnit + 1);
    EXPECT_EQ(fShown[8 + units - 1].text, "    years");
    if (cobalt) {
      EXPECT_TRUE(fShown[8 + units].separator);
      EXPECT_EQ(fShown.back().command, TTimeStepControl::cmd_UnitDialog);
    }
  }
  // Without units neither the separator nor the heading shows.
  TTimeStepControl::ClearTimeUnits();
  InstallEdition(false);
  AnswerPopupWith(0);
  control->DoClickInPopup(SMouseDownEvent());
  EXPECT_EQ(fShown.size(), 6u);
}

TEST_F(TimeStep, ASpeedStartsAStoppedClockAndKeepsOneRunningBackward) {
  TTimeStepControl* control = NewControl();
  struct Case {
    FlowT before, after;
  };
  for (const Case& c : {Case{kFlowStopped, kFlowForward}, Case{kFlowBackward, kFlowBackward}}) {
    Time()->SetFlowState(c.before);
    AnswerPopupWith(TTimeStepControl::cmd_RealTime + 3);  // 3000 times real time
    control->DoClickInPopup(SMouseDownEvent());
    // The speed is split into multiplier and unit: 3 times 1000 gives 3000. With fRealtime set,
    // the unit value is a factor of real time and not a length in days.
    EXPECT_EQ(Now().fMultiplier, 3.0);
    EXPECT_EQ(Now().fUnitValue, 1000.0);
    EXPECT_TRUE(Now().fRealtime);
    EXPECT_EQ(Text(Now().fUnitName), Text(LStr255(kTimeStrings, 45)));
    EXPECT_EQ(Time()->GetFlowState(), c.after);
  }
}

TEST_F(TimeStep, AUnitStopsTimeExceptInHarborviewInOneUndoableChange) {
  TTimeStepControl* control = NewControl();
  for (const bool harborview : {false, true}) {
    InstallEdition(false, harborview ? 'i' : 0);
    SetStep(Step(5, kMinuteUnit, "minutes"));
    Time()->SetFlowState(kFlowForward);
    // Years is the seventh and last unit of the plain edition's list, so this number depends on
    // the edition installed above.
    AnswerPopupWith(TTimeStepControl::cmd_FirstUnit + 7);  // years
    control->DoClickInPopup(SMouseDownEvent());
    EXPECT_DOUBLE_EQ(Now().fUnitValue, kYearUnit);
    EXPECT_EQ(Now().fMultiplier, 1.0);
    EXPECT_EQ(Time()->GetFlowState(), harborview ? kFlowForward : kFlowStopped);
    Undo();
    EXPECT_DOUBLE_EQ(Now().fUnitValue, kMinuteUnit);
    // The same undo that restored the minutes also restarts time, so the unit and the stop were
    // recorded as one change.
    EXPECT_EQ(Time()->GetFlowState(), kFlowForward);
  }
}

TEST_F(TimeStep, AUnitNumberOutsideTheListChangesNothing) {
  TTimeStepControl* control = NewControl();
  const TTimeStep before = Now();
  // The command lies in the range of the units and counts as handled, although the list has no
  // unit of that number. The return value alone does not say that a step was applied.
  EXPECT_TRUE(control->DoPopup(TTimeStepControl::cmd_FirstUnit + 99));
  EXPECT_TRUE(Same(Now(), before));
  // Without a situation nothing is handled.
  control->SetScene(nullptr);
  EXPECT_FALSE(control->DoPopup(TTimeStepControl::cmd_RealTime));
}

TEST_F(TimeStep, LeavingTheKeyboardPostsOneUndoBackToTheStepItStartedFrom) {
  TTimeStepControl* control = NewControl();
  LCommander::SwitchTarget(Multiplier(control));
  Press('4', true);
  Press('2');
  EXPECT_EQ(Now().fMultiplier, 42.0);
  Press(13);  // Return: the keyboard leaves the control, which commits once more
  // The undo below relies on the typing having been committed, which happens as the keyboard
  // leaves. If the field were still the target, the checks after it would mean little.
  ASSERT_FALSE(Multiplier(control)->IsTarget());
  Undo();
  EXPECT_EQ(Now().fMultiplier, 5.0);
  // The digits typed on the way are no steps of their own: nothing is left to undo that
  // would go to 4.
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fSituation->FindCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
  // Redo goes from 5 straight to 42, which confirms that the two digits form one step in this
  // direction as well.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  EXPECT_EQ(Now().fMultiplier, 42.0);
}

// Undo asked for while still typing (the command goes up from the field the keys are in)
// takes back the typing so far as one step.
TEST_F(TimeStep, UndoWhileTypingTakesBackTheTypingSoFar) {
  TTimeStepControl* control = NewControl();
  TMultiplierField* multiplier = Multiplier(control);
  LCommander::SwitchTarget(multiplier);
  Press('4', true);
  Press('2');
  ASSERT_EQ(Now().fMultiplier, 42.0);
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  multiplier->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  // The field sees the command first and records the typing as a change. Only then does the
  // situation have a step from 42 back to 5 for Undo to take.
  multiplier->ProcessCommand(cmd_Undo, nullptr);  // the window hands it on to the document
  Undo();
  EXPECT_EQ(Now().fMultiplier, 5.0);
  LCommander::ForceTargetSwitch(nullptr);
  EXPECT_EQ(Now().fMultiplier, 5.0) << "leaving after the undo records nothing more";
}

}  // namespace
}  // namespace timesteptest

namespace timesteptest {
namespace {

// Sends presses through the real event loop with a scripted mouse, where the class Drag above
// feeds the tracker directly. This covers the decision between a click and a drag, and who holds
// the keyboard afterwards.
class MultiplierClicks : public TimeStepTest {
 protected:
  void SetUp() override {
    TimeStepTest::SetUp();
    ASSERT_TRUE(InitEventLoop());
    // Drops events left over from earlier tests, which the loop would otherwise handle as part of
    // this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    fSavedHooks = gOS.GetHooks();
    gOS.SetHooks(&fMouse);
  }
  void TearDown() override {
    // The hooks point to fMouse, a member of this fixture, so they must be put back before the
    // fixture is destroyed.
    gOS.SetHooks(fSavedHooks);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    TimeStepTest::TearDown();
  }
  // Presses at the field's middle, moves right by each distance in turn and releases.
  void Drag(LPane* field, std::vector<SInt16> rightBy) {
    // Inside this fixture the name Drag means this function and hides the class of the same name.
    Rect frame;
    field->CalcLocalFrameRect(frame);
    const Point from{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
    std::vector<Point> through;
    // Each distance is measured from the press point: {10, 30, 45} ends 45 pixels to the right,
    // not 85.
    for (SInt16 dx : rightBy) through.push_back(Point{from.v, SInt16(from.h + dx)});
    ASSERT_TRUE(fMouse.Drag(field, from, through)) << "the event loop took the press as a press";
  }

  testsupport::ScriptedMouse fMouse;
  TOstrelOSHooks* fSavedHooks = nullptr;
};

TEST_F(MultiplierClicks, AClickTakesTheKeyboardAndADragStepsWithoutIt) {
  TTimeStepControl* control = NewControl();
  TMultiplierField* multiplier = Multiplier(control);
  // With no distances the mouse goes up where it went down, which is a click.
  Drag(multiplier, {});
  EXPECT_TRUE(multiplier->IsTarget()) << "a click: the next digit starts a new entry";
  Press('7');
  EXPECT_EQ(Now().fMultiplier, 7.0);
  // Takes the keyboard away again; otherwise the last check could not tell whether the drag had
  // claimed it.
  LCommander::ForceTargetSwitch(nullptr);
  Drag(multiplier, {10, 30, 45});
  // 45 pixels less the dead band of 15 leave 30: one step at 20 and another at 30.
  EXPECT_EQ(Now().fMultiplier, 9.0) << "two steps from 7";
  EXPECT_FALSE(multiplier->IsTarget()) << "a drag leaves the keyboard where it was";
}

TEST_F(MultiplierClicks, HarborviewTakesNoClicksOnTheStep) {
  TTimeStepControl* control = NewControl();
  // The edition changes after the control was made, so the field has to consult it at the time of
  // the click.
  InstallEdition(false, 'i');
  Drag(Multiplier(control), {45});
  EXPECT_EQ(Now().fMultiplier, 5.0);
  EXPECT_FALSE(Multiplier(control)->IsTarget());
  // An answer is prepared even though no menu should open, so an unexpected pop-up would show up
  // in fShown.
  AnswerPopupWith(0);
  Drag(Unit(control), {});
  EXPECT_TRUE(fShown.empty()) << "no pop-up from the unit name";
}

}  // namespace
}  // namespace timesteptest
