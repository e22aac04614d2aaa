// The enclosure database of TDudiPlugin: opening, changing, listing, rebuilding and writing
// back the index, and taking in the log entries of a run that ended without writing it.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/containers/LArray.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UKeyedList.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/log/ULogsChanged.h"
#include "platform/LException.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "foundation/files/UAskUser.h"

namespace {

// Files (10062): the index (2) and its backup (25).
constexpr SInt16 kFileStrings = 10062, kIndexItem = 2, kBackupItem = 25;
// Alerts (10030): the index was damaged (18), the index was rebuilt (113).
constexpr SInt16 kAlertStrings = 10030, kDamagedItem = 18, kRebuiltItem = 113;
// What an import brought in (121).
constexpr SInt16 kImportedItem = 121;
using UAskUser::kStopAlert;
using UAskUser::kNoteAlert;
// The entry's date in its file (10195, 6) and the log folder (10195, 1).
constexpr SInt16 kLogStrings = 10195, kDateItem = 6;
constexpr UInt32 kIndexMagic = 'KeyL';

// True when the options give the file a path. Whether a file lies there is not tested, so callers
// that need one ask FileOrFolderExists themselves.
bool LocatePreference(const LStr255& name, LFile& file) {
  UOptions::LocatePreferenceFile(name, file, 0);
  return !file.IsPathEmpty();
}

// A memory stream that owns its record bytes.
class TRecordStream : public LDataStream {
 public:
  // The base is set up before the member, so bytes.get() is read while bytes still owns the array.
  // Moving the pointer afterwards leaves the array where it is, and the address held by the base
  // stays good.
  TRecordStream(std::unique_ptr<unsigned char[]> bytes, SInt32 length)
      : LDataStream(bytes.get(), length), fBytes(std::move(bytes)) {}

 private:
  // The bytes go with the stream, so the stream has to outlive any list that may still read the
  // record from it.
  std::unique_ptr<unsigned char[]> fBytes;
};

// The two ends of a mark's name, used both to make it and to recognise it: process 812 leaves
// "Enclosures-812.unsaved". The temporary index of the same run, "Enclosures-812.temp", has
// another ending and is not taken for a mark.
const std::string kUnsavedStart = "Enclosures-", kUnsavedEnd = ".unsaved";

// The run that left an unsaved-entries mark of this name, or -1 for another name.
long UnsavedMarkProcess(const std::string& name) {
  // The two ends take 11 and 8 characters, so a name needs at least 20 to hold a digit between
  // them. Testing the length first also keeps the subtraction in the last comparison from wrapping
  // below zero for a short name.
  if (name.size() <= kUnsavedStart.size() + kUnsavedEnd.size() || name.compare(0, kUnsavedStart.size(), kUnsavedStart) != 0 ||
      name.compare(name.size() - kUnsavedEnd.size(), kUnsavedEnd.size(), kUnsavedEnd) != 0)
    return -1;
  const std::string digits = name.substr(kUnsavedStart.size(), name.size() - kUnsavedStart.size() - kUnsavedEnd.size());
  // Nine digits at most, so the largest number, 999999999, fits a 32-bit long and std::stol below
  // cannot throw. Signs and blanks fail the digit test.
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stol(digits);
}

// Whether the run of that process may still write its index. This process has made no mark
// yet when it asks: a mark of its number is an earlier run's.
bool RunGoesOn(long process) {
  // Zero and negative numbers must not reach kill, which would take them for groups of processes.
  if (process <= 0 || process == long(::getpid())) return false;
  // Signal 0 is not delivered; it only asks whether the process is there. EPERM means that it
  // exists but may not be signalled by this user, so it counts as running too.
  return ::kill(pid_t(process), 0) == 0 || errno == EPERM;
}

// The situation in which scanned objects give their keys: the active sky view's.
TSituation* OwnSituation() {
  TScene* scene = TScene::GetActiveScene();
  // Null while no sky view is active; the callers hand that on to GetKey and GetEnglishName as it
  // is.
  return scene != nullptr ? scene->GetSituation() : nullptr;
}

}  // namespace

