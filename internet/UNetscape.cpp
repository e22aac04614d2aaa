/*
 * Opens addresses in the browser, fetches to a file or to memory while the caller waits, and works
 * through a queue of background downloads one at a time. URLAsyncDownLoadToFile queues an item and
 * starts the front one if nothing runs; TransferFinished records the result,
 * BackgroundDownloadComplete runs the callback, and the timer task starts the next item.
 * fDownloading tells whether a transfer is running, and fBackgroundDownloadsWork whether the last
 * attempts give hope for more. Callbacks may queue or stop downloads themselves, so items leave
 * the queue before their callbacks run.
 */
#include "internet/UNetscape.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UWebAddresses.h"
#include "platform/Browser.h"
#include "platform/TextUtils.h"
#include "time/UTimeUtilities.h"

UNetscape* gInternetConnection = nullptr;

namespace {

// Key names of the internet preferences.
constexpr SInt16 kPreferenceKeys = 10108;
constexpr SInt16 kLastUpdateCheckKey = 25, kCheckForUpdatesKey = 26, kAskBeforeDataUpdateKey = 38,
                 kUpdateIntervalKey = 40, kMemoryLimitKey = 203;
// The program's addresses: its home page, and the base of the probe page.
constexpr SInt16 kAddressStrings = 10031, kHomePageItem = 6, kWebServerItem = 2;
// The temporary extension of a download in progress.
constexpr SInt16 kFileStrings = 10000, kTemporaryExtensionItem = 7;
// The info layer's line while downloads wait.
constexpr SInt16 kDownloadStrings = 10284, kDownloadsWaitingItem = 1;

// These hooks are shared by all UNetscape objects. Without an opener, addresses go to
// OpenURLInBrowser; without the question, an address that needs asking is not opened; the other
// two are skipped when null.
UNetscape::BrowserOpener sOpener = nullptr;
UNetscape::AskToOpenFile sAskToOpenFile = nullptr;
UNetscape::ShowRefusedAddress sShowRefused = nullptr;
UNetscape::RedrawAllScenes sRedrawAllScenes = nullptr;

// Counts from the first call on a clock that never goes back, so setting the computer's time does
// not disturb the waits measured with it.
double SteadySeconds() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

UNetscape::Clock sClock = &SteadySeconds;

// Spaces, control characters and all bytes from 0x7F up are out, besides the listed marks. A
// percent sign passes, so an escape already in the address is not escaped again. Zero never
// reaches strchr, which would find it at the end of the list.
bool MayStandInURL(unsigned char c) {
  return c > 0x20 && c < 0x7F && std::strchr("\"<>\\^`{|}", c) == nullptr;
}

std::string Text(const LStr255& text) { return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()); }

// Cuts at 255 bytes, the most that a one-byte length can tell.
LStr255 Pascal(const std::string& bytes) {
  return LStr255(bytes.data(), UInt8(std::min<std::size_t>(bytes.size(), 255)));
}

}  // namespace

// A null address or destination becomes an empty string, which StartBackgroundDownload then
// declines to fetch.
TBackgroundDownloadItem::TBackgroundDownloadItem(const char* url, const char* destination, Callback callback,
                                                 void* data)
    : fURL(url != nullptr ? url : ""),
      fDestination(destination != nullptr ? destination : ""),
      fCallback(callback),
      fCallbackData(data) {}

UNetscape::UNetscape() {
  FactoryDefaultPrefs();
  // The first retry in BackgroundDownloadingAppearsToBeWorking is counted from here.
  fHealthTimer = sClock();
  fProbeAddress = Text(LStr255(kAddressStrings, kWebServerItem)) + "asdf.html";
}

UNetscape::~UNetscape() {
  fInternetEnabled = 0;
  // The timer task holds a pointer to this object, so it has to go first.
  RemoveTimerTask();
  // At the end of the program the callbacks' owners may be gone already: the queue is only
  // emptied (the quit stops the downloads, with their callbacks, while everything lives).
  if (!fDownloadQueue.empty() && fDownloadQueue.front()->fDownload != 0)
    platform::CancelFetch(fDownloadQueue.front()->fDownload);
  for (TBackgroundDownloadItem* item : fDownloadQueue) delete item;
  fDownloadQueue.clear();
}

// ---------------------------------------------------------------------------------------
// Opening

