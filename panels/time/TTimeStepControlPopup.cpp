// The time-step control's pop-up: the real-time speeds, the user's units and the dialog
// that edits them.

#include <memory>

#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "framework/UReanimator.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/time/TTimeUnitDialog.h"
#include "panels/time/TUnitPopupHelper.h"
#include "panels/time/TimeStepEdition.h"
#include "time/TFlowingTime.h"
#include "ui/fields/TFieldServices.h"

namespace {

constexpr SInt16 kSpeedHeadingItem = 1;  // items 2 to 6: the speeds
constexpr SInt16 kUnitHeadingItem = 8;
constexpr SInt16 kUnitDialogItem = 9;
// Indexed by the command's distance from cmd_RealTime, so the order must follow the menu items;
// the loop in BuildPopup and the range test in DoPopup both count on five entries.
constexpr double kSpeeds[] = {1.0, 30.0, 300.0, 3000.0, 30000.0};

// Works on a copy of the text because the indent changes the string. The item goes in after the
// present last one, so the count taken afterwards is its own number: in a menu of six it becomes
// item 7, and 7 is what gets disabled.
void Append(LMenu* menu, const LStr255& text, SInt32 command, bool indent, bool enabled) {
  LStr255 item(text);
  if (indent) UStrings::AddMenuIndentToString(item);
  menu->InsertCommand(static_cast<ConstStringPtr>(item), command, menu->CountItems());
  if (!enabled) menu->DisableItem(menu->CountItems());
}

}  // namespace

void TTimeStepControl::DoClickInPopup(const SMouseDownEvent&) {
  FocusDraw();
  TUnitPopupHelper helper(this);
  short active = 0, inactive = 0, width = 0;
  GetPopupTextureIDs(active, inactive, width);
  Rect frame;
  CalcLocalFrameRect(frame);
  // Point takes the vertical coordinate first. With the 15-pixel arrow the menu opens 18 pixels
  // left of the right edge and 3 below the top.
  helper.ShowAndTrack(this, Point{SInt16(frame.top + 3), SInt16(frame.right - 3 - width)});
}

void TTimeStepControl::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  Append(menu, LStr255(kMenuStrings, kSpeedHeadingItem), cmd_SpeedHeading, false, false);
  for (SInt16 i = 0; i < 5; ++i)
    Append(menu, LStr255(kMenuStrings, SInt16(kSpeedHeadingItem + 1 + i)), cmd_RealTime + i, true, true);
  if (sTimeUnitList.GetCount() > 0) {
    menu->InsertSeparator(menu->CountItems());
    Append(menu, LStr255(kMenuStrings, kUnitHeadingItem), cmd_UnitHeading, false, false);
    // The command carries the unit's place in the list, the third unit being 2003, and DoPopup
    // looks it up by that number; the list must therefore keep its order while the menu is open.
    for (ArrayIndexT n = 1; n <= ArrayIndexT(sTimeUnitList.GetCount()); ++n) {
      TTimeStep* unit = nullptr;
      if (sTimeUnitList.FetchItemAt(n, unit) && unit != nullptr)
        Append(menu, unit->fUnitName, cmd_FirstUnit + n, true, true);
    }
  }
  if (timestep::HasCobaltFeatures() && !timestep::IsHarborview()) {
    menu->InsertSeparator(menu->CountItems());
    Append(menu, LStr255(kMenuStrings, kUnitDialogItem), cmd_UnitDialog, false, true);
  }
}

bool TTimeStepControl::DoPopup(long command) {
  TSituation* situation = GetSituation();
  if (situation == nullptr) return false;

  if (command == cmd_UnitDialog) {
    LWindow* window = UReanimator::CreateWindow(kUnitDialogLayout, LCommander::sTopCommander);
    // A window of another class is deleted instead of shown; when none was created, the delete
    // does nothing.
    if (auto* dialog = dynamic_cast<TTimeUnitDialog*>(window)) {
      UReanimator::LinkListenerToControls(dialog, dialog, kUnitDialogLayout);
      const WindowPosition& place = TFieldServices::Get().GetUnitDialogPosition();
      if (!place.IsEmpty()) dialog->DoSetPosition(Point{place.fRect.top, place.fRect.left});
      dialog->Show();
    } else {
      delete window;
    }
    return false;
  }

  bool realtimeChoice = false;
  // Command 1006, for example, gives index 2 and so speed 300.
  if (command >= cmd_RealTime && command < cmd_RealTime + 5) {
    fTimeStep.SetRealtime(kSpeeds[command - cmd_RealTime]);
    realtimeChoice = true;
  } else {
    TTimeStep* unit = nullptr;
    // A number without a unit ends here as handled, with fTimeStep unchanged.
    if (!sTimeUnitList.FetchItemAt(ArrayIndexT(command - cmd_FirstUnit), unit) || unit == nullptr) return true;
    fTimeStep.fUnitName = unit->fUnitName;
    fTimeStep.fMultiplier = unit->fMultiplier;
    fTimeStep.fRealtime = unit->fRealtime;
    fTimeStep.fUnitValue = unit->fUnitValue;
  }

  // Built only now, since it takes its values from fTimeStep. The pointer frees the list if there
  // is no flowing time.
  std::unique_ptr<TValueList> list(NewStepList());
  TFlowingTime* time = situation->GetTime();
  if (time == nullptr) return true;
  // A clock already running gets no flow state in the list, so a speed doesn't change its
  // direction.
  if (realtimeChoice) {
    // Choosing a speed starts a stopped clock.
    if (time->GetFlowState() == kFlowStopped)
      list->SetInt16(kTimeValueListNames, kFlowStateName, SInt16(kFlowForward), false);
  } else if (!timestep::IsHarborview()) {
    // Choosing a unit stops the clock, within the same undoable change as the new step.
    list->SetInt16(kTimeValueListNames, kFlowStateName, SInt16(kFlowStopped), false);
  }
  // Ownership passes on here; ExecuteWithUndo deletes the list itself when it can't run it.
  ExecuteWithUndo(list.release());
  return true;
}
