/*
 * Keeps the program's calendars: loads them in stages, answers queries by day and category, writes
 * changed ones back, tells watchers and downloads subscribed ones again. Calendars read from
 * folders or added later sit in sCalendarList, while the log and interesting-event calendars are
 * generated and kept apart from it. The last start-up stage sets sCalendarsInitialized, and
 * functions that test it, such as GetEvents and AddNewCalendar, do nothing before that. Generated
 * events point at copies kept here, so the events must be deleted before their copies are
 * replaced. Shutdown waits for the start-up thread, then writes, then frees.
 */
#include "events/calendar/TCalendarManager.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "events/TInterestingEvent.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventsBrowser.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManagerStartupThread.h"
#include "events/calendar/TCalendarWatcher.h"
#include "events/panel/TEventBrowserView.h"
#include "events/panel/TEventsPanel.h"
#include "foundation/containers/LArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TCVString.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "internet/UNetscape.h"
#include "render/LWindow.h"
#include "observing/enclosures/TEnclosure.h"
#include "platform/TextUtils.h"
#include "time/SLongDateRec.h"
#include "observing/enclosures/TDudiPlugin.h"

namespace fs = std::filesystem;

// Owns its calendars. Those of the data folder come first, then those of the preferences folder,
// then any added while running.
std::vector<TCalendarList*> TCalendarManager::sCalendarList;
// This calendar and the next are not in sCalendarList, so HoldsCalendar is false for them, and
// RemoveCalendar and WriteOutCalendars pass them by.
TCalendarList* TCalendarManager::sLogCalendarList = nullptr;
TCalendarList* TCalendarManager::sInterestingEventCalendarList = nullptr;
std::vector<TCalendarWatcher*> TCalendarManager::sCalendarWatchers;
// Set only by the last stage, with a release store, so that a thread which sees it true with an
// acquire load also sees the lists filled by the earlier stages.
std::atomic<bool> TCalendarManager::sCalendarsInitialized{false};
bool TCalendarManager::sIsCurrentlyAttemptingDownload = false;
// StartUp and Shutdown wait through this pointer, so the way they wait can be exchanged.
void (*TCalendarManager::sSleepDelay)(long) = [](long milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
};

namespace {

constexpr SInt16 kFolderItem = 1, kExtensionItem = 2;
// Stages 0 to 3 load something; this one only marks the calendars as ready.
constexpr SInt16 kLastStage = 4;
// Together with the delay below this bounds StartUp's wait: 1000 looks of 100 ms are about 100
// seconds.
constexpr int kStartUpLooks = 1000;
constexpr long kStartUpLookDelay = 100;  // milliseconds
constexpr double kLogSpanYears = 20.0;
constexpr double kDaysAYear = 365.25;

// The start-up thread while the stages run on it; gone at shutdown.
std::unique_ptr<TCalendarManagerStartupThread> sStartUpThread;

// What the generated calendars point at: the manager's own copies of the interesting events
// and the log entries, so that no event outlives what it stands for.
std::vector<std::unique_ptr<TEnclosure>> sLogEntries;
// The calendar's events hold plain pointers to these, so this vector may be replaced or cleared
// only after those events are deleted.
std::vector<std::unique_ptr<TInterestingEvent>> sEventCopies;
// Copies taken on the main thread for the start-up thread's stages 2 and 3.
std::vector<std::unique_ptr<TEnclosure>> sPendingLogEntries;
std::vector<std::unique_ptr<TInterestingEvent>> sPendingEvents;
// These tell "copies were taken and there were none" from "no copies were taken": an empty pending
// vector alone would not, and the thread would go to the live sources.
bool sHavePendingLogs = false, sHavePendingEvents = false;
// While the start-up thread runs: the shutdown waits for it.
std::atomic<bool> sStartUpThreadRunning{false};

// Travels through the download as its untyped data pointer. RefreshCalendar gives it up when the
// download starts and FileDownloadComplete takes it back and frees it.
struct TRefreshRequest {
  TCalendarList* list = nullptr;
  std::string path;  // the request's own temporary file
  TCalendarManager::RefreshCallback callback = nullptr;
  void* data = nullptr;
};

std::string CalendarExtension() {
  LStr255 extension(TCalendarManager::kCalendarStrings, kExtensionItem);
  if (extension.Length() == 0) return ".ics";
  return MacRomanToUTF8(extension.ConstTextPtr(), extension.Length());
}

// Asks for the logs within 20 years either side of now. That is 20 * 365.25 = 7305 days, so at
// Julian date 2460000.5 the span runs from 2452695.5 to 2467305.5. The array holds plain pointers,
// and each non-null enclosure becomes owned by the returned vector. LArray counts from 1.
std::vector<std::unique_ptr<TEnclosure>> ReadLiveLogEntries() {
  std::vector<std::unique_ptr<TEnclosure>> entries;
  const TProduct* product = TProduct::GetProduct(false);
  if (product == nullptr || !product->AllowLogEntries() || TDudiPlugin::sOnlyInstance == nullptr) return entries;
  SLongDateRec now;
  now.Now();
  const double jd = now.GetJulianDate();
  LArray list(sizeof(TEnclosure*));
  TDudiPlugin::sOnlyInstance->BuildListOfLogsAroundDate(jd - kLogSpanYears * kDaysAYear, jd + kLogSpanYears * kDaysAYear,
                                                       list);
  for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
    TEnclosure* enclosure = nullptr;
    if (list.FetchItemAt(i, &enclosure) && enclosure != nullptr) entries.emplace_back(enclosure);
  }
  return entries;
}