void UNetscape::SetBrowserOpener(BrowserOpener opener) { sOpener = opener; }

void UNetscape::SetAddressQuestions(AskToOpenFile ask, ShowRefusedAddress refused) {
  sAskToOpenFile = ask;
  sShowRefused = refused;
}

void UNetscape::SetRedrawAllScenes(RedrawAllScenes redraw) { sRedrawAllScenes = redraw; }

void UNetscape::SetClockForTesting(Clock clock) { sClock = clock != nullptr ? clock : &SteadySeconds; }

void UNetscape::SetTimeoutsForTesting(long fileSeconds, long memorySeconds) {
  fFileTimeoutSeconds = fileSeconds;
  fMemoryTimeoutSeconds = memorySeconds;
}

// The public ways of opening all end here, so the test for an empty address covers them all.
bool UNetscape::OpenThroughOpener(const std::string& url) const {
  if (url.empty()) return false;
  return sOpener != nullptr ? sOpener(url) : OpenURLInBrowser(url);
}

bool UNetscape::OpenURL(const char* address) {
  if (address == nullptr) return false;
  return OpenThroughOpener(MacRomanToUTF8(std::string_view(address)));
}

bool UNetscape::OpenURL(const LStr255& address) {
  return OpenThroughOpener(MacRomanToUTF8(address.ConstTextPtr(), address.Length()));
}

// The text is turned into UTF-8 before it is escaped, so one Mac Roman byte can give several
// escapes: an e with acute accent, 0x8E, becomes the bytes C3 A9 and then "%C3%A9".
std::string UNetscape::EncodeURL(const LStr255& address) {
  const std::string utf8 = MacRomanToUTF8(address.ConstTextPtr(), address.Length());
  std::string encoded;
  for (unsigned char c : utf8) {
    if (MayStandInURL(c)) {
      encoded.push_back(char(c));
    } else {
      // Room for the percent sign, two hex digits and the closing zero.
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      encoded += escape;
    }
  }
  return encoded;
}

bool UNetscape::EncodeAndOpenURL(const LStr255& address) { return OpenThroughOpener(EncodeURL(address)); }

bool UNetscape::OpenDataURL(const LStr255& address) {
  return OpenDataURL(MacRomanToUTF8(address.ConstTextPtr(), address.Length()));
}

bool UNetscape::OpenDataURL(const std::string& address) {
  switch (UWebAddresses::Decide(address)) {
    case UWebAddresses::Decision::kRefuse:
      if (sShowRefused != nullptr) sShowRefused(address);
      return false;
    case UWebAddresses::Decision::kAskFirst:
      // The question is shown the file's path, but the opener below gets the whole address.
      if (sAskToOpenFile == nullptr || !sAskToOpenFile(UWebAddresses::FilePath(address))) return false;
      break;
    case UWebAddresses::Decision::kOpen:
      break;
  }
  return OpenThroughOpener(address);
}

void UNetscape::RemoveReservedAndReplace(const LStr255& placeholder, const LStr255& value, LStr255& target) {
  const std::string key = Text(placeholder);
  std::string text = Text(target);
  // An empty placeholder would be found at position 0 and the value put in front of the text, so
  // it counts as not found. Only the first occurrence is replaced; a second one needs another
  // call.
  const std::size_t at = key.empty() ? std::string::npos : text.find(key);
  if (at == std::string::npos) return;
  const std::string encoded = platform::PercentEscape(MacRomanToUTF8(value.ConstTextPtr(), value.Length()), "", true);
  text.replace(at, key.size(), encoded);
  target = Pascal(text);
}

// More than a test: when the text parses as an address, it is rewritten in tidy form, otherwise it
// is left alone. Undoing the escapes first keeps "%20" from turning into "%2520".
bool UNetscape::IsStringURL(LStr255& text) const {
  const std::string utf8 = MacRomanToUTF8(text.ConstTextPtr(), text.Length());
  platform::NetworkAddress parts;
  if (!platform::ParseNetworkAddress(utf8, parts)) return false;
  // Escapes made uniform: each is replaced by its character, then what may not stand in an
  // address is escaped again.
  const std::string tidy = platform::PercentEscape(platform::PercentUnescape(utf8), ":/?#[]@!$&'()*+,;=", true);
  text = Pascal(UTF8ToMacRoman(tidy));
  return true;
}

