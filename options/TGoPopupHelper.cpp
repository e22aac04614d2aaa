/*
 * Offers the stored views of one options group as a popup menu and applies the chosen one to the
 * document. BuildPopup finds the group's folder, records its usable files as entries under running
 * command numbers and inserts the menu items in sorted order. DoPopup looks the chosen number up
 * in those entries, so the menu must have been built by the same helper. An option file changes
 * the situation's settings as one undoable action, while a document file is read by the document
 * itself.
 */
#include "options/TGoPopupHelper.h"

#include <algorithm>
#include <memory>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/TUberAction.h"
#include "document/UOptions.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "framework/LMenu.h"
#include "options/TGroupItem.h"

namespace {

// Shared by all helpers: a value set through SetLoadAppearanceDefaults stays in force until the
// next call.
bool sLoadAppearanceDefaultsSwitch = true;

constexpr OSType kDocumentType = 'xDOC';
constexpr OSType kOptionFileType = 'xOPT';
constexpr OSType kTextType = 'TEXT';
// The stored-views folder: string list 5001 item 5; the menu's title: 10279 item 1.
constexpr SInt16 kStoredViewsFolderStrings = 5001;
constexpr SInt16 kStoredViewsFolderItem = 5;
constexpr SInt16 kTitleStrings = 10279;
constexpr SInt16 kTitleItem = 1;
// Names are translated in the context of string list 10093 item 19.
constexpr SInt16 kTranslationContextStrings = 10093;
constexpr SInt16 kStoredViewContextItem = 19;
constexpr SInt32 kSnapshotBytes = 2000;
constexpr SInt32 kSnapshotVersion = 33;
constexpr SInt16 kUndoTextStrings = 11000;

}  // namespace

TGoPopupHelper::TGoPopupHelper(SInt16 menuNumber, UInt8 flag, const LStr255& groupName, TCorvantisDoc* document,
                               TGroupItem* groupRow)
    : TPopupHelper(menuNumber, flag, nullptr), fGroupName(groupName), fDocument(document), fGroupItem(groupRow) {}

TGoPopupHelper::~TGoPopupHelper() = default;

void TGoPopupHelper::SetLoadAppearanceDefaults(bool on) { sLoadAppearanceDefaultsSwitch = on; }

// Splits a file name into its order number and the name after the underscore. "12_Orion" gives 12
// and "Orion"; "12Orion" and "_Orion" lack digits followed by an underscore, so they keep their
// whole name and get order 0.
void TGoPopupHelper::DeconstructName(const LStr255& fileName, SInt32& outOrder, LStr255& outName) {
  const unsigned char* text = fileName.ConstTextPtr();
  const std::size_t length = fileName.Length();
  std::size_t i = 0;
  SInt32 order = 0;
  while (i < length && text[i] >= '0' && text[i] <= '9') order = order * 10 + (text[i++] - '0');
  if (i > 0 && i < length && text[i] == '_') {
    outOrder = order;
    // For "12_Orion" i stops at 2, so the copy starts at index 3 and takes 8 - 2 - 1 = 5
    // characters.
    outName.Assign(text + i + 1, UInt8(length - i - 1));
  } else {
    outOrder = 0;
    outName = fileName;
  }
}

bool TGoPopupHelper::FindGroupFolder(LFile& outFolder) const {
  const LStr255 views(kStoredViewsFolderStrings, kStoredViewsFolderItem);
  LFile shipped;
  // The folder in the data location is only a test that stored views exist; its path is not used
  // further, and the group's folder is looked up in the custom location.
  if (views.Length() == 0 || !UOptions::GetNamedFolder(TFolderModel::kDataLocation, views, false, shipped)) return false;
  // "<sort order>_<group name>" inside the stored-views folder of the custom location; the
  // option manager refuses a path that would lead outside it.
  LStr255 path = views;
  path += "/";
  // The order number comes from the group's row, or is 0 without one. A row of order 8000 and a
  // group "Stars" lead to "8000_Stars" inside the views folder.
  path.Append(long(fGroupItem != nullptr ? fGroupItem->GetSortOrder() : 0));
  path += "_";
  path += fGroupName;
  return UOptions::GetNamedFolder(TFolderModel::kCustomLocation, path, false, outFolder);
}

void TGoPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  LStr255 title(kTitleStrings, kTitleItem);
  // Only this copy is translated. The folder lookup keeps using fGroupName, so the folder's name
  // does not depend on the language.
  LStr255 groupName = fGroupName;
  if (gUniversalTranslator != nullptr) {
    LStr255 translated;
    if (gUniversalTranslator->TranslateName(LStr255(kTranslationContextStrings, kStoredViewContextItem), fGroupName,
                                            translated))
      groupName = translated;
  }
  // The star in the title marks the place of the group name; a result of 0 means there is none,
  // and the title stays as it is.
  if (const UInt8 star = title.Find('*'); star > 0) title.Replace(star, 1, groupName.ConstTextPtr(), groupName.Length());
  menu->InsertCommand(title, kTitleCommand, menu->CountItems());
  // The count now includes the title just inserted, so this disables the title and leaves it as a
  // heading that cannot be chosen.
  menu->DisableItem(menu->CountItems());

  LFile folder;
  // Without a folder the menu consists of its title alone.
  if (!FindGroupFolder(folder)) return;
  std::vector<LFile> children;
  folder.GetChildren(children);
  struct Listed {
    SInt32 order;
    LStr255 name;
    SInt32 command;
  };
  std::vector<Listed> listed;
  SInt32 command = kFirstEntryCommand;
  for (const LFile& child : children) {
    if (child.RepresentsFolder() || child.IsHidden()) continue;
    const OSType type = child.GetFileType();
    if (type != kDocumentType && type != kOptionFileType) continue;
    SInt32 order = 0;
    LStr255 name;
    DeconstructName(child.GetFileName(true), order, name);
    LStr255 shown = name;
    if (gUniversalTranslator != nullptr) {
      LStr255 translated;
      if (gUniversalTranslator->TranslateName(LStr255(kTranslationContextStrings, kStoredViewContextItem), name,
                                              translated))
        shown = translated;
    }
    // Numbers are given in folder order, before the sort, and travel with the listed item. If
    // "2_B" is read before "1_A", B gets the first number and A the second; the menu shows A
    // first, and A still leads to its own file.
    fEntries.push_back(Entry{command, child, type, name});
    listed.push_back(Listed{order, shown, command});
    ++command;
  }
  // By order number; entries of one order keep the folder's order.
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.order < b.order; });
  for (Listed& item : listed) {
    // A file named "3_-" stands for a separator at that place in the order. It still uses up a
    // command number, but no menu item carries it.
    if (item.name == "-") {
      menu->InsertSeparator(menu->CountItems());
      continue;
    }
    // The indent is added only after the test for the dash, which an indented name would no longer
    // pass.
    UStrings::AddMenuIndentToString(item.name);
    menu->InsertCommand(item.name, item.command, menu->CountItems());
  }
}

// Returns false before anything in the document is touched if the document, the option manager or
// the situation is missing, or the file cannot be read.
bool TGoPopupHelper::ApplyOptionFile(TCorvantisDoc* document, const LFile& file) {
  if (document == nullptr || gOptions == nullptr) return false;
  TSituation* situation = document->GetSituation();
  if (situation == nullptr) return false;
  // An unreadable file has been reported by the option manager; the window keeps its
  // settings (the scrap may hold anything), and there is nothing to undo.
  if (!gOptions->File2Scrap(file, false)) return false;
  // Reading into the scrap leaves the document as it was: the snapshot is the state before.
  auto snapshot = std::make_unique<TFastHandleStream>(kSnapshotBytes);
  document->WriteToOlderStream(*snapshot, kSnapshotVersion);
  // Writing has moved the marker, so the stream is set back for the undo action to read from its
  // beginning.
  snapshot->SetMarker(0, streamFrom_Start);
  // The appearance defaults join the scrap after the file is read and before the scrap goes to the
  // situation, so both arrive in one change. Dome products skip them; a missing product object
  // counts as not being one.
  const TProduct* product = TProduct::GetProduct(false);
  if (sLoadAppearanceDefaultsSwitch && (product == nullptr || !product->GetIsADomeProduct()))
    gOptions->DefaultFile2Scrap(UOptions::kAppearanceGroup);
  gOptions->Scrap2Situation(situation, 0);
  // The release hands the snapshot over to the action, so the local pointer does not delete it
  // when the method ends.
  situation->PostAction(new TUberAction(snapshot.release(), document, kUndoTextStrings, kUndoOptionChangesItem, true));
  return true;
}

// The result is true when at least one entry with this command was applied; an unknown command,
// such as the title's, gives false.
bool TGoPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  bool applied = false;
  for (Entry& entry : fEntries) {
    if (entry.command != command) continue;
    if (entry.type == kOptionFileType) {
      // The call stands before the "or", so it runs even if an earlier entry has already set the
      // result.
      applied = ApplyOptionFile(fDocument, entry.file) || applied;
    } else if ((entry.type == kDocumentType || entry.type == kTextType) && fDocument != nullptr) {
      applied = fDocument->ReadFromFile(&entry.file, true, true, false) || applied;
    }
  }
  return applied;
}
