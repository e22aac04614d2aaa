#pragma once
// The time-step control and the time-flow buttons in a sky view: a scene test with one
// situation (time stopped at J2000, a step of 5 minutes), a keyboard clock the test moves,
// scripted pop-up answers, and helpers to press keys, undo and read the step.

#include <functional>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "time/TFlowingTime.h"
#include "ui/fields/TFieldServices.h"

class TTimeStepControl;
class TMultiplierField;
class TUnitField;

namespace timesteptest {

class KeyClock : public TFieldServices {
 public:
  UInt32 Ticks() override { return fTicks; }
  UInt32 fTicks = 100000;
};

// A menu item as the pop-up showed it.
struct ShownItem {
  std::string text;
  bool enabled;
  bool separator;
  CommandT command;
};

// An edition with or without the advanced feature set, Harborview or not.
class StepEdition : public scenetest::TestEdition {
 public:
  bool HasCobaltFeatures() const override { return fCobalt; }
  bool fCobalt = false;
};

class TimeStepTest : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A control in the window, bound to the scene (edit-text form, with a pop-up).
  TTimeStepControl* NewControl();
  TMultiplierField* Multiplier(TTimeStepControl* control);
  TUnitField* Unit(TTimeStepControl* control);
  // A step of the factor (days) and name, discrete unless realtime.
  static TTimeStep Step(double multiplier, double factor, const char* name, bool realtime = false);
  void SetStep(const TTimeStep& step) { Time()->SetTimeStep(step); }
  TFlowingTime* Time() const { return fSituation->GetTime(); }
  const TTimeStep& Now() const { return Time()->GetTimeStep(); }
  // The key as the keyboard target gets it; pause: the typing pause passed before it.
  void Press(UInt8 key, bool pause = false);
  void Undo();
  // The edition (owned by the product registry once installed).
  StepEdition* InstallEdition(bool cobalt, char productChar = 0);
  // Answers the next pop-up with the item of that command (0: nothing chosen), noting what
  // the menu showed.
  void AnswerPopupWith(CommandT command);

  KeyClock fClock;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  std::vector<ShownItem> fShown;
};

}  // namespace timesteptest