std::string UNetscape::FileURL(const std::string& path) {
  std::error_code error;
  // If no absolute path can be made, the path is used as given. The normal form below is worked
  // out from the text alone, so "/a/../b" becomes "/b" without a look at the disk.
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  if (error) absolute = std::filesystem::path(path);
  return "file://" + platform::PercentEscape(absolute.lexically_normal().string(), "/", true);
}

bool UNetscape::OpenFile(const std::string& path) const {
  std::error_code error;
  // With an error code the test does not throw; a path that cannot be examined counts as absent.
  if (path.empty() || !std::filesystem::exists(std::filesystem::path(path), error)) return false;
  return OpenThroughOpener(FileURL(path));
}

bool UNetscape::OpenBrowserWindow() { return OpenURL(LStr255(kAddressStrings, kHomePageItem)); }

// ---------------------------------------------------------------------------------------
// Online test

bool UNetscape::GoOnline() {
  // With access off nothing is learned about the server, so the flag for background downloads
  // keeps its value.
  if (fInternetEnabled == 0) return false;
  platform::NetworkRequest request;
  request.url = fProbeAddress;
  request.timeoutSeconds = fMemoryTimeoutSeconds;
  request.maxBytes = std::int64_t(fMemoryLimitKB) * 1024;
  std::string body;
  const platform::NetworkResult result = platform::FetchToMemory(request, body);
  // A missing probe page still shows that the server answered.
  const bool online = result.ok || result.status == 404;
  // The probe also speaks for the background downloads: a good answer lets DownloadInfoLine show
  // its line again after a failure had hidden it.
  fBackgroundDownloadsWork = online ? 1 : 0;
  return online;
}

// ---------------------------------------------------------------------------------------
// Preferences

void UNetscape::FactoryDefaultPrefs() {
  // The edition says whether a first start checks for updates by itself.
  const TProduct* product = TProduct::GetProduct(0);
  fCheckForUpdates = (product == nullptr || product->AutoUpdateFilesFirstTime()) ? 1 : 0;
  fAskBeforeDataUpdate = 1;
  fUpdateIntervalDays = 7;
  // Day 0 lies so far back that IsTimeToUpdate is true at once when checks are on.
  fLastUpdateCheck = 0.0;
  fMemoryLimitKB = kDefaultMemoryLimitKB;
}

void UNetscape::ReadPreferences(TValueList* list) {
  // The last check is forgotten even when there is no list; the other settings then keep their
  // present values.
  fLastUpdateCheck = 0.0;
  if (list == nullptr) return;
  list->GetDouble(kPreferenceKeys, kLastUpdateCheckKey, fLastUpdateCheck);
  list->GetBoolean(kPreferenceKeys, kCheckForUpdatesKey, fCheckForUpdates);
  list->GetBoolean(kPreferenceKeys, kAskBeforeDataUpdateKey, fAskBeforeDataUpdate);
  SInt32 interval = fUpdateIntervalDays;
  if (list->GetInt32(kPreferenceKeys, kUpdateIntervalKey, interval)) fUpdateIntervalDays = interval;
  // Limits from 64 to 262144 KB (256 MB) are taken, both ends included; a stored 63 gives the
  // default.
  SInt32 limit = fMemoryLimitKB;
  // A bound of a few MB; a stored value outside sense falls back to the default.
  if (list->GetInt32(kPreferenceKeys, kMemoryLimitKey, limit))
    fMemoryLimitKB = (limit >= 64 && limit <= 256 * 1024) ? limit : kDefaultMemoryLimitKB;
}

// Asks only whether the list has a readable date; the date itself is dropped.
bool UNetscape::HoldsLastUpdateCheck(const TValueList& list) {
  double date = 0.0;
  return list.GetDouble(kPreferenceKeys, kLastUpdateCheckKey, date);
}

bool UNetscape::IsTimeToUpdate(double nowJulian) const {
  // The interval must be exceeded, not just reached: with 7 days and now at 2460010.0, a check at
  // 2460003.0 is not yet due, one at 2460002.9 is.
  return fCheckForUpdates != 0 && fLastUpdateCheck < nowJulian - double(fUpdateIntervalDays);
}

