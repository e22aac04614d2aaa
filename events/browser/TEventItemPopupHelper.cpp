/*
 * Builds the popup menu of an event's row and carries out the chosen command. BuildPopup adds the
 * commands in the order they appear, and DoPopup receives the number of the one picked and acts on
 * the row's event in the given scene. What it does not handle goes to the base class.
 */
#include "events/browser/TEventItemPopupHelper.h"

#include "document/TSituation.h"
#include "events/TInterestingEvent.h"
#include "events/browser/TEventItem.h"
#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kEventStrings = 10224;
constexpr SInt16 kGoToText = 7, kCentreText = 8, kSetTimeText = 9, kBestViewText = 11;
constexpr SInt16 kAtEnd = 999;

}  // namespace

TEventItemPopupHelper::TEventItemPopupHelper(TEventItem* item, TScene* scene)
    : TPopupHelper(kMenuID, 0, nullptr), fItem(item), fScene(scene) {}

void TEventItemPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  menu->InsertCommand(LStr255(kEventStrings, kGoToText), kGoToEvent, kAtEnd);
  menu->InsertSeparator(kAtEnd);
  // The command for the best view is offered only when the event has one.
  if (fItem != nullptr && fItem->HasAlternateLocation())
    menu->InsertCommand(LStr255(kEventStrings, kBestViewText), kGoToBestView, kAtEnd);
  menu->InsertCommand(LStr255(kEventStrings, kCentreText), kCentreAndLock, kAtEnd);
  menu->InsertCommand(LStr255(kEventStrings, kSetTimeText), kSetTime, kAtEnd);
}

bool TEventItemPopupHelper::DoPopup(SInt32 command) {
  TInterestingEvent* event = fItem != nullptr ? fItem->GetEvent() : nullptr;
  // Without a scene or an event none of the commands below can work, so the base class decides.
  if (fScene == nullptr || event == nullptr) return TPopupHelper::DoPopup(command);
  switch (command) {
    case kGoToEvent:
      event->GoToEvent(fScene, false);
      break;
    case kGoToBestView:
      event->GoToEvent(fScene, true);
      break;
    case kCentreAndLock:
      // An event may have no target; the command then does nothing but still counts as handled.
      if (event->GetTarget() != nullptr) event->GetTarget()->DoCentreAndLock(fScene, true);
      break;
    case kSetTime:
      // Only the time is set here; GoToEvent is not called.
      TFlowingTime::SetJulianDateViaValueList(fScene->GetSituation(), event->fIdealTime, true);
      break;
    default:
      return TPopupHelper::DoPopup(command);
  }
  return true;
}
