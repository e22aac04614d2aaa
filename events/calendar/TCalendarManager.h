#pragma once

#include <string>
// TCalendarManager: owns every calendar of the running program: those of the two calendar
// folders (provided and subscribed ones in the data folder, the user's in the preferences
// folder), those the user adds, and two it generates, one from the events panel's interesting
// events and one from the observing-log entries. It loads them once at start-up in stages
// (on a thread of its own, or on the main thread on the dome controller), tells its watchers
// of every change, answers the calendar views' questions for the events of a day, downloads
// subscriptions again and writes changed calendars back when the program quits.
//
// Every operation that changes or reports calendars does nothing until the last start-up stage
// has run, unless it says otherwise. The start-up thread is the only other thread that touches
// the calendars, and only before that point; what it reads of the events panel and the
// observing log is copied on the main thread before it starts (PrepareStartUpSources).

#include <atomic>
#include <memory>
#include <vector>

#include "platform/MacTypes.h"

class LFile;
class SLongDateRec;
class TCVString;
class TCalendarEvent;
class TCalendarList;
class TCalendarWatcher;
class TEnclosure;
class TInterestingEvent;

class TCalendarManager {
 public:
  // String list 10220: 1 the calendar folder's name, 2 the calendar files' extension.
  static constexpr SInt16 kCalendarStrings = 10220;
  // The message of a calendar's check box in the calendar list.
  static constexpr SInt32 kCheckboxMessage = 4136;
  // Every category.
  static constexpr SInt32 kAllCategories = 999;

  // A refresh's status: 0 when the events were replaced, the server's HTTP status when it
  // answered otherwise, kExchangeFailed when no whole calendar came.
  using RefreshCallback = void (*)(long status, void* data);
  static constexpr long kExchangeFailed = -1;

  // ---- start-up and shutdown
  // One stage (0 to 4); true when the next is to follow.
  static bool StartUpForStage(SInt16 stage);
  // The stages one after another on the calling (main) thread.
  static void StartUpOnMainThread();
  // Copies what the start-up thread will read, then runs the stages on that thread and calls
  // whenDone from it at the end.
  static bool StartUpOnThread(void (*whenDone)());
  // The start-up thread's last word, after its hand-over.
  static void StartUpThreadEnded();
  // Copies, on the main thread, the events panel's events and the observing-log entries for
  // the next start-up stages 2 and 3 to read instead of the live ones.
  static void PrepareStartUpSources();
  // Waits (up to 100 seconds) for the start-up's end; false when the calendars are still not
  // loaded.
  static bool StartUp();
  static bool IsInitialized() { return sCalendarsInitialized.load(std::memory_order_acquire); }
  // Writes the changed calendars and frees everything.
  static void Shutdown();

  static void ReloadCalendars(bool folders, bool logs, bool interesting);
  static void ReloadUserCalendarsForStage(SInt16 stage);
  static void ReadInCalendarsFromFolder(LFile& folder, bool user);
  static void ReadInLogs();
  static void ReadInInterestingEvents();
  static void WriteOutCalendars();
  // False when nothing could be written (no name, a name leaving the folder, a failed write).
  static bool WriteOutCalendarToFolder(bool user, TCalendarList* list);
  // Writes the calendar's iCalendar text into the file at the path (UTF-8), through a
  // temporary file beside it, so that a failure leaves an old file whole; false on failure
  // (an empty calendar text included).
  static bool WriteCalendarFile(TCalendarList* list, const std::string& path);

  // ---- changes
  static TCalendarList* AddNewCalendar(const TCVString& name, const TCVString& description);
  static void AddCalendar(TCalendarList* list);
  static void RemoveCalendar(TCalendarList* list);
  static void AddEvent(TCalendarEvent* event, TCalendarList* list);
  static void RemoveEvent(TCalendarEvent* event, TCalendarList* list);
  static void ChangeCalendar(TCalendarList* list);
  static void ChangeEvent(TCalendarEvent* event, TCalendarList* list);
  // The events panel's list was rebuilt: the calendar of interesting events follows.
  static void InterestingEventsChanged();
  // Observing-log entries were saved, added or removed: the calendar of the log follows.
  static void LogsChanged();
  // Downloads the calendar again from its reload address; the callback (when given) hears
  // the status once the download ends (0 when the events were replaced).
  static void RefreshCalendar(TCalendarList* list, RefreshCallback callback, void* data);
  static void FileDownloadComplete(long status, void* request);
  static void UpdateWatchers(SInt32 code, TCalendarEvent* event, TCalendarList* list);
  static void AddWatcher(TCalendarWatcher* watcher);
  static void RemoveWatcher(TCalendarWatcher* watcher);

  // ---- queries
  static UInt32 GetEvents(std::vector<TCalendarEvent*>* out, const SLongDateRec* day, SInt32 category, bool collect);
  static UInt32 CountEvents(const SLongDateRec* day, SInt32 category);
  static UInt32 GetEventsInCalendar(std::vector<TCalendarEvent*>* out, TCalendarList* list, const SLongDateRec* day,
                                    SInt32 category);
  static UInt32 CountEventsInCalendar(TCalendarList* list, const SLongDateRec* day, SInt32 category);
  static TCalendarList* FindList(const TCalendarEvent* event);

  static const std::vector<TCalendarList*>& GetCalendars() { return sCalendarList; }
  static TCalendarList* GetLogCalendar() { return sLogCalendarList; }
  static TCalendarList* GetInterestingEventCalendar() { return sInterestingEventCalendarList; }
  static bool IsAttemptingDownload() { return sIsCurrentlyAttemptingDownload; }

  // How StartUp waits (milliseconds); tests install their own.
  static void (*sSleepDelay)(long milliseconds);

 private:
  static bool HoldsCalendar(const TCalendarList* list);

  static std::vector<TCalendarList*> sCalendarList;  // owned
  static TCalendarList* sLogCalendarList;             // owned
  static TCalendarList* sInterestingEventCalendarList;  // owned
  static std::vector<TCalendarWatcher*> sCalendarWatchers;
  static std::atomic<bool> sCalendarsInitialized;
  static bool sIsCurrentlyAttemptingDownload;
};