bool UNetscape::IsTimeToUpdate() const { return IsTimeToUpdate(UTimeUtilities::GetComputerJulian()); }

// Uses the same keys as ReadPreferences; a setting added to one needs its line in the other.
void UNetscape::WritePreferences(TValueList* list) const {
  if (list == nullptr) return;
  list->SetDouble(kPreferenceKeys, kLastUpdateCheckKey, fLastUpdateCheck, 1, 6, false);
  list->SetBoolean(kPreferenceKeys, kCheckForUpdatesKey, fCheckForUpdates, false);
  list->SetBoolean(kPreferenceKeys, kAskBeforeDataUpdateKey, fAskBeforeDataUpdate, false);
  list->SetInt32(kPreferenceKeys, kUpdateIntervalKey, fUpdateIntervalDays, false);
  list->SetInt32(kPreferenceKeys, kMemoryLimitKey, fMemoryLimitKB, false);
}

// ---------------------------------------------------------------------------------------
// Synchronous downloads

bool UNetscape::URLVerySimpleDownLoadNoUI(const std::string& address, const std::string* file, std::string* memory,
                                          std::string* why) {
  // Failures return through here, so the caller may pass null for why; on success why is left
  // untouched.
  auto failed = [why](const std::string& reason) {
    if (why != nullptr) *why = reason;
    return false;
  };
  if (fInternetEnabled == 0) return failed("the program's internet access is off");
  platform::NetworkRequest request;
  request.url = address;
  platform::NetworkResult result;
  // The file wins when both places are given. Only an answer kept in memory is bound by the memory
  // limit.
  if (file != nullptr) {
    request.timeoutSeconds = fFileTimeoutSeconds;
    result = platform::FetchToFile(request, *file);
  } else if (memory != nullptr) {
    request.timeoutSeconds = fMemoryTimeoutSeconds;
    request.maxBytes = std::int64_t(fMemoryLimitKB) * 1024;
    result = platform::FetchToMemory(request, *memory);
  } else {
    return failed("nowhere to put the answer");
  }
  if (!result.ok) return failed(result.error.empty() ? std::string("no answer") : result.error);
  return true;
}

// Fetches into a temporary file and moves it over the destination only when it is complete, so a
// failed download leaves an older file as it was. An expectedSize of 0 or less means that the size
// is not known and not compared.
bool UNetscape::DownloadURLToFile(const LStr255& address, const std::string& destination, const LStr255&,
                                  long expectedSize) {
  if (fInternetEnabled == 0 || destination.empty()) return false;
  // A temporary file of a unique name beside the destination, so that downloads to one
  // folder never share one, and the exchange stays on one file system.
  std::string temporary = destination + Text(LStr255(kFileStrings, kTemporaryExtensionItem)) + "-XXXXXX";
  // mkstemp writes the unique name over the six X's in the string and creates the file. The fetch
  // works by path, so the descriptor is not needed further.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  ::close(fd);
  platform::NetworkRequest request;
  request.url = MacRomanToUTF8(address.ConstTextPtr(), address.Length());
  request.timeoutSeconds = fFileTimeoutSeconds;
  if (expectedSize > 0) request.maxBytes = expectedSize;
  bool result = platform::FetchToFile(request, temporary).ok;
  std::error_code error;
  // The size must match exactly: with 5000 bytes expected, a fetch that ends well with 4999 still
  // fails.
  if (result && expectedSize > 0) {
    const std::uintmax_t size = std::filesystem::file_size(temporary, error);
    result = !error && size == std::uintmax_t(expectedSize);
  }
  if (result) {
    // On POSIX systems this replaces an existing destination in one step, so a reader finds the
    // old file or the new one, never half of one.
    std::filesystem::rename(temporary, destination, error);
    result = !error;
  }
  // After a successful rename there is nothing left under this name and the call does nothing;
  // after a failure it clears away the remains. The error is not looked at again.
  std::filesystem::remove(temporary, error);
  return result;
}

// ---------------------------------------------------------------------------------------
// Background downloads

