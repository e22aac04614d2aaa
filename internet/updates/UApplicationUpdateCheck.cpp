/*
 * Looks for a newer version in a signed description from the server and brings its updater to the
 * disk. CheckForApplicationUpdates verifies the description, compares versions, asks the user and
 * queues a download; UpdaterDownloadComplete later checks the archive, unpacks it and leads to the
 * question whether to start it. An UpdaterDownload carries the address, path, digest and size
 * between these steps, and whichever step ends the chain deletes it. The archive's path also fixes
 * the name of the unpacked bundle, so the steps find it without storing it.
 */
#include "internet/updates/UApplicationUpdateCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/system/LTimerTask.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UNetscape.h"
#include "internet/UUpdateArchive.h"
#include "internet/UUpdateDescription.h"
#include "internet/UUpdateVersion.h"
#include "internet/updates/UUpdateCheckServices.h"
#include "internet/updates/UUpdateTexts.h"
#include "platform/EventLoop.h"
#include "ui/alerts/UModalDialogs.h"

namespace fs = std::filesystem;
using namespace update_texts;

namespace {

// Four of these are keys read from the description; kArchiveNameItem is a text of the same string
// list, the template of the archive's name.
constexpr SInt16 kVersionKey = 44, kArchiveKey = 45, kArchiveNameItem = 47, kArchiveDigestKey = 48,
                 kArchiveSizeKey = 49;
constexpr const char* kArchiveExtension = ".zip";
// The alert of a check that failed (items of the alert list).
constexpr SInt16 kCheckFailedTitle = 25, kCheckFailedMessage = 26;

// A missing key gives an empty string, so callers cannot tell it from an empty value and treat
// both alike.
std::string Value(const TValueList& list, SInt16 item) {
  LStr255 value;
  if (!list.Get(kKeyStrings, item, value)) return std::string();
  return std::string(reinterpret_cast<const char*>(value.ConstTextPtr()), value.Length());
}

SInt32 Ask(SInt16 kind, const LStr255& title, const LStr255& message, SInt16 b1, SInt16 b2, SInt16 b3) {
  return UUpdateCheckServices::Get().AskUser(kind, kAlertStrings, title, message, b1, b2, b3);
}

void Note(SInt16 title, SInt16 message) {
  Ask(kNoteAlert, Alert(title), Alert(message), UModalDialogs::kDefaultText, UModalDialogs::kNoButton,
      UModalDialogs::kNoButton);
}

// True only for kAnswerOK; any other answer means giving up.
bool StopRetry(SInt16 title, SInt16 message) {
  return Ask(kStopAlert, Alert(title), Alert(message), 9, 5, UModalDialogs::kNoButton) == UModalDialogs::kAnswerOK;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  // The status is that of the path itself, so a symbolic link to a folder is not a folder here,
  // and a missing path gives false.
  return fs::is_directory(fs::symlink_status(path, error));
}

// The stand-alone updaters folder, canonical; empty when it can be neither found nor made.
std::string UpdatersFolder() {
  LFile folder;
  if (!UOptions::GetStandaloneUpdatersFolder(folder, 1)) return std::string();
  std::string path;
  if (!folder.GetFileSystemPath(path)) return std::string();
  std::error_code error;
  // Resolves links and dots, which the later comparison of the archive's parent with this folder
  // relies on.
  const fs::path canonical = fs::canonical(path, error);
  return error ? std::string() : canonical.string();
}

// Describes the refusal of an unverified description; false ends the check.
void ReportUnverified(UUpdateDescription::Outcome outcome) {
  if (outcome == UUpdateDescription::Outcome::kNoKey) Note(59, 60);
  else Ask(kStopAlert, Alert(61), Alert(62), UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton);
}

// A check that learnt nothing: the user who asked is told why; the start-up's check says it
// on the standard error stream and tries again at the next start.
void ReportFailedCheck(const std::string& why, bool userAsked) {
  if (userAsked)
    Ask(kStopAlert, Alert(kCheckFailedTitle), Alert(kCheckFailedMessage, why), UModalDialogs::kDefaultText,
        UModalDialogs::kNoButton, UModalDialogs::kNoButton);
  else
    std::fprintf(stderr, "The update check failed: %s.\n", why.c_str());
}

}  // namespace