// Copies of the interesting events of the top document's events panel, in row order.
std::vector<std::unique_ptr<TInterestingEvent>> ReadLiveInterestingEvents() {
  std::vector<std::unique_ptr<TInterestingEvent>> events;
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  LWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  if (window == nullptr) return events;
  auto* panel = dynamic_cast<TEventsPanel*>(window->FindPaneByID(TEventsPanel::class_ID));
  if (panel == nullptr || panel->GetEventBrowserView() == nullptr) return events;
  TEventsBrowser* browser = panel->GetEventBrowserView()->fEventsBrowser;
  if (browser == nullptr) return events;
  // Rows of other kinds fail the cast below and are passed over. Each event is copied, so the
  // result does not depend on the panel staying open.
  DataBrowserItemArray& rows = browser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    auto* eventRow = dynamic_cast<TEventItem*>(row);
    if (eventRow != nullptr && eventRow->GetEvent() != nullptr)
      events.push_back(std::make_unique<TInterestingEvent>(*eventRow->GetEvent()));
  }
  return events;
}

// True only for a direct child of the folder. Both paths are resolved first, so links and ".."
// cannot hide where the file lies: "/a/cal/../x.ics" becomes "/a/x.ics", whose parent "/a" is not
// "/a/cal". A path that cannot be resolved counts as outside.
bool IsInsideFolder(const fs::path& file, const fs::path& folder) {
  std::error_code error;
  const fs::path canonicalFolder = fs::weakly_canonical(folder, error);
  if (error) return false;
  const fs::path canonicalFile = fs::weakly_canonical(file, error);
  if (error) return false;
  return canonicalFile.parent_path() == canonicalFolder;
}

}  // namespace

// ---- start-up

bool TCalendarManager::StartUpForStage(SInt16 stage) {
  // The result tells the caller whether to go on with the next stage. When stage 0 refuses, stage
  // 4 is never reached and the calendars stay uninitialised for the whole run.
  switch (stage) {
    case 0: {
      // Editions without the calendars' user interface never load them.
      const TProduct* product = TProduct::GetProduct(false);
      if (product == nullptr || !product->AllowCalendarUI()) return false;
      ReloadUserCalendarsForStage(0);
      return true;
    }
    case 1:
      ReloadUserCalendarsForStage(1);
      return true;
    case 2:
      // Emptied here as well as in ReadInLogs, which can return early without touching the old
      // events.
      if (sLogCalendarList != nullptr) sLogCalendarList->DeleteAllEvents();
      ReadInLogs();
      return true;
    case 3:
      if (sInterestingEventCalendarList != nullptr) sInterestingEventCalendarList->DeleteAllEvents();
      ReadInInterestingEvents();
      return true;
    case kLastStage:
      // Must stay the last step: from here on other code may walk the lists.
      sCalendarsInitialized.store(true, std::memory_order_release);
      return false;
    default:
      return false;
  }
}

