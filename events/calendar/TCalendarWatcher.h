#pragma once
// TCalendarWatcher: an observer of the calendar manager. It registers itself when made and
// leaves when destroyed; the manager tells it every change, after the calendars are loaded.

#include "platform/MacTypes.h"

class TCalendarEvent;
class TCalendarList;

class TCalendarWatcher {
 public:
  // Update codes.
  enum : SInt32 {
    kCalendarAdded = 1,
    kCalendarRemoving = 2,  // the calendar is still valid
    kCalendarChanged = 3,
    kEventAdded = 4,
    kEventRemoved = 5,  // the event is already freed: its address is for identity only
    kEventChanged = 6,
  };

  TCalendarWatcher();
  TCalendarWatcher(const TCalendarWatcher&) = delete;
  TCalendarWatcher& operator=(const TCalendarWatcher&) = delete;
  virtual ~TCalendarWatcher();

  virtual void UpdateCalendars(SInt32 code, TCalendarEvent* event, TCalendarList* list);
};
