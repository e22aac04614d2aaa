// The info panel's text export, written for other programs (UTF-8, LF): "title:<tab>value"
// lines, the scene and location part, an empty line, then the object's part. The
// contextual-menu, log, web and export rows are left out.

#include <string>

#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/MacFileDialog.h"
#include "foundation/files/TExportText.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "scene/TScene.h"
#include "selection/TDescriptionAtom.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "info/TDescriptionItem.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoPanel.h"
#include "info/TSingleLineAtomItem.h"

namespace {
constexpr SInt16 kNothingChosenNameItem = 16;
constexpr SInt16 kFileNameItem = 17;
constexpr SInt16 kExportFailedItem = 19;
constexpr SInt16 kExportFailedExplanationItem = 20;

// Rows that are buttons of the panel, not information.
bool IsLeftOut(UInt32 type) { return type == 200 || type == 203 || type == 205 || type == 210; }

// Title and value are Mac Roman and are converted as they are appended; the separator is already
// UTF-8. The title "Altitude" with the value "45" gives "Altitude:", a tab, "45" and the line end.
void WriteAtomLine(TExportText& text, const LStr255& title, const LStr255& value) {
  text.AppendMacRoman(title);
  text.AppendUTF8(":\t");
  text.AppendMacRoman(value);
  text.EndLine();
}

// Array positions count from 1, and the loop ends when FetchItemAt finds no further item. A null
// array writes nothing, and null entries and button rows are passed over.
void WriteAtoms(TExportText& text, TArray<TInfoAtom*>* atoms, TScene* scene, bool displayForm) {
  TInfoAtom* atom = nullptr;
  for (ArrayIndexT i = 1; atoms != nullptr && atoms->FetchItemAt(i, atom); ++i) {
    if (atom == nullptr || IsLeftOut(atom->GetType())) continue;
    LStr255 title, value;
    atom->GetTitleString(title);
    atom->GetDescriptorString(value, scene, displayForm);
    WriteAtomLine(text, title, value);
  }
}
}  // namespace

// Makes its own array instead of using the browser's, which may hold an object's rows at this
// moment, and therefore deletes it at the end. The empty line after the rows is written even when
// no object part follows.
void TInfoPanel::WriteSceneInfoAtoms(TExportText& text) {
  TArray<TInfoAtom*>* atoms = MakeSceneAndLocationAtoms();
  WriteAtoms(text, atoms, fScene, true);
  text.EndLine();
  TInfoAtom::DeleteInfoAtomArray(atoms);
}

// Writes the rows the browser holds, so the object part needs both a browser and a choice. The
// array stays the browser's and must not be deleted here, unlike the one in WriteSceneInfoAtoms.
void TInfoPanel::WriteSelectionInfoAtoms(TExportText& text) {
  if (fInfoBrowser == nullptr || fCurrentChoice == nullptr) return;
  TInfoAtom* atom = nullptr;
  TArray<TInfoAtom*>* atoms = fInfoBrowser->GetInfoAtoms();
  for (ArrayIndexT i = 1; atoms != nullptr && atoms->FetchItemAt(i, atom); ++i) {
    if (atom == nullptr || IsLeftOut(atom->GetType())) continue;
    LStr255 title;
    atom->GetTitleString(title);
    // Type 5020 is the description row. Its text can be longer than the 255 bytes an LStr255
    // holds, so it is fetched as Unicode and does not go through WriteAtomLine.
    if (atom->GetType() == 5020) {
      auto* description = dynamic_cast<TDescriptionAtom*>(atom);
      // With no selection to ask for the text, the whole row is dropped, title included.
      if (description == nullptr || description->GetSelection() == nullptr) continue;
      UInt16* units = nullptr;
      UInt32 length = 0;
      description->GetSelection()->GetTextDescriptionUnicode(fScene != nullptr ? fScene->GetSituation() : nullptr,
                                                             units, length, true);
      text.AppendMacRoman(title);
      text.AppendUTF8(":\t");
      // The description is a paragraph in Unicode: written whole, nothing converted away.
      text.AppendUTF8(TDescriptionItem(units, length).GetTextUTF8());
      text.EndLine();
      continue;
    }
    LStr255 value;
    // The object's values are asked for with the display form off, while the scene and location
    // rows use it.
    atom->GetDescriptorString(value, fScene, false);
    WriteAtomLine(text, title, value);
  }
}

void TInfoPanel::GetExportFileName(LStr255& name) {
  name = LStr255(kInfoPanelStrings, kFileNameItem);
  LStr255 what;
  if (fCurrentChoice == nullptr)
    what = LStr255(kInfoPanelStrings, kNothingChosenNameItem);
  else
    fCurrentChoice->GetName(what, fScene != nullptr ? fScene->GetSituation() : nullptr);
  // The name template has one argument, filled with the object's name or with the text for nothing
  // chosen. Folder delimiters are stripped after that, so those in the object's own name go as
  // well.
  name.ReplaceArg(1, what);
  UFileUtilities::StripPossibleFolderDelimiters(name);
}

// The whole text is put together in memory before the file is touched. The scene part comes first
// and ends with the empty line that separates it from the object's part.
bool TInfoPanel::WriteInfoToFile(LFile& file) {
  TExportText text;
  WriteSceneInfoAtoms(text);
  if (fCurrentChoice != nullptr) WriteSelectionInfoAtoms(text);
  return text.WriteToFile(file);
}

bool TInfoPanel::ExportInfoToTextFile() {
  LStr255 proposed;
  GetExportFileName(proposed);
  LFile chosen, start;
  LStr255 chosenName;
  const LStr255 prompt;
  long type = 'TEXT';
  // Cancelling the dialog returns false with no alert. A failed write also returns false, but only
  // after the alert below, so the result alone does not tell the two apart.
  if (!MacFileDialog::GetFileToSave(chosen, chosenName, proposed, &type, start, &prompt)) return false;
  if (WriteInfoToFile(chosen)) return true;
  LStr255 explanation(kInfoPanelStrings, kExportFailedExplanationItem);
  // The explanation names the file the user chose, not the proposed name.
  explanation.ReplaceArg(1, chosenName);
  UAskUser::AskUser(0, kInfoPanelStrings, LStr255(kInfoPanelStrings, kExportFailedItem), explanation,
                    UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
  return false;
}
