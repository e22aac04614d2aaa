/*
 * Builds a reduced time menu and gives "now" its own meaning; the other commands go to the base
 * class's shared handler. Both methods do nothing of their own without a situation that has a
 * time.
 */
#include "panels/time/TSimpleTimePopupHelper.h"

#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "time/TFlowingTime.h"
#include "time/TTimeStep.h"

namespace {

constexpr SInt16 kNowItem = 11;
constexpr SInt16 kJulianItem = 18;
constexpr SInt16 kSunRiseItem = 12;
// The one-second step's name: (10021, 6).
constexpr SInt16 kUnitNames = 10021;
constexpr SInt16 kSecondsItem = 6;
constexpr double kOneSecond = 1.0 / 86400.0;  // days

}  // namespace

void TSimpleTimePopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr || !HasTime()) return;
  Append(menu, kNowItem, cmd_Now);
  const TProduct* product = TProduct::GetProduct(true);
  if (product != nullptr && product->AllowJulianDaySetting()) {
    AppendSeparator(menu);
    Append(menu, kJulianItem, cmd_JulianDate);
  }
  // The Sun's items are left out when the display shows no time of day.
  if (ShowsTimeOfDay()) AppendGroup(menu, fSunSelection, cmd_SunRise, cmd_SunTransit, cmd_SunSet, kSunRiseItem);
}

bool TSimpleTimePopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  if (!HasTime()) return false;
  if (command != cmd_Now) return DoCommonCommand(command);
  TFlowingTime* time = fSituation->GetTime();
  // The order matters: setting the system time can start a stopped clock, so the stop has to
  // follow it.
  time->SetToSystemTimeViaValueList(fSituation, true, false);
  // Then, outside the undoable change, time stops at a one-second step.
  time->SetFlowState(kFlowStopped);
  TTimeStep step;
  // The unit value is in days, so with a multiplier of 1 the step is 1/86400 day.
  step.fUnitValue = kOneSecond;
  step.fUnitName = LStr255(kUnitNames, kSecondsItem);
  step.fRealtime = false;
  step.fMultiplier = 1.0;
  time->SetTimeStep(step);
  return true;
}
