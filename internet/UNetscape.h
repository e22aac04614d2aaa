#pragma once
// The program's one internet object (gInternetConnection), made at start-up unless the
// edition is a render machine, which has none: every caller treats a null pointer as "no
// internet" (links do nothing, downloads and update checks are skipped).
//
// It opens addresses in the user's browser and files in their applications, tests whether
// the machine is online, keeps the internet preferences, and carries the downloads: a
// synchronous download into a file or a memory block that blocks the caller, and a
// background queue that fetches one file at a time on a worker thread and calls each
// completion exactly once on the main thread.
//
// Addresses that come from data (documents, catalogues, calendars, links dropped from
// elsewhere, plug-ins) open through OpenDataURL, which applies UWebAddresses' rule and
// tells the user when it refuses one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/MacTypes.h"
#include "platform/NetworkTransfer.h"

class LStr255;
class TValueList;

// One queued background download. The queue deletes it right after its callback has run.
struct TBackgroundDownloadItem {
  using Callback = void (*)(long status, void* data);

  TBackgroundDownloadItem(const char* url, const char* destination, Callback callback, void* data);
  virtual ~TBackgroundDownloadItem() = default;

  std::string fURL;
  std::string fDestination;  // the file to write (UTF-8 path)
  Callback fCallback = nullptr;
  void* fCallbackData = nullptr;
  long fStatus = 0;          // 0 written, -43 failed; set before the callback
  long fBytesReceived = 0;   // reset to 0 on failure
  platform::NetworkTransferID fDownload = 0;  // the running transfer, 0 when none runs
};

class UNetscape {
 public:
  // Statuses passed to the background callbacks.
  static constexpr long kDownloadWritten = 0;
  static constexpr long kDownloadFailed = -43;
  static constexpr long kDownloadDropped = -47;
  static constexpr long kDownloadCancelled = -128;
  static constexpr int kMostQueued = 20;
  // Seconds a synchronous download into a file, and one into memory or in the background,
  // waits for the server before it fails.
  static constexpr long kFileTimeoutSeconds = 60;
  static constexpr long kMemoryTimeoutSeconds = 20;
  // The default bound of a download into memory.
  static constexpr SInt32 kDefaultMemoryLimitKB = 4096;

  UNetscape();
  virtual ~UNetscape();

  UNetscape(const UNetscape&) = delete;
  UNetscape& operator=(const UNetscape&) = delete;

  // ---- Opening addresses and files
  // The address as it stands (Mac Roman), from the program's own strings.
  bool OpenURL(const char* address);
  bool OpenURL(const LStr255& address);
  // Percent-encodes what may not stand in an address (blanks, quotes, angle brackets,
  // control characters, every non-ASCII character as its UTF-8 bytes), keeping escapes
  // already there, and opens it. False for an empty address.
  bool EncodeAndOpenURL(const LStr255& address);
  static std::string EncodeURL(const LStr255& address);
  // An address that came from data: web pages and mail open, a file address opens only
  // after the user agrees and never when it names a program; anything else is refused with
  // an alert. True when it was opened.
  bool OpenDataURL(const LStr255& address);
  bool OpenDataURL(const std::string& utf8Address);
  // Fills a web-link template: the value's "%" and then its other unsafe and reserved
  // characters are percent-encoded, and the first placeholder in target is replaced by it.
  static void RemoveReservedAndReplace(const LStr255& placeholder, const LStr255& value, LStr255& target);
  // Whether the text is an absolute address; when it is, it is tidied in place (escapes
  // made uniform).
  bool IsStringURL(LStr255& text) const;
  // Opens a file (UTF-8 path) with the application the desktop gives it. False for an empty
  // path or one where nothing exists.
  bool OpenFile(const std::string& path) const;
  static std::string FileURL(const std::string& path);
  // The program's home page in the browser.
  bool OpenBrowserWindow();

  // ---- Online test
  // Whether the network answers: the probe page is asked for (its absence, 404, counts as
  // an answer). No traffic at all while internet use is off; nothing is ever shown.
  bool GoOnline();

  // ---- Preferences
  void FactoryDefaultPrefs();
  void ReadPreferences(TValueList* list);
  void WritePreferences(TValueList* list) const;
  bool GetCheckForUpdates() const { return fCheckForUpdates != 0; }
  SInt32 GetUpdateIntervalDays() const { return fUpdateIntervalDays; }
  double GetLastUpdateCheck() const { return fLastUpdateCheck; }
  void SetLastUpdateCheck(double julianDate) { fLastUpdateCheck = julianDate; }
  // Whether the list holds the date of the last update check.
  static bool HoldsLastUpdateCheck(const TValueList& list);
  bool GetAskBeforeDataUpdate() const { return fAskBeforeDataUpdate != 0; }
  SInt32 GetMemoryLimitKB() const { return fMemoryLimitKB; }
  bool IsInternetEnabled() const { return fInternetEnabled != 0; }
  void SetInternetEnabled(bool enabled) { fInternetEnabled = enabled ? 1 : 0; }
  // Whether the automatic checks are due: they are on and more than the interval has passed
  // since the last check (the Julian date now, UT).
  bool IsTimeToUpdate(double nowJulian) const;
  bool IsTimeToUpdate() const;

