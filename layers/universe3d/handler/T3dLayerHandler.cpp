/*
 * Builds the galaxy layer's handler from a catalogue text or from its cache, whichever the file
 * times favour, and falls back to the text when the cache does not read. From the text, lines
 * become records, the records' largest distance sets the cube grid, and the store is filled and
 * its chunks sorted; families come from their folder on both routes. The attribute arrays are
 * static and hold plain pointers into one owning list. s3dLayerH marks the single live handler,
 * and both ways in refuse while it is set. A handler made from the text writes the cache as it is
 * destroyed.
 */
#include "layers/universe3d/handler/T3dLayerHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/galaxy_surface/TGalacticDrawingData.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/options/T3dAttributeListPopup.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TSelection.h"

namespace {

constexpr char kNamesSuffix[] = "_Names.txt";
constexpr char kFilamentsSuffix[] = "_Filaments.txt";
constexpr char kAxisStatsFile[] = "ApparentAxisStats.txt";
constexpr size_t kNamesSizeHint = 10000;
constexpr double kLowestMagnitude = -30.0;
constexpr double kHighestMagnitude = -5.0;
constexpr double kMagnitudeStep = 0.1;
constexpr double kFarthestGridReach = 1e15;  // light-years
// Columns of the filaments side file: the filament name and its proper name.
constexpr size_t kFilamentNameColumn = 12, kFilamentNameWidth = 9;
// Columns count from 1, as TrimmedField expects.
constexpr size_t kProperNameColumn = 34, kProperNameWidth = 67;
constexpr UInt8 kShortestProperName = 4;

// Owns every attribute handed to KeepAttribute. The sorted arrays hold plain pointers, so an entry
// must stay here as long as an array refers to it.
std::deque<std::unique_ptr<TTullyAttribute>>& Attributes() {
  static std::deque<std::unique_ptr<TTullyAttribute>> attributes;
  return attributes;
}

// The lines of a text, without their ends (CR, LF or CR LF).
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  // Empty lines are visited too, but a line end at the very end of the text adds no further line:
  // "a", CR LF, CR LF, "b" gives "a", "" and "b".
  size_t start = 0;
  while (start < text.size()) {
    // A plain scan: find_first_of looks each byte up in its set of two.
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    visit(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

std::vector<char> ReadAll(LStream* stream) {
  const SInt32 length = std::max<SInt32>(stream->GetLength(), 0);
  std::vector<char> bytes(static_cast<size_t>(length));
  stream->SetMarker(0, streamFrom_Start);
  if (length > 0) stream->ReadBlock(bytes.data(), length);
  return bytes;
}

// A line that ends before the column gives an empty string, and one that ends inside the field
// gives what there is. The length is held to 255 because it must fit the string's length byte.
LStr255 TrimmedField(std::string_view line, size_t column, size_t width) {
  LStr255 s;
  if (column - 1 < line.size()) {
    const std::string_view f = line.substr(column - 1, width);
    s.Assign(f.data(), static_cast<UInt8>(std::min<size_t>(f.size(), 255)));
  }
  s.StripLeadingSpaces();
  s.StripTrailingSpaces();
  return s;
}

// Strictly newer: equal times answer false, and so does a path or time that cannot be had. A cache
// is therefore kept unless its text is known to be newer.
bool IsNewer(const LFile& a, const LFile& b) {
  std::string pa;
  std::string pb;
  if (!a.GetFileSystemPath(pa) || !b.GetFileSystemPath(pb)) return false;
  std::error_code ea;
  std::error_code eb;
  const auto ta = std::filesystem::last_write_time(pa, ea);
  const auto tb = std::filesystem::last_write_time(pb, eb);
  return !ea && !eb && ta > tb;
}

void SwapBytes(std::byte* at, size_t width) { std::reverse(at, at + width); }

bool HostIsLittleEndian() {
  const UInt16 one = 1;
  UInt8 first = 0;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

// The Go menu's rule for a family file's name: a leading number up to the first "_" is its
// order (files without one last), everything from the first "(" on is dropped.
void DeconstructFamilyName(LStr255& name, long& order) {
  order = 2147483647;
  // "12_Virgo(north)" gives order 12 and the name "Virgo". A prefix that is no number is cut off
  // as well and gives order 0, so "Local_Group" becomes "Group" and sorts ahead of the positive
  // numbers.
  if (const UInt8 underscore = name.Find('_'); underscore != 0) {
    const LStr255 number = name(1, underscore - 1);
    // Filled with zeros so that the copied digits end in a null for strtol; a string of at most
    // 255 bytes leaves room for it.
    char text[256] = {};
    std::memcpy(text, number.ConstTextPtr(), number.Length());
    order = std::strtol(text, nullptr, 10);
    name.Remove(1, underscore);
  }
  if (const UInt8 parenthesis = name.Find('('); parenthesis != 0) name.Remove(parenthesis, 255);
}

}  // namespace

T3dLayerHandler* T3dLayerHandler::s3dLayerH = nullptr;
SInt32* T3dLayerHandler::sSearchableKindCounter = nullptr;
SInt32 T3dLayerHandler::sDepth = kFirstDrawingOrder;
TTullyAttributeArray T3dLayerHandler::sFamilyInfo;
TTullyAttributeArray T3dLayerHandler::sFilamentInfo;
TTullyAttributeArray T3dLayerHandler::sFilamentByNameInfo;
TTullyAttributeArray T3dLayerHandler::sGroupInfo;
TTullyAttributeArray T3dLayerHandler::sTypeInfo;
std::array<SInt32, T3dLayerHandler::kAxisRatioBins> T3dLayerHandler::sApparentAxisStats{};
SInt16 T3dLayerHandler::sLastFilamentIndex = 0;
SInt16 T3dLayerHandler::sLastGroupIndex = 0;
SInt16 T3dLayerHandler::sLastFamilyIndex = 0;

// The returned pointer stays good as the list grows, since the list moves only the owning pointers
// and not the attributes.
TTullyAttribute* T3dLayerHandler::KeepAttribute(std::unique_ptr<TTullyAttribute> attribute) {
  Attributes().push_back(std::move(attribute));
  return Attributes().back().get();
}

LStr255 T3dLayerHandler::DisplayNameOf(const LFile& file) {
  LStr255 name;
  if (!file.GetPrettyFileName(name)) name = file.GetFileName(true);
  return name;
}

void T3dLayerHandler::ResetForTesting() {
  // The arrays are emptied before the attributes they point to are destroyed.
  for (TTullyAttributeArray* array : {&sFamilyInfo, &sFilamentInfo, &sFilamentByNameInfo, &sGroupInfo, &sTypeInfo})
    array->Clear();
  Attributes().clear();
  sLastFilamentIndex = sLastGroupIndex = sLastFamilyIndex = 0;
  sApparentAxisStats.fill(0);
}

LFile T3dLayerHandler::DataFile(const LStr255& name) {
  LFile folder;
  // The folder model's data location comes first and the platform's data folder stands in for it.
  // With neither, the answer is an empty LFile; otherwise the file is only named and need not
  // exist.
  if (!TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, folder) || folder.IsPathEmpty()) {
    const std::string path = GetDataFolderPath();
    if (path.empty()) return LFile();
    folder = LFile(path);
  }
  std::string path;
  folder.GetFileSystemPath(path);
  LFile::AddFolderSeparator(path);
  path.append(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
  return LFile(path);
}

LFile T3dLayerHandler::CacheFileFor(const LStr255& displayName) {
  LStr255 name = displayName;
  name.Append(LStr255(kDataFileSuffixStrings, kCacheSuffixItem));
  return DataFile(name);
}

// ---------------------------------------------------------------- making

T3dLayerHandler::T3dLayerHandler(LFileStream* stream)
    : TLayerHandler(k3dLayerID, sDepth), fHubbleConstant(kDefaultHubbleConstant) {
  // Ownership is taken before anything else in the body can throw, so the stream is destroyed on
  // success and failure alike. Callers must not touch it after the call.
  std::unique_ptr<LFileStream> owned(stream);
  s3dLayerH = this;
  // The base class has already been given the old value, so this handler draws at that depth and
  // the next one made gets one more.
  ++sDepth;
  TakeCustomMenuCommands();
  // The highlight panels of the layer's settings dialog hold its list editors.
  T3dAttributeListPopup::RegisterClass();
  fName = "3D Layer test";
  fNames = std::make_unique<LHandleStream>();
  try {
    if (owned != nullptr) {
      const LStr255 displayName = DisplayNameOf(*owned);
      NameAfter(displayName);
      fDrawingData = std::make_unique<TGalacticDrawingData>(displayName);
      ReadFromStream(owned.get(), new TLanguageTranslator(displayName));
      LoadFamilies(displayName);
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the mark is cleared
    // here. Left set, it would point to a dead handler and block the reading of the text that
    // follows a failed cache.
    s3dLayerH = nullptr;
    throw;
  }
  fHandlerID = k3dLayerID;
  auto* scrap = new T3dOptions(fHandlerID);
  scrap->UseFactoryDefaults();
  fScrapOptions = scrap;
  auto* defaults = new T3dOptions(fHandlerID);
  defaults->UseFactoryDefaults();
  fDefaultOptions = defaults;
}

T3dLayerHandler::~T3dLayerHandler() {
  // The text file's path is set once a text has given a store, so a handler read from the cache
  // does not write it again. Exceptions stop here because a destructor must not let them out.
  if (!fTextFile.IsPathEmpty() && fStore != nullptr) {
    try {
      WriteCache();
    } catch (...) {
      std::fprintf(stderr, "T3dLayerHandler: the galaxy cache could not be written\n");
    }
  }
  if (s3dLayerH == this) s3dLayerH = nullptr;
}

void T3dLayerHandler::NameAfter(const LStr255& displayName) {
  LStr255 name = displayName;
  // Only the first "_3D" is replaced; a name without one is kept as it is.
  if (const UInt8 at = name.Find("_3D", 3); at != 0) {
    const LStr255 replacement(kUniverseStrings, kLayerNameItem3d);
    name.Replace(at, 3, replacement.ConstTextPtr(), replacement.Length());
  }
  fName = name;
}

TLayerHandler* T3dLayerHandler::NewLayerHandlerFromTextFile(LFileStream* stream, LWindow*) {
  // On a null answer the stream still belongs to the caller; on success it has been deleted here.
  if (stream == nullptr || s3dLayerH != nullptr) return nullptr;
  const LStr255 ending(kUniverseStrings, kCatalogueEndingItem);
  const LStr255 fileName = stream->GetFileName(false);
  // An empty ending from the string list refuses every file instead of matching every name.
  if (ending.Length() == 0 || !fileName.EndsWith(ending)) return nullptr;

  // A cache at least as new as the text stands for it, when it reads back whole.
  const LFile cache = CacheFileFor(DisplayNameOf(*stream));
  if (cache.FileOrFolderExists() && !IsNewer(*stream, cache)) {
    try {
      auto cacheStream = std::make_unique<LFileStream>(cache);
      cacheStream->OpenDataFork(fsRdPerm);
      // The constructor destroys the cache stream even when it throws, hence the release. The text
      // stream is deleted only after the constructor has succeeded, because the text is still
      // needed if it fails.
      auto* handler = new T3dLayerHandler(cacheStream.release());
      delete stream;  // the registry leaves the text to the handler it gets
      return handler;
    } catch (...) {
      // A cache that does not read is as good as none: the text is read and the cache made anew.
    }
  }

  auto handler = std::make_unique<T3dLayerHandler>(nullptr);
  handler->LoadFromTextFile(stream);
  if (handler->fStore == nullptr) return nullptr;  // no galaxy: nothing to show, no cache to write
  // Set last, so that a handler dropped earlier, by an exception or for want of galaxies, has an
  // empty path and writes no cache when destroyed.
  handler->fTextFile = LFile(*stream);
  delete stream;
  return handler.release();
}

// True means that the stream has been used up, not that a handler was registered: a cache that
// fails with no text beside it also answers true. False comes only before the constructor is
// called, while the stream is still the registry's.
bool T3dLayerHandler::ReadCacheFile(TLHList& registry, LFileStream* stream, LWindow*) {
  if (stream == nullptr || s3dLayerH != nullptr) return false;
  const LStr255 displayName = DisplayNameOf(*stream);
  LStr255 textName = displayName;
  textName.Append(LStr255(kDataFileSuffixStrings, kTextSuffixItem));
  const LFile text = DataFile(textName);
  // A newer text replaces the cache: the text is read when the registry comes to it.
  if (text.FileOrFolderExists() && IsNewer(text, *stream)) return false;
  T3dLayerHandler* handler = nullptr;
  try {
    handler = new T3dLayerHandler(stream);  // takes the stream, even when it throws
  } catch (...) {
    std::fprintf(stderr, "T3dLayerHandler: the galaxy cache does not read; the catalogue text is read instead\n");
    if (!text.FileOrFolderExists()) return true;  // the stream is gone with the failed handler
    auto textStream = std::make_unique<LFileStream>(text);
    textStream->OpenDataFork(fsRdPerm);
    // This call tries the cache once more, fails in the same way and goes on to the text. On
    // success it has deleted the text stream, so the release below only lets go of the pointer; on
    // null the unique_ptr destroys it.
    if (TLayerHandler* fromText = NewLayerHandlerFromTextFile(textStream.get(), nullptr)) {
      textStream.release();
      registry.AddLayerHandler(fromText);
    }
    return true;
  }
  registry.AddLayerHandler(handler);
  return true;
}

// ---------------------------------------------------------------- the catalogue text

TValueList* T3dLayerHandler::LoadFilamentProperNames(LStream* stream) {
  // The caller owns the list that is returned.
  if (stream == nullptr) return nullptr;
  const std::vector<char> bytes = ReadAll(stream);
  auto* list = new TValueList(false, 2);
  ForEachLine(std::string_view(bytes.data(), bytes.size()), [list](std::string_view line) {
    const LStr255 name = TrimmedField(line, kFilamentNameColumn, kFilamentNameWidth);
    LStr255 proper = TrimmedField(line, kProperNameColumn, kProperNameWidth);
    if (proper.Length() == 0 || name.Length() == 0) return;
    // A very short proper name says little by itself, so the filament name is added: "Leo" for
    // filament "53-1" becomes "Leo (53-1)". Four characters or more stay as they are.
    if (proper.Length() < kShortestProperName) {
      proper.Append(" (");
      proper.Append(name);
      proper.Append(")");
    }
    list->Set(name, proper, 0);
  });
  return list;
}

bool T3dLayerHandler::LoadFromTextFile(LFileStream* stream) {
  const LStr255 displayName = DisplayNameOf(*stream);
  NameAfter(displayName);

  LStr255 namesName = displayName;
  namesName.Append(kNamesSuffix);
  LFile namesFile = DataFile(namesName);
  std::unique_ptr<TValueList> names;
  if (namesFile.FileOrFolderExists()) names.reset(TValueList::File2ValueList(namesFile, true));
  // Held here while the lines are read, then released to the store. Without records it is freed on
  // return.
  auto translator = std::make_unique<TLanguageTranslator>(namesName);
  LStr255 filamentsName = displayName;
  filamentsName.Append(kFilamentsSuffix);
  std::unique_ptr<TValueList> filamentNames;
  if (LFile filaments = DataFile(filamentsName); filaments.FileOrFolderExists()) {
    LFileStream filamentStream(filaments);
    filamentStream.OpenDataFork(fsRdPerm);
    filamentNames.reset(LoadFilamentProperNames(&filamentStream));
  }

  // The orders are set before the first attribute is added, which PopulateGalacticTypeArray does
  // just below.
  sFamilyInfo.SetOrder(TTullyAttributeArray::kByName, false);
  sFilamentInfo.SetOrder(TTullyAttributeArray::kByName, true);
  sFilamentByNameInfo.SetOrder(TTullyAttributeArray::kByProperName, true);
  sGroupInfo.SetOrder(TTullyAttributeArray::kByName, true);
  sTypeInfo.SetOrder(TTullyAttributeArray::kByName, true);
  PopulateGalacticTypeArray();
  sApparentAxisStats.fill(0);

  const std::vector<char> bytes = ReadAll(stream);
  const std::string_view text(bytes.data(), bytes.size());
  const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
  const LStr255 mark(kUniverseStrings, kNoGalaxiesMarkItem);
  // An empty mark must be tested by itself, because an empty string is found in every line and
  // would make each file count as one without galaxies.
  const bool holdsGalaxies =
      mark.Length() == 0 ||
      firstLine.find(std::string_view(reinterpret_cast<const char*>(mark.ConstTextPtr()), mark.Length())) ==
          std::string_view::npos;

  if (holdsGalaxies) {
    std::vector<T3dObject> records;
    // A guess at the record count from about 180 bytes a line; a wrong guess costs only memory or
    // a regrowth.
    records.reserve(bytes.size() / 180 + 1);
    double largest = 0.0;
    ForEachLine(text, [&](std::string_view line) {
      T3dObject record{};
      if (!record.ReadFromTullyRawLine(line, fHubbleConstant, fNames.get(), names.get(), filamentNames.get(),
                                       translator.get()))
        return;
      TCartesian p;
      record.GetPosition(p);
      if (const double r = p.GetLength(); r > largest) largest = r;  // a distance that is not a number is passed over
      records.push_back(record);
    });

    // An existing store is left alone, so a second call on the same handler does not rebuild it.
    if (!records.empty() && fStore == nullptr) {
      const auto count = static_cast<double>(records.size() / 25);
      // The grid aims at some 25 galaxies a cube, with at least 4 cubes along an edge. For 30000
      // records the count is 1200, whose cube root of about 10.6 is cut to 10. The cube edge is
      // then 2 * largest / 10, so that the grid spans the whole diameter.
      const SInt32 n = std::max<SInt32>(4, static_cast<SInt32>(std::pow(count, 0.33333)));
      if (!(largest > 0.0)) largest = 1.0;  // every galaxy at the origin
      // Beyond any catalogue's reach: farther records go to the boundary cubes, and the grid
      // stays one that the cache can hold.
      largest = std::min(largest, kFarthestGridReach);
      fDrawingData = std::make_unique<TGalacticDrawingData>(displayName);
      fStore = std::make_unique<T3dDataInterface>(2.0 * largest / n, n, kRecordSize, kSuperGalacticCoordinates,
                                                  kLowestMagnitude, kHighestMagnitude, kMagnitudeStep);
      fStore->SetByteOrderHook(&EndianOrderChunk);
      fStore->SetSortFunction(&SortChunk);
      // Ownership passes to the store here, after the last line has been read with the translator.
      fStore->SetTranslator(translator.release());
      for (const T3dObject& record : records) {
        TCartesian p;
        record.GetPosition(p);
        fStore->AddItem(p, &record, record.fAbsoluteMagnitude);
      }
      records.clear();
      records.shrink_to_fit();
      // Must follow the reading of the lines, since families look up their members among the
      // filaments.
      LoadFamilies(displayName);
      // Sorted once, after the last AddItem, so that the chunks are complete.
      fStore->SortChunks();
    }
  }

  // A statistic of the catalogue as read, kept with the program's logs: the folder the
  // program was started in is the user's, not the program's.
  const std::string stateFolder = GetStateFolderPath();
  // With no state folder, or a file that does not open, the statistic is skipped and loading still
  // succeeds.
  if (FILE* stats = stateFolder.empty() ? nullptr : std::fopen((stateFolder + "/" + kAxisStatsFile).c_str(), "wb")) {
    // Each bin is labelled k / 50 - 0.01: bin 1 is written as 0.01 and the last, bin 50, as 0.99.
    for (size_t k = 0; k < kAxisRatioBins; ++k)
      std::fprintf(stats, "%3f\t%li\n", k / 50.0 - 0.01, static_cast<long>(sApparentAxisStats[k]));
    std::fclose(stats);
  }
  return true;
}

void T3dLayerHandler::PopulateGalacticTypeArray() {
  // Adds the 26 types from -6 to 19, then the unclassified type, whose value stands apart from
  // that run.
  for (SInt8 type = -6; type <= 19; ++type) AddItemToGalacticTypeArray(type);
  AddItemToGalacticTypeArray(kUnclassifiedGalaxyType);
}

void T3dLayerHandler::AddItemToGalacticTypeArray(SInt8 type) {
  LStr255 name;
  TSelection::ObjectType2String(T3dObject::GetObjectKind(type), name);
  sTypeInfo.Add(KeepAttribute(std::make_unique<TTullyAttribute>(type, &name)));
}

void T3dLayerHandler::LoadFamilies(const LStr255& displayName) {
  LStr255 folderName = displayName;
  folderName.Append("_Families");
  const LFile folder = DataFile(folderName);
  std::vector<LFile> children;
  // A missing or unreadable folder simply means no families.
  if (!folder.RepresentsFolder() || !folder.GetChildren(children)) return;

  struct Family {
    long order;
    LStr255 name;
    LFile file;
  };
  std::vector<Family> families;
  for (const LFile& child : children) {
    if (child.RepresentsFolder()) continue;
    const OSType type = child.GetFileType();
    if (type != 'xDOC' && type != 'xOPT' && type != 'TEXT') continue;
    Family family{0, DisplayNameOf(child), child};
    DeconstructFamilyName(family.name, family.order);
    families.push_back(std::move(family));
  }
  // Stable, so files with the same number, or with none, keep the order in which the folder listed
  // them.
  std::stable_sort(families.begin(), families.end(), [](const Family& a, const Family& b) { return a.order < b.order; });

  // The member list is kept under the 3D options' own key, so that a saved option set serves.
  const T3dOptions keys(k3dLayerID);
  LStr255 membersKey;
  keys.CreateLabel(k3dKeyStrings, k3dFilamentListKey, membersKey);
  LStr255 nameKey;
  keys.CreateLabel(k3dKeyStrings, k3dFamilyNameKey, nameKey);
  for (Family& family : families) {
    // The index comes from a static counter, so numbering goes on from one call to the next until
    // ResetForTesting sets it back.
    auto attribute = std::make_unique<TTullyAttribute>(sLastFamilyIndex++, &family.name);
    attribute->MakeMembers();
    std::unique_ptr<TValueList> list;
    try {
      list.reset(TValueList::File2ValueList(family.file, true));
    } catch (...) {
      list.reset();  // a file that is no value list: a family without members
    }
    if (list != nullptr) {
      attribute->GetMembers()->ReadFromValueList(list.get(), membersKey);
      // A name stored in the file takes precedence over the one made from the file name.
      if (LStr255 name; list->Get(nameKey, name)) attribute->SetName(name);
    }
    TTullyAttribute* kept = KeepAttribute(std::move(attribute));
    sFamilyInfo.Add(kept);
    // Each family is added first and its member filaments straight after it, looked up by index in
    // the filament array.
    for (SInt32 member : kept->GetMembers()->GetOnList()) sFamilyInfo.Add(sFilamentInfo.FindByIndex(member));
  }
}

// ---------------------------------------------------------------- the layer

TLayer* T3dLayerHandler::CreateNewLayer(TSituation* situation) { return new T3dLayer(situation, this); }

void T3dLayerHandler::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) {
  TLayerHandler::AddSearchableDatabases(databases);
  if (sSearchableKindCounter == nullptr) return;
  // Takes the counter's present value and moves it on, so the next database to ask gets a
  // different command.
  fSearchCommand = (*sSearchableKindCounter)++;
  LStr255 name;
  GetLayerNameForDisplay(name);
  databases.push_back(new TDatabaseMenuItem(name, fSearchCommand, 0, this));
}

void T3dLayerHandler::AddAvailableTypes() {
  TLayerHandler::AddAvailableTypes();
  if (sTurnKindOn == nullptr) return;
  static constexpr OSType kKinds[] = {'Gxxx', 'GBxx', 'GBax', 'GBab', 'GBbx', 'GBbc', 'GBcx', 'GBcd', 'GBdx', 'GBmx', 'GExx',
                                      'GEe-', 'GEe0', 'GEe+', 'GES-', 'GLS0', 'GLS+', 'GTS0', 'GSxx', 'GSSa', 'GSSA', 'GSSb',
                                      'GSSB', 'GSSc', 'GSSC', 'GSSd', 'GIxx', 'GISd', 'GISm', 'GImx', 'GI0x'};
  for (OSType kind : kKinds) sTurnKindOn(kind);
}

void T3dLayerHandler::SortChunk(void* records, SInt32 count) {
  auto* first = static_cast<T3dObject*>(records);
  // Stable, so galaxies of equal magnitude keep the order they had in the chunk.
  std::stable_sort(first, first + count,
                   [](const T3dObject& a, const T3dObject& b) { return a.fAbsoluteMagnitude < b.fAbsoluteMagnitude; });
}

// Reversing bytes undoes itself, so the same swaps serve writing and reading. The offsets follow
// the 52-byte record: ten 4-byte values, two single bytes, two 2-byte values, two bytes that are
// cleared, and a last 4-byte value. A change to the record's layout must be matched here.
void T3dLayerHandler::EndianOrderChunk(void* records, SInt32 count, SInt32 command) {
  auto* bytes = static_cast<std::byte*>(records);
  for (SInt32 i = 0; i < count; ++i, bytes += kRecordSize) {
    if (command == kBeforeWriting) {
      // Bytes 41, 46 and 47 go to the file as zero whatever memory held. This comes before the
      // host test, so that a big-endian host clears them too.
      bytes[41] = std::byte{0};
      bytes[46] = bytes[47] = std::byte{0};
    }
    // A big-endian host already has the file's order, so nothing is swapped.
    if (!HostIsLittleEndian()) continue;
    for (size_t at = 0; at < 40; at += 4) SwapBytes(bytes + at, 4);  // position, axis, sizes, reserved, magnitude
    SwapBytes(bytes + 42, 2);
    SwapBytes(bytes + 44, 2);
    SwapBytes(bytes + 48, 4);
  }
}
