// Writing the bodies the user changed back into the planet data files at quit, and the
// one-time repair of an older arrangement of the two user files.
//
// A planet file is never written in place at quit: its first change makes a working copy
// beside it, every later read and write of that file goes to the copy, and at the end the
// copy is exchanged with the file. A quit cut short leaves the old file whole.

#include <cstring>
#include <memory>
#include <vector>

#include "bodies/TStaticPlanet.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetDI.h"
#include "platform/LException.h"

namespace {

constexpr SInt16 kAlertStrings = 10030;
constexpr SInt16 kSavingFailedItem = 32;
constexpr SInt16 kSavingFailedExplanationItem = 31;

constexpr const char* kObjectsFileName = "Other SS Objects.ssd";
constexpr const char* kSatellitesFileName = "Planetary Satellites.ssd";
constexpr const char* kRepairMarker = "Hyakutake";
// The bodies an older arrangement kept among the other objects, which belong with the
// planets' satellites.
constexpr const char* kMovedToSatellites[] = {
    "Hyakutake",  "Halley's",   "S/2003 J1",  "S/2003 J2",  "S/2003 J3",  "S/2003 J4",  "S/2003 J5",  "S/2003 J6",
    "S/2003 J7",  "S/2003 J8",  "S/2003 J9",  "S/2003 J10", "S/2003 J11", "S/2003 J12", "S/2003 J13", "S/2003 J14",
    "S/2003 J15", "S/2003 J16", "S/2003 J17", "S/2003 J18", "S/2003 J19", "S/2003 J20", "S/2003 J21", "S/2003 S1",
    "S/2002 J1",  "S/1986 U10", "S/2001 U3",  "S/2003 U3",  "Trinculo"};

bool NameEndsWith(const LFile* file, const char* ending) {
  std::string name;
  if (file == nullptr || !file->GetFileName(name)) return false;
  const size_t n = std::strlen(ending);
  return name.size() >= n && name.compare(name.size() - n, n, ending) == 0;
}

bool NameIs(const TStaticPlanet* body, const char* name) {
  const LStr255 english = body->GetEnglishName();
  return english.CompareTo(name) == 0;
}

// Closes a fork that may be open; a close that fails changes nothing here.
void CloseQuietly(LFileStream* file) {
  if (file->GetDataForkRefNum() == -1) return;
  try {
    file->CloseDataFork();
  } catch (const LException&) {
  }
}

}  // namespace

unsigned char TPlanetDI::PlanetFilesNeedUpdating() const {
  return fRootPlanet != nullptr && fRootPlanet->IsDirty() ? 1 : 0;
}

// ---- working copies

LFileStream* TPlanetDI::Current(LFileStream* file) {
  const auto found = fWorkingCopies.find(file);
  return found != fWorkingCopies.end() ? found->second.get() : file;
}

LFileStream* TPlanetDI::WorkingCopy(LFileStream* file) {
  if (LFileStream* copy = Current(file); copy != file) return copy;
  LFile temp;
  if (!file->CreateTempFile(temp)) Throw_(fnfErr);
  auto copy = std::make_unique<LFileStream>(temp);
  try {
    copy->OpenDataFork(fsRdWrPerm);
    // The file's bytes as they stand, read from its own stream.
    const SInt32 length = file->GetLength();
    std::vector<char> bytes(size_t(length > 0 ? length : 0));
    file->SetMarker(0, streamFrom_Start);
    if (length > 0) file->ReadBlock(bytes.data(), length);
    if (length > 0) copy->WriteBlock(bytes.data(), length);
  } catch (...) {
    CloseQuietly(copy.get());
    copy->Delete();
    throw;
  }
  LFileStream* result = copy.get();
  fWorkingCopies[file] = std::move(copy);
  return result;
}

void TPlanetDI::CommitWorkingCopies(LFileStream* failed, bool dropAll) {
  for (auto& [file, copy] : fWorkingCopies) {
    const bool keep = !dropAll && file != failed;
    bool written = keep && copy->GetDataForkRefNum() != -1 && FSFlushFork(copy->GetDataForkRefNum()) == noErr;
    CloseQuietly(copy.get());
    CloseQuietly(file);
    if (written) written = UFileUtilities::ExchangeFiles(*file, *copy) == noErr;
    if (keep && !written) NoteProblem(file, 0, "its changes could not be written");
    copy->Delete();  // the old contents once exchanged, else the unused copy
    try {
      file->OpenDataFork(fsRdPerm);
    } catch (const LException&) {
      NoteProblem(file, 0, "could not be opened again");
    }
  }
  fWorkingCopies.clear();
}

// ---- finding a body's place

LFileStream* TPlanetDI::FindFileHoldingPlanet(TStaticPlanet* planet, long& record) {
  record = -999;
  for (LFileStream* file : fPlanetFiles) {
    unsigned char hasBody = 0, hasParent = 0;
    long bodyRecord = -999, count = -999;
    LookInStreamForID(Current(file), planet->GetPlanetID(), planet->GetParentID(), hasBody, hasParent, bodyRecord,
                      count);
    if (hasBody) {
      record = bodyRecord;
      return file;
    }
  }
  return nullptr;
}

