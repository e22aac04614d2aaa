#pragma once
// StHeldEvents: deletes, when it goes out of scope, the events that a search's working lists
// hold. A search keeps what it finds in lists of its own until it copies them into the
// caller's list at its end; one that ends early (cancelled from its progress, or failing on a
// date it cannot compute) would otherwise leave them allocated.

#include <initializer_list>
#include <vector>

#include "foundation/containers/TArray.h"

class TInterestingEvent;

class StHeldEvents {
 public:
  StHeldEvents(std::initializer_list<TArray<TInterestingEvent*>*> lists) : fLists(lists) {}
  ~StHeldEvents();
  StHeldEvents(const StHeldEvents&) = delete;
  StHeldEvents& operator=(const StHeldEvents&) = delete;

 private:
  std::vector<TArray<TInterestingEvent*>*> fLists;  // not owned; their events are
};
