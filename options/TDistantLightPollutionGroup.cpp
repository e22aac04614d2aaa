/*
 * Runs the town-glow switch and keeps the rows below it in step with the background handler's
 * list. When the list changes, the child rows are dropped first, because they point at glows of
 * the old list, and an open container is then closed and opened again to get new ones. For one
 * kind of product the shared preferences are sent out as the last step.
 */
#include "options/TDistantLightPollutionGroup.h"

#include <vector>

#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "layers/background/TBackgroundDialogServices.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundOptions.h"
#include "ui/browser/TDataBrowser.h"

namespace {
constexpr SInt16 kNameItem = 41;  // of string list 10167
constexpr SInt16 kUndoItem = 63;
}  // namespace

TDistantLightPollutionGroup::TDistantLightPollutionGroup(TSituation* situation, TBackgroundOptions* options)
    : TCustomNameItem(kTownGlowRowsGroup, situation, options, LStr255(kOptionNameStrings, kNameItem), 15010, true,
                      false) {}

TDistantLightPollutionGroup::~TDistantLightPollutionGroup() = default;

bool TDistantLightPollutionGroup::GetOptionOn() const {
  const auto* options = static_cast<const TBackgroundOptions*>(fOptions);
  return options != nullptr && options->fDistantLightPollution.GetBoolean();
}

void TDistantLightPollutionGroup::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  fOptions->SwitchViaValueList(fSituation, {{kBackgroundKeyStrings, kDistantLightPollutionKey, on}}, kUndoItem);
  if (on && TProduct::GetProduct(true)->GetIsADriftmarkProduct())
    TBackgroundDialogServices::Get().SendIdenticalPrefsToLumenvault();
}

void TDistantLightPollutionGroup::ListenToMessage(const TMessage* message) {
  // Messages other than the list change, and a null message, are left to the base class.
  if (message == nullptr || message->GetMessage() != TBackgroundLH::kSourcesChangedMessage) {
    TCustomNameItem::ListenToMessage(message);
    return;
  }
  if (fDataBrowser != nullptr) {
    // Children are numbered from 1 to the count. They are deselected while they still exist, so
    // that the selection does not keep a row that is about to go.
    for (ArrayIndexT i = ArrayIndexT(GetNumberOfChildren()); i >= 1; --i)
      if (TDataBrowserItem* child = GetChild(i)) fDataBrowser->DeselectItem(child);
    if (GetNumberOfChildren() > 0) fDataBrowser->RemoveChildren(this);
    // Reopening asks the option sets for the rows of the list as it is now.
    if (IsExpanded()) {
      // Only a container that was open is opened again; a closed one stays closed and simply has
      // no old rows left.
      SetContainerOpen(false);
      SetContainerOpen(true);
    }
  } else {
    // Outside a browser the rows are discarded all the same: they point into the old list.
    while (fChildren != nullptr && fChildren->GetCount() > 0) {
      TDataBrowserItem* child = nullptr;
      fChildren->RemoveLastItem(child);
      // With no browser to do the removal, the notification is sent by hand; it is what makes a
      // glow row let go of its pointer.
      if (child != nullptr) child->HandleNotification(kNotifyRemoved);
    }
  }
  if (TProduct::GetProduct(true)->GetIsADriftmarkProduct())
    TBackgroundDialogServices::Get().SendIdenticalPrefsToLumenvault();
}
