/*
 * Holds a sound switch and a sound file, carries them through value lists and streams, and finds
 * which files of the audio folder can play. The menu command and the browser row do not set the
 * switch directly: they pass the new state to SwitchViaValueList under the same key that
 * ReadFromValueList reads. The list of files belongs to one set and is built once, on first need,
 * while the menu of names is shared by all sets. File choices made from the list are stored
 * straight in fSoundFile.
 */
#include "layers/background/TAmbientAudioOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TAmbientSoundMedia.h"
#include "platform/MacTypes.h"

// Filled by the first build that finds playable files and left alone afterwards. A name in it may
// therefore be absent from the list of a set built later, and FindSoundByName then gives null.
std::vector<LStr255> TAmbientAudioOptions::sAmbientAudioMenu;

namespace {

constexpr SInt16 kBackgroundNameItem = 1;
// The audio folder of the data folder.
constexpr SInt16 kAudioFolderStrings = 5001;
constexpr SInt16 kAudioFolderItem = 29;
// Undo text of the sound switch (string lists 11000 and 11001).
constexpr SInt16 kAmbientAudioUndoItem = 79;

TOptions* CreateFromStream(LStream* stream) { return new TAmbientAudioOptions(stream); }

// A null path pointer and an empty path both mean that no file is chosen.
bool HasPath(const LFile& file) { return file.GetPathPtr() != nullptr && !file.GetPathPtr()->empty(); }

}  // namespace

TAmbientAudioOptions::TAmbientAudioOptions() : TOptions(kBackgroundContainer) {
  SetOptionsID(kBackgroundOptionsID, LStr255(kOptionNameStrings, kBackgroundNameItem));
  TOptions::SetLayerOnImmediate(false);
}

TAmbientAudioOptions::TAmbientAudioOptions(LStream* stream) : TOptions(stream, kBackgroundContainer) {
  SetOptionsID(kBackgroundOptionsID, LStr255(kOptionNameStrings, kBackgroundNameItem));
}

TAmbientAudioOptions::~TAmbientAudioOptions() = default;

void TAmbientAudioOptions::RegisterClass() {
  TOptionsRegistrar::RegisterClass(kAmbientAudioOptionsClassID, &CreateFromStream);
}

// ---------------------------------------------------------------- forms

void TAmbientAudioOptions::ReadFromValueList(TValueList* list) {
  TOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  unsigned char on = false;
  // A setting the list does not supply keeps its present value, so a list with just the switch
  // leaves the file alone.
  if (list->GetBoolean(CreateLabel(kBackgroundKeyStrings, kSoundSwitchKey, key), on)) fLayerOn.SetBooleanImmediate(on);
  CreateLabel(kBackgroundKeyStrings, kSoundFileKey, key);
  // Older lists hold the file as volume, folder and name; newer ones as a path.
  FSSpec olderPlace{};
  // The older form is tried first and wins when it yields a path; otherwise the same key is read
  // in the newer form.
  if (list->GetFSSpec(key, olderPlace)) {
    LFile older(olderPlace);
    if (HasPath(older)) {
      fSoundFile = older;
      return;
    }
  }
  LFile file;
  if (list->GetLFile(key, file) && HasPath(file)) fSoundFile = file;
}

void TAmbientAudioOptions::WriteToValueList(TValueList* list) {
  TOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->SetBoolean(CreateLabel(kBackgroundKeyStrings, kSoundSwitchKey, key), fLayerOn.GetBoolean(), kSwitchMark);
  // Without a file the key is left out, so reading such a list back does not clear a file already
  // chosen.
  if (HasPath(fSoundFile)) list->SetLFile(CreateLabel(kBackgroundKeyStrings, kSoundFileKey, key), fSoundFile, kSwitchMark);
}

OSType TAmbientAudioOptions::GetClassID() const { return kAmbientAudioOptionsClassID; }

// The stream carries no keys, so the order must match WriteSelf exactly: base part, switch, file.
// A change to one needs the same change in the other.
void TAmbientAudioOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TOptions::ReadOptionsFromStream(stream, version);
  fLayerOn.ReadFromStream(stream);
  stream->ReadLFile(fSoundFile);
}

void TAmbientAudioOptions::WriteSelf(LStream* stream, long version) {
  TOptions::WriteSelf(stream, version);
  fLayerOn.WriteToStream(stream);
  // Written even when no file is chosen, unlike in the value list, because the reader always
  // expects it here.
  stream->WriteLFile(fSoundFile);
}

// ---------------------------------------------------------------- commands

SInt16 TAmbientAudioOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetAmbientAudioSettingsID(); }

// For any other command just outEnabled is written; the mark arguments keep the caller's values.
void TAmbientAudioOptions::FindCommandStatus(TSituation*, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                             UInt16& outMark, unsigned char*) {
  if (command != kAmbientAudioCommand) {
    outEnabled = false;
    return;
  }
  outEnabled = true;
  outUsesMark = false;
  outMark = GetLayerOn() ? kCheckMark : 0;
}