bool UNetscape::URLAsyncDownLoadToFile(const char* address, const char* path,
                                       TBackgroundDownloadItem::Callback callback, void* data) {
  // A full queue refuses the item without running its callback, so the caller still has to deal
  // with data.
  if (fDownloadQueue.size() >= std::size_t(kMostQueued)) return false;
  fDownloadQueue.push_back(new TBackgroundDownloadItem(address, path, callback, data));
  // True here means queued, not started: the running transfer's end will bring the queue on.
  if (fDownloading != 0) return true;
  StartBackgroundDownloading();
  // On a failed start StopAllDownloading has already run the callback with kDownloadCancelled and
  // deleted the item, so a caller that gets false here must expect that its callback has dealt
  // with data.
  return fDownloading != 0;
}

void UNetscape::StartBackgroundDownloading() {
  // Nothing is left to do: the timer goes, and the scenes are redrawn now that DownloadInfoLine is
  // empty.
  if (fDownloadQueue.empty()) {
    RemoveTimerTask();
    if (sRedrawAllScenes != nullptr) sRedrawAllScenes();
    return;
  }
  while (fDownloadQueue.size() > std::size_t(kMostQueued)) {
    TBackgroundDownloadItem* oldest = fDownloadQueue.front();
    // Off the queue before its callback, which may change the queue itself.
    fDownloadQueue.erase(fDownloadQueue.begin());
    if (oldest->fCallback != nullptr) oldest->fCallback(kDownloadDropped, oldest->fCallbackData);
    delete oldest;
  }
  StartBackgroundDownload(fDownloadQueue.front());
}

void UNetscape::StartBackgroundDownload(TBackgroundDownloadItem* item) {
  fDownloadTimer = sClock();
  platform::NetworkAddress parts;
  // Only web addresses with a host are fetched in the background; an address that does not parse,
  // or has another scheme, counts as a failed start.
  const bool web = platform::ParseNetworkAddress(item->fURL, parts) && (parts.scheme == "http" || parts.scheme == "https") &&
                   !parts.host.empty();
  platform::NetworkTransferID id = 0;
  if (fInternetEnabled != 0 && web && !item->fDestination.empty()) {
    platform::NetworkRequest request;
    request.url = item->fURL;
    request.timeoutSeconds = fMemoryTimeoutSeconds;
    platform::NetworkTransferEvents events;
    events.progress = &TransferProgress;
    events.finished = &TransferFinished;
    // The transfer events are static functions and get the object back through this pointer, so
    // the object must outlive the transfer or cancel it, as the destructor does.
    events.data = this;
    item->fBytesReceived = 0;
    id = platform::StartFetchToFile(request, item->fDestination, events);
  }
  if (id != 0) {
    item->fDownload = id;
    fDownloading = 1;
  } else {
    fDownloading = 0;
    fBackgroundDownloadsWork = 0;
    // A failed start gives up the whole queue, not just this item: the waiting ones are cancelled
    // too. The item is deleted in there and must not be touched afterwards.
    StopAllDownloading();
  }
}

// Items are matched by transfer ID, so a late message for one that has left the queue changes
// nothing.
void UNetscape::TransferProgress(platform::NetworkTransferID id, std::int64_t bytes, void* self) {
  auto* netscape = static_cast<UNetscape*>(self);
  for (TBackgroundDownloadItem* item : netscape->fDownloadQueue)
    if (item->fDownload == id) item->fBytesReceived = long(bytes);
}

void UNetscape::TransferFinished(platform::NetworkTransferID id, const platform::NetworkResult& result, void* self) {
  auto* netscape = static_cast<UNetscape*>(self);
  for (TBackgroundDownloadItem* item : netscape->fDownloadQueue) {
    if (item->fDownload != id) continue;
    item->fDownload = 0;
    // The HTTP status and the failure text are stored before the callback runs, so they already
    // describe this download when it does.
    netscape->fLastDownloadHTTPStatus = result.status;
    netscape->fLastDownloadFailure = result.ok ? std::string() : result.error;
    item->fStatus = result.ok ? kDownloadWritten : kDownloadFailed;
    item->fBytesReceived = result.ok ? long(result.bytes) : 0;
    netscape->BackgroundDownloadComplete(item);
    // The item is deleted and the queue changed by now, so the loop must not take another step.
    return;
  }
}