// Raised by FetchRecord before each read, so a failed read counts too, and by IsLogEntryDeleted
// after a read that succeeded.
std::size_t TDudiPlugin::sRecordReads = 0;

bool TDudiPlugin::LocateIndexFile(LFile& file) { return LocatePreference(LStr255(kFileStrings, kIndexItem), file); }

bool TDudiPlugin::LocateBackupFile(LFile& file) { return LocatePreference(LStr255(kFileStrings, kBackupItem), file); }

std::string TDudiPlugin::TemporaryFileName() {
  // Two runs at once must not write through one temporary file.
  return "Enclosures-" + std::to_string(long(::getpid())) + ".temp";
}

// ---------------------------------------------------------------- opening

void TDudiPlugin::OpenLogIndex(std::vector<LStream*>* streams) {
  LFile file;
  // The throws in this method reach the catch in ReadEnclosuresFromDisk or
  // RebuildEnclosureDatabase. The first answers with a rebuild, the second gives up, so the two
  // cannot call each other without end.
  if (!LocateIndexFile(file)) Throw_(fnfErr);
  auto stream = std::make_unique<LFileStream>(file);
  // On a first run the index is made here and given its header, then closed, because the check
  // below would refuse a file of no length.
  if (!stream->FileOrFolderExists()) {
    stream->CreateNewDataFile('Cvts', 'KeyL', 0);
    stream->OpenDataFork(fsRdWrPerm);
    UKeyedList::WriteDefaultHeaderInfo(stream.get());
    stream->CloseDataFork();
  }
  // Open for reading only: changes of the run live in memory streams, and WriteDatabase puts a new
  // file in place of this one.
  stream->OpenDataFork(fsRdPerm);
  // The length is tested first, so that a file under four bytes is refused without being read. A
  // wrong start gives the same error as an index that cannot be located, and the caller treats
  // both as damage.
  if (stream->GetLength() < 4 || stream->ReadUInt32() != kIndexMagic) Throw_(fnfErr);
  // The check has moved the marker four bytes on; the next reader is to start at the beginning.
  stream->SetMarker(0, streamFrom_Start);
  fDatabaseOpen = 1;
  // The caller's vector gets a plain pointer while fIndexStream keeps the ownership. A second call
  // frees the earlier stream, so fStreams has to be emptied before it, as both callers see to.
  if (streams != nullptr) streams->push_back(stream.get());
  fIndexStream = std::move(stream);
}

