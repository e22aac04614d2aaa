/*
 * Gives each time-step test a fresh situation and scene, and works the control the way a user
 * would. Keys go through the current LCommander target while Press moves the clock, and pop-ups
 * are answered by a scripted function that also fills fShown. The clock, the unit list and the
 * pop-up answer are set through static calls and outlive a test, so SetUp puts them in a known
 * state and TearDown releases them before the base fixture goes.
 */
#include "TimeStepFixture.h"

#include "foundation/strings/LString.h"
#include "panels/time/TMultiplierField.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TUnitField.h"
#include "render/LCommander.h"

namespace timesteptest {

void TimeStepTest::SetUp() {
  SceneTest::SetUp();
  TFieldServices::Set(&fClock);
  LCommander::ForceTargetSwitch(nullptr);
  // Emptied before reading, so units left by an earlier test cannot mix with those read here.
  TTimeStepControl::ClearTimeUnits();
  TTimeStepControl::ReadTimeUnitsFromValueList(nullptr);
  fSituation = NewSituation();
  fScene = NewScene(fSituation, 200, 100);
  SetStep(Step(5, kMinuteUnit, "minutes"));
}

void TimeStepTest::TearDown() {
  // The scripted answer captures this fixture, so it must be gone before the fixture is.
  UPopUpMenus::SetScriptedAnswer(nullptr);
  LCommander::ForceTargetSwitch(nullptr);
  TTimeStepControl::ClearTimeUnits();
  TFieldServices::Set(nullptr);
  SceneTest::TearDown();
}

TTimeStepControl* TimeStepTest::NewControl() {
  SPaneInfo info = scenetest::PaneOfSize(180, 26);
  info.left = 10;
  info.top = 220;
  info.paneID = 'TSte';
  auto* control = new TTimeStepControl(info, fWindow.get(), true, true);
  control->PutInside(fWindow.get());
  control->FinishCreate();
  control->SetScene(fScene);
  return control;
}

TMultiplierField* TimeStepTest::Multiplier(TTimeStepControl* control) {
  return dynamic_cast<TMultiplierField*>(control->FindPaneByID(TTimeStepControl::kMultiplierPane));
}

TUnitField* TimeStepTest::Unit(TTimeStepControl* control) {
  return dynamic_cast<TUnitField*>(control->FindPaneByID(TTimeStepControl::kUnitPane));
}

TTimeStep TimeStepTest::Step(double multiplier, double factor, const char* name, bool realtime) {
  TTimeStep step;
  step.fMultiplier = multiplier;
  step.fUnitValue = factor;
  step.fUnitName = LStr255(name);
  step.fRealtime = realtime;
  return step;
}

// At 60 ticks a second, 200 ticks are about 3.3 s. The clock moves before the key is sent, so the
// key already sees the new time.
void TimeStepTest::Press(UInt8 key, bool pause) {
  // Keys come quickly (one tick apart) unless the typing pause (1.25 s) has passed.
  fClock.fTicks += pause ? 200 : 1;
  EventRecord e;
  e.what = keyDown;
  e.message = key;
  e.modifiers = 0;
  LCommander::GetTarget()->ProcessKeyPress(e);
}

void TimeStepTest::Undo() { ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr)); }

StepEdition* TimeStepTest::InstallEdition(bool cobalt, char productChar) {
  auto* edition = new StepEdition;
  edition->fCobalt = cobalt;
  edition->fProductChar = productChar;
  TProduct::SetProduct(edition);
  return edition;
}

void TimeStepTest::AnswerPopupWith(CommandT command) {
  fShown.clear();
  UPopUpMenus::SetScriptedAnswer([this, command](LMenu* menu, Point, SInt16) -> SInt32 {
    SInt16 chosen = 0;
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
      const CommandT itemCommand = menu->CommandFromIndex(i);
      fShown.push_back({menu->GetItemText(i), menu->IsItemEnabled(i), menu->IsSeparator(i), itemCommand});
      // The loop runs on after a match to record the whole menu; if two items share the command,
      // the last is chosen.
      if (command != 0 && itemCommand == command) chosen = i;
    }
    return chosen == 0 ? 0 : UPopUpMenus::MakeAnswer(menu->GetMenuID(), chosen);
  });
}

}  // namespace timesteptest