  // ---- Synchronous downloads (they block the caller)
  // Into a file (written whole or not at all) or, without one, into memory (at most the
  // memory limit); false with neither, or when the answer is no 2xx with its whole body.
  // why, when given, receives the reason of a failure (the server's status, the network's
  // error), in English.
  bool URLVerySimpleDownLoadNoUI(const std::string& address, const std::string* file, std::string* memory,
                                 std::string* why = nullptr);
  // Into a unique temporary file beside the destination, which replaces the destination only
  // when the download succeeded and, with an expected size above 0, has exactly that size.
  // The replacement name is accepted for the data updates' descriptions and not used: only
  // a complete download ever replaces the destination.
  bool DownloadURLToFile(const LStr255& address, const std::string& destination, const LStr255& replacementName,
                         long expectedSize);

  // ---- Background downloads
  // Queues a download of the address into the file at path. False, with nothing queued and
  // the callback never called, when kMostQueued wait already; false after queueing when the
  // download could not start (the callback has then run with -128). Otherwise true, and the
  // callback runs exactly once, on the main thread.
  bool URLAsyncDownLoadToFile(const char* address, const char* path, TBackgroundDownloadItem::Callback callback,
                              void* data);
  bool BackgroundDownLoadBusy() const { return fDownloadQueue.size() > std::size_t(kMostQueued - 1); }
  // Whether a background download is worth trying: after a failure, once a minute at most
  // and three times at most in a run, unless a download or an online test succeeds.
  bool BackgroundDownloadingAppearsToBeWorking();
  // Cancels the running download and calls every queued callback with -128, the last
  // queued first.
  void StopAllDownloading();
  bool IsDownloading() const { return fDownloading != 0; }
  int CountQueued() const { return int(fDownloadQueue.size()); }
  // What the background download whose callback runs now (or ran last) got: the server's
  // HTTP status (0 without an answer) and why it failed (empty when it was written).
  long GetLastDownloadHTTPStatus() const { return fLastDownloadHTTPStatus; }
  const std::string& GetLastDownloadFailure() const { return fLastDownloadFailure; }
  // The info layer's line while downloads wait ("" when none is to be shown).
  std::string DownloadInfoLine() const;

  // ---- Hooks of the layers above and of tests
  // What opens an address (the desktop's handler unless tests install their own; null goes
  // back to the desktop's).
  using BrowserOpener = bool (*)(const std::string& url);
  static void SetBrowserOpener(BrowserOpener opener);
  // The application's question before a file address opens (UTF-8 path), and its alert
  // when an address from data is refused. Without them a file is not opened and nothing is
  // shown.
  using AskToOpenFile = bool (*)(const std::string& path);
  using ShowRefusedAddress = void (*)(const std::string& address);
  static void SetAddressQuestions(AskToOpenFile ask, ShowRefusedAddress refused);
  // Redraws every sky view (a finished download may change what they show).
  using RedrawAllScenes = void (*)();
  static void SetRedrawAllScenes(RedrawAllScenes redraw);
  // For tests: shorter waits, another probe page, and a clock (seconds) for the health test.
  void SetTimeoutsForTesting(long fileSeconds, long memorySeconds);
  void SetProbeAddress(const std::string& url) { fProbeAddress = url; }
  using Clock = double (*)();
  static void SetClockForTesting(Clock clock);

 private:
  void StartBackgroundDownloading();
  void StartBackgroundDownload(TBackgroundDownloadItem* item);
  void BackgroundDownloadComplete(TBackgroundDownloadItem* item);
  bool OpenThroughOpener(const std::string& url) const;
  static void DownloadTimerTask(EventLoopTimerRef timer, void* self);
  static void TransferProgress(platform::NetworkTransferID id, std::int64_t bytes, void* self);
  static void TransferFinished(platform::NetworkTransferID id, const platform::NetworkResult& result, void* self);
  void InstallTimerTask();
  void RemoveTimerTask();

  UInt8 fCheckForUpdates = 1;
  SInt32 fUpdateIntervalDays = 7;
  double fLastUpdateCheck = 0.0;
  UInt8 fAskBeforeDataUpdate = 1;
  SInt32 fMemoryLimitKB = kDefaultMemoryLimitKB;
  UInt8 fInternetEnabled = 1;
  UInt8 fDownloading = 0;
  UInt8 fBackgroundDownloadsWork = 1;
  std::vector<TBackgroundDownloadItem*> fDownloadQueue;  // oldest first
  EventLoopTimerRef fDownloadTimerTask = 0;
  double fDownloadTimer = 0.0;       // when the last background download started
  double fHealthTimer = 0.0;         // when the health test last allowed a try
  int fHealthTryCount = 0;
  long fFileTimeoutSeconds = kFileTimeoutSeconds;
  long fMemoryTimeoutSeconds = kMemoryTimeoutSeconds;
  std::string fProbeAddress;
  long fLastDownloadHTTPStatus = 0;
  std::string fLastDownloadFailure;
};

// The program's internet connection object; null in the render machine's edition.
extern UNetscape* gInternetConnection;
