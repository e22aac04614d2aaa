/*
 * Turns a menu command into a new indicator with an open edit dialog, and keeps a group's open
 * state in the preferences. RememberOpenState is static and works from a row, a name and a
 * notification, so headings of another class can use it too. DoCommand makes the indicator, sets
 * its placement, then has the dialog made, finished and shown in that order; the group's list is
 * only passed on, not changed here.
 */
#include "indicators/TIndicatorGroupItem.h"

#include "foundation/valuelists/TValueList.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "layers/background/TEditIndicatorServices.h"
#include "layers/background/TRectangleIndicator.h"
#include "layers/background/TRigelQuickfinderIndicator.h"
#include "layers/background/TTelradIndicator.h"
#include "ui/browser/TDataBrowserServices.h"
#include "indicators/TIndicatorItem.h"
#include "indicators/TIndicatorPopup.h"

namespace {
constexpr SInt16 kButtonTitleItem = 15;      // of string list 10173
constexpr SInt16 kOpenStateStrings = 10167;  // item 49: the key's prefix
constexpr SInt16 kOpenStateItem = 49;
}  // namespace

TIndicatorGroupItem::TIndicatorGroupItem(const LStr255& title, TScene* scene, std::vector<TIndicatorBase*>* indicators)
    : TGroupHeadingPopup(title, kIndicatorNameColumn, nullptr, LStr255(kIndicatorPanelStrings, kButtonTitleItem)),
      fScene(scene),
      fIndicators(indicators) {}

// The key is the prefix with the group's name appended, so two groups of the same name share one
// state and a renamed group starts without one.
void TIndicatorGroupItem::RememberOpenState(TDataBrowserItem* row, const LStr255& name, SInt32 notification) {
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  if (preferences == nullptr || row == nullptr) return;
  LStr255 key(kOpenStateStrings, kOpenStateItem);
  key += name;
  // The preferences list may refuse new names; these keys are the panel's own. The list's
  // own setting is put back afterwards.
  const Boolean allowed = preferences->fAllowNewEntries;
  switch (notification) {
    case kNotifyOpened:
    case kNotifyClosed:
      preferences->fAllowNewEntries = true;
      preferences->SetBoolean(key, notification == kNotifyOpened, 0);
      break;
    case kNotifyInserted: {
      // Looking up must not create an entry: a group never opened or closed before stays unknown,
      // and its row then keeps the state it came with.
      preferences->fAllowNewEntries = false;
      unsigned char open = 0;
      const bool known = preferences->GetBoolean(key, open);
      // Put back before the row opens, so that whatever the opening sets off meets the list's own
      // setting.
      preferences->fAllowNewEntries = allowed;
      if (known) row->SetContainerOpen(open != 0);
      break;
    }
    default:
      break;
  }
  preferences->fAllowNewEntries = allowed;
}

void TIndicatorGroupItem::HandleNotification(SInt32 notification) {
  RememberOpenState(this, fTitle, notification);
  TGroupHeadingPopup::HandleNotification(notification);
}

void TIndicatorGroupItem::RedoPopup() { SetPopup(new TIndicatorPopup(this)); }

void TIndicatorGroupItem::DoCommand(long command) {
  double width = 0.0, height = 0.0;
  TEditIndicatorServices::Get().GetNewIndicatorSize(width, height);
  TUserIndicator* indicator = nullptr;
  switch (command) {
    case kNewRectangle: {
      auto* rectangle = new TRectangleIndicator(width, height);
      rectangle->SetAligned(false);
      rectangle->SetRollAngle(0.0);
      indicator = rectangle;
      break;
    }
    case kNewCircle: indicator = new TCircleIndicator(width); break;
    case kNewRigelQuickfinder: indicator = new TRigelQuickfinderIndicator; break;
    case kNewTelrad: indicator = new TTelradIndicator; break;
    // Leaves before anything has been allocated, so an unknown command has nothing to free.
    default: return;
  }
  // Set before the dialog is made, so that it starts from a centred indicator with no offset.
  indicator->SetCentredInView(true);
  indicator->SetOffsets(0, 0);
  TEditIndicatorDialog* dialog = indicator->EditIndicator(fScene, fIndicators, nullptr);
  if (dialog == nullptr) {
    // No dialog: nothing owns the new indicator.
    delete indicator;
    return;
  }
  // The dialog owns the new indicator until OK puts it into the group's list.
  indicator->FinishCreateEditIndicator(dialog, fScene);
  dialog->Show();
}