void TCalendarManager::StartUpOnMainThread() {
  for (SInt16 stage = 0; StartUpForStage(stage); ++stage) {
  }
}

// Must be called on the main thread, as it reads the document and the log first. If the thread
// does not start, false is returned and the pending copies stay, so a following
// StartUpOnMainThread uses them up.
bool TCalendarManager::StartUpOnThread(void (*whenDone)()) {
  PrepareStartUpSources();
  // Set before Run, because a short run may call StartUpThreadEnded before Run returns. Setting it
  // afterwards would leave it true for good, and Shutdown would wait without end.
  sStartUpThreadRunning.store(true);
  sStartUpThread = std::make_unique<TCalendarManagerStartupThread>(whenDone);
  if (sStartUpThread->Run() == 0) return true;
  sStartUpThread.reset();
  sStartUpThreadRunning.store(false);
  return false;
}

void TCalendarManager::PrepareStartUpSources() {
  sPendingLogEntries = ReadLiveLogEntries();
  sPendingEvents = ReadLiveInterestingEvents();
  sHavePendingLogs = sHavePendingEvents = true;
}

// Blocks the calling thread until the calendars are ready or the looks run out. The test after the
// loop catches a start-up that ended during the last sleep.
bool TCalendarManager::StartUp() {
  for (int look = 0; look < kStartUpLooks; ++look) {
    if (IsInitialized()) return true;
    sSleepDelay(kStartUpLookDelay);
  }
  return IsInitialized();
}

void TCalendarManager::StartUpThreadEnded() { sStartUpThreadRunning.store(false, std::memory_order_release); }

void TCalendarManager::Shutdown() {
  // A start-up still running (a quit right after the start) ends first.
  while (sStartUpThreadRunning.load(std::memory_order_acquire)) sSleepDelay(10);
  sStartUpThread.reset();
  // Without a finished start-up nothing is written, so half-loaded calendars do not reach the
  // folders.
  if (!IsInitialized()) return;
  // Comes before the deletions and while the flag is still set, since WriteOutCalendars returns at
  // once when uninitialised.
  WriteOutCalendars();
  while (!sCalendarList.empty()) {
    delete sCalendarList.back();
    sCalendarList.pop_back();
  }
  // The generated calendars free their events here, before the copies those events point at are
  // cleared below.
  delete sLogCalendarList;
  delete sInterestingEventCalendarList;
  sLogCalendarList = sInterestingEventCalendarList = nullptr;
  sLogEntries.clear();
  sEventCopies.clear();
  // Watchers are only forgotten, not deleted, and they are not told about the shutdown.
  sCalendarWatchers.clear();
  sCalendarsInitialized.store(false, std::memory_order_release);
}

// Reloading the folders deletes every calendar in sCalendarList, so pointers to them and to their
// events become invalid and edits not yet written are lost. Watchers are not told here; callers
// such as LogsChanged do that afterwards.
void TCalendarManager::ReloadCalendars(bool folders, bool logs, bool interesting) {
  if (folders) {
    ReloadUserCalendarsForStage(0);
    ReloadUserCalendarsForStage(1);
  }
  if (logs) {
    if (sLogCalendarList != nullptr) sLogCalendarList->DeleteAllEvents();
    ReadInLogs();
  }
  if (interesting) {
    if (sInterestingEventCalendarList != nullptr) sInterestingEventCalendarList->DeleteAllEvents();
    ReadInInterestingEvents();
  }
}

void TCalendarManager::ReloadUserCalendarsForStage(SInt16 stage) {
  LFile folder;
  // Stage 0 empties the list and stage 1 only appends, so running stage 1 alone would load the
  // preferences calendars a second time, and running them in reverse would drop those calendars.
  if (stage == 0) {
    while (!sCalendarList.empty()) {
      delete sCalendarList.back();
      sCalendarList.pop_back();
    }
    if (UOptions::GetNamedFolder(TFolderModel::kDataLocation, kCalendarStrings, kFolderItem, false, folder))
      ReadInCalendarsFromFolder(folder, false);
  } else if (stage == 1) {
    if (UOptions::GetNamedFolder(TFolderModel::kPreferencesLocation, kCalendarStrings, kFolderItem, true, folder))
      ReadInCalendarsFromFolder(folder, true);
  }
}

