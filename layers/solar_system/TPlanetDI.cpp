/*
 * Loads planet data files into the tree of static bodies, edits single records in such files, and
 * builds dynamic bodies from the finished tree. Files are handed over first; ReadPlanetsFromDisk
 * then reads their records, sorts and links the bodies, drops those whose parent is not loaded,
 * and publishes the root before catalogues, missions and translated names follow. The readers
 * throw on damage, and the loader catches this per record or per file, noting each problem for one
 * message at the end. The destructor deletes the root and the files held here.
 */
#include "layers/solar_system/TPlanetDI.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "bodies/PlanetFolders.h"
#include "bodies/PlanetRecords.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "layers/solar_system/TPlanetComparator.h"
#include "layers/solar_system/TSharedDistanceSpheresList.h"
#include "platform/Folders.h"
#include "platform/LException.h"

namespace {

constexpr PlanetID kJupiterID = 9;
// The longitude (degrees) of Jupiter's prime meridian that the recorded value assumes;
// the correction file gives today's.
constexpr double kRecordedMeridianLongitude = 61.0;
// The name a new file for user bodies takes when string list 10042 gives none.
constexpr const char* kDefaultNewPlanetFileName = "User SS Objects.ssd";
// The catalogue slots in reading order and the items of string list 10049 naming them,
// in the order they are compared.
constexpr SInt16 kCatalogueItems[TPlanetDI::kCatalogueSlots] = {9, 11, 10, 14, 16, 15};

// Bytes from the marker to the end: the upper bound for a length read from the data.
SInt32 Left(const LStream* stream) { return stream->GetLength() - stream->GetMarker(); }

// Turns a returned error code into an exception, so that a failed write stops the caller's
// remaining steps.
void Check(ExceptionCode status) { ThrowIfOSErr_(status); }

std::string FileName(const LFile* file) {
  std::string name;
  // A problem that belongs to no single file is noted with a null file and goes under this general
  // name.
  if (file == nullptr || !file->GetFileName(name)) return "planet data";
  return name;
}

std::string Describe(ExceptionCode code) {
  switch (code) {
    case err_ShortPlanetRecord: return "the file ends inside it";
    case err_BadPlanetRecord: return "its values cannot describe a body";
    case err_BadPlanetFile: return "it is not a planet data file, or its header gives impossible counts";
    default: return "error " + std::to_string(long(code));
  }
}

// A stable merge sort that relies on nothing but the comparator's sign: the planet
// comparator is not a strict ordering when kinds are mixed, which the standard
// algorithms may not be given.
void SortByComparator(std::vector<TStaticPlanet*>& list, const LComparator& comparator) {
  if (list.size() < 2) return;
  std::vector<TStaticPlanet*> buffer(list.size());
  // Each pass merges neighbouring runs of 1, 2, 4 and so on entries. With 5 entries and width 2,
  // entries 0-1 merge with 2-3, and entry 4 has no partner and is copied over.
  for (size_t width = 1; width < list.size(); width *= 2) {
    for (size_t start = 0; start < list.size(); start += 2 * width) {
      const size_t middle = std::min(start + width, list.size());
      const size_t end = std::min(start + 2 * width, list.size());
      size_t i = start, j = middle, out = start;
      while (i < middle && j < end) {
        // Take from the right only when it strictly comes first: equal entries keep order.
        if (comparator.Compare(&list[j], &list[i], sizeof(TStaticPlanet*), sizeof(TStaticPlanet*)) < 0)
          buffer[out++] = list[j++];
        else
          buffer[out++] = list[i++];
      }
      while (i < middle) buffer[out++] = list[i++];
      while (j < end) buffer[out++] = list[j++];
    }
    // The merged pass becomes the input of the next one, and after the last pass the result
    // already stands in the list.
    list.swap(buffer);
  }
}

}  // namespace

TPlanetDI::TPlanetDI() = default;