LFileStream* TPlanetDI::FindFileToPutPlanetIn(TStaticPlanet* planet, long& record) {
  record = -999;
  LFileStream* parentFile = nullptr;
  long parentCount = -999;
  for (LFileStream* file : fPlanetFiles) {
    unsigned char hasBody = 0, hasParent = 0;
    long bodyRecord = -999, count = -999;
    LookInStreamForID(Current(file), planet->GetPlanetID(), planet->GetParentID(), hasBody, hasParent, bodyRecord,
                      count);
    if (hasBody) {
      record = bodyRecord;  // rewritten in place
      return file;
    }
    if (hasParent) {
      parentFile = file;
      parentCount = count;
    }
  }
  if (parentFile == nullptr) return nullptr;

  // Header peeks put the stream back where they found it.
  auto kindOf = [this](LFileStream* file, long& count) {
    LFileStream* stream = Current(file);
    const SInt32 marker = stream->GetMarker();
    TPlanetFileHeader header;
    count = ReadPlanetFileHeader(stream, header);
    stream->SetMarker(marker, streamFrom_Start);
    return header.fFileKind;
  };
  long count = 0;
  if (kindOf(parentFile, count) == kUserPlanetFile) {
    record = parentCount + 1;
    return parentFile;
  }
  for (LFileStream* file : fPlanetFiles) {
    if (kindOf(file, count) == kUserPlanetFile) {
      record = count + 1;
      return file;
    }
  }
  LFileStream* created = NewPlanetFile();
  if (created != nullptr) record = 1;
  return created;
}

// ---- saving and deleting

void TPlanetDI::SavePlanet(TStaticPlanet* planet) {
  long record = 0;
  LFileStream* file = FindFileToPutPlanetIn(planet, record);
  if (file == nullptr || !planet->fNeedsSaving) return;
  fWriting = file;
  WriteStaticPlanetIntoFile(WorkingCopy(file), planet, record);
  fWriting = nullptr;
}

void TPlanetDI::DeletePlanetFamily(TStaticPlanet* planet) {
  for (TFamilyObject* child : planet->GetChildren())
    if (auto* body = dynamic_cast<TStaticPlanet*>(child)) DeletePlanetFamily(body);
  long record = 0;
  LFileStream* file = FindFileHoldingPlanet(planet, record);
  if (file == nullptr) return;
  fWriting = file;
  DeleteStaticPlanetFromFile(WorkingCopy(file), record);
  fWriting = nullptr;
}

void TPlanetDI::UpdatePlanetFilesStates() {
  if (fRootPlanet == nullptr) return;
  std::vector<TStaticPlanet*> toDelete, toSave;
  fRootPlanet->GetListsOfPlanetsForDeletingAndSaving(&toDelete, &toSave);
  fWriting = nullptr;
  try {
    for (TStaticPlanet* body : toSave) SavePlanet(body);
    for (TStaticPlanet* body : toDelete) DeletePlanetFamily(body);
  } catch (const LException&) {
    // The file a write was going to when it failed: its copy may be half written.
    CommitWorkingCopies(fWriting);
    fWriting = nullptr;
    UAskUser::AskUser(2, 0, LStr255(kAlertStrings, kSavingFailedItem),
                      LStr255(kAlertStrings, kSavingFailedExplanationItem), UAskUser::kStandardButton,
                      UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
    return;
  }
  CommitWorkingCopies(nullptr);
}

// ---- the repair

void TPlanetDI::FixUserPlanets() {
  LFileStream* objects = nullptr;
  LFileStream* satellites = nullptr;
  for (LFileStream* file : fPlanetFiles) {
    if (objects == nullptr && NameEndsWith(file, kObjectsFileName)) objects = file;
    if (satellites == nullptr && NameEndsWith(file, kSatellitesFileName)) satellites = file;
  }
  if (objects == nullptr || satellites == nullptr) return;

  std::vector<TStaticPlanet*> bodies;
  struct Owned {
    std::vector<TStaticPlanet*>& list;
    ~Owned() {
      for (TStaticPlanet* body : list) delete body;
    }
  } owned{bodies};
  TPlanetFileHeader objectsHeader;
  try {
    ReadPlanetFileHeader(objects, objectsHeader);
    ReadFileIntoListOfStaticPlanets(objects, &bodies, false);
  } catch (const LException&) {
    return;  // the loading that follows reports the file
  }
  bool marked = false;
  for (const TStaticPlanet* body : bodies) marked = marked || NameIs(body, kRepairMarker);
  if (!marked) return;

  auto moves = [](const TStaticPlanet* body) {
    for (const char* name : kMovedToSatellites)
      if (NameIs(body, name)) return true;
    return false;
  };
  try {
    // Both files are rebuilt in working copies and exchanged at the end.
    LFileStream* objectsCopy = WorkingCopy(objects);
    objectsCopy->SetLength(0);
    TPlanetFileHeader emptied = objectsHeader;
    emptied.fExtraLength = 0;
    emptied.fRecordCount = 0;
    WritePlanetFileHeader(objectsCopy, emptied);
    LFileStream* satellitesCopy = WorkingCopy(satellites);
    for (TStaticPlanet* body : bodies) {
      LFileStream* to = moves(body) ? satellitesCopy : objectsCopy;
      TPlanetFileHeader header;
      const long count = ReadPlanetFileHeader(to, header);
      WriteStaticPlanetIntoFile(to, body, count + 1);
    }
    // Every record of the satellites file is loaded again, deleted ones too.
    TPlanetFileHeader header;
    const long count = ReadPlanetFileHeader(satellitesCopy, header);
    for (long number = 1; number <= count; ++number) {
      const SInt32 at = satellitesCopy->GetMarker();
      if (satellitesCopy->GetLength() - at < 5) break;
      satellitesCopy->SetMarker(1, streamFrom_Marker);
      const SInt32 length = satellitesCopy->ReadInt32();
      if (length < 0 || length > satellitesCopy->GetLength() - satellitesCopy->GetMarker()) break;
      satellitesCopy->SetMarker(at, streamFrom_Start);
      satellitesCopy->WriteUInt8(0);
      satellitesCopy->SetMarker(at + 5 + length, streamFrom_Start);
    }
  } catch (const LException&) {
    CommitWorkingCopies(nullptr, true);
    return;
  }
  CommitWorkingCopies(nullptr);
}