void TCalendarManager::ReadInCalendarsFromFolder(LFile& folder, bool user) {
  if (!folder.RepresentsFolder()) return;
  std::vector<LFile> items;
  if (!folder.GetChildren(items)) return;
  // The name's end is compared exactly, case included: with ".ics", "moon.ics" (8 characters) is
  // compared from position 4 and taken, while "moon.ICS" is passed over.
  const std::string extension = CalendarExtension();
  // The folder's order is the file system's: sorted, so that every start reads alike.
  std::vector<std::pair<std::string, LFile*>> files;
  for (LFile& item : items) {
    std::string name;
    if (item.RepresentsFolder() || !item.GetFileName(name, false)) continue;
    if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
      continue;
    // Points into items, which must not grow or be reordered until the loop below is done.
    files.emplace_back(name, &item);
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [name, file] : files) {
    // One unreadable file costs only its own calendar.
    TCVString text;
    try {
      text = TCVString(*file);
    } catch (...) {
      std::fprintf(stderr, "Calendar: \"%s\" cannot be read; it is left out\n", name.c_str());
      continue;
    }
    auto* list = new TCalendarList(text, file, user);
    list->fCheckboxMessage = kCheckboxMessage;
    // Read from a calendar folder, so written back there when edited.
    list->fStoredInFolder = true;
    sCalendarList.push_back(list);
  }
}

void TCalendarManager::ReadInLogs() {
  const TProduct* product = TProduct::GetProduct(false);
  std::vector<std::unique_ptr<TEnclosure>> entries;
  // Pending copies serve one call only. Later calls, such as those from LogsChanged, read the live
  // log again.
  if (sHavePendingLogs) {
    entries = std::move(sPendingLogEntries);
    sPendingLogEntries.clear();
    sHavePendingLogs = false;
  } else {
    if (product == nullptr || !product->AllowLogEntries() || TDudiPlugin::sOnlyInstance == nullptr) return;
    entries = ReadLiveLogEntries();
  }
  // With neither entries nor the plugin there is nothing to show, and no log calendar is made;
  // sLogCalendarList may therefore stay null after start-up.
  if (product == nullptr || !product->AllowLogEntries() || (entries.empty() && TDudiPlugin::sOnlyInstance == nullptr))
    return;
  if (sLogCalendarList == nullptr) sLogCalendarList = new TCalendarList();
  else sLogCalendarList->DeleteAllEvents();
  // Frees the previous entries, which is why the old events were deleted just above. Enclosures
  // that are not log entries are kept here but get no event.
  sLogEntries = std::move(entries);
  for (const std::unique_ptr<TEnclosure>& entry : sLogEntries)
    if (auto* log = dynamic_cast<TLogEnclosure*>(entry.get()); log != nullptr)
      sLogCalendarList->AddEvent(new TCalendarEvent(log));
  sLogCalendarList->fCheckboxMessage = kCheckboxMessage;
}

void TCalendarManager::ReadInInterestingEvents() {
  std::vector<std::unique_ptr<TInterestingEvent>> events;
  if (sHavePendingEvents) {
    events = std::move(sPendingEvents);
    sPendingEvents.clear();
    sHavePendingEvents = false;
  } else {
    events = ReadLiveInterestingEvents();
  }
  // Unlike the log calendar, this one is made even when there are no events, so it is not null
  // once this has run.
  if (sInterestingEventCalendarList == nullptr) sInterestingEventCalendarList = new TCalendarList(false);
  else sInterestingEventCalendarList->DeleteAllEvents();
  // Replaces the earlier copies only now that no event points at them any more.
  sEventCopies = std::move(events);
  for (const std::unique_ptr<TInterestingEvent>& event : sEventCopies)
    sInterestingEventCalendarList->AddEvent(new TCalendarEvent(event.get()));
  sInterestingEventCalendarList->fCheckboxMessage = kCheckboxMessage;
}

// ---- writing