TPlanetDI::~TPlanetDI() {
  // The shared root is cleared only when it is this object's own, and before the deletion, so that
  // it never points to a freed tree.
  if (TStaticPlanet::GetRootPlanet() == fRootPlanet) TStaticPlanet::SetRootPlanet(nullptr);
  delete fRootPlanet;
  for (LFileStream* file : fPlanetFiles) delete file;
  for (LFileStream*& file : fCatalogueFiles) {
    delete file;
    file = nullptr;
  }
}

void TPlanetDI::NoteCatalogueProblem(const LFile* file, long line, const std::string& what) {
  std::string text = FileName(file);
  // A line of 0 or less means that the problem concerns the whole file.
  if (line > 0) text += ": line " + std::to_string(line);
  text += ": " + what;
  std::fprintf(stderr, "corvantis: %s\n", text.c_str());
  fCatalogueProblems.push_back(std::move(text));
}

void TPlanetDI::NoteProblem(const LFile* file, long record, const std::string& what) {
  std::string text = FileName(file);
  // Records count from 1, so 0 marks a problem with the file as a whole, as when the loader
  // refuses one.
  if (record > 0) text += ": record " + std::to_string(record);
  fFileProblems.push_back(text + ": " + what);
}

// ---- the header

long TPlanetDI::ReadPlanetFileHeader(LFileStream* stream, TPlanetFileHeader& header) {
  // The marker may stand anywhere on entry. On return it stands on the first record, which the
  // record walks rely on.
  stream->SetMarker(0, streamFrom_Start);
  const SInt32 length = stream->GetLength();
  if (length < kPlanetFileHeaderBytes) Throw_(err_ShortPlanetRecord);
  header.fDataType = stream->ReadUInt8();
  header.fFileKind = stream->ReadInt32();
  header.fExtraLength = stream->ReadInt32();
  if (header.fDataType != kPlanetDataType ||
      (header.fFileKind != kBuiltInPlanetFile && header.fFileKind != kUserPlanetFile))
    Throw_(err_BadPlanetFile);
  // The extra block must fit behind the fixed header. Comparing with a difference avoids the
  // overflow that adding a huge fExtraLength could cause.
  if (header.fExtraLength < 0 || header.fExtraLength > length - kPlanetFileHeaderBytes) Throw_(err_BadPlanetFile);
  stream->SetMarker(header.fExtraLength, streamFrom_Marker);
  header.fRecordCount = stream->ReadInt32();
  // Every record takes at least its kind and its length: 5 bytes.
  if (header.fRecordCount < 0 || header.fRecordCount > Left(stream) / 5) Throw_(err_BadPlanetFile);
  return header.fRecordCount;
}

void TPlanetDI::WritePlanetFileHeader(LFileStream* stream, TPlanetFileHeader& header) {
  stream->SetMarker(0, streamFrom_Start);
  Check(stream->WriteUInt8(header.fDataType));
  Check(stream->WriteInt32(header.fFileKind));
  Check(stream->WriteInt32(header.fExtraLength));
  // Steps over the extra block without writing it, so that its bytes stay as they are and the
  // count lands behind it.
  stream->SetMarker(header.fExtraLength, streamFrom_Marker);
  Check(stream->WriteInt32(header.fRecordCount));
}

// ---- records

TStaticPlanet* TPlanetDI::ReadPlanet(LStream* stream, const LFile* file) {
  // A record opens with one byte of kind and four of length.
  if (Left(stream) < 5) Throw_(err_ShortPlanetRecord);
  const UInt8 kind = stream->ReadUInt8();
  const SInt32 length = stream->ReadInt32();
  if (length < 0 || length > Left(stream)) Throw_(err_ShortPlanetRecord);
  // Higher kinds are stepped over by their length and give null, so that the records behind them
  // can still be read.
  if (kind > kUserPlanetRecord) {
    stream->SetMarker(length, streamFrom_Marker);
    return nullptr;
  }
  // The body is read from its own bytes: a damaged record cannot reach into the next one,
  // and the stream stands behind the record whatever the body's reader does.
  std::unique_ptr<UInt8[]> bytes(new UInt8[length > 0 ? length : 1]);
  stream->ReadBlock(bytes.get(), length);
  LDataStream record(bytes.get(), length);
  TStaticPlanet* planet = NewStaticPlanetFromRecord(SInt8(kind), &record, file);
  if (planet != nullptr && planet->GetPlanetID() == kJupiterID) CorrectJupiterMeridian(planet);
  return planet;
}

