/*
 * On destruction, deletes the events still in each registered list and then empties it, so no
 * deleted pointer stays behind.
 */
#include "events/StHeldEvents.h"

#include "events/TInterestingEvent.h"

StHeldEvents::~StHeldEvents() {
  for (TArray<TInterestingEvent*>* list : fLists) {
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list->GetCount()); ++i) {
      TInterestingEvent* event = nullptr;
      list->FetchItemAt(i, event);
      delete event;
    }
    if (list->GetCount() > 0) list->RemoveItemsAt(ArrayIndexT(list->GetCount()), 1);
  }
}