void UNetscape::BackgroundDownloadComplete(TBackgroundDownloadItem* item) {
  // Off the queue before its callback runs, so that whatever the callback does to the queue
  // (queue more, stop all) never reaches this item a second time.
  const auto found = std::find(fDownloadQueue.begin(), fDownloadQueue.end(), item);
  if (found != fDownloadQueue.end()) fDownloadQueue.erase(found);
  // Cleared before the callback, so that a download queued from within it can start at once.
  fDownloading = 0;
  // Copied because the item is deleted before the status is tested.
  const long status = item->fStatus;
  // If the callback queues something and so starts a transfer, fDownloading is 1 again and no
  // timer is installed below.
  if (item->fCallback != nullptr) item->fCallback(status, item->fCallbackData);
  delete item;
  if (status == kDownloadWritten) {
    fBackgroundDownloadsWork = 1;
    if (sRedrawAllScenes != nullptr) sRedrawAllScenes();
  } else {
    // Unlike a failed start, a failed transfer leaves the queue alone, and the waiting items are
    // still tried.
    fBackgroundDownloadsWork = 0;
  }
  // The next item starts on the timer task's next tick.
  if (!fDownloadQueue.empty() && fDownloading == 0) InstallTimerTask();
  else if (fDownloadQueue.empty()) StartBackgroundDownloading();
}

// After a failure, hope is renewed when more than 60 seconds have passed since the last renewal:
// the flag is set back to 1 and the next failure clears it again. Each renewal raises
// fHealthTryCount, and once it reaches 3 only a successful download or probe brings the flag back.
bool UNetscape::BackgroundDownloadingAppearsToBeWorking() {
  if (fBackgroundDownloadsWork != 0) return true;
  if (fHealthTryCount > 2) return false;
  const double now = sClock();
  if (now - fHealthTimer > 60.0) {
    fHealthTimer = now;
    ++fHealthTryCount;
    fBackgroundDownloadsWork = 1;
    return true;
  }
  return false;
}

void UNetscape::StopAllDownloading() {
  // Only the front item can have a transfer running, so there is one at most to cancel.
  if (!fDownloadQueue.empty() && fDownloadQueue.front()->fDownload != 0) {
    platform::CancelFetch(fDownloadQueue.front()->fDownload);
    fDownloadQueue.front()->fDownload = 0;
  }
  RemoveTimerTask();
  fDownloading = 0;
  // Goes from the newest item to the oldest. The queue is looked at afresh in each round and the
  // item is off it before its callback, so a callback that changes the queue does not upset the
  // loop.
  while (!fDownloadQueue.empty()) {
    TBackgroundDownloadItem* item = fDownloadQueue.back();
    fDownloadQueue.pop_back();
    if (item->fCallback != nullptr) item->fCallback(kDownloadCancelled, item->fCallbackData);
    delete item;
  }
}

std::string UNetscape::DownloadInfoLine() const {
  if (fDownloadQueue.empty() || fBackgroundDownloadsWork == 0) return std::string();
  std::string line = Text(LStr255(kDownloadStrings, kDownloadsWaitingItem));
  const std::size_t at = line.find("@1");
  // The running download stays in the queue until it ends and is counted too: one running and two
  // waiting show as 3.
  if (at != std::string::npos) line.replace(at, 2, std::to_string(fDownloadQueue.size()));
  return line;
}

void UNetscape::DownloadTimerTask(EventLoopTimerRef, void* self) {
  auto* netscape = static_cast<UNetscape*>(self);
  // When the queue is empty or the start fails, the timer is removed inside this call.
  if (netscape->fDownloading == 0) netscape->StartBackgroundDownloading();
  // While a download runs its end message wakes the queue; the task waits for nothing.
  if (netscape->fDownloading != 0) netscape->RemoveTimerTask();
}

void UNetscape::InstallTimerTask() {
  // Keeps it to one timer, however often this is called; a timer that is no longer installed is
  // replaced.
  if (fDownloadTimerTask != 0 && IsEventLoopTimerInstalled(fDownloadTimerTask)) return;
  // Fires first without delay, then every thousandth of a second until it is removed. The next
  // download thus starts from the event loop and not from inside the end message of the last one.
  fDownloadTimerTask = InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.001, &DownloadTimerTask, this);
}

void UNetscape::RemoveTimerTask() {
  if (fDownloadTimerTask != 0) RemoveEventLoopTimer(fDownloadTimerTask);
  // With the reference cleared, a second call does nothing and InstallTimerTask knows to make a
  // new timer.
  fDownloadTimerTask = 0;
}
