// The info panel's text export: "title:<tab>value<CR>" lines, the scene and location part,
// an empty line, then the object's part. The contextual-menu, log, web and export rows are
// left out. A line is at most 255 bytes: a longer title or value is cut, and the carriage
// return is added only while the line has room.

#include <filesystem>
#include <string>

#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/MacFileDialog.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "scene/TScene.h"
#include "selection/TDescriptionAtom.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "selection/info/TDescriptionItem.h"
#include "selection/info/TInfoBrowser.h"
#include "selection/info/TInfoPanel.h"
#include "selection/info/TSingleLineAtomItem.h"

namespace {
// Items of the kInfoPanelStrings list: the first two make the proposed file name, the last two the
// message after a failed export.
constexpr SInt16 kNothingChosenNameItem = 16;
constexpr SInt16 kFileNameItem = 17;
constexpr SInt16 kExportFailedItem = 19;
constexpr SInt16 kExportFailedExplanationItem = 20;
constexpr std::size_t kLongestLine = 255;

// Rows that are buttons of the panel, not information.
bool IsLeftOut(UInt32 type) { return type == 200 || type == 203 || type == 205 || type == 210; }

// The count is compared again after the call, so a short write that reports no error still throws.
// The thrown value carries no meaning; WriteInfoToFile catches everything and turns it into false.
void WriteBytes(LFileStream* stream, const std::string& bytes) {
  if (bytes.empty()) return;
  SInt32 count = SInt32(bytes.size());
  if (stream->PutBytes(bytes.data(), count) != 0 || count != SInt32(bytes.size())) throw 0;
}

// Copies by length, so a zero byte inside the text does not end it early.
std::string Bytes(const LStr255& text) { return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()); }

// title ":" tab, then the value (each cut to 255 bytes as one string), then CR while room.
void WriteAtomLine(LFileStream* stream, const LStr255& title, const LStr255& value) {
  // A 10-byte title makes 12 bytes with the colon and tab. A 250-byte value is then cut to 243,
  // which fills the line to 255 and leaves no room for the return. A value of 242 bytes makes 254,
  // and the return brings it to 255.
  std::string line = Bytes(title) + ":\t";
  if (line.size() > kLongestLine) line.resize(kLongestLine);
  std::string rest = Bytes(value);
  if (line.size() + rest.size() > kLongestLine) rest.resize(kLongestLine - line.size());
  line += rest;
  if (line.size() < kLongestLine) line += '\r';
  WriteBytes(stream, line);
}

void WriteAtoms(LFileStream* stream, TArray<TInfoAtom*>* atoms, TScene* scene, bool displayForm) {
  TInfoAtom* atom = nullptr;
  // Positions count from 1, and the loop ends when FetchItemAt finds no item. A null array writes
  // nothing.
  for (ArrayIndexT i = 1; atoms != nullptr && atoms->FetchItemAt(i, atom); ++i) {
    if (atom == nullptr || IsLeftOut(atom->GetType())) continue;
    LStr255 title, value;
    atom->GetTitleString(title);
    atom->GetDescriptorString(value, scene, displayForm);
    WriteAtomLine(stream, title, value);
  }
}
}  // namespace

void TInfoPanel::WriteSceneInfoAtomsToStream(LFileStream* stream) {
  if (stream == nullptr) return;
  // The rows are made for this call and belong to it, so they are deleted on both ways out. The
  // exception is passed on so that WriteInfoToFile knows the text is incomplete.
  TArray<TInfoAtom*>* atoms = MakeSceneAndLocationAtoms();
  try {
    WriteAtoms(stream, atoms, fScene, true);
    WriteBytes(stream, "\r");
  } catch (...) {
    TInfoAtom::DeleteInfoAtomArray(atoms);
    throw;
  }
  TInfoAtom::DeleteInfoAtomArray(atoms);
}

