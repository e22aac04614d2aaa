/*
 * Starts the control on the first unit of the shared list and fills its pop-up menu with the
 * list's units, indented and in list order.
 */
#include "panels/time/TDiscreetOnlyTimeStepControl.h"

#include "foundation/strings/UStrings.h"
#include "framework/LMenu.h"

TDiscreetOnlyTimeStepControl::~TDiscreetOnlyTimeStepControl() = default;

void TDiscreetOnlyTimeStepControl::FinishCreateSelf() {
  TTimeStepControl::FinishCreateSelf();
  // It starts on the shortest unit.
  TTimeStep* first = nullptr;
  if (!sTimeUnitList.FetchItemAt(1, first) || first == nullptr) return;
  fTimeStep.fUnitName = first->fUnitName;
  fTimeStep.fMultiplier = first->fMultiplier;
  fTimeStep.fRealtime = first->fRealtime;
  fTimeStep.fUnitValue = first->fUnitValue;
}

void TDiscreetOnlyTimeStepControl::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  for (ArrayIndexT n = 1; n <= ArrayIndexT(sTimeUnitList.GetCount()); ++n) {
    TTimeStep* unit = nullptr;
    if (!sTimeUnitList.FetchItemAt(n, unit) || unit == nullptr) continue;
    LStr255 text(unit->fUnitName);
    UStrings::AddMenuIndentToString(text);
    // The command number comes from the list position, not the menu row, so a skipped entry leaves
    // a gap and later units keep their numbers.
    menu->InsertCommand(static_cast<ConstStringPtr>(text), cmd_FirstUnit + n, menu->CountItems());
  }
}