// Opens the index, builds the keyed list on it and then looks for entries that an earlier run left
// unlisted. An LException from any of these steps drops the list, tells the user and rebuilds.
void TDudiPlugin::ReadEnclosuresFromDisk() {
  try {
    fStreams.clear();
    OpenLogIndex(&fStreams);
    if (fDatabaseOpen != 0) {
      fKeyedList = std::make_unique<UKeyedList>(&fStreams);
      fKeyedList->SetStreamReadOnly(fIndexStream.get(), 0);
      // Needs the keyed list in place, since both the search for an entry and its adding do
      // nothing without one.
      TakeInUnlistedLogEntries();
    }
  } catch (const LException& e) {
    std::fprintf(stderr, "Enclosures: the index cannot be read (error %ld); it is rebuilt from the log folder\n",
                 long(e.GetErrorCode()));
    // The list goes before the alert, so that calls arriving while it is up find no database and
    // return at once instead of reading a damaged one.
    fKeyedList.reset();
    fDatabaseOpen = 0;
    UAskUser::AskUser(kStopAlert, kAlertStrings, LStr255(kAlertStrings, kDamagedItem), LStr255(),
                           UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
    RebuildEnclosureDatabase();
  }
}

void TDudiPlugin::CloseDatabase() {
  // The list goes first because it works on plain pointers to the streams freed below it.
  fKeyedList.reset();
  fIndexStream.reset();
  fStreams.clear();
  fAddedStreams.clear();
  fDatabaseOpen = 0;
}

// ---------------------------------------------------------------- changing

void TDudiPlugin::ChangedEnclosures() {
  // The redraw is needed only while markers are drawn in the sky; the lists of log entries are
  // told in either case.
  if (fShowLogMarkers != 0) TScene::RefreshAllScenes(false);
  ULogsChanged::LogsChanged();
}

// Files the enclosure's saved bytes under its reference key and gives the enclosure its database
// and record number, which RemoveEnclosureFromDatabase needs later. The enclosure stays the
// caller's.
void TDudiPlugin::AddEnclosureToDatabase(TEnclosure* enclosure) {
  if (enclosure == nullptr || !fKeyedList) return;
  long size = 0;
  std::unique_ptr<unsigned char[]> bytes(enclosure->SaveIntoData(size));
  if (!bytes || size <= 0) return;
  auto stream = std::make_unique<TRecordStream>(std::move(bytes), SInt32(size));
  LStream* added = stream.get();
  // The keyed list gets a plain pointer, so the stream is kept here until CloseDatabase. Streams
  // of records replaced or deleted since stay as well.
  fAddedStreams.push_back(std::move(stream));
  enclosure->fDatabase = fKeyedList.get();
  enclosure->fRecordIndex = fKeyedList->AddItem(enclosure->fReferenceKey, added, 0, SInt32(size));
  // Until the index is written back, the entry is only in its file: a run that ends without
  // writing would lose it from every list but for the mark.
  if (dynamic_cast<const TLogEnclosure*>(enclosure) != nullptr) MarkUnsavedEntries();
  ChangedEnclosures();
}

// Puts newly saved bytes in the place of record index, so that its number stays valid. Gives 1
// when replaced and 0 otherwise. Unlike adding and removing, it announces no change, so BuildList
// can call it while listing.
long TDudiPlugin::ReplaceEnclosureInDatabase(TEnclosure* enclosure, SInt32 index) {
  if (enclosure == nullptr || !fKeyedList) return 0;
  long size = 0;
  std::unique_ptr<unsigned char[]> bytes(enclosure->SaveIntoData(size));
  if (!bytes || size <= 0) {
    // An enclosure that has nothing to save loses its record, and the answer is 0 just as for a
    // failed replacement.
    fKeyedList->DeleteItem(enclosure->fReferenceKey, index);
    return 0;
  }
  auto stream = std::make_unique<TRecordStream>(std::move(bytes), SInt32(size));
  LStream* added = stream.get();
  fAddedStreams.push_back(std::move(stream));
  return fKeyedList->ReplaceItemAt(enclosure->fReferenceKey, index, added, 0, SInt32(size)) ? 1 : 0;
}

void TDudiPlugin::RemoveEnclosureFromDatabase(TEnclosure* enclosure) {
  // Record numbers start at 1, so a lower one means that the enclosure was never filed.
  if (enclosure == nullptr || !fKeyedList || enclosure->fRecordIndex < 1) return;
  fKeyedList->DeleteItem(enclosure->fReferenceKey, enclosure->fRecordIndex);
  // A log entry also has a file of its own. Left in the log folder, it would bring the entry back
  // at the next rebuild, which lists what it finds there.
  if (const auto* entry = dynamic_cast<const TLogEnclosure*>(enclosure)) {
    LFile file;
    entry->GetFile(file, 0);
    if (!file.IsPathEmpty() && file.FileOrFolderExists()) file.DeleteFile();
  }
  ChangedEnclosures();
}

// ---------------------------------------------------------------- listing

std::unique_ptr<unsigned char[]> TDudiPlugin::FetchRecord(UInt32 key, SInt32 number, long& size, bool& readOnly,
                                                          bool& deleted, bool& exists) {
  size = 0;
  readOnly = deleted = exists = false;
  // The count is asked with 1 wherever records are walked by number, and the walkers skip the
  // deleted ones by their mark. With a count of 3, numbers 1 to 3 are fetched, and 0 or 4 give
  // null with exists false.
  if (!fKeyedList || number < 1 || number > fKeyedList->GetNumberOfItemsAtKey(key, 1)) return nullptr;
  // Set before the read, so that a caller can tell an unreadable record, which it passes over,
  // from the end of the key's records.
  exists = true;
  ++sRecordReads;
  SInt32 length = 0;
  unsigned char readOnlyMark = 0, deletedMark = 0;
  std::unique_ptr<unsigned char[]> bytes;
  try {
    // The array becomes this method's to free, hence the owning pointer around the call.
    bytes.reset(fKeyedList->SearchFor(key, number, length, readOnlyMark, deletedMark));
  } catch (const LException& e) {
    std::fprintf(stderr, "Enclosures: record %ld of key %lu cannot be read (error %ld)\n", long(number),
                 static_cast<unsigned long>(key), long(e.GetErrorCode()));
    deleted = true;  // skipped like a deleted one
    return nullptr;
  }
  size = length;
  readOnly = readOnlyMark != 0;
  deleted = deletedMark != 0;
  return bytes;
}

void TDudiPlugin::BuildList(UInt32 key, LArray& list) {
  if (!fKeyedList) return;
  const SInt32 count = fKeyedList->GetNumberOfItemsAtKey(key, 1);
  for (SInt32 number = 1; number <= count; ++number) {
    long size = 0;
    bool readOnly = false, deleted = false, exists = false;
    std::unique_ptr<unsigned char[]> bytes = FetchRecord(key, number, size, readOnly, deleted, exists);
    if (!exists) break;
    if (deleted || !bytes) continue;
    TEnclosure* enclosure = TEnclosure::BuildEnclosure(bytes.get(), size, key, number, readOnly ? 1 : 0);
    if (enclosure == nullptr) continue;
    enclosure->fDatabase = fKeyedList.get();
    // Building the enclosure may leave it marked as changed. It is then stored again under the
    // same number, so the numbers still to come in this loop stay right.
    if (enclosure->fChanged != 0) ReplaceEnclosureInDatabase(enclosure, number);
    list.AddItem(&enclosure, sizeof enclosure);
  }
}

// Goes through the keys by position until GetKey reports none, and reads each record on the way,
// so the cost grows with the whole database and not with the span asked for.
void TDudiPlugin::BuildListOfLogsAroundDate(double from, double to, LArray& list) {
  if (!fKeyedList) return;
  for (SInt32 position = 0;; ++position) {
    unsigned char found = 0;
    const UInt32 key = fKeyedList->GetKey(position, found);
    if (found == 0) break;
    const SInt32 count = fKeyedList->GetNumberOfItemsAtKey(key, 1);
    for (SInt32 number = 1; number <= count; ++number) {
      long size = 0;
      bool readOnly = false, deleted = false, exists = false;
      std::unique_ptr<unsigned char[]> bytes = FetchRecord(key, number, size, readOnly, deleted, exists);
      if (deleted || !bytes) continue;
      // Owned here until it proves to be an entry within the dates; notes, links and other entries
      // are freed at the end of the pass, and those listed are released to the caller.
      std::unique_ptr<TEnclosure> enclosure(TEnclosure::BuildEnclosure(bytes.get(), size, key, number, readOnly));
      auto* entry = dynamic_cast<TLogEnclosure*>(enclosure.get());
      // Both ends are left out: from 2451545.0 to 2451546.0, an entry at 2451545.5 is listed and
      // one at 2451545.0 is not. Written as a negation, the test also refuses a date that is not a
      // number.
      if (entry == nullptr || !(from < entry->fDate && entry->fDate < to)) continue;
      entry->fDatabase = fKeyedList.get();
      TEnclosure* item = enclosure.release();
      list.AddItem(&item, sizeof item);
    }
  }
}

long TDudiPlugin::GetNumberOfEnclosuresForSelection(TSituation* situation, const TSelection* object) {
  if (!fKeyedList || object == nullptr) return 0;
  // Asks for the count with 0, where the loops over records ask with 1. No record is fetched, so
  // sRecordReads stays as it is.
  return fKeyedList->GetNumberOfItemsAtKey(object->GetKey(situation), 0);
}

bool TDudiPlugin::IsLogEntryDeleted(const TEnclosure* enclosure) const {
  if (enclosure == nullptr || !fKeyedList || enclosure->fRecordIndex < 1) return false;
  if (!fKeyedList->RecordExists(enclosure->fReferenceKey)) return false;
  if (enclosure->fRecordIndex > fKeyedList->GetNumberOfItemsAtKey(enclosure->fReferenceKey, 1)) return false;
  SInt32 length = 0;
  unsigned char readOnly = 0, deleted = 0;
  try {
    // The bytes are fetched for the sake of the deleted mark alone and freed at once.
    std::unique_ptr<unsigned char[]> bytes(
        fKeyedList->SearchFor(enclosure->fReferenceKey, enclosure->fRecordIndex, length, readOnly, deleted));
    ++sRecordReads;
  } catch (const LException&) {
    // A record that cannot be read is not reported as deleted here, whereas FetchRecord has its
    // callers skip it like a deleted one.
    return false;
  }
  return deleted != 0;
}

// ---------------------------------------------------------------- rebuilding

void TDudiPlugin::RebuildEnclosureDatabase() {
  // Closes the index stream before its file is moved, and empties fStreams for the OpenLogIndex
  // below.
  CloseDatabase();
  // The index the rebuild replaces becomes the backup: links and notes are in no log file.
  LFile index, backup;
  if (LocateIndexFile(index) && index.FileOrFolderExists()) {
    if (!LocateBackupFile(backup) || UFileUtilities::ExchangeFiles(index, backup) != noErr) index.DeleteFile();
    // After the exchange the former backup may lie at the index's path. It has to go, or
    // OpenLogIndex would open it instead of making an empty index.
    if (index.FileOrFolderExists()) index.DeleteFile();
  }
  // A new, empty index; it is not rebuilt again when even that cannot be made.
  try {
    OpenLogIndex(&fStreams);
    fKeyedList = std::make_unique<UKeyedList>(&fStreams);
    fKeyedList->SetStreamReadOnly(fIndexStream.get(), 0);
  } catch (const LException& e) {
    std::fprintf(stderr, "Enclosures: no index can be made (error %ld)\n", long(e.GetErrorCode()));
    // OpenLogIndex may have succeeded before the throw; this takes back the open flag and the
    // stream pointers, so the database is wholly closed.
    CloseDatabase();
    return;
  }
  LFile folder;
  // Without a log folder the new index stays empty, and the closing note is not shown.
  if (!TLogEnclosure::GetLogFolder(folder, 0) || !folder.RepresentsFolder()) return;
  try {
    ScanDiskForLogEnclosures(folder);
  } catch (const LException& e) {
    std::fprintf(stderr, "Enclosures: the scan of the log folder stopped (error %ld)\n", long(e.GetErrorCode()));
  }
  UAskUser::AskUser(kNoteAlert, kAlertStrings, LStr255(kAlertStrings, kRebuiltItem), LStr255(),
                         UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
}

void TDudiPlugin::ScanDiskForLogEnclosures(const LFile& folder) {
  std::vector<LFile> children;
  if (!folder.GetChildren(children)) return;
  // In name order, so that a scan that stops has always added the same entries.
  std::sort(children.begin(), children.end(),
            [](const LFile& a, const LFile& b) { return *a.GetPathPtr() < *b.GetPathPtr(); });
  for (LFile& child : children) {
    if (child.RepresentsFolder()) {
      ScanDiskForLogEnclosures(child);
      continue;
    }
    // Other kinds of file are passed over before being read, so they do not stop the scan as a
    // text file that is no entry does.
    if (TFileFinder::GetFileType(child) != 'TEXT') continue;
    std::unique_ptr<TValueList> list;
    try {
      list.reset(TValueList::File2ValueList(child, 1));
    } catch (const LException& e) {
      // A damaged entry costs only itself.
      std::fprintf(stderr, "Enclosures: the log entry %s is damaged (error %ld) and is skipped\n",
                   child.GetPathPtr()->c_str(), long(e.GetErrorCode()));
      continue;
    }
    std::unique_ptr<TSelection> object(list ? TSelection::CreateSelection(list.get(), 1) : nullptr);
    if (!object) {
      std::fprintf(stderr, "Enclosures: %s is no log entry; the scan stops\n", child.GetPathPtr()->c_str());
      Throw_('asrt');
    }
    TSituation* situation = OwnSituation();
    const UInt32 key = object->GetKey(situation);
    double date = 0.0;
    if (!list->GetDouble(kLogStrings, kDateItem, date)) continue;
    LFile target;
    TLogEnclosure::StaticGetFile(target, 0, date, key);
    if (!target.IsPathEmpty()) {
      // Three cases: nothing lies where the entry belongs, and the file is given the name made
      // from its date and key; the file itself lies there, and it is listed as it is; another file
      // lies there, and the scan stops at the repeat.
      if (!target.FileOrFolderExists()) {
        child.RenameFile(TLogEnclosure::FileName(date, key));
      } else if (!LFile::EqualLFile(target, child)) {
        std::fprintf(stderr, "Enclosures: %s repeats an entry; the scan stops\n", child.GetPathPtr()->c_str());
        Throw_('asrt');
      }
    }
    AddLogEntry(*object, key, date);
  }
}

// The object may already be set when the answer is false because of the date, so callers use
// neither result unless the answer is true.
bool TDudiPlugin::ReadLogEntryFile(LFile& file, std::unique_ptr<TSelection>& object, double& date) {
  std::unique_ptr<TValueList> list;
  try {
    list.reset(TValueList::File2ValueList(file, 1));
  } catch (const LException&) {
    return false;
  }
  if (!list) return false;
  object.reset(TSelection::CreateSelection(list.get(), 1));
  // A date that names no day gives the entry no day folder to go to.
  return object && list->GetDouble(kLogStrings, kDateItem, date) && std::isfinite(date);
}

void TDudiPlugin::AddLogEntry(const TSelection& object, UInt32 key, double date) {
  LStr255 name;
  object.GetEnglishName(name, OwnSituation());
  // A local entry is enough: the database keeps the bytes saved from it, not the object.
  TLogEnclosure entry(name, key, object.GetLayerID(), date);
  AddEnclosureToDatabase(&entry);
}

void TDudiPlugin::ImportLogEntries(const LFile& folder, long& imported, long& present, int depth) {
  // A log folder holds day folders of entries; a chosen folder is walked a few levels deep at
  // most and without following links, so that no link back to a folder above loops.
  constexpr int kDeepestFolder = 6;
  // The chosen folder is depth 0, so folders up to six levels below it are read and a seventh is
  // not.
  if (depth > kDeepestFolder) return;
  std::vector<LFile> children;
  if (!folder.GetChildren(children)) return;
  // In path order, so that of two copies of one entry the same one is imported whatever order the
  // file system lists them in.
  std::sort(children.begin(), children.end(),
            [](const LFile& a, const LFile& b) { return *a.GetPathPtr() < *b.GetPathPtr(); });
  for (LFile& child : children) {
    if (child.RepresentsFolder()) {
      std::error_code error;
      if (!std::filesystem::is_symlink(*child.GetPathPtr(), error))
        ImportLogEntries(child, imported, present, depth + 1);
      continue;
    }
    if (TFileFinder::GetFileType(child) != 'TEXT') continue;
    // Unlike the log folder's own scan, a file that is no entry is only passed over: the
    // folder is the user's, and may hold anything.
    std::unique_ptr<TSelection> object;
    double date = 0.0;
    if (!ReadLogEntryFile(child, object, date)) continue;
    // The key comes from the object read in the file and not from the file's name, so a renamed
    // entry still finds its proper place.
    const UInt32 key = object->GetKey(OwnSituation());
    LFile target;
    TLogEnclosure::StaticGetFile(target, 1, date, key);
    if (target.IsPathEmpty()) continue;
    // The log's own file is never overwritten. The second copy of an entry within the chosen
    // folder also ends here, since the first has just been copied to that place.
    if (target.FileOrFolderExists()) {
      ++present;
      continue;
    }
    // Copied first and listed afterwards, so that a failed copy leaves no record pointing to a
    // file that is not there.
    if (UFileUtilities::DuplicateFile(child, target) != noErr) {
      std::fprintf(stderr, "Enclosures: %s could not be copied into the log folder\n", child.GetPathPtr()->c_str());
      continue;
    }
    AddLogEntry(*object, key, date);
    ++imported;
  }
}

void TDudiPlugin::ImportLogEntriesFromFolder(const LFile& folder) {
  // With the database closed, the files would be copied into the log folder while
  // AddEnclosureToDatabase quietly listed none of them.
  if (!fKeyedList) return;
  long imported = 0, present = 0;
  ImportLogEntries(folder, imported, present);
  LStr255 message(kAlertStrings, kImportedItem);
  LStr255 name;
  folder.GetFileName(name);
  message.ReplaceArg(1, name);
  // Files that were no entries or could not be copied appear in neither number.
  message.ReplaceArg(2, LStr255(imported));
  message.ReplaceArg(3, LStr255(present));
  UAskUser::AskUser(kNoteAlert, kAlertStrings, message, LStr255(), UAskUser::kStandardButton, UAskUser::kNoButton,
                    UAskUser::kNoButton, nullptr);
}

// ---------------------------------------------------------------- writing back

void TDudiPlugin::WriteDatabase() {
  // A database that never opened has nothing to write, and the index on the disk stays as it is.
  if (!fKeyedList || !fIndexStream) return;
  LFile temp;
  if (!LocatePreference(LStr255(TemporaryFileName().c_str()), temp)) return;
  // May be left from an earlier run that had the same process number.
  if (temp.FileOrFolderExists()) temp.DeleteFile();
  try {
    LFileStream out(temp);
    out.CreateNewDataFile('Cvts', 'KeyL', 0);
    out.OpenDataFork(fsRdWrPerm);
    out.SetMarker(0, streamFrom_Start);
    fKeyedList->WriteOrphansToStream(&out);
    // The bytes have to reach the disk before the exchange below, or a crash could leave an
    // incomplete file in the index's place. A failure here goes to the catch, with the old index
    // untouched.
    ThrowIfOSErr_(FSFlushFork(out.GetDataForkRefNum()));
    out.CloseDataFork();
  } catch (const LException& e) {
    std::fprintf(stderr, "Enclosures: the index could not be written (error %ld); it is kept as it was\n",
                 long(e.GetErrorCode()));
    temp.DeleteFile();
    return;
  }
  LFile index, backup;
  if (!LocateIndexFile(index) || UFileUtilities::ExchangeFiles(temp, index) != noErr) {
    std::fprintf(stderr, "Enclosures: the index could not be replaced; it is kept as it was\n");
    temp.DeleteFile();
    return;
  }
  // Not before the new index is in place: the returns above leave the mark, so that a later run
  // can list the entries again.
  UnmarkUnsavedEntries();
  // The temporary file holds the previous index now: it becomes the backup.
  if (LocateBackupFile(backup)) UFileUtilities::ExchangeFiles(temp, backup);
  // With index A, backup B and new file N, the first exchange leaves N as the index and A in the
  // temporary file; the second makes A the backup and leaves B here to be deleted.
  temp.DeleteFile();
}

// ---------------------------------------------------------------- runs that ended unwritten

std::string TDudiPlugin::UnsavedMarkName(long process) {
  return kUnsavedStart + std::to_string(process) + kUnsavedEnd;
}

void TDudiPlugin::MarkUnsavedEntries() {
  if (fUnsavedMarked) return;
  LFile mark;
  if (!LocatePreference(LStr255(UnsavedMarkName(long(::getpid())).c_str()), mark)) return;
  // Opening the stream creates the file, and it stays empty: the process number in its name is
  // what a later run reads.
  std::ofstream out(*mark.GetPathPtr(), std::ios::binary | std::ios::trunc);
  // When the file could not be made the flag stays false, and the next log entry added tries
  // again.
  fUnsavedMarked = out.good();
  if (!fUnsavedMarked) std::fprintf(stderr, "Enclosures: %s could not be made\n", mark.GetPathPtr()->c_str());
}

void TDudiPlugin::UnmarkUnsavedEntries() {
  if (!fUnsavedMarked) return;
  LFile mark;
  if (LocatePreference(LStr255(UnsavedMarkName(long(::getpid())).c_str()), mark) && mark.FileOrFolderExists())
    mark.DeleteFile();
  // Lets an entry added after this write make a new mark.
  fUnsavedMarked = false;
}

void TDudiPlugin::TakeInUnlistedLogEntries() {
  if (!fKeyedList) return;
  LFile index;
  if (!LocateIndexFile(index)) return;
  // The marks are made in the same preferences folder as the index, so its parent is the one to
  // search.
  const std::filesystem::path folder = std::filesystem::path(*index.GetPathPtr()).parent_path();
  std::vector<std::filesystem::path> ended;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const long process = UnsavedMarkProcess(it->path().filename().string());
    // The mark of a run still going is left alone, since that run may yet write its entries
    // itself.
    if (process > 0 && !RunGoesOn(process)) ended.push_back(it->path());
  }
  // The usual start ends here, after listing one folder; the log folder is walked only when a mark
  // shows that entries may be missing.
  if (ended.empty()) return;
  LFile logs;
  long added = 0;
  if (TLogEnclosure::GetLogFolder(logs, 0) && logs.RepresentsFolder()) TakeInLogEntries(logs, 0, added);
  if (added > 0)
    std::fprintf(stderr, "Enclosures: log entries of a run that ended without writing the index, listed again: %ld\n",
                 added);
  // What was taken in is this run's to write now, under this run's own mark.
  for (const auto& path : ended) std::filesystem::remove(path, error);
}

void TDudiPlugin::TakeInLogEntries(const LFile& folder, int depth, long& added) {
  // The log folder holds day folders of entries; nothing deeper is the program's.
  constexpr int kDeepestFolder = 2;
  // The log folder is depth 0 and its day folders depth 1; files one level below those are still
  // looked at, and depth 3 returns.
  if (depth > kDeepestFolder) return;
  std::vector<LFile> children;
  if (!folder.GetChildren(children)) return;
  std::sort(children.begin(), children.end(),
            [](const LFile& a, const LFile& b) { return *a.GetPathPtr() < *b.GetPathPtr(); });
  for (LFile& child : children) {
    std::error_code error;
    // Linked files are skipped here as well as linked folders, whereas the import skips only the
    // folders.
    if (std::filesystem::is_symlink(*child.GetPathPtr(), error)) continue;
    if (child.RepresentsFolder()) {
      TakeInLogEntries(child, depth + 1, added);
      continue;
    }
    if (TFileFinder::GetFileType(child) != 'TEXT') continue;
    // A file that is no entry, or is damaged, is left as it lies: the rebuild is the user's
    // to ask for.
    std::unique_ptr<TSelection> object;
    double date = 0.0;
    if (!ReadLogEntryFile(child, object, date)) continue;
    const UInt32 key = object->GetKey(OwnSituation());
    // Only an entry where the program looks for it can be opened from the list.
    LFile target;
    TLogEnclosure::StaticGetFile(target, 0, date, key);
    if (target.IsPathEmpty() || !LFile::EqualLFile(target, child)) continue;
    // The index may have been written after some of these entries were made, so those it already
    // holds are not listed twice.
    if (HoldsLogEntry(key, TLogEnclosure::FileName(date, key))) continue;
    AddLogEntry(*object, key, date);
    ++added;
  }
}

// Reads the key's records one after another until an entry gives the same file name. Deleted and
// unreadable ones do not count, so an entry written again after its removal can still be listed.
bool TDudiPlugin::HoldsLogEntry(UInt32 key, const LStr255& fileName) {
  if (!fKeyedList || !fKeyedList->RecordExists(key)) return false;
  const SInt32 count = fKeyedList->GetNumberOfItemsAtKey(key, 1);
  for (SInt32 number = 1; number <= count; ++number) {
    long size = 0;
    bool readOnly = false, deleted = false, exists = false;
    std::unique_ptr<unsigned char[]> bytes = FetchRecord(key, number, size, readOnly, deleted, exists);
    if (deleted || !bytes) continue;
    std::unique_ptr<TEnclosure> enclosure(TEnclosure::BuildEnclosure(bytes.get(), size, key, number, readOnly));
    // Names are compared and not dates, since two dates that give one file name stand for one file
    // and so for one entry.
    const auto* entry = dynamic_cast<const TLogEnclosure*>(enclosure.get());
    if (entry != nullptr && TLogEnclosure::FileName(entry->fDate, key) == fileName) return true;
  }
  return false;
}
