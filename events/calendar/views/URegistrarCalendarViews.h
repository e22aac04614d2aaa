#pragma once
// Registers the calendar views' classes for their layouts, and lets the document and the
// edition reach the calendar: the document's "add to calendar" command opens the calendar
// dialog, and the edition's calendar periodical enables the calendar panels.

class URegistrarCalendarViews {
 public:
  static void RegisterCalendarViewClasses();
};