void TCalendarManager::WriteOutCalendars() {
  if (!IsInitialized()) return;
  for (TCalendarList* list : sCalendarList)
    if (list->fStoredInFolder && list->HasChanged()) WriteOutCalendarToFolder(list->fUserCalendar, list);
}

// Writes to any path and does not touch the calendar's own file fields; WriteOutCalendarToFolder
// sets those. On failure a file already at the path is left as it was and the temporary one is
// removed.
bool TCalendarManager::WriteCalendarFile(TCalendarList* list, const std::string& pathText) {
  if (list == nullptr || pathText.empty()) return false;
  const fs::path path(pathText);
  TCVString text;
  list->GetVCalendar(text);
  if (text.IsEmpty()) return false;
  // Through a temporary file of the same folder and an exchange, so that a failed write
  // never leaves half a calendar.
  std::string temporary = (path.parent_path() / ".calendar-XXXXXX").string();
  // mkstemp replaces the X's in the string itself, so temporary holds the real name afterwards.
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) {
    std::fprintf(stderr, "Calendar: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  std::size_t written = 0;
  // write may take fewer bytes than asked. If it takes 4096 of 10000, the next turn starts at byte
  // 4096 and asks for the other 5904. A count of zero or less ends the loop and the write fails as
  // a whole.
  while (written < text.GetLength()) {
    const ssize_t count = write(descriptor, text.GetTextPtr() + written, text.GetLength() - written);
    if (count <= 0) break;
    written += std::size_t(count);
  }
  // Flushed to disk before the rename, so that the final name does not come to stand for data
  // still waiting to be written.
  const bool synced = written == text.GetLength() && fsync(descriptor) == 0;
  close(descriptor);
  std::error_code error;
  if (synced) fs::rename(temporary, path, error);
  if (!synced || error) {
    fs::remove(temporary, error);
    std::fprintf(stderr, "Calendar: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

bool TCalendarManager::WriteOutCalendarToFolder(bool user, TCalendarList* list) {
  if (list == nullptr) return false;
  TCVString fileName;
  list->GetFileName(fileName);
  if (fileName.IsEmpty()) return false;
  LFile folder;
  if (!UOptions::GetNamedFolder(user ? TFolderModel::kPreferencesLocation : TFolderModel::kDataLocation,
                                kCalendarStrings, kFolderItem, true, folder))
    return false;
  std::string folderPath;
  if (!folder.GetFileSystemPath(folderPath)) return false;
  const std::string name = MacRomanToUTF8(fileName.GetTextPtr(), fileName.GetLength());
  const fs::path path = fs::path(folderPath) / name;
  // A calendar's name can come from a downloaded or imported text, so the file name made from it
  // is checked before use: no slash, and the resolved path must lie directly in the calendar
  // folder.
  if (name.find('/') != std::string::npos || !IsInsideFolder(path, folderPath)) {
    std::fprintf(stderr, "Calendar: the file name \"%s\" leaves the calendar folder; the calendar is not written\n",
                 name.c_str());
    return false;
  }
  if (!WriteCalendarFile(list, path.string())) return false;
  // From now on GetFileName returns this file's name, so later changes of fName do not move the
  // calendar to another file.
  list->fFile = LFile(path.string());
  list->fHasFile = true;
  return true;
}

// ---- changes

TCalendarList* TCalendarManager::AddNewCalendar(const TCVString& name, const TCVString& description) {
  // The new calendar starts unchanged, so WriteOutCalendars writes no file for it until an event
  // is added or something marks it changed.
  if (!IsInitialized()) return nullptr;
  auto* list = new (std::nothrow) TCalendarList(name, description);
  // Thrown as an int, so a handler for std::exception does not catch it.
  if (list == nullptr) throw 0;
  sCalendarList.push_back(list);
  UpdateWatchers(TCalendarWatcher::kCalendarAdded, nullptr, list);
  return list;
}

// Takes ownership only when the calendar is added. When it is refused, because start-up has not
// finished or it is already held, nothing is freed; holding it twice would make Shutdown delete it
// twice.
void TCalendarManager::AddCalendar(TCalendarList* list) {
  if (!IsInitialized() || list == nullptr || HoldsCalendar(list)) return;
  sCalendarList.push_back(list);
  UpdateWatchers(TCalendarWatcher::kCalendarAdded, nullptr, list);
}

void TCalendarManager::RemoveCalendar(TCalendarList* list) {
  if (!IsInitialized() || list == nullptr || !HoldsCalendar(list)) return;
  // Watchers are told while the calendar and its events still exist, so they can let go of their
  // pointers.
  UpdateWatchers(TCalendarWatcher::kCalendarRemoving, nullptr, list);
  LFile file;
  if (list->GetFile(file) && file.FileOrFolderExists()) file.DeleteFile();
  sCalendarList.erase(std::find(sCalendarList.begin(), sCalendarList.end(), list));
  delete list;
}

// On a null list the event is not taken over and stays the caller's. The list need not be one the
// manager holds.
void TCalendarManager::AddEvent(TCalendarEvent* event, TCalendarList* list) {
  if (event == nullptr || list == nullptr) return;
  list->AddEvent(event);
  UpdateWatchers(TCalendarWatcher::kEventAdded, event, list);
}

void TCalendarManager::RemoveEvent(TCalendarEvent* event, TCalendarList* list) {
  if (event == nullptr || list == nullptr || !list->HoldsEvent(event)) return;
  // The event is freed before the watchers are told, so the pointer they get only says which event
  // it was and must not be followed.
  list->DeleteEvent(event);
  UpdateWatchers(TCalendarWatcher::kEventRemoved, event, list);
}

void TCalendarManager::ChangeCalendar(TCalendarList* list) {
  if (list != nullptr) UpdateWatchers(TCalendarWatcher::kCalendarChanged, nullptr, list);
}

// Only passes the news on. For the edit to be written, the event must also have been marked with
// SetModified, which HasChanged looks at.
void TCalendarManager::ChangeEvent(TCalendarEvent* event, TCalendarList* list) {
  UpdateWatchers(TCalendarWatcher::kEventChanged, event, list);
}

void TCalendarManager::InterestingEventsChanged() {
  if (!IsInitialized()) return;
  // The old generated events are already freed when the watchers hear of it, so they must fetch
  // the events again and not use pointers they kept.
  ReloadCalendars(false, false, true);
  UpdateWatchers(TCalendarWatcher::kCalendarChanged, nullptr, sInterestingEventCalendarList);
}

void TCalendarManager::LogsChanged() {
  if (!IsInitialized()) return;
  ReloadCalendars(false, true, false);
  // The calendar passed is null when ReadInLogs made none.
  UpdateWatchers(TCalendarWatcher::kCalendarChanged, nullptr, sLogCalendarList);
}

void TCalendarManager::UpdateWatchers(SInt32 code, TCalendarEvent* event, TCalendarList* list) {
  if (!IsInitialized()) return;
  // A watcher may leave while it is told: walk a copy and skip those gone.
  const std::vector<TCalendarWatcher*> watchers = sCalendarWatchers;
  for (TCalendarWatcher* watcher : watchers)
    if (std::find(sCalendarWatchers.begin(), sCalendarWatchers.end(), watcher) != sCalendarWatchers.end())
      watcher->UpdateCalendars(code, event, list);
}

// Works before start-up has finished. A watcher added twice is told twice, while RemoveWatcher
// takes out every entry; it must be removed before it is destroyed.
void TCalendarManager::AddWatcher(TCalendarWatcher* watcher) {
  if (watcher != nullptr) sCalendarWatchers.push_back(watcher);
}

void TCalendarManager::RemoveWatcher(TCalendarWatcher* watcher) {
  sCalendarWatchers.erase(std::remove(sCalendarWatchers.begin(), sCalendarWatchers.end(), watcher),
                          sCalendarWatchers.end());
}

// ---- subscriptions

void TCalendarManager::RefreshCalendar(TCalendarList* list, RefreshCallback callback, void* data) {
  // These early returns, like those for a missing temporary file or a full queue, do not call the
  // callback. It is called only once a download has been handed over.
  if (!IsInitialized() || list == nullptr || list->fReloadURL.IsEmpty()) return;
  auto request = std::make_unique<TRefreshRequest>();
  request->list = list;
  request->callback = callback;
  request->data = data;
  // A temporary file of this request's own: refreshes in flight never share one.
  LFile folder;
  std::string folderPath;
  if (!LFile::GetTempFolder(folder) || !folder.GetFileSystemPath(folderPath)) folderPath = fs::temp_directory_path();
  std::string path = (fs::path(folderPath) / "CVCalendar-XXXXXX").string();
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) {
    std::fprintf(stderr, "Calendar: no temporary file for the download of \"%s\"\n", list->fReloadURL.GetTextPtr());
    return;
  }
  // Only the reserved name is needed; the download opens the file by its path.
  close(descriptor);
  request->path = path;
  // The scheme "webcal:" is 7 characters long, so substr(7) below keeps everything from the
  // slashes on. Only the all-lower and all-upper spellings are replaced.
  std::string address = MacRomanToUTF8(list->fReloadURL.GetTextPtr(), list->fReloadURL.GetLength());
  // A webcal: address is the https one of the same place.
  if (address.size() > 7 && (address.compare(0, 7, "webcal:") == 0 || address.compare(0, 7, "WEBCAL:") == 0))
    address = "https:" + address.substr(7);
  // Checked while the request is still owned here, so returning frees it and only the temporary
  // file needs removing by hand.
  if (gInternetConnection == nullptr || gInternetConnection->BackgroundDownLoadBusy()) {
    std::fprintf(stderr, "Calendar: %s; \"%s\" is not downloaded\n",
                 gInternetConnection == nullptr ? "no internet use" : "the download queue is full", address.c_str());
    std::error_code error;
    fs::remove(path, error);
    return;
  }
  // A download that cannot start has already called back (and so released the request).
  sIsCurrentlyAttemptingDownload = gInternetConnection->URLAsyncDownLoadToFile(
      address.c_str(), path.c_str(), &FileDownloadComplete, request.release());
}

void TCalendarManager::FileDownloadComplete(long status, void* data) {
  std::unique_ptr<TRefreshRequest> request(static_cast<TRefreshRequest*>(data));
  sIsCurrentlyAttemptingDownload = false;
  if (request == nullptr) return;
  // The queue's failure: the server's answer when it gave one that was no data.
  std::string why;
  if (status != 0) {
    const long answered = gInternetConnection != nullptr ? gInternetConnection->GetLastDownloadHTTPStatus() : 0;
    if (gInternetConnection != nullptr) why = gInternetConnection->GetLastDownloadFailure();
    // An HTTP answer of 300 or more is passed on as it is, so a missing page reaches the callback
    // as 404. Other failures, including one after an answer of 200, become kExchangeFailed.
    status = (status == UNetscape::kDownloadFailed && answered >= 300) ? answered : kExchangeFailed;
  }
  TCalendarList* list = request->list;
  // The calendar may have been removed while its download ran.
  const bool held = IsInitialized() && HoldsCalendar(list);
  const std::string address = held ? MacRomanToUTF8(list->fReloadURL.GetTextPtr(), list->fReloadURL.GetLength()) : "";
  if (status == 0 && held) {
    TCVString text;
    try {
      LFile file(request->path);
      text = TCVString(file);
    } catch (...) {
      // An empty text fails the test below, so an unreadable file is treated like an incomplete
      // calendar.
      text.ClearBuffer();
    }
    // Only a whole calendar replaces the events: an error page or a cut-off body does not.
    if (text.Contains("BEGIN:VCALENDAR") && text.Contains("END:VCALENDAR")) {
      // The reload address is kept, so the downloaded text cannot point the subscription
      // elsewhere.
      list->ReloadFromText(text, true);
      UpdateWatchers(TCalendarWatcher::kCalendarChanged, nullptr, list);
    } else {
      std::fprintf(stderr, "Calendar: \"%s\" did not answer with a whole calendar; the events stay\n", address.c_str());
      status = kExchangeFailed;
    }
  } else if (held) {
    if (status == kExchangeFailed)
      std::fprintf(stderr, "Calendar: \"%s\" could not be downloaded (%s); the events stay\n", address.c_str(),
                   why.c_str());
    else
      std::fprintf(stderr, "Calendar: \"%s\" answered HTTP %ld; the events stay\n", address.c_str(), status);
  }
  std::error_code error;
  fs::remove(request->path, error);
  // Called last, when the events are replaced, the watchers told and the temporary file gone.
  if (request->callback != nullptr) request->callback(status, request->data);
}

// Compares addresses only, so it may be asked about a calendar that has since been deleted.
bool TCalendarManager::HoldsCalendar(const TCalendarList* list) {
  return list != nullptr && std::find(sCalendarList.begin(), sCalendarList.end(), list) != sCalendarList.end();
}

// ---- queries

UInt32 TCalendarManager::GetEventsInCalendar(std::vector<TCalendarEvent*>* out, TCalendarList* list,
                                             const SLongDateRec* day, SInt32 category) {
  // Matches are appended and out is not cleared, which lets GetEvents gather several calendars in
  // one vector. A null day gives no events here, whereas CountEventsInCalendar takes it as any
  // day.
  if (out == nullptr || list == nullptr || day == nullptr) return 0;
  UInt32 count = 0;
  for (TCalendarEvent* event : list->GetEvents()) {
    if (!event->DateEqual(*day, true)) continue;
    if (category != kAllCategories && event->fCategory != category) continue;
    out->push_back(event);
    ++count;
  }
  return count;
}

UInt32 TCalendarManager::GetEvents(std::vector<TCalendarEvent*>* out, const SLongDateRec* day, SInt32 category,
                                   bool collect) {
  if (out == nullptr || day == nullptr || !collect || !IsInitialized()) return 0;
  UInt32 count = 0;
  // A generated calendar is searched only when its own category or all are asked for. The
  // calendars in sCalendarList are always searched, since their events may have any category. With
  // 1 match in the log, 2 among the interesting events and 3 in the others, kAllCategories returns
  // 6 and kLogEvent leaves out the interesting-event calendar.
  if (sLogCalendarList != nullptr && (category == TCalendarEvent::kLogEvent || category == kAllCategories))
    count += GetEventsInCalendar(out, sLogCalendarList, day, category);
  if (sInterestingEventCalendarList != nullptr &&
      (category == TCalendarEvent::kInterestingEvent || category == kAllCategories))
    count += GetEventsInCalendar(out, sInterestingEventCalendarList, day, category);
  for (TCalendarList* list : sCalendarList) count += GetEventsInCalendar(out, list, day, category);
  return count;
}

UInt32 TCalendarManager::CountEventsInCalendar(TCalendarList* list, const SLongDateRec* day, SInt32 category) {
  if (list == nullptr) return 0;
  // With no filter the size of the list is the answer, so no event needs looking at.
  if (day == nullptr && category == kAllCategories) return list->CountEvents();
  UInt32 count = 0;
  for (const TCalendarEvent* event : list->GetEvents()) {
    if (day != nullptr && !event->DateEqual(*day, true)) continue;
    if (category != kAllCategories && event->fCategory != category) continue;
    ++count;
  }
  return count;
}

// Must choose calendars by the same rules as GetEvents, or the counts and the events listed for a
// day would differ.
UInt32 TCalendarManager::CountEvents(const SLongDateRec* day, SInt32 category) {
  if (!IsInitialized()) return 0;
  UInt32 count = 0;
  if (sLogCalendarList != nullptr && (category == TCalendarEvent::kLogEvent || category == kAllCategories))
    count += CountEventsInCalendar(sLogCalendarList, day, category);
  if (sInterestingEventCalendarList != nullptr &&
      (category == TCalendarEvent::kInterestingEvent || category == kAllCategories))
    count += CountEventsInCalendar(sInterestingEventCalendarList, day, category);
  for (TCalendarList* list : sCalendarList) count += CountEventsInCalendar(list, day, category);
  return count;
}

// Looks by address through each calendar in turn, the generated ones first. Null means that no
// calendar of the manager holds the event.
TCalendarList* TCalendarManager::FindList(const TCalendarEvent* event) {
  if (event == nullptr) return nullptr;
  if (sLogCalendarList != nullptr && sLogCalendarList->HoldsEvent(event)) return sLogCalendarList;
  if (sInterestingEventCalendarList != nullptr && sInterestingEventCalendarList->HoldsEvent(event))
    return sInterestingEventCalendarList;
  for (TCalendarList* list : sCalendarList)
    if (list->HoldsEvent(event)) return list;
  return nullptr;
}
