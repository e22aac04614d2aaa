/*
 * Binds a situation's option sets to the controls in this view, then has the sets refill those
 * controls when one broadcasts a change. The constructor copies the static situation, so that must
 * be set before the stream builds the view; when it is null, nothing is bound or refreshed.
 */
#include "document_dialogs/TOptionsView.h"

#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"

TSituation* TOptionsView::sLinkedSituation = nullptr;

TOptionsView::TOptionsView(LStream* stream) : LView(stream), fLinkedSituation(sLinkedSituation) {
  if (fLinkedSituation != nullptr) fOptionList = fLinkedSituation->GetOptionsList();
}

TOptionsView::~TOptionsView() = default;

void TOptionsView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  if (fOptionList == nullptr) return;
  // The sets redraw the situation's scene themselves (their settings scene); here they take
  // their controls.
  for (TOptions* set : *fOptionList) {
    if (set == nullptr) continue;
    set->HookupListeners(this);
    set->RefreshControlValues(this);
    set->AddListener(this);
  }
}

void TOptionsView::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() != msg_OptionsChanged) return;
  if (fOptionList == nullptr || !IsVisible() || !IsListening()) return;
  // Counts messages acted on, not sets: one change refreshing five sets adds 1.
  ++fRefreshCount;
  for (TOptions* set : *fOptionList) {
    if (set != nullptr && set->IsListening() && HasBroadcaster(set)) set->RefreshControlValues(this);
  }
}
