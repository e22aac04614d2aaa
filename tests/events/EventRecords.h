// The events of a list as comparable records: descriptor, start, ideal and end times (Julian
// days) and kind, in the list's order, so that two searches can be checked to find the same
// events to the same instants.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "events/TInterestingEvent.h"
#include "events/UInterestingEvents.h"
#include "foundation/strings/LStringBytes.h"

namespace scenetest {

using EventRecord = std::tuple<std::string, double, double, double, InterestingEventKind>;

inline std::vector<EventRecord> EventRecords(const UInterestingEvents& list) {
  std::vector<EventRecord> records;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(list.fEvents.GetCount()); ++i) {
    TInterestingEvent* event = nullptr;
    list.fEvents.FetchItemAt(i, event);
    if (event == nullptr) continue;
    LStr255 descriptor;
    event->GetDescriptor(descriptor);
    records.emplace_back(ToStdString(descriptor), event->fStartTime, event->fIdealTime, event->fEndTime, event->fKind);
  }
  return records;
}

}  // namespace scenetest