// Shifts the recorded meridian by the gap between the longitude it assumes and the one on the
// first line of the correction file. If the name, folder, file or a usable number is lacking, the
// recorded value stays.
void TPlanetDI::CorrectJupiterMeridian(TStaticPlanet* jupiter) {
  const LStr255 name(kPlanetDataNameStrings, kMeridianCorrectionItem);
  const std::string dataFolder = GetDataFolderPath();
  if (name.Length() == 0 || dataFolder.empty()) return;
  const LFile folder(dataFolder);
  LFile correction;
  if (!GetFileInFolder(folder, name, correction)) return;
  LFileStream stream(correction);
  try {
    stream.OpenDataFork(fsRdPerm);
  } catch (const LException&) {
    return;
  }
  LStr255 line;
  long lines = 0;
  if (!UFileUtilities::ReadLineFromStream(&stream, line, lines)) return;
  const double longitude = double(line);  // NaN for a line that is no number
  // The negated range also rejects NaN, which fails both comparisons.
  if (!(longitude >= 0.0 && longitude <= 360.0)) return;
  // A file value of 61 changes nothing; 70 adds 61 - 70 = -9 degrees, converted to radians.
  jupiter->SetPrimeMeridian(jupiter->fPrimeMeridian + (kRecordedMeridianLongitude - longitude) * kRadiansPerDegree);
}

void TPlanetDI::ReadFileIntoListOfStaticPlanets(LFileStream* stream, std::vector<TStaticPlanet*>* list,
                                                unsigned char keepEmpty) {
  TPlanetFileHeader header;
  const long count = ReadPlanetFileHeader(stream, header);

  // Everything behind the header in one read; the records are parsed from memory.
  const SInt32 rest = Left(stream);
  // The nothrow form gives null when memory is short, and the records are then read from the file
  // itself.
  std::unique_ptr<UInt8[]> buffer(new (std::nothrow) UInt8[rest > 0 ? rest : 1]);
  std::unique_ptr<LDataStream> memory;
  LStream* source = stream;
  if (buffer) {
    stream->ReadBlock(buffer.get(), rest);
    memory = std::make_unique<LDataStream>(buffer.get(), rest);
    source = memory.get();
  }

  for (long number = 1; number <= count; ++number) {
    // Without the kind and length the next record cannot be found, so reading stops here and keeps
    // the bodies it has.
    if (Left(source) < 5) {
      NoteProblem(stream, number, "the file ends before this record (" + std::to_string(count) + " are counted)");
      break;
    }
    // Looks ahead at the length and returns to the record's start, so that ReadPlanet finds the
    // whole record and its end is known even if that call throws.
    const SInt32 start = source->GetMarker();
    source->SetMarker(1, streamFrom_Marker);
    const SInt32 length = source->ReadInt32();
    source->SetMarker(start, streamFrom_Start);
    // Left counts from the record's start here, so the 5 leading bytes come off first: with 50
    // bytes left, a length of 45 just fits.
    if (length < 0 || length > Left(source) - 5) {
      NoteProblem(stream, number, "its length runs past the end of the file");
      break;
    }
    TStaticPlanet* planet = nullptr;
    try {
      planet = ReadPlanet(source, stream);
    } catch (const LException& e) {
      NoteProblem(stream, number, "left out: " + Describe(e.GetErrorCode()));
      // The exception may have left the marker anywhere. A record at 100 with length 40 is
      // followed by one at 145.
      source->SetMarker(start + 5 + length, streamFrom_Start);
    }
    // With keepEmpty, a record that gives no body still takes a null entry, which keeps index and
    // record number in step. Otherwise the list gets bodies only.
    if (planet != nullptr || keepEmpty) list->push_back(planet);
  }
}