void TInfoPanel::WriteSelectionInfoAtomsToStream(LFileStream* stream) {
  if (stream == nullptr || fInfoBrowser == nullptr || fCurrentChoice == nullptr) return;
  TInfoAtom* atom = nullptr;
  // These rows are borrowed from the browser, unlike the scene rows, and must not be deleted here.
  TArray<TInfoAtom*>* atoms = fInfoBrowser->GetInfoAtoms();
  for (ArrayIndexT i = 1; atoms != nullptr && atoms->FetchItemAt(i, atom); ++i) {
    if (atom == nullptr || IsLeftOut(atom->GetType())) continue;
    LStr255 title;
    atom->GetTitleString(title);
    // Rows of type 5020 get their text from the selection they describe instead of from
    // GetDescriptorString. One without a selection is left out, title included.
    if (atom->GetType() == 5020) {
      auto* description = dynamic_cast<TDescriptionAtom*>(atom);
      if (description == nullptr || description->GetSelection() == nullptr) continue;
      UInt16* text = nullptr;
      UInt32 length = 0;
      description->GetSelection()->GetTextDescriptionUnicode(fScene != nullptr ? fScene->GetSituation() : nullptr,
                                                             text, length, true);
      std::string line = Bytes(title) + ":\t";
      // Only the title part is held to 255 bytes here, and the return is added whatever the
      // length.
      if (line.size() > kLongestLine) line.resize(kLongestLine);
      // The description is the one value not cut: it is a paragraph, not a cell.
      line += TDescriptionItem(text, length).GetText8();
      line += '\r';
      WriteBytes(stream, line);
      continue;
    }
    LStr255 value;
    atom->GetDescriptorString(value, fScene, false);
    WriteAtomLine(stream, title, value);
  }
}

void TInfoPanel::GetExportFileName(LStr255& name) {
  name = LStr255(kInfoPanelStrings, kFileNameItem);
  LStr255 what;
  if (fCurrentChoice == nullptr)
    what = LStr255(kInfoPanelStrings, kNothingChosenNameItem);
  else
    fCurrentChoice->GetName(what, fScene != nullptr ? fScene->GetSituation() : nullptr);
  name.ReplaceArg(1, what);
  // Stripping comes after the name is filled in, because the object's own name may contain a
  // folder delimiter.
  UFileUtilities::StripPossibleFolderDelimiters(name);
}

// Writes everything to a temporary file and touches the chosen file only once that is complete and
// closed. Any exception on the way leaves written false, which skips the exchange.
bool TInfoPanel::WriteInfoToFile(LFile& file) {
  std::string path;
  if (!file.GetFileSystemPath(path) || path.empty()) return false;
  // Written beside the file, then exchanged with it: a failure leaves an old file whole.
  const std::string temporaryPath = path + LFile::GetTempExtension();
  std::error_code error;
  bool written = false;
  try {
    // Clears away a temporary file left by an earlier export. With the error argument, a missing
    // file does not throw.
    std::filesystem::remove(temporaryPath, error);
    LFile temporary(temporaryPath, LFile::kCreateFile);
    if (temporary.FileOrFolderExists()) {
      LFileStream stream(temporary);
      stream.OpenDataFork(fsRdWrPerm);  // throws when it cannot
      stream.SetLength(0);
      WriteSceneInfoAtomsToStream(&stream);
      if (fCurrentChoice != nullptr) WriteSelectionInfoAtomsToStream(&stream);
      stream.CloseDataFork();
      written = true;
    }
  } catch (...) {
    written = false;
  }
  if (written) {
    LFile temporary(temporaryPath);
    // An existing file is swapped with the temporary one, so its old text ends up under the
    // temporary name. With no file there yet, a rename is enough.
    if (file.FileOrFolderExists())
      written = UFileUtilities::ExchangeFiles(temporary, file) == noErr;
    else
      std::filesystem::rename(temporaryPath, path, error), written = !error;
  }
  // Removes the old text after a swap or the partial text after a failure; after a rename there is
  // nothing left to remove.
  std::filesystem::remove(temporaryPath, error);
  return written;
}

// False covers both no file chosen and a failed export, but only the failure shows a message.
bool TInfoPanel::ExportInfoToTextFile() {
  LStr255 proposed;
  GetExportFileName(proposed);
  LFile chosen, start;
  LStr255 chosenName;
  const LStr255 prompt;
  long type = 'TEXT';
  if (!MacFileDialog::GetFileToSave(chosen, chosenName, proposed, &type, start, &prompt)) return false;
  if (WriteInfoToFile(chosen)) return true;
  LStr255 explanation(kInfoPanelStrings, kExportFailedExplanationItem);
  explanation.ReplaceArg(1, chosenName);
  UAskUser::AskUser(0, kInfoPanelStrings, LStr255(kInfoPanelStrings, kExportFailedItem), explanation,
                    UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
  return false;
}
