#pragma once
// TCalendarEvent: one dated event of a calendar. An event read from a file keeps its record
// and is written back as read until it is edited; an edited or new event is written from its
// fields. Generated events stand for an interesting event of the events panel (category 2) or
// an observing-log entry (category 3). Start and end are universal time; texts are Mac Roman.

#include "foundation/files/TCVString.h"
#include "time/SLongDateRec.h"

class TInterestingEvent;
class TLogEnclosure;
class TSelection;
class TValueList;

class TCalendarEvent {
 public:
  enum ECategory : SInt32 {
    kUserEvent = 0,
    kInterestingEvent = 2,
    kLogEvent = 3,
    kStarPartyEvent = 4,
    kOtherEvent = 5,
  };
  // String list of the calendars' default texts: 1 a calendar's name, 2 an event's title.
  static constexpr SInt16 kCalendarDefaultStrings = 10223;

  // A new event of the user, now, titled with the default title.
  TCalendarEvent();
  // One "BEGIN:VEVENT" ... "END:VEVENT" record of a file (UTF-8, or Mac Roman bytes of
  // older files, which read as Latin-1).
  explicit TCalendarEvent(const TCVString& record);
  explicit TCalendarEvent(TInterestingEvent* event);
  explicit TCalendarEvent(TLogEnclosure* entry);
  // An event that records a sky view (a document's state): now, then the state's date and
  // place, with the state's text as the event's command.
  explicit TCalendarEvent(TValueList* state);
  TCalendarEvent(const TCalendarEvent&) = delete;
  TCalendarEvent& operator=(const TCalendarEvent&) = delete;
  ~TCalendarEvent();

  // The event's iCalendar text (UTF-8, CR LF lines); always true.
  bool GetVEvent(TCVString& out) const;
  // "yyyymmddThhmmss" of the date; out cleared first unless append.
  static void GetDateAndTime(TCVString& out, const SLongDateRec& date, bool append);
  // One DTSTART or DTEND line into a universal date; hasTime tells whether the value held a
  // time. A time with a TZID parameter is converted from that zone (an unknown zone is taken
  // as universal time and logged); a time ending in "Z", and a floating time, are taken as
  // written; a date without a time is noon.
  static void ParseDateRecord(const TCVString& line, SLongDateRec& date, bool& hasTime);

  // The dated details of a value list (the date of the entry): false for a null list.
  bool ParseValueList(TValueList* list);
  // The list's text form becomes the event's command (kept as data; nothing runs it).
  void SetCVFFromValueList(TValueList* list);
  // Details of a log entry read again when stale or forced.
  void RefreshInformation(bool force);

  // Start day equal to the day's (with local, in the local time of the top document's place).
  bool DateEqual(const SLongDateRec& day, bool local) const;
  bool DateGreater(const SLongDateRec& day) const;
  bool DateLesser(const SLongDateRec& day) const;
  // Summary, description or location contains (starts with, ends with) the text, any case.
  bool ContainsString(const char* text) const;
  bool StartsWithString(const char* text) const;
  bool EndsWithString(const char* text) const;

  // Marks the event edited: from now on it is written from its fields.
  void SetModified() { fModified = true; }

  TCVString fRawText;
  bool fModified = true;
  bool fInformationStale = false;
  TCVString fSummary;
  TCVString fLocation;
  TCVString fDescription;
  TCVString fCommand;  // the text form of a value list recording a sky view; never run here
  TCVString fURL;
  SLongDateRec fStart;
  SLongDateRec fEnd;
  bool fAllDay = false;
  SInt32 fCategory = kUserEvent;
  TLogEnclosure* fLogEnclosure = nullptr;          // not owned
  TInterestingEvent* fInterestingEvent = nullptr;  // not owned
  TSelection* fTarget = nullptr;                   // not owned
  TCVString fDurationText;
  TCVString fSeeingText;
  TCVString fTransparencyText;
  // The event's unique identifier as written (and kept when read), UTF-8.
  TCVString fUID;

 private:
  void ParseRecord(const TCVString& record);
};