void TPlanetDI::WriteStaticPlanetIntoFile(LFileStream* stream, TStaticPlanet* planet, long n) {
  TPlanetFileHeader header;
  ReadPlanetFileHeader(stream, header);
  // One past the last record means append: with 3 records, 4 is accepted and 5 refused.
  if (n < 1 || n > long(header.fRecordCount) + 1) Throw_(err_BadPlanetFile);

  // The body's stream form, made first so that an overwrite can be checked.
  LHandleStream body;
  planet->WritePlanet(&body, 0, 0);
  const SInt32 bodyLength = body.GetLength();

  const bool append = n > header.fRecordCount;
  // Rewriting the header leaves the marker on the first record, just as reading it does, so the
  // walk below starts at the same place in both cases.
  if (append) {
    ++header.fRecordCount;
    WritePlanetFileHeader(stream, header);
  }
  // Records vary in length, so the n-th is reached by stepping over the n - 1 before it.
  for (long number = 1; number < n; ++number) {
    if (Left(stream) < 5) Throw_(err_ShortPlanetRecord);
    stream->SetMarker(1, streamFrom_Marker);
    const SInt32 length = stream->ReadInt32();
    if (length < 0 || length > Left(stream)) Throw_(err_ShortPlanetRecord);
    stream->SetMarker(length, streamFrom_Marker);
  }
  if (!append) {
    // A record is rewritten in place: a body of another length would overwrite the next
    // record or leave bytes of this one behind.
    const SInt32 at = stream->GetMarker();
    stream->SetMarker(1, streamFrom_Marker);
    const SInt32 oldLength = stream->ReadInt32();
    if (oldLength != bodyLength) Throw_(err_BadPlanetFile);
    // Back to the kind byte, since kind, length and body are all written again.
    stream->SetMarker(at, streamFrom_Start);
  }
  // The old kind is not looked at, so a deleted record can be filled again by a body of the same
  // length.
  Check(stream->WriteUInt8(kUserPlanetRecord));
  Check(stream->WriteInt32(bodyLength));
  stream->WriteBlock(*body.GetDataHandle(), bodyLength);
}

void TPlanetDI::DeleteStaticPlanetFromFile(LFileStream* stream, long n) {
  TPlanetFileHeader header;
  const long count = ReadPlanetFileHeader(stream, header);
  // A number outside the file's records is ignored, where WriteStaticPlanetIntoFile throws.
  if (count <= 0 || n < 1 || n > count) return;
  for (long number = 1; number < n; ++number) {
    if (Left(stream) < 5) return;
    stream->SetMarker(1, streamFrom_Marker);
    const SInt32 length = stream->ReadInt32();
    if (length < 0 || length > Left(stream)) return;
    stream->SetMarker(length, streamFrom_Marker);
  }
  if (Left(stream) < 5) return;
  // Only the kind byte changes. Length and body stay in place, so the records behind keep their
  // positions and numbers, and the header's count still holds.
  Check(stream->WriteUInt8(kDeletedPlanetRecord));
}

