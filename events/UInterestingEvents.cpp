/*
 * Fills and empties the list of events that a situation's searches find. A refill first deletes
 * the old events, then walks the situation's option list and lets the switched-on event searches
 * append their finds to the shared list, and last tells the progress that the searching is over.
 * The comparator is handed to the list when it is made and judges two events by their start times
 * alone.
 */
#include "events/UInterestingEvents.h"

#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "events/TEventOptions.h"
#include "events/TEventSearchProgress.h"
#include "events/TInterestingEvent.h"

TInterestingEventComparator TInterestingEventComparator::sIntersetingEventComparator;

namespace {

SInt32 CompareStarts(const TInterestingEvent* a, const TInterestingEvent* b) {
  if (a == nullptr || b == nullptr) return 0;
  if (a->fStartTime < b->fStartTime) return -1;
  return a->fStartTime > b->fStartTime ? 1 : 0;
}

}  // namespace

SInt32 TInterestingEventComparator::Compare(const void* item1, const void* item2, UInt32, UInt32) const {
  // The list holds pointers, so an item arrives as the address of a pointer; the key of
  // CompareToKey is the event itself, one level less.
  return CompareStarts(*static_cast<TInterestingEvent* const*>(item1), *static_cast<TInterestingEvent* const*>(item2));
}

SInt32 TInterestingEventComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return CompareStarts(*static_cast<TInterestingEvent* const*>(item), static_cast<const TInterestingEvent*>(key));
}

UInterestingEvents::UInterestingEvents() : fEvents(&TInterestingEventComparator::sIntersetingEventComparator, false) {}

UInterestingEvents::~UInterestingEvents() { DeleteAllEvents(); }

TSituation* UInterestingEvents::GetCalculatingSituation() { return TSituation::GetCalculatingSituation(); }

void UInterestingEvents::DeleteAllEvents() {
  TInterestingEvent* event = nullptr;
  while (fEvents.FetchItemAt(ArrayIndexT(fEvents.GetCount()), event) && fEvents.GetCount() > 0) {
    // The pointer leaves the list before its event is deleted, so the list holds no dangling
    // pointer. Taking the last one first, three events go as 3, 2, 1.
    fEvents.RemoveItemsAt(1, ArrayIndexT(fEvents.GetCount()));
    delete event;
  }
}

void UInterestingEvents::CreateEventsForSituation(TSituation* situation, double endTime,
                                                  TEventSearchProgress* progress) {
  DeleteAllEvents();
  if (situation != nullptr && situation->GetOptionsList() != nullptr) {
    for (TOptions* options : *situation->GetOptionsList()) {
      auto* search = dynamic_cast<TEventOptions*>(options);
      // The option list holds other options too; the cast turns those into null and they are
      // passed over.
      if (search == nullptr || !search->GetLayerOn()) continue;
      search->CreateAndAddInterestingEvents(situation, endTime, &fEvents, progress);
    }
  }
  // The progress text painted over the display goes.
  if (progress != nullptr) progress->SearchesEnded();
}
