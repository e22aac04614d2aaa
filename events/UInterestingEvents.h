#pragma once
// UInterestingEvents: the owner of one list of events and the driver of a situation's event
// searches. The list keeps the events in the order the searches appended them; whoever shows
// them sorts them.

#include "foundation/containers/TArray.h"
#include "foundation/containers/LComparator.h"

class TEventSearchProgress;
class TInterestingEvent;
class TSituation;

// Orders events by their start times (earlier first; equal starts compare equal).
class TInterestingEventComparator : public LComparator {
 public:
  SInt32 Compare(const void* item1, const void* item2, UInt32 size1, UInt32 size2) const override;
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override { return new TInterestingEventComparator; }
  static TInterestingEventComparator sIntersetingEventComparator;
};

class UInterestingEvents {
 public:
  UInterestingEvents();
  virtual ~UInterestingEvents();
  UInterestingEvents(const UInterestingEvents&) = delete;
  UInterestingEvents& operator=(const UInterestingEvents&) = delete;

  // The hidden situation in which every search and visibility test computes (the program's
  // calculating situation), made on first use.
  static TSituation* GetCalculatingSituation();

  // The events of every switched-on search of the situation, in the order of its option
  // list, from its present date up to endTime (UT). The situation is left as it was. The
  // progress may be null; when given, it is redrawn at the end.
  void CreateEventsForSituation(TSituation* situation, double endTime, TEventSearchProgress* progress);
  // Deletes every event.
  void DeleteAllEvents();

  TArray<TInterestingEvent*> fEvents;  // owned
};