void TPlanetDI::LookInStreamForID(LFileStream* stream, PlanetID planetID, PlanetID parentID, unsigned char& hasBody,
                                  unsigned char& hasParent, long& bodyRecord, long& recordCount) {
  hasBody = 0;
  hasParent = 0;
  // -999 stands for not found. recordCount keeps it when the parent is absent, even if the body
  // itself turns up.
  bodyRecord = -999;
  recordCount = -999;
  std::vector<TStaticPlanet*> entries;
  // Null entries are kept so that index + 1 is the record number that the write and delete methods
  // take.
  ReadFileIntoListOfStaticPlanets(stream, &entries, true);
  for (size_t i = 0; i < entries.size(); ++i) {
    const TStaticPlanet* entry = entries[i];
    if (entry == nullptr) continue;
    if (entry->GetPlanetID() == planetID) {
      // The search goes on after a match, so of several records with this ID the last one is
      // reported.
      bodyRecord = long(i + 1);
      hasBody = 1;
    }
    if (entry->GetPlanetID() == parentID) hasParent = 1;
  }
  // These bodies were made for the search alone and never join the tree; deleting a null entry
  // does nothing.
  for (TStaticPlanet* entry : entries) delete entry;
  if (hasParent) recordCount = long(entries.size());
}

LFileStream* TPlanetDI::NewPlanetFile() {
  const std::string folder = GetDataFolderPath();
  if (folder.empty()) return nullptr;
  LStr255 name(kPlanetFileNameStrings, kNewPlanetFileItem);
  if (name.Length() == 0) name = LStr255(kDefaultNewPlanetFileName);

  // An existing file of that name holds someone's bodies: take the next free name.
  const std::string component = PathComponent(name);
  const size_t dot = component.rfind('.');
  // A leading dot does not start an extension. "User SS Objects.ssd" splits before ".ssd", so the
  // second name tried is "User SS Objects 2.ssd".
  const std::string stem = dot == std::string::npos || dot == 0 ? component : component.substr(0, dot);
  const std::string extension = dot == std::string::npos || dot == 0 ? "" : component.substr(dot);
  LFile file(folder);
  file.AppendRelativePath(component);
  for (int number = 2; file.FileOrFolderExists(); ++number) {
    if (number > 999) return nullptr;
    // The path goes back to the folder first, because appending would otherwise build on the name
    // just tried.
    file.SetPath(folder);
    file.AppendRelativePath(stem + " " + std::to_string(number) + extension);
  }

  auto stream = std::make_unique<LFileStream>(file);
  try {
    stream->CreateNewDataFile('vURU', 'xDAT', -1);
    stream->OpenDataFork(fsRdWrPerm);
    TPlanetFileHeader header{kPlanetDataType, kUserPlanetFile, 0, 0};
    WritePlanetFileHeader(stream.get(), header);
  } catch (const LException&) {
    return nullptr;
  }
  // Ownership passes from the local pointer to fPlanetFiles, so the caller must not delete the
  // stream it gets back. Until this point a failure frees it.
  LFileStream* result = stream.release();
  AddFile(result);
  return result;
}

// ---- the tree

void TPlanetDI::AddFile(LFileStream* stream) {
  if (stream != nullptr) fPlanetFiles.push_back(stream);
}

// Takes over the stream only when its name matches a catalogue slot and true is returned; after
// false it is still the caller's. A second file for the same slot replaces the first, which is
// deleted.
bool TPlanetDI::TakeCatalogueFile(LFileStream* stream, const LStr255& fileName) {
  if (stream == nullptr) return false;
  for (int slot = 0; slot < kCatalogueSlots; ++slot) {
    const LStr255 catalogue(kPlanetDataNameStrings, kCatalogueItems[slot]);
    // An item without text would match an empty file name, so its slot is passed over.
    if (catalogue.Length() == 0) continue;
    if (LString::CompareBytes(fileName.ConstTextPtr(), catalogue.ConstTextPtr(), fileName.Length(),
                              catalogue.Length()) == 0) {
      delete fCatalogueFiles[slot];
      fCatalogueFiles[slot] = stream;
      return true;
    }
  }
  return false;
}

