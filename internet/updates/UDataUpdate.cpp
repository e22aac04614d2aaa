/*
 * Runs one data update from the first question to the closing note. UpdateFromURL asks, goes
 * online, refreshes the satellites, fetches and verifies the signed description, then walks its
 * numbered files and downloads each missing or outdated one to a staging file. The first bad entry
 * ends the walk and removes everything staged; otherwise SwapIn puts the whole set in place.
 * File-level variables keep the latest outcome for the accessors. Interactive editions get alerts,
 * while for quiet ones this code asks and shows nothing.
 */
#include "internet/updates/UDataUpdate.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UNetscape.h"
#include "internet/UUpdateDescription.h"
#include "internet/updates/UApplicationUpdateCheck.h"
#include "internet/updates/USatelliteElementsUpdate.h"
#include "internet/updates/UUpdateCheckServices.h"
#include "internet/updates/UUpdateTexts.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeUtilities.h"
#include "ui/alerts/UModalDialogs.h"

namespace fs = std::filesystem;
using namespace update_texts;

namespace {

// Keys of the description: the item's text followed by the file's number.
constexpr SInt16 kNameKey = 32, kDateKey = 33, kAddressKey = 34, kFolderKey = 35, kLocationKey = 36,
                 kPreferencesWord = 38, kApplicationWord = 39, kSizeKey = 40, kDigestKey = 41, kReplacementKey = 42,
                 kPathKey = 43;
// The largest file number looked at: far past any real list; the list ends at its first gap.
constexpr int kMostFiles = 100000;
// A local copy up to a day older than the server's counts as current.
constexpr double kCurrentForDays = 1.0;
// Julian date of 1970-01-01 00:00 UT, where Unix time starts; an mtime of 86400 seconds becomes
// 2440588.5.
constexpr double kUnixEpochJulian = 2440587.5;

// Outcome of the latest run. UpdateFromURL clears all four before it can return, so text read
// through the accessors' references changes once another run starts.
int sLastReplaced = 0;
std::string sLastFailure;
int sLastSatelliteSets = 0;
std::string sLastSatelliteFailure;
// The satellites' notes (10342): done (3, 4 with the number of sets) and failed (5, 6 with
// the reason).
constexpr SInt16 kSatelliteStrings = 10342, kSatellitesDoneTitle = 3, kSatellitesDoneMessage = 4,
                 kSatellitesFailedTitle = 5, kSatellitesFailedMessage = 6;

// Looks up the item's key text with the file's number appended: a key text "abc" and n = 3 give
// "abc3". When the list has no such entry it returns false and leaves value untouched, which lets
// a caller try a second key or keep its empty default.
bool Value(const TValueList& list, SInt16 item, int n, std::string& value) {
  const std::string name = Item(kKeyStrings, item) + std::to_string(n);
  LStr255 text;
  if (!list.Get(LStr255(name.data(), UInt8(name.size())), text)) return false;
  value.assign(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
  return true;
}

// Resolves links so that the folder can be compared with resolved targets. An empty result, for an
// empty path or one that cannot be resolved, makes UpdateFromURL refuse to write there.
std::string FolderPath(const LFile& folder) {
  std::string path;
  folder.GetFileSystemPath(path);
  std::error_code error;
  const fs::path canonical = path.empty() ? fs::path() : fs::canonical(path, error);
  return error ? std::string() : canonical.string();
}

// Compares component by component, not as text: /a/data does not contain /a/database/x. A path
// equal to base counts as within, so the caller tests for that separately. An empty base contains
// nothing.
bool Within(const fs::path& base, const fs::path& path) {
  if (base.empty()) return false;
  const auto [b, p] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
  return b == base.end();
}

// Modification time as a Julian date in UT. A file that cannot be examined gives 0.0, which makes
// it look outdated.
double LocalJulian(const fs::path& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return 0.0;
  return kUnixEpochJulian + double(st.st_mtim.tv_sec) / 86400.0;
}

// The Julian date of a date-time text of the form "2008-05-07-09-05-03"; 0 when unreadable.
double ServerJulian(const std::string& text) {
  // The date part alone takes ten characters, and more than 255 would not fit an LStr255. The 0
  // returned for a bad date makes the caller fetch the file instead of relying on the local copy.
  if (text.size() < 10 || text.size() > 255) return 0.0;
  OstrelDateTimeRec date;
  UTimeUtilities::String2DateTimeRecord(LStr255(text.data(), UInt8(text.size())), date);
  if (date.year == 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return 0.0;
  return UTimeUtilities::Civil2Julian(date);
}

struct Staged {
  fs::path staged, target;
};

void RemoveStaged(const std::vector<Staged>& files) {
  std::error_code error;
  for (const Staged& f : files) fs::remove(f.staged, error);
}

// Puts every staged file in place; on a failure the files already moved get their old
// contents back, so the set stays whole.
bool SwapIn(const std::vector<Staged>& files) {
  struct Done {
    fs::path target, backup;
  };
  // Files already swapped, with the place of their old contents; an empty backup means nothing was
  // there before.
  std::vector<Done> done;
  std::error_code error;
  bool good = true;
  for (const Staged& f : files) {
    fs::path backup;
    if (fs::exists(fs::symlink_status(f.target, error))) {
      std::string name = f.target.string() + ".previous-XXXXXX";
      // mkstemp serves only to reserve a free name: the rename below replaces the empty file it
      // made.
      const int fd = ::mkstemp(name.data());
      if (fd < 0) {
        good = false;
        break;
      }
      ::close(fd);
      backup = name;
      fs::rename(f.target, backup, error);
      if (error) {
        fs::remove(backup, error);
        good = false;
        break;
      }
    }
    fs::rename(f.staged, f.target, error);
    if (error) {
      // This file is not in done yet, so the loop below would miss it; its old contents go back
      // here.
      if (!backup.empty()) fs::rename(backup, f.target, error);
      good = false;
      break;
    }
    done.push_back({f.target, backup});
  }
  // Success deletes the backups; failure restores them, or removes a new file that replaced
  // nothing. Going backwards matters when two entries share a target: the second one's backup is
  // the first one's new file, so undoing the second first ends with the oldest contents.
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    if (it->backup.empty()) {
      if (!good) fs::remove(it->target, error);
    } else if (good) {
      fs::remove(it->backup, error);
    } else {
      fs::rename(it->backup, it->target, error);
    }
  }
  if (!good) RemoveStaged(files);
  return good;
}

void Note(SInt16 title, SInt16 message) {
  UUpdateCheckServices::Get().AskUser(kNoteAlert, kAlertStrings, Alert(title), Alert(message),
                                      UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton);
}

LStr255 SatelliteText(SInt16 item, const std::string& argument = std::string()) {
  std::string text = Item(kSatelliteStrings, item);
  if (const std::size_t at = text.find("@1"); at != std::string::npos) text.replace(at, 2, argument);
  return LStr255(text.data(), UInt8(std::min<std::size_t>(text.size(), 255)));
}

// Records the outcome for the accessors. The reason for a failure goes to stderr even when quiet;
// only the alert is held back.
bool RefreshSatellites(UNetscape& internet, bool quiet) {
  int sets = 0;
  const bool replaced = USatelliteElementsUpdate::Refresh(internet, sets, sLastSatelliteFailure);
  sLastSatelliteSets = replaced ? sets : 0;
  if (!replaced) std::fprintf(stderr, "Satellite elements: %s\n", sLastSatelliteFailure.c_str());
  if (!quiet) {
    UUpdateCheckServices::Get().AskUser(
        replaced ? kNoteAlert : kCautionAlert, kAlertStrings,
        SatelliteText(replaced ? kSatellitesDoneTitle : kSatellitesFailedTitle),
        replaced ? SatelliteText(kSatellitesDoneMessage, std::to_string(sets))
                 : SatelliteText(kSatellitesFailedMessage, sLastSatelliteFailure),
        UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton);
  }
  return replaced;
}

}  // namespace

int UDataUpdate::LastReplaced() { return sLastReplaced; }
int UDataUpdate::LastSatelliteSets() { return sLastSatelliteSets; }
const std::string& UDataUpdate::LastSatelliteFailure() { return sLastSatelliteFailure; }
const std::string& UDataUpdate::LastFailure() { return sLastFailure; }

bool UDataUpdate::CheckForDataUpdates(UNetscape& internet) {
  return UpdateFromURL(internet,
                       DescriptionAddress(UUpdateCheckServices::Get().dataDescription, kDataAddressStrings,
                                          kDataDescriptionItem),
                       true);
}

bool UDataUpdate::UpdateFromURL(UNetscape& internet, const std::string& address, bool withSatellites) {
  UUpdateCheckServices& services = UUpdateCheckServices::Get();
  sLastReplaced = 0;
  sLastFailure.clear();
  sLastSatelliteSets = 0;
  sLastSatelliteFailure.clear();
  const char edition = services.Edition();
  // Quiet editions also skip the early returns below, so they reach the recording of the check's
  // date even when offline or without a verified description.
  const bool quiet = edition == 's' || edition == 'a' || edition == 'i';

  if (!quiet && internet.GetAskBeforeDataUpdate()) {
    const SInt32 answer = services.AskUser(kStopAlert, kAlertStrings, Alert(49), Alert(50), 51,
                                           UModalDialogs::kDefaultText, UModalDialogs::kNoButton);
    if (answer != UModalDialogs::kAnswerOK) {
      // Declining counts as a check, so its date is recorded; the early returns further down leave
      // the date as it was.
      internet.SetLastUpdateCheck(services.JulianNow());
      return false;
    }
  }
  if (!internet.GoOnline() && !quiet) {
    Note(17, 18);
    return false;
  }
  // The satellites' sets come from their public source, signed by nobody: they need no
  // release key and are checked for their form instead (USatelliteElementsUpdate).
  const bool satellitesReplaced = withSatellites && RefreshSatellites(internet, quiet);
  std::string body, envelope;
  const bool fetched = FetchSignedDescription(internet, address, body, envelope);
  if (!fetched && !quiet) {
    Note(19, 20);
    return satellitesReplaced;
  }
  std::unique_ptr<TValueList> description;
  if (fetched) {
    const UUpdateDescription::Outcome outcome = UUpdateDescription::Read(body, envelope, services.key, description);
    if (outcome != UUpdateDescription::Outcome::kVerified) {
      sLastFailure = outcome == UUpdateDescription::Outcome::kNoKey ? "no release key" : "description not verified";
      if (!quiet) {
        if (outcome == UUpdateDescription::Outcome::kNoKey) Note(59, 60);
        else Note(61, 62);
        return satellitesReplaced;
      }
      description.reset();  // quiet: only a verified description is applied
    }
  }

  LFile dataFolder, prefsFolder;
  UOptions::GetDataFolder(dataFolder);
  UOptions::GetOstrelPrefFolder(prefsFolder);
  const fs::path dataBase = FolderPath(dataFolder), prefsBase = FolderPath(prefsFolder);
  std::error_code error;
  const std::string pluginsText = services.Plugins();
  const fs::path plugins = pluginsText.empty() ? fs::path() : fs::weakly_canonical(pluginsText, error);
  const std::string preferencesWord = Item(kKeyStrings, kPreferencesWord);
  const std::string applicationWord = Item(kKeyStrings, kApplicationWord);

  std::vector<Staged> staged;
  bool failed = false;
  std::string value;
  // A path entry on file 1 switches the whole run: a file's location then no longer selects the
  // preferences folder, and the data folder is the base throughout.
  const bool temporaryMode = description && Value(*description, kPathKey, 1, value) && !value.empty();
  for (int n = 1; description && n <= kMostFiles && !failed; ++n) {
    std::string name, folder, location, date, url, digest, sizeText;
    if (!Value(*description, kNameKey, n, name) || name.empty()) break;
    if (!Value(*description, kPathKey, n, folder)) Value(*description, kFolderKey, n, folder);
    Value(*description, kLocationKey, n, location);
    auto fail = [&](const std::string& why) {
      sLastFailure = "file " + std::to_string(n) + ": " + why;
      failed = true;
    };
    if (!UUpdateDescription::IsSafeName(name) || !UUpdateDescription::IsSafeFolderPath(folder)) {
      fail("a name or folder that may not be written");
      break;
    }
    if (!location.empty() && location == applicationWord) {
      fail("the application folder is never written");
      break;
    }
    const fs::path base = (!temporaryMode && !location.empty() && location == preferencesWord) ? prefsBase : dataBase;
    if (base.empty()) {
      fail("no folder to write into");
      break;
    }
    const fs::path target = (folder.empty() ? base : base / folder) / name;
    // Resolving follows links in the part of the path that exists, so a link inside the base
    // folder that leads elsewhere is caught by Within. The plug-ins folder has its own test
    // because it may lie inside an allowed folder.
    const fs::path resolved = fs::weakly_canonical(target, error);
    if (error || !Within(base, resolved) || resolved == base || (!plugins.empty() && Within(plugins, resolved))) {
      fail("a place outside its folder");
      break;
    }
    const bool exists = fs::exists(fs::symlink_status(target, error));
    const bool dated = Value(*description, kDateKey, n, date);
    const double server = dated ? ServerJulian(date) : 0.0;
    // A local copy at 2454593.0 is kept for a server date of 2454593.8, since 2454594.0 is not
    // less, but is fetched for 2454594.5. A missing or unreadable server date means fetching.
    const bool fetch = !exists || !dated || server == 0.0 || LocalJulian(target) + kCurrentForDays < server;
    if (!fetch) continue;
    Value(*description, kAddressKey, n, url);
    Value(*description, kDigestKey, n, digest);
    Value(*description, kSizeKey, n, sizeText);
    char* end = nullptr;
    // An absent size becomes -1 and is refused, as is "12k", where parsing stops at the k. Zero is
    // accepted.
    const long long size = sizeText.empty() ? -1 : std::strtoll(sizeText.c_str(), &end, 10);
    if (url.empty() || !UUpdateDescription::IsDigest(digest) || size < 0 || (end != nullptr && *end != 0)) {
      fail("no address, size or digest");
      break;
    }
    if (exists && !fs::is_regular_file(fs::symlink_status(target, error))) {
      fail("something other than a file is in its place");
      break;
    }
    fs::create_directories(resolved.parent_path(), error);
    // Staged in the target's own folder because rename cannot move a file from one file system to
    // another.
    std::string stagedName = resolved.string() + ".update-XXXXXX";
    const int fd = ::mkstemp(stagedName.data());
    if (fd < 0) {
      fail("no staging file");
      break;
    }
    ::close(fd);
    // Listed before the download, so that a failed or partial file is removed with the rest.
    staged.push_back({stagedName, resolved});
    std::string replacement;
    Value(*description, kReplacementKey, n, replacement);
    const LStr255 addressText(url.data(), UInt8(std::min<std::size_t>(url.size(), 255)));
    // A longer address would be cut to fit the LStr255 and name something else, so it is refused
    // before the request. A signed size of 0 is passed on as -1.
    if (url.size() > 255 ||
        !internet.DownloadURLToFile(addressText, stagedName, LStr255(), size > 0 ? long(size) : -1)) {
      fail("download failed");
      break;
    }
    if (!UApplicationUpdateCheck::ArchiveMatches(stagedName, digest, std::uint64_t(size))) {
      fail("size or digest differs from the signed list");
      break;
    }
  }
  if (failed) {
    RemoveStaged(staged);
  } else if (!SwapIn(staged)) {
    failed = true;
    sLastFailure = "the files could not be put in place";
  } else {
    // Zero means that nothing needed fetching or, in quiet editions, that there was no verified
    // description: SwapIn succeeds on an empty list.
    sLastReplaced = int(staged.size());
  }
  if (!quiet) {
    if (failed) Note(23, 24);
    else if (sLastReplaced == 0) Note(15, 16);
    else Note(21, 22);
  }
  internet.SetLastUpdateCheck(services.JulianNow());
  return sLastReplaced > 0 || satellitesReplaced;
}
