#pragma once
// TCalendarList: one calendar, a named list of events in file order, with its iCalendar text
// both ways. The calendar owns its events. Calendars read from the calendar folders keep their
// file; a subscribed calendar keeps the address it is downloaded again from.

#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/TCVString.h"

class TCalendarEvent;

class TCalendarList {
 public:
  // The calendar of the observing log: default name, not stored, unchanged.
  TCalendarList();
  // Default name, stored in a folder, changed (the generated calendar of interesting events,
  // the user calendar made when none exists).
  explicit TCalendarList(bool user);
  // A new user calendar, stored, unchanged.
  TCalendarList(const TCVString& name, const TCVString& description);
  // A calendar read from its iCalendar text (the file's bytes); with a file it keeps it and is
  // unchanged, without one it is changed.
  TCalendarList(const TCVString& text, const LFile* file, bool user);
  TCalendarList(const TCalendarList&) = delete;
  TCalendarList& operator=(const TCalendarList&) = delete;
  ~TCalendarList();

  void AddEvent(TCalendarEvent* event);     // takes ownership; marks the calendar changed
  void DeleteEvent(TCalendarEvent* event);  // frees the event; marks the calendar changed
  void DeleteAllEvents();                   // frees every event; the change flag stays
  bool HoldsEvent(const TCalendarEvent* event) const;
  const std::vector<TCalendarEvent*>& GetEvents() const { return fEvents; }
  UInt32 CountEvents() const { return UInt32(fEvents.size()); }

  bool HasChanged() const;
  bool GetFile(LFile& out) const;
  // The file's name when the calendar has a file, else the escaped name with ".ics" (the
  // default calendar name for an empty one). Mac Roman.
  void GetFileName(TCVString& out) const;
  // The calendar's iCalendar text (UTF-8, CR LF lines); always true.
  bool GetVCalendar(TCVString& out) const;
  // The calendar properties and all events of a text; the events are appended.
  void ParseBuffer(const TCVString& text);
  // The events again from a file (or its text): the name stays, the calendar is not marked
  // changed; with keepReloadURL the reload address stays whatever the text names.
  void Reload(LFile& file, bool keepReloadURL);
  void ReloadFromText(const TCVString& text, bool keepReloadURL);

  LFile fFile;
  bool fHasFile = false;
  bool fStoredInFolder = false;
  TCVString fName;
  TCVString fDescription;
  TCVString fURL;
  TCVString fReloadURL;
  bool fUserCalendar = false;
  SInt32 fCheckboxMessage = 0;
  bool fChanged = false;

 private:
  std::vector<TCalendarEvent*> fEvents;  // owned
};