// Only the last extension is replaced: "/u/Name 5.2.zip" gives "/u/Name 5.2.app". The archive
// itself need not exist, and bundlePath is filled even when the result is false.
bool UApplicationUpdateCheck::GetUpdaterAppFromZip(const std::string& archivePath, std::string& bundlePath) {
  const fs::path archive(archivePath);
  bundlePath = (archive.parent_path() / (archive.stem().string() + ".app")).string();
  struct stat st;
  const std::string program = bundlePath + "/" + kUpdaterProgram;
  return IsFolder(bundlePath) && ::lstat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool UApplicationUpdateCheck::ArchiveMatches(const std::string& path, const std::string& digest, std::uint64_t size) {
  std::string hex;
  std::uint64_t actual = 0;
  struct stat st;
  // This comes before the hashing, so a link or a folder at the path is refused without being
  // read.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (!update_signature::SHA256OfFile(path, hex, actual)) return false;
  std::string expected = digest;
  // The cast keeps tolower defined for bytes above 127. Only the expected digest is lowered, so
  // the comparison counts on SHA256OfFile giving lower-case hex.
  for (char& c : expected) c = char(std::tolower((unsigned char)c));
  return actual == size && hex == expected;
}

// Tries to remove the archive on every path, success included, so that afterwards only the bundle
// tells whether an updater is there. The digest and size are checked before anything is unpacked.
bool UApplicationUpdateCheck::VerifyAndUnpack(const std::string& archivePath, const std::string& digest,
                                              std::uint64_t size) {
  std::error_code error;
  if (!ArchiveMatches(archivePath, digest, size)) {
    fs::remove(archivePath, error);
    return false;
  }
  const fs::path archive(archivePath);
  std::string why;
  // The bundle's name must be formed just as in GetUpdaterAppFromZip, or the unpacked updater
  // would not be found.
  if (!update_archive::UnpackBundle(archivePath, archive.parent_path().string(), archive.stem().string() + ".app", why)) {
    // An archive that holds what may not be unpacked is of no further use.
    fs::remove(archivePath, error);
    return false;
  }
  fs::remove(archivePath, error);
  return true;
}

bool UApplicationUpdateCheck::OpenUpdater(const std::string& bundlePath) {
  const std::string program = bundlePath + "/" + kUpdaterProgram;
  // The application is asked to quit only after the updater has started; a failed start leaves it
  // running and returns false.
  if (bundlePath.empty() || !UUpdateCheckServices::Get().Start(program)) return false;
  UUpdateCheckServices::Get().QuitForUpdater(UUpdateCheckServices::sStarting);
  return true;
}

// Returns true only when a download was queued. False covers failure, refusal by the user and no
// newer version, but also an updater that was already on disk and has just been started.
bool UApplicationUpdateCheck::CheckForApplicationUpdates(UNetscape& internet, bool reportNoUpdate) {
  UUpdateCheckServices& services = UUpdateCheckServices::Get();
  if (!internet.GoOnline()) {
    Note(17, 18);
    return false;
  }
  const std::string address = DescriptionAddress(services.applicationDescription, kAddressStrings,
                                                 kApplicationDescriptionItem);
  std::string body, envelope, why;
  std::unique_ptr<TValueList> description;
  if (!FetchSignedDescription(internet, address, body, envelope, &why)) {
    ReportFailedCheck(why, reportNoUpdate);
    return false;
  }
  const UUpdateDescription::Outcome outcome = UUpdateDescription::Read(body, envelope, services.key, description);
  // A body that passes the signature but yields no list gets past this test with a null
  // description, and is caught by the next one.
  if (outcome == UUpdateDescription::Outcome::kNoKey || outcome == UUpdateDescription::Outcome::kBadSignature) {
    ReportUnverified(outcome);
    return false;
  }
  if (!description) {
    ReportFailedCheck("the server's description is signed but is no list of values", reportNoUpdate);
    return false;
  }
  update_version::Parts latest;
  SInt32 size = 0;
  const std::string versionText = Value(*description, kVersionKey);
  const std::string archiveAddress = Value(*description, kArchiveKey);
  const std::string digest = Value(*description, kArchiveDigestKey);
  // The size starts at 0, so if nothing is stored here the test for a positive size below refuses
  // the archive.
  description->GetInt32(kKeyStrings, kArchiveSizeKey, size);
  // A description that names no version tells nothing about the one running.
  if (!update_version::Parse(versionText, latest)) {
    ReportFailedCheck("the server's description names no version", reportNoUpdate);
    return false;
  }
  const TProduct* product = TProduct::GetProduct(0);
  const update_version::Parts running =
      update_version::FromDigits(product != nullptr ? product->GetVersionNumber() : TProduct::kVersionNumber);
  // An equal or older version counts as no update, so a description that lags behind never leads
  // to a downgrade.
  const bool newer = update_version::Compare(latest, running) > 0;
  if (newer && archiveAddress.empty()) {
    ReportFailedCheck("the server's description names a newer version without its updater", reportNoUpdate);
    return false;
  }
  if (!newer) {
    if (reportNoUpdate) Note(52, 53);
    return false;
  }
  // A newer version whose archive the description does not vouch for is refused.
  if (!UUpdateDescription::IsDigest(digest) || size <= 0) {
    ReportUnverified(UUpdateDescription::Outcome::kBadSignature);
    return false;
  }
  const std::string folder = UpdatersFolder();
  if (folder.empty()) return false;
  // The archive's name from the edition's name and the verified version; always ".zip".
  std::string name = WithStandardArguments(Item(kKeyStrings, kArchiveNameItem));
  // Puts the version in the place of the first "@1": a template "Name @1" with version 5.2 gives
  // "Name 5.2", and the archive "Name 5.2.zip".
  if (const std::size_t at = name.find("@1"); at != std::string::npos) name.replace(at, 2, versionText);
  if (!UUpdateDescription::IsSafeName(name + kArchiveExtension)) return false;
  const fs::path archive = fs::path(folder) / (name + kArchiveExtension);
  // The archive must lie directly in the updaters folder: with the folder "/u", a name "../x"
  // would give "/x.zip", whose parent is "/", and is refused.
  if (archive.lexically_normal().parent_path() != fs::path(folder)) return false;

  std::error_code error;
  // Handles an archive left by an earlier download. The result is not needed, since the look at
  // the bundle that follows decides. A dangling link counts as existing here, so it is removed
  // too.
  if (fs::exists(fs::symlink_status(archive, error))) VerifyAndUnpack(archive.string(), digest, std::uint64_t(size));
  std::string bundle;
  const bool present = GetUpdaterAppFromZip(archive.string(), bundle);

  bool startWhenDone = true;
  if (!present) {
    const SInt32 answer = Ask(kCautionAlert, Alert(1, versionText), Alert(2), 3, 5, 4);
    // This answer downloads without starting the updater afterwards; kAnswerOK does both, and
    // anything else ends the check.
    if (answer == UModalDialogs::kAnswerOther) {
      startWhenDone = false;
      internet.SetLastUpdateCheck(0.0);
    } else if (answer != UModalDialogs::kAnswerOK) {
      return false;
    }
  } else {
    const SInt32 answer = Ask(kCautionAlert, Alert(6), Alert(7, Item(kAlertStrings, 8), versionText, Item(kAlertStrings, 9)),
                              8, 5, 9);
    // With a bundle on disk, kAnswerOK starts it and kAnswerOther downloads it anew. A failed
    // start may also go on to a new download, if the user chooses to retry.
    if (answer == UModalDialogs::kAnswerOK) {
      if (OpenUpdater(bundle)) return false;
      if (!StopRetry(12, 13)) return false;
    } else if (answer != UModalDialogs::kAnswerOther) {
      return false;
    }
  }
  // From the call of AsynchDownloadUpdater on, the request is no longer this method's to use or
  // delete. It carries the digest and size of the verified description, so the completion can
  // check the file without reading the description again.
  auto* request = new UpdaterDownload;
  request->fAddress = archiveAddress;
  request->fArchivePath = archive.string();
  request->fStartWhenDone = startWhenDone;
  request->fDigest = digest;
  request->fSize = std::uint64_t(size);
  request->fVersion = versionText;
  return AsynchDownloadUpdater(request, startWhenDone);
}

namespace {

enum class Queued { kYes, kReleased, kDeclined };

// Queues the request, asking to try again while the queue is full. kReleased: it was queued
// but could not start, and its completion has had it (-128) and released it.
Queued QueueWithRetry(UpdaterDownload* request) {
  for (;;) {
    // Tested in each round, because the connection may be gone by the time the user has answered
    // the alert.
    if (gInternetConnection == nullptr) return Queued::kDeclined;
    if (gInternetConnection->CountQueued() < UNetscape::kMostQueued) {
      return gInternetConnection->URLAsyncDownLoadToFile(request->fAddress.c_str(), request->fArchivePath.c_str(),
                                                         &UApplicationUpdateCheck::UpdaterDownloadComplete, request)
                 ? Queued::kYes
                 : Queued::kReleased;
    }
    if (!StopRetry(10, 11)) return Queued::kDeclined;
  }
}

}  // namespace

// Takes over the request in every case: once queued it belongs to the completion, kReleased means
// it is already deleted, and only kDeclined leaves it to be deleted here. The interactive flag
// decides only whether the note about the started download is shown.
bool UApplicationUpdateCheck::AsynchDownloadUpdater(UpdaterDownload* request, bool interactive) {
  if (request == nullptr) return false;
  switch (QueueWithRetry(request)) {
    case Queued::kYes:
      if (interactive) Note(54, 55);
      return true;
    case Queued::kReleased:
      return false;
    case Queued::kDeclined:
      break;
  }
  delete request;
  return false;
}

void UApplicationUpdateCheck::UpdaterDownloadComplete(long status, void* data) {
  auto* request = static_cast<UpdaterDownload*>(data);
  if (request == nullptr) return;
  // A cancelled download ends without any question, before the test that would offer a retry.
  if (status == UNetscape::kDownloadCancelled) {
    delete request;
    return;
  }
  std::error_code error;
  if (status != UNetscape::kDownloadWritten || !fs::exists(request->fArchivePath, error)) {
    // The same request is queued again. After kYes or kReleased it must not be touched, hence the
    // bare return; a refused retry or kDeclined falls through to the delete.
    if (StopRetry(10, 11) && QueueWithRetry(request) != Queued::kDeclined) return;
    delete request;
    return;
  }
  if (!VerifyAndUnpack(request->fArchivePath, request->fDigest, request->fSize)) {
    Ask(kStopAlert, Alert(63), Alert(64), UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton);
    delete request;
    return;
  }
  // The bundle stays unpacked in the folder, where a later check that arrives at the same archive
  // name finds it and offers to start it.
  if (!request->fStartWhenDone) {
    delete request;
    return;
  }
  // The question waits for any alert that is up (the download may end while one is), so that
  // the quit it may lead to never runs inside another alert.
  if (LTimerTask::GetSuspendCount() > 0) {
    // Looks again every 0.1 seconds; until the alert is gone the request belongs to the timer.
    InstallEventLoopTimer(GetMainEventLoop(), 0.1, 0.1, &AskWhenNoAlertIsUp, request);
    return;
  }
  AskToStartUpdater(request);
}

void UApplicationUpdateCheck::AskWhenNoAlertIsUp(EventLoopTimerRef timer, void* data) {
  if (LTimerTask::GetSuspendCount() > 0) return;
  // The timer goes before the question, since AskToStartUpdater deletes the request and another
  // firing would pass on a dangling pointer.
  RemoveEventLoopTimer(timer);
  AskToStartUpdater(static_cast<UpdaterDownload*>(data));
}

void UApplicationUpdateCheck::AskToStartUpdater(UpdaterDownload* request) {
  std::string bundle;
  // The archive is normally gone by now; its path still serves to work out the bundle's name.
  GetUpdaterAppFromZip(request->fArchivePath, bundle);
  const SInt32 answer = Ask(kNoteAlert, Alert(56), Alert(57, Item(kAlertStrings, 5)), 58, 5, UModalDialogs::kNoButton);
  if (answer == UModalDialogs::kAnswerOK && !OpenUpdater(bundle)) {
    // When the updater does not start, the user may have the folder that holds the bundle shown
    // instead.
    if (Ask(kStopAlert, Alert(12), Alert(13, Item(kAlertStrings, 14)), 14, 5, UModalDialogs::kNoButton) ==
        UModalDialogs::kAnswerOK)
      UUpdateCheckServices::Get().Show(fs::path(bundle).parent_path().string());
  }
  delete request;
}