bool TAmbientAudioOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  if (command != kAmbientAudioCommand) return false;
  SwitchViaValueList(situation, {{kBackgroundKeyStrings, kSoundSwitchKey, !GetLayerOn()}}, kAmbientAudioUndoItem);
  return true;
}

void TAmbientAudioOptions::GetOptionExtrasString(LStr255& outText) const {
  LStr255 name;
  if (HasPath(fSoundFile)) fSoundFile.GetPrettyFileName(name);
  // Set first so that the plain name stands when there is no translator.
  outText = name;
  if (gUniversalTranslator != nullptr)
    gUniversalTranslator->TranslateName(LStr255(kBackgroundKeyStrings, kSoundFileKey), name, outText);
}

// ---------------------------------------------------------------- copies and defaults

void TAmbientAudioOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TAmbientAudioOptions*>(&otherOptions);
  // Options of another class share just the base part, which is already copied. The scene and the
  // list of sounds are not copied; each set keeps its own.
  if (other == nullptr || other == this) return;
  fLayerOn.SetBooleanImmediate(other->GetLayerOn());
  fSoundFile = other->fSoundFile;
}

void TAmbientAudioOptions::UseFactoryDefaults() {
  TOptions::UseFactoryDefaults();
  fLayerOn.SetBooleanImmediate(false);
  // The list stays, so the next switching on from the row takes its first file again, if that file
  // still exists.
  fSoundFile = LFile();
}

// ---------------------------------------------------------------- the list of sounds

void TAmbientAudioOptions::SetScene(TScene* scene) {
  fScene = scene;
  // The result is not used, so no file is chosen here. As the list now exists, a later
  // AddListItems does not choose one either.
  BuildAmbientAudioMenu();
}

// A non-null list marks the work as done, even when it is empty. It is created before the folder
// is looked up, so a missing folder gives true with an empty list and is not searched for again.
bool TAmbientAudioOptions::BuildAmbientAudioMenu() {
  if (fSoundList != nullptr) return false;
  fSoundList = std::make_unique<std::vector<LFile>>();
  // Noted before the loop, because the first name added makes the menu non-empty and the rest
  // would be left out.
  const bool firstMenu = sAmbientAudioMenu.empty();
  LFile folder;
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, kAudioFolderStrings, kAudioFolderItem, false, folder))
    return true;
  std::vector<LFile> children;
  folder.GetChildren(children);
  // Each file must decode; no output is opened for the test.
  for (LFile& child : children) {
    if (child.RepresentsFolder()) continue;
    std::string extension;
    // Skips a lone dot or a single character as too short for a sound extension.
    if (!child.GetFileExtension(extension) || extension.size() < 2) continue;
    if (!TAmbientSoundTypes::GetIsCompatibleAudioType(extension)) continue;
    // The decoding test comes last, after the cheaper tests on the name have removed most
    // unsuitable files. kAudio skips the extension test, which has just been made.
    if (!TAmbientSoundMedia::CanLoadMediaFromFile(child, TAmbientSoundMedia::kAudio)) continue;
    fSoundList->push_back(child);
    if (firstMenu) {
      LStr255 name;
      child.GetPrettyFileName(name);
      sAmbientAudioMenu.push_back(name);
    }
  }
  return true;
}

// The pointer leads into this set's own list, so it must not outlive the set. Of two files with
// the same display name the first is found.
const LFile* TAmbientAudioOptions::FindSoundByName(const LStr255& name) const {
  if (fSoundList == nullptr) return nullptr;
  for (const LFile& file : *fSoundList) {
    LStr255 pretty;
    file.GetPrettyFileName(pretty);
    // Byte 0 of these strings is the length, so strings of different length are ruled out before
    // the bytes are compared.
    if (pretty[0] == name[0] && LString::CompareBytes(pretty.TextPtr(), name.TextPtr(), pretty[0], name[0]) == 0)
      return &file;
  }
  return nullptr;
}

void TAmbientAudioOptions::TakeFirstSoundWhenNone() {
  if (HasPath(fSoundFile) || fSoundList == nullptr || fSoundList->empty()) return;
  // Just the first entry is tried; if it has gone from the disk, the set stays without a file.
  if (fSoundList->front().FileOrFolderExists()) fSoundFile = fSoundList->front();
}

bool TAmbientAudioOptions::AddListItems(TSituation*, SInt32 parentContainer) {
  if (parentContainer != kBackgroundContainer) return false;
  // A first file is offered just when the list is new. The answer below depends on the list's
  // contents, not on whether it was built now.
  if (BuildAmbientAudioMenu()) TakeFirstSoundWhenNone();
  return fSoundList != nullptr && !fSoundList->empty();
}

void TAmbientAudioOptions::SetSoundOnFromRow(TSituation* situation, bool on) {
  // The file is settled before the switch goes on. It is stored directly, while the value list
  // below carries the switch alone.
  if (on && !HasPath(fSoundFile)) {
    BuildAmbientAudioMenu();
    TakeFirstSoundWhenNone();
  }
  SwitchViaValueList(situation, {{kBackgroundKeyStrings, kSoundSwitchKey, on}}, kAmbientAudioUndoItem);
}
