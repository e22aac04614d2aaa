/*
 * Moves option settings between default sets, scrap sets, situations and files, with the scrap as
 * the meeting point. The constructor pairs the sets in two lists and then loads the default files
 * over the factory settings, so the lists must exist before a stream, value list or file is read.
 * Copies between scrap and defaults go through the situation options, the hour-angle options and
 * the registry, whereas reading and writing go through the scrap list. File2Scrap turns the
 * exceptions it catches into a false answer, leaving its callers to decide what a failed read
 * means.
 */
#include "document/UOptions.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "document/TSelectionHourAngleOptions.h"
#include "document/TSituation.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UnreadableFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "layers/StFadeSwitchOff.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerServices.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"

UOptions* gOptions = nullptr;
long UOptions::sVersionBeingRead = 33;

namespace {

// File names: string list 5000 items 9 (group 0) and 6 (group 1); the option files'
// extension, string list 10063 item 1.
constexpr SInt16 kFileNameStrings = 5000;
constexpr SInt16 kAppearanceFileItem = 9;
constexpr SInt16 kSwitchesFileItem = 6;
constexpr SInt16 kExtensionStrings = 10063;
constexpr SInt16 kOptionExtensionItem = 1;
// The names while the string lists lack them.
constexpr const char* kAppearanceFileName = "Default Appearance";
constexpr const char* kSwitchesFileName = "Default Options";
constexpr const char* kOptionExtension = ".cvoptions";

// Errors of option files: a document file whose version word is below 2; alert texts of
// string list 10030 (item 5 for a file open for writing, item 6 for any other failure).
constexpr ExceptionCode kBadOptionFileVersion = 10000;
constexpr SInt16 kAlertStrings = 10030;
constexpr SInt16 kFileBusyItem = 5;
constexpr SInt16 kFileUnreadableItem = 6;
constexpr OSErr kFileBusyErr = -49;  // opWrErr
constexpr SInt32 kLastStreamVersion = 20;
constexpr SInt32 kFirstStreamVersion = 2;

// An empty text counts as a missing item, so a file name or extension built from the result falls
// back to the built-in one.
LStr255 ListTextOr(SInt16 list, SInt16 item, const char* fallback) {
  LStr255 text(list, item);
  if (text.Length() == 0) text = fallback;
  return text;
}

// The preferences folder: the program's folder model's, else the platform's lookup.
LFile PreferencesFolder() {
  LFile folder;
  // A folder the model finds but gives no path for is not accepted, and the platform lookup is
  // tried instead. If that fails too, the answer is an empty LFile, which GetDefaultOptionsFile
  // tests for.
  if (TFolderModel::Get().GetLocationFolder(TFolderModel::kPreferencesLocation, folder) && !folder.IsPathEmpty())
    return folder;
  const std::string path = GetPreferencesFolderPath();
  return path.empty() ? LFile() : LFile(path);
}

// The reason goes to standard error in each case. The alert is left out for a missing file and
// outside the event loop. Code -49 selects item 5; any other, such as 10000 or the 0 given for a
// plain standard exception, selects item 6.
void ReportFileError(const LFile& file, ExceptionCode code, const char* what) {
  std::string path;
  file.GetFileSystemPath(path);
  std::fprintf(stderr, "UOptions::File2Scrap(): %s: %s\n", path.c_str(), what);
  if (code == fnfErr || !TLayerServices::Get().IsInEventLoop()) return;
  const SInt16 item = code == kFileBusyErr ? kFileBusyItem : kFileUnreadableItem;
  UAskUser::AskUser(0, kAlertStrings, LStr255(kAlertStrings, item), LStr255(), UAskUser::kStandardButton,
                    UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
}

// Whether the file holds a whole value-list text, as the program writes its own files.
bool IsWholeValueListFile(const LFile& file) {
  // Declared outside the try block so that the buffer is released after it whether or not reading
  // threw; a null pointer is harmless to free.
  char* data = nullptr;
  bool whole = false;
  try {
    LFile source(file);
    source.OpenDataFork(fsRdPerm);
    unsigned long size = 0;
    data = source.ReadDataForkAsPtr(size);
    source.CloseDataFork();
    LDataStream stream(data, static_cast<SInt32>(size));
    // An empty file holds no settings and no damage either.
    whole = size == 0 || ValueListText::ReadWholeText(stream, nullptr, false) != nullptr;
  } catch (...) {
    whole = false;
  }
  std::free(data);
  return whole;
}

// Loads one default file over what the scrap already holds. A missing file, or a folder in its
// place, leaves the scrap as it is.
void ReadDefaultFile(UOptions& options, const LFile& file) {
  if (!file.FileOrFolderExists() || file.RepresentsFolder()) return;
  // The default files are written again from the scrap (at the start and when the last
  // window closes): one that is damaged is moved aside first, kept for the user, and its
  // settings are the factory's.
  const bool text = file.GetFileType() != 'xDOC';  // older binary sets are read as they are
  // The text is checked first, and the short circuit keeps a damaged one from reaching the scrap
  // at all. No reset is asked for, because resetting for the second default file would wipe out
  // the values just read from the first.
  if ((text && !IsWholeValueListFile(file)) || !options.File2Scrap(file, false)) {
    const std::string kept = KeepUnreadableFileAside(file);
    std::string path;
    file.GetFileSystemPath(path);
    std::fprintf(stderr, "Default option set %s is damaged; %s\n", path.c_str(),
                 kept.empty() ? "it could not be moved aside" : ("kept as \"" + kept + "\"").c_str());
  }
}

}  // namespace

// The order matters: the lists must be built before the files can be read into their sets, and the
// appearance file is rewritten only after both default files have been loaded, so that it carries
// the loaded values.
UOptions::UOptions(TLHList* registry) : fRegistry(registry) {
  CreateScrapAndDefaultList(registry);
  DefaultFile2Scrap(kBothGroups);
  Scrap2DefaultFiles(kAppearanceGroup);
  Scrap2Default();
}

UOptions::~UOptions() {
  // The global pointer is cleared only if it names this instance, so destroying another one leaves
  // it valid.
  if (gOptions == this) gOptions = nullptr;
  delete fScrapList;
  delete fDefaultList;
}

// Builds both lists anew, so it can be called again; the old list objects are deleted first.
void UOptions::CreateScrapAndDefaultList(TLHList* registry) {
  delete fScrapList;
  delete fDefaultList;
  fScrapList = new TOptionsList();
  fDefaultList = new TOptionsList();
  auto addPair = [this](TOptions* scrap, TOptions* defaults) {
    // Leaving out the whole pair, not just the scrap set, keeps the two lists matched position by
    // position. A handler's set that is not a TOptions becomes null in the dynamic_cast and is
    // dropped here as well.
    if (scrap == nullptr) return;
    fScrapList->Append(scrap);
    fDefaultList->Append(defaults);
  };

  TSituationOptions* situationScrap = nullptr;
  TSituationOptions* situationDefault = nullptr;
  TSituation::GetSettings(&situationScrap, &situationDefault);
  addPair(situationScrap, situationDefault);
  TSelectionHourAngleOptions* hourAngleScrap = nullptr;
  TSelectionHourAngleOptions* hourAngleDefault = nullptr;
  TSelectionHourAngleOptions::GetSettings(&hourAngleScrap, &hourAngleDefault);
  addPair(hourAngleScrap, hourAngleDefault);

  // Without a registry the lists hold just the situation and hour-angle pairs, and no menu items
  // are added.
  if (registry == nullptr) return;
  for (TLayerHandler* handler : registry->GetLayerHandlers()) {
    TLayerOptions* scrap = nullptr;
    TLayerOptions* defaults = nullptr;
    handler->GetSettings(&scrap, &defaults);
    addPair(dynamic_cast<TOptions*>(scrap), dynamic_cast<TOptions*>(defaults));
    std::vector<std::pair<TLayerOptions*, TLayerOptions*>> more;
    handler->AddMoreSettings(more);
    for (const auto& [moreScrap, moreDefault] : more)
      addPair(dynamic_cast<TOptions*>(moreScrap), dynamic_cast<TOptions*>(moreDefault));
  }
  AddMenuItems();
}

// ---------------------------------------------------------------- scrap and defaults

void UOptions::Scrap2Default() {
  // A local object, so the switch covers the copies made up to the end of the function, the
  // registry's included.
  StFadeSwitchOff noFades;
  TSituationOptions* scrap = nullptr;
  TSituationOptions* defaults = nullptr;
  TSituation::GetSettings(&scrap, &defaults);
  if (scrap != nullptr && defaults != nullptr) defaults->CopySettings(nullptr, *scrap);
  TSelectionHourAngleOptions* hourAngleScrap = nullptr;
  TSelectionHourAngleOptions* hourAngleDefault = nullptr;
  TSelectionHourAngleOptions::GetSettings(&hourAngleScrap, &hourAngleDefault);
  hourAngleDefault->CopySettings(nullptr, *hourAngleScrap);
  // The layers' sets are copied by the registry; the calls above deal only with the two sets that
  // belong to no layer handler.
  if (fRegistry != nullptr) fRegistry->Scrap2Default();
}

void UOptions::Default2Scrap() {
  StFadeSwitchOff noFades;
  TSituationOptions* scrap = nullptr;
  TSituationOptions* defaults = nullptr;
  TSituation::GetSettings(&scrap, &defaults);
  if (scrap != nullptr && defaults != nullptr) scrap->CopySettings(nullptr, *defaults);
  TSelectionHourAngleOptions* hourAngleScrap = nullptr;
  TSelectionHourAngleOptions* hourAngleDefault = nullptr;
  TSelectionHourAngleOptions::GetSettings(&hourAngleScrap, &hourAngleDefault);
  hourAngleScrap->CopySettings(nullptr, *hourAngleDefault);
  if (fRegistry != nullptr) fRegistry->Default2Scrap();
}

void UOptions::FactoryDefaults2Default() {
  // Only the default sets change here. The scrap keeps its values until Default2Scrap is called,
  // as DefaultFile2Scrap does next.
  if (fDefaultList != nullptr) fDefaultList->UseFactoryDefaults();
}

// ---------------------------------------------------------------- situations

void UOptions::Situation2Scrap(TSituation* situation) {
  if (situation == nullptr) return;
  // The situation's own settings go first, then those of the layers it holds; sets of layers
  // absent from this situation keep their earlier scrap values.
  situation->Settings2Scrap();
  for (TLayer* layer : situation->GetLayers()) layer->Settings2Scrap(situation);
}

void UOptions::Scrap2Situation(TSituation* situation, unsigned char flag) {
  if (situation == nullptr) return;
  situation->Scrap2Settings();
  for (TLayer* layer : situation->GetLayers()) layer->Scrap2Settings(situation, flag);
  // The scenes are refreshed once, after the last layer has taken its settings, rather than after
  // each layer.
  situation->RefreshScenes(false);
  situation->SetModified(true);
}

// ---------------------------------------------------------------- streams and value lists

void UOptions::Scrap2Stream(LStream& stream, long version) { fScrapList->WriteSelf(&stream, version); }

void UOptions::Stream2Scrap(LStream& stream, long version) {
  StFadeSwitchOff noFades;
  fScrapList->RefreshFromStream(&stream, version, nullptr);
}

void UOptions::Scrap2ValueList(TValueList* list) { fScrapList->WriteToValueList(list); }

void UOptions::ValueList2Scrap(TValueList* list) { fScrapList->ReadFromValueList(list); }

// ---------------------------------------------------------------- files

bool UOptions::File2Scrap(const LFile& file, unsigned char reset) {
  // The reset comes before the file is opened, so after a failed read the scrap holds the defaults
  // and not its former values.
  if (reset) Default2Scrap();
  char* data = nullptr;
  bool read = false;
  try {
    LFile source(file);
    source.OpenDataFork(fsRdPerm);
    unsigned long size = 0;
    data = source.ReadDataForkAsPtr(size);
    source.CloseDataFork();
    LDataStream stream(data, static_cast<SInt32>(size));

    // Offset of the value list's text: 0 in a plain option file, 4 in a document file, whose first
    // four bytes are the version word.
    SInt32 start = 0;
    if (file.GetFileType() == 'xDOC') {
      const SInt32 version = stream.ReadInt32();
      if (size < 4 || version < kFirstStreamVersion) Throw_(kBadOptionFileVersion);
      // Version 20 is still read as a stream. Version 21 falls through to the value-list branch
      // with start at 4, so a file of 100 bytes gives 96 bytes of text. Version 1 has already been
      // refused above with code 10000.
      if (version <= kLastStreamVersion) {
        StFadeSwitchOff noFades;
        fScrapList->RefreshFromStream(&stream, version, nullptr);
        read = true;
      }
      start = 4;
    }
    if (!read) {
      // The value list's text begins after the version word of a document file.
      LDataStream text(data + start, static_cast<SInt32>(size) - start);
      // The list is built before the scrap is touched, so an exception thrown while building it
      // leaves the scrap's values alone.
      TValueList list(&text, true, &TFastValuePairComparator::sValuePairComparator, true);
      fScrapList->ReadFromValueList(&list);
      read = true;
    }
  } catch (const LException& error) {
    ReportFileError(file, error.GetErrorCode(), error.what());
  } catch (const std::exception& error) {
    // A standard exception of another type carries no code; 0 makes the report use the general
    // alert text.
    ReportFileError(file, 0, error.what());
  }
  std::free(data);
  return read;
}

void UOptions::Scrap2File(const LFile& file, OptionGroup group) {
  LFile target(file);
  LFile folder;
  // The parent folders are made first, since the file cannot be created in a folder that does not
  // exist.
  if (target.GetParentFolder(folder)) {
    std::string path;
    if (folder.GetFileSystemPath(path)) CreateFolderPath(path);
  }
  if (!target.FileOrFolderExists() && !target.CreateFile()) return;

  TValueList list(static_cast<unsigned char>(1), 2L);
  list.fAllowNewEntries = true;
  // The two flags filter what the sets may write into the list. Group 0 accepts only flagged
  // writes, group 1 only unflagged ones, and group 2 both, so one WriteToValueList call serves the
  // three cases.
  list.fAcceptFlaggedWrites = group == kAppearanceGroup || group == kBothGroups;
  list.fAcceptUnflaggedWrites = group == kSwitchesGroup || group == kBothGroups;
  fScrapList->WriteToValueList(&list);
  list.WriteToFile(target);
  // The write may have added an option file, so the menu that lists them is built again.
  BuildOptionsMenu();
}

void UOptions::DefaultFile2Scrap(OptionGroup group) {
  // For both groups the factory settings pass through the default sets into the scrap, so a value
  // found in neither file ends up at its factory setting. A single group is read over the present
  // scrap instead.
  if (group == kBothGroups) {
    FactoryDefaults2Default();
    Default2Scrap();
  }
  LFile file;
  if (group == kAppearanceGroup || group == kBothGroups) {
    GetDefaultOptionsFile(file, kAppearanceGroup);
    ReadDefaultFile(*this, file);
  }
  if (group == kSwitchesGroup || group == kBothGroups) {
    GetDefaultOptionsFile(file, kSwitchesGroup);
    ReadDefaultFile(*this, file);
  }
  // The default sets held factory values until now; this gives them what the files changed.
  if (group == kBothGroups) Scrap2Default();
}

void UOptions::Scrap2DefaultFiles(OptionGroup group) {
  LFile file;
  if (group == kSwitchesGroup || group == kBothGroups) {
    GetDefaultOptionsFile(file, kSwitchesGroup);
    Scrap2File(file, kSwitchesGroup);
    // Writing the switches also makes the whole scrap the defaults, appearance values included.
    // Group 0 alone writes its file and leaves the default sets as they were.
    Scrap2Default();
  }
  if (group == kAppearanceGroup || group == kBothGroups) {
    GetDefaultOptionsFile(file, kAppearanceGroup);
    Scrap2File(file, kAppearanceGroup);
  }
}

void UOptions::GetDefaultOptionsFileName(LStr255& outName, OptionGroup group) {
  // Any group but the appearance gets the switches' name, so kBothGroups does not name a file of
  // its own. With the built-in texts, group 0 gives "Default Appearance.cvoptions".
  outName = group == kAppearanceGroup ? ListTextOr(kFileNameStrings, kAppearanceFileItem, kAppearanceFileName)
                                      : ListTextOr(kFileNameStrings, kSwitchesFileItem, kSwitchesFileName);
  outName.Append(OptionFileExtension());
}

LStr255 UOptions::OptionFileExtension() { return ListTextOr(kExtensionStrings, kOptionExtensionItem, kOptionExtension); }

void UOptions::GetDefaultOptionsFile(LFile& outFile, OptionGroup group) {
  outFile = PreferencesFolder();
  // Without a preferences folder the result stays an empty path, so that the name is not taken as
  // a path by itself.
  if (outFile.IsPathEmpty()) return;
  LStr255 name;
  GetDefaultOptionsFileName(name, group);
  outFile.AppendFilename(MacRomanToUTF8(name.ConstTextPtr(), name.Length()), false);
}

void UOptions::FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                 unsigned char* outName) {
  // Without a default list the outputs keep whatever the caller put in them.
  if (fDefaultList != nullptr) fDefaultList->FindCommandStatus(nullptr, command, outEnabled, outUsesMark, outMark, outName);
}