void TPlanetDI::ReadPlanetsFromDisk() {
  // Once a root exists, a further call changes nothing.
  if (fRootPlanet != nullptr) return;
  // Lets the closing message cover this load's problems only, as the list may already hold older
  // ones.
  const size_t problemsBefore = fFileProblems.size();
  // Each body asks whether it has a file of distance spheres: one look at their folder.
  TSharedDistanceSpheresList::FolderListing sphereFiles;

  std::vector<TStaticPlanet*> bodies;
  bodies.reserve(70);
  FixUserPlanets();
  for (LFileStream* file : fPlanetFiles) {
    // Marks where this file's bodies begin, so that a refusal frees them and leaves those of
    // earlier files.
    const size_t before = bodies.size();
    try {
      ReadFileIntoListOfStaticPlanets(file, &bodies, false);
    } catch (const LException& e) {
      // The file is refused; the bodies of the other files make the tree.
      for (size_t i = before; i < bodies.size(); ++i) delete bodies[i];
      bodies.resize(before);
      NoteProblem(file, 0, "refused: " + Describe(e.GetErrorCode()));
    }
  }

  // OrderObjects below receives the bodies already in the comparator's order.
  SortByComparator(bodies, TPlanetComparator::sPlanetComparator);
  std::vector<TFamilyObject*> nodes(bodies.begin(), bodies.end());
  fRootPlanet = dynamic_cast<TStaticPlanet*>(TFamilyObject::OrderObjects(nodes));

  // Bodies that found no place in the tree (a parent that no file holds) are not shown;
  // they are freed with their children.
  std::vector<TStaticPlanet*> linked, detached;
  linked.reserve(bodies.size());
  for (TStaticPlanet* body : bodies) {
    const TFamilyObject* top = body;
    while (top->GetParent() != nullptr) top = top->GetParent();
    // Without any root, no body counts as linked.
    if (top == fRootPlanet && fRootPlanet != nullptr) {
      linked.push_back(body);
    } else if (body->GetParent() == nullptr) {
      // Only the top of a detached branch is listed: it frees its children, and listing them too
      // would free them twice.
      detached.push_back(body);
      NoteProblem(nullptr, 0,
                  "body " + std::to_string(body->GetPlanetID()) + " left out: its parent " +
                      std::to_string(body->GetParentID()) + " is not loaded");
    }
  }
  for (TStaticPlanet* body : detached) delete body;  // with the children linked under it

  // Runs after the deletion, when only bodies under the root remain.
  for (TStaticPlanet* body : linked) body->SetUpShadowRange();
  TStaticPlanet::SetRootPlanet(fRootPlanet);

  ReadCatalogues();
  ReadInSpaceMissions(fRootPlanet);

  if (fRootPlanet != nullptr) {
    // Names stay as read when the item is empty or its translator does not load.
    const LStr255 language(kPlanetFileNameStrings, kTranslationLanguageItem);
    if (language.Length() > 0) {
      TLanguageTranslator translator(language);
      if (translator.fLoaded) fRootPlanet->TranslateName(&translator);
    }
  }

  const size_t problems = fFileProblems.size() - problemsBefore;
  if (problems > 0) {
    std::string text = fFileProblems[problemsBefore];
    // Three problems give the first one's text followed by "(and 2 more)".
    if (problems > 1) text += " (and " + std::to_string(problems - 1) + " more)";
    // The text is cut to 255 bytes, the most that a Pascal string's length byte can count.
    UAskUser::AskUser(2, 0, LStr255("Some planet data could not be read."), LStr255(text.substr(0, 255).c_str()),
                      UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
  }
}

TDynamicPlanet* TPlanetDI::CreateDynamicPlanets(TSituation* situation) {
  // Without a root from ReadPlanetsFromDisk there is nothing to build from.
  if (fRootPlanet == nullptr) return nullptr;
  std::vector<TFamilyObject*> list;
  list.reserve(70);
  fRootPlanet->AddDynamicFamilyToList(list, situation);
  // The bodies arrive as a flat list and are linked into a tree of their own, whose root is
  // returned.
  return dynamic_cast<TDynamicPlanet*>(TFamilyObject::OrderObjects(list));
}
