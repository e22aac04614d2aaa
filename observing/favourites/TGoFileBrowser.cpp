/*
 * Builds the favourites rows from a folder on disk, adds documents, folders and media to it, and
 * stores the order of the rows. Menu commands come in through ObeyDocumentCommand, which finds the
 * browser that SetScene attached to the document; dropped files come in through ReceiveDragItem.
 * Adding follows one order: choose the folder, settle the name, put the file or folder on disk,
 * then insert the row. A failure on the way therefore leaves no row without its file.
 */
#include "observing/favourites/TGoFileBrowser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TGoMenu.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LDragTask.h"
#include "observing/favourites/TDelayedFileOpener.h"
#include "observing/favourites/TGoFileItem.h"
#include "observing/favourites/TGoFolderItem.h"
#include "observing/favourites/TGoMediaItem.h"
#include "observing/favourites/TFavouriteMovieRecord.h"
#include "observing/favourites/UFavouriteFileNames.h"
#include "observing/favourites/UGoOrderFile.h"
#include "platform/TextUtils.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneViewServices.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// The favourites folder: string list 5001, item 5, in the data folder.
constexpr SInt16 kGoFolderStrings = 5001, kFavouritesFolderItem = 5;
constexpr OSType kDocumentType = 'xDOC', kOptionFileType = 'xOPT';
// However many favourites share a name, the search for a free one ends.
constexpr int kMostNameTries = 100000;
// The name of a new favourite (string list 300, item 1) and of a new folder (10282/1); the
// the translation context of stored views (10093/19).
constexpr SInt16 kUntitledStrings = 300, kUntitledItem = 1;
constexpr SInt16 kFavouritesStrings = 10282, kNewFolderItem = 1;
constexpr SInt16 kTranslationStrings = 10093, kStoredViewContextItem = 19;
// The replace question: string list 10032, items 42 to 45.
constexpr SInt16 kReplaceStrings = 10032, kReplaceItem = 42, kReplaceExplanationItem = 43, kReplaceButtonItem = 44,
                 kAddNewButtonItem = 45;
// Why something could not be added: string list 10282.
constexpr SInt16 kAddFailedItem = 26, kCopyFailedItem = 27, kNotAFileItem = 28, kUnreadableItem = 29,
                 kFolderTakenItem = 30, kFolderNotMadeItem = 31;
// The flavours of a file in a drag: its path (UTF-8) and the file record.
constexpr UInt32 kFilePathFlavour = 'furl', kFileFlavour = 'hfs ';
// The favourites tab's title: string list 10132, item 12.
constexpr SInt16 kFavouritesTabItem = 12;

// A file without a path gives an empty string, which the callers can hand on without a null test.
std::string PathOf(const LFile& file) {
  const std::string* path = file.GetPathPtr();
  return path != nullptr ? *path : std::string();
}

// Turns "/a/b//" into "/a/b" but leaves a lone "/" as it is, since that names the root.
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

TGoFileBrowser::TGoFileBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                               LCommander* superCommander)
    : TDataBrowser(paneInfo, viewInfo, name, superCommander) {
  fDeleteAllowed = true;
  fVariableRowHeights = true;
  fIndent = kIndentPerLevel;
  fRowHeight = kDefaultRowHeight;
  fRowsDraggable = true;
  // One static function serves all browsers, because it looks up the browser through the document
  // it is given.
  TCorvantisDoc::sFavouritesCommandHandler = &ObeyDocumentCommand;
}

TGoFileBrowser::~TGoFileBrowser() {
  // The order of the top level as the user left it (the folder rows write their own as they
  // go with the base's rows).
  LFile folder;
  // The count is tested first: an empty browser neither asks for the folder to be made nor
  // rewrites its order file.
  if (GetItems().GetCount() > 0 && GetFavouritesFolder(folder, true)) WriteGoOrderFile(folder, &GetItems());
  // Detaches the browser from its document, which would otherwise keep a pointer to a destroyed
  // browser.
  SetScene(nullptr);
}

// The old document must be released before the scene changes, since GetDocument finds it through
// the current scene. The new document is taken only when it has no browser yet, so the first one
// attached keeps its place.
void TGoFileBrowser::SetScene(TScene* scene) {
  if (TCorvantisDoc* document = GetDocument(); document != nullptr && document->GetGoBrowser() == this)
    document->SetGoBrowser(nullptr);
  TSceneAssociationMixin::SetScene(scene);
  if (TCorvantisDoc* document = GetDocument(); document != nullptr && document->GetGoBrowser() == nullptr)
    document->SetGoBrowser(this);
}

TCorvantisDoc* TGoFileBrowser::GetDocument() const {
  TScene* scene = GetScene();
  return scene != nullptr ? TCorvantisDoc::GetCorvantisDocFromSituation(scene->GetSituation()) : nullptr;
}

bool TGoFileBrowser::GetFavouritesFolder(LFile& folder, bool create) {
  return UOptions::GetUserNamedFolder(kGoFolderStrings, kFavouritesFolderItem, create, folder) &&
         folder.RepresentsFolder();
}

// ---------------------------------------------------------------- listing and order files

void TGoFileBrowser::BuildFromGoFolder() {
  // The rows go before the folder is looked for, so a missing folder leaves an empty browser
  // rather than old rows.
  RemoveAllRows();
  LFile folder;
  if (!GetFavouritesFolder(folder, false)) return;
  FillLevel(nullptr, folder);
}

// Lists one level: a subfolder gets a row, but its contents are not visited here. Entries are
// collected first and the rows made afterwards, because the order is known only when each child
// has its place and name.
void TGoFileBrowser::FillLevel(TDataBrowserItem* parent, const LFile& folder) {
  const std::unique_ptr<TValueList> order = UGoOrderFile::Read(folder);
  std::vector<LFile> children;
  if (!folder.GetChildren(children) || children.empty()) return;
  enum Kind { kFolder, kDocument, kMedia };
  struct Entry {
    SInt32 fPlace;
    LStr255 fName;
    Kind fKind;
    LFile fFile;
  };
  std::vector<Entry> entries;
  const LStr255 context(kTranslationStrings, kStoredViewContextItem);
  for (const LFile& child : children) {
    if (child.IsHidden()) continue;
    LStr255 name;
    if (!child.GetPrettyFileName(name)) continue;
    LStr255 extra;
    long ignoredNumber = 0;
    TGoMenu::DeconstructName(name, extra, ignoredNumber);
    // Tested after DeconstructName has worked on the name, so a child whose name is then empty or
    // a lone dash gets no row.
    if (name.Length() == 0 || name == "-") continue;
    SInt32 place = UGoOrderFile::kUnorderedPlace;
    // Uses the same GetFileName(false) key under which WriteGoOrderFile stores a row, and comes
    // before the translation so that the lookup gets the untranslated name.
    UGoOrderFile::LookUp(order.get(), child.GetFileName(false), place, name);
    if (gUniversalTranslator != nullptr) {
      LStr255 translated;
      if (gUniversalTranslator->TranslateName(context, name, translated)) name = translated;
    }
    Kind kind = kFolder;
    if (!child.RepresentsFolder()) {
      // The type codes are tried first because IsMediaFile has to open the file. A file that is
      // neither a document nor media is left out of the list.
      const OSType type = child.GetFileType();
      if (type == kDocumentType || type == kOptionFileType)
        kind = kDocument;
      else if (TFavouriteMovieRecord::IsMediaFile(child))
        kind = kMedia;
      else
        continue;
    }
    entries.push_back(Entry{place, name, kind, child});
  }
  // By place; rows of one place (those without one) by name.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // The sort is stable, so two entries with the same place and name keep the order in which
    // GetChildren gave them.
    if (a.fPlace != b.fPlace) return a.fPlace < b.fPlace;
    return a.fName < b.fName;
  });
  for (Entry& entry : entries) {
    TGoItem* row = nullptr;
    switch (entry.fKind) {
      case kFolder: row = new TGoFolderItem(entry.fFile); break;
      case kDocument: row = new TGoFileItem(entry.fFile); break;
      default: row = new TGoMediaItem(entry.fFile); break;
    }
    row->SetName(entry.fName);
    InsertItem(row, parent);
  }
}

// Starts from the list already in the folder and stores the rows over it, so this method itself
// drops no entry for a file that has no row. Places are numbered anew from 1 in row order.
void TGoFileBrowser::WriteGoOrderFile(const LFile& folder, DataBrowserItemArray* rows) {
  if (rows == nullptr || !folder.RepresentsFolder()) return;
  std::unique_ptr<TValueList> list = UGoOrderFile::Read(folder);
  // A missing or damaged file is written anew.
  if (!list) list = std::make_unique<TValueList>(1, 2);
  SInt32 place = 0;
  // The array counts from 1, so the last row is at GetCount() itself.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* item = nullptr;
    rows->FetchItemAt(i, item);
    auto* row = dynamic_cast<TGoItem*>(item);
    // A row of another class uses up no place: if the second of three rows is one, the others get
    // 1 and 2.
    if (row == nullptr) continue;
    // Subfolders write their own order files, one in each folder. A folder row without child rows
    // is passed over, so its stored order is not touched.
    if (row->IsContainer() && row->GetFile().RepresentsFolder() && row->GetNumberOfChildren() > 0)
      WriteGoOrderFile(row->GetFile(), row->GetChildren());
    UGoOrderFile::Store(*list, row->GetFile().GetFileName(false), ++place, row->GetName());
  }
  UGoOrderFile::Write(folder, *list);
}

// ---------------------------------------------------------------- adding favourites

bool TGoFileBrowser::FolderForNewFavourite(LFile& folder, TDataBrowserItem*& parent, bool besideSelection) {
  // Tries the selected folder, then the folder that holds the selected row, then the favourites
  // folder. With besideSelection the first choice is skipped, so the new item lands next to a
  // selected folder and not inside it. A parent left null means the top level.
  parent = nullptr;
  auto* selected = dynamic_cast<TGoItem*>(GetSelectedItem());
  if (selected != nullptr) {
    auto* selectedFolder = dynamic_cast<TGoFolderItem*>(selected);
    auto* parentFolder = dynamic_cast<TGoFolderItem*>(selected->GetParent());
    if (!besideSelection && selectedFolder != nullptr && selectedFolder->GetFile().RepresentsFolder()) {
      folder = selectedFolder->GetFile();
      parent = selectedFolder;
      return true;
    }
    if (parentFolder != nullptr && parentFolder->GetFile().RepresentsFolder()) {
      folder = parentFolder->GetFile();
      parent = parentFolder;
      return true;
    }
  }
  return GetFavouritesFolder(folder, true);
}

// Inserts the row and makes it visible and selected. The file must already be on disk, as
// selecting a row may lead to its opening.
void TGoFileBrowser::ShowNewRow(TGoItem* row, TDataBrowserItem* parent) {
  InsertItem(row, parent);
  // Goes up from the parent and opens each closed ancestor; inside a closed container the new row
  // could not be revealed.
  for (TDataBrowserItem* up = parent; up != nullptr; up = up->GetParent())
    if (!up->IsExpanded()) up->SetContainerOpen(true);
  // The image is resized before the reveal, so that scrolling can reckon with the added row.
  AdjustImageSize(false);
  RevealItem(row, 0, false);
  SelectItem(row);
  Refresh();
}

// reasonItem is an item of string list 10282 and gives the explanation under the message. With
// both other buttons set to kNoButton, the user can only acknowledge it.
void TGoFileBrowser::ReportAddFailure(const LFile& file, SInt16 reasonItem) const {
  LStr255 name;
  if (!file.GetPrettyFileName(name)) name.Assign("?");
  LStr255 message(kFavouritesStrings, kAddFailedItem);
  message.ReplaceArg(1, name);
  TGoItem::Ask(0, message, LStr255(kFavouritesStrings, reasonItem), UModalDialogs::kDefaultText,
               UModalDialogs::kNoButton, UModalDialogs::kNoButton);
}

// Saves the document as a new file in the chosen folder, then adds and selects its row and starts
// editing the name. From here on the document belongs to the new file.
void TGoFileBrowser::AddFavourite(TCorvantisDoc* document, bool useWindowTitle) {
  if (document == nullptr) return;
  RevealGoPanel();
  LFile folder;
  TDataBrowserItem* parent = nullptr;
  if (!FolderForNewFavourite(folder, parent, false)) return;
  LStr255 name(kUntitledStrings, kUntitledItem);
  if (useWindowTitle && document->GetWindow() != nullptr) {
    Str255 title;
    document->GetWindow()->GetDescriptor(title);
    // Byte 0 of a Pascal string is its length, so an empty window title keeps the untitled name.
    if (title[0] > 0) name = LStr255(title);
  }
  const std::string extension = MacRomanToUTF8(ToStdString(gCorvantisExtension));
  LFile file(PathOf(folder));
  file.AppendFilename(UFavouriteFileNames::FileNameOnDisk(name, extension));
  // This may put a number into the file's name on disk, while the row below still shows the name
  // without it.
  if (!ConfirmUniqueLFile(file)) return;
  // The file must be set before DoSave, which is given no path of its own.
  document->SetFile(new LFile(file), true, true);
  document->DoSave();
  std::error_code error;
  // The result is judged by the file on disk. With the error argument a failed query answers false
  // and throws nothing.
  if (!std::filesystem::is_regular_file(PathOf(file), error)) {
    ReportAddFailure(file, kCopyFailedItem);
    return;
  }
  auto* row = new TGoFileItem(file);
  row->SetName(name);
  ShowNewRow(row, parent);
  // Selecting the new row must not open it into the window it came from.
  TDelayedFileOpener::Cancel();
  if (FindColumn(TGoItem::kNameColumn) != nullptr) EditItemColumn(row, TGoItem::kNameColumn);
  // Cleared after the steps above, so that a change mark set by any of them does not stay.
  if (TSituation* situation = document->GetSituation()) situation->SetModified(false);
}

void TGoFileBrowser::SaveFavourite(TCorvantisDoc* document) {
  if (document == nullptr) return;
  // A document with no file, or whose file is not a favourite, has nothing to replace and is added
  // without a question.
  if (document->GetFile() == nullptr || !document->IsFavourite()) {
    AddFavourite(document, true);
    return;
  }
  Str255 title{};
  if (document->GetWindow() != nullptr) document->GetWindow()->GetDescriptor(title);
  LStr255 message(kReplaceStrings, kReplaceItem);
  message.ReplaceArg(1, LStr255(title));
  // The first button adds a new favourite and answers kAnswerOK; the third replaces the file and
  // answers kAnswerOther. Any other answer changes nothing.
  const SInt32 answer = TGoItem::Ask(kReplaceStrings, message, LStr255(kReplaceStrings, kReplaceExplanationItem),
                                     kAddNewButtonItem, UModalDialogs::kDefaultText, kReplaceButtonItem);
  if (answer == UModalDialogs::kAnswerOK) {
    AddFavourite(document, true);
  } else if (answer == UModalDialogs::kAnswerOther) {
    document->DoSave();
    if (auto* row = dynamic_cast<TGoFileItem*>(GetSelectedItem())) row->ReadInValuesFromCVF(row->GetFile());
  }
}

TGoItem* TGoFileBrowser::AddFavouriteFolder() {
  RevealGoPanel();
  LFile folder;
  TDataBrowserItem* parent = nullptr;
  // Passing true puts the new folder beside a selected folder, where the other adding methods
  // would go inside it.
  if (!FolderForNewFavourite(folder, parent, true)) return nullptr;
  const LStr255 base(kFavouritesStrings, kNewFolderItem);
  // The seconds since 1970 keep the names on disk apart: a base of "New" at 1700000000 gives "New
  // 1700000000". The row shows the base alone.
  const std::string name = MacRomanToUTF8(ToStdString(base)) + " " + std::to_string(SInt32(std::time(nullptr)));
  LFile created(PathOf(folder));
  created.AppendFilename(name);
  std::error_code error;
  // A taken name is reported and not numbered, unlike in the methods that call ConfirmUniqueLFile.
  if (std::filesystem::exists(PathOf(created), error)) {
    ReportAddFailure(created, kFolderTakenItem);
    return nullptr;
  }
  // create_directory answers false without an error when the directory already exists, so both the
  // result and the error are tested.
  if (!std::filesystem::create_directory(PathOf(created), error) || error) {
    ReportAddFailure(created, kFolderNotMadeItem);
    return nullptr;
  }
  auto* row = new TGoFolderItem(LFile(PathOf(created) + "/"));
  row->SetName(base);
  ShowNewRow(row, parent);
  row->SetContainerOpen(true);
  if (FindColumn(TGoItem::kNameColumn) != nullptr) EditItemColumn(row, TGoItem::kNameColumn);
  return row;
}

void TGoFileBrowser::AddMediaFavourite() {
  LFile chosen;
  LStr255 name;
  TFileDialog dialog;
  if (!dialog.GetMediaFileToOpen(chosen, true, true, true, name)) return;
  AddMediaFile(chosen);
}

TGoItem* TGoFileBrowser::AddMediaFile(const LFile& file) {
  RevealGoPanel();
  LFile folder;
  TDataBrowserItem* parent = nullptr;
  // When parent comes back null, ReceiveFile gets a null target and finds the favourites folder
  // itself; the location of -1 is then not looked at. Otherwise kInsertInside leads it to the
  // folder chosen here.
  if (!FolderForNewFavourite(folder, parent, false)) {
    ReportAddFailure(file, kCopyFailedItem);
    return nullptr;
  }
  // The row goes in only with its copy: a row without its file would stand for nothing.
  TGoItem* row = ReceiveFile(file, parent, parent != nullptr ? SInt16(kInsertInside) : SInt16(-1));
  // The cast of a null row is null too, so this one test covers a failed copy as well as a row
  // that is not media.
  if (dynamic_cast<TGoMediaItem*>(row) != nullptr) TGoMediaItem::TellRenderMachinesMediaChanged(GetScene());
  return row;
}

void TGoFileBrowser::RevealGoPanel() {
  TScene* scene = GetScene();
  if (scene == nullptr) return;
  bool shows = false;
  // The call toggles the tab, so it is made only when the tab is hidden; otherwise it would hide
  // the panel it should reveal.
  if (TSceneViewServices::Get().FindSideTab(scene, kFavouritesTabItem, shows) && !shows)
    TSceneViewServices::Get().ToggleSideTab(scene, kFavouritesTabItem, false);
}

// True means that the command was taken, even if the user then cancelled or the adding failed.
// False, for another command or a document without a browser, leaves it to the caller.
bool TGoFileBrowser::ObeyDocumentCommand(TCorvantisDoc* document, SInt32 command) {
  TGoFileBrowser* browser = document != nullptr ? document->GetGoBrowser() : nullptr;
  if (browser == nullptr) return false;
  switch (command) {
    case 7911: browser->AddFavourite(document, false); return true;
    case 7912: browser->AddFavouriteFolder(); return true;
    case 7914: browser->SaveFavourite(document); return true;
    case 7917: browser->AddMediaFavourite(); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- drops

SInt16 TGoFileBrowser::RefusalOfDroppedPath(const std::string& path) {
  // Answers 0 for a path that can be taken, else the string item of the reason. stat follows
  // symbolic links, so a link to a regular file counts as that file.
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return kNotAFileItem;
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return kNotAFileItem;
  // A folder needs both rights: reading lists its names, and searching reaches the files in it.
  if (::access(path.c_str(), S_ISDIR(info.st_mode) ? (R_OK | X_OK) : R_OK) != 0) return kUnreadableItem;
  return 0;
}

bool TGoFileBrowser::ItemIsAcceptable(LDragTask* drag, UInt32 itemReference) {
  if (TDataBrowser::ItemIsAcceptable(drag, itemReference)) return true;
  // Files from outside are taken; one that cannot be is refused with its reason on the drop.
  return drag != nullptr && (drag->HasFlavor(itemReference, kFileFlavour) || drag->HasFlavor(itemReference, kFilePathFlavour));
}

void TGoFileBrowser::InsideDropArea(LDragTask* drag) {
  if (drag == nullptr || drag->CountItems() == 0) return;
  // The first item alone decides: if it is one of the browser's rows, the base class handles the
  // whole drag.
  if (GetRowFromDragReference(drag, drag->GetItemReference(1)) != nullptr) {
    TDataBrowser::InsideDropArea(drag);
    return;
  }
  SInt16 location = kInsertBefore;
  TDataBrowserItem* row = GetInsertionLocation(GlobalToImagePoint(drag->GetMouse()), location);
  // Over a row that is no TGoItem nothing is highlighted. The drop then has a null target and goes
  // to the favourites folder.
  SetDropHighlight(dynamic_cast<TGoItem*>(row) != nullptr ? row : nullptr, location);
}

void TGoFileBrowser::ReceiveDragItem(LDragTask* drag, UInt32 itemReference, UInt16 flavourCount, const Rect& bounds) {
  if (GetRowFromDragReference(drag, itemReference) != nullptr) {
    TDataBrowser::ReceiveDragItem(drag, itemReference, flavourCount, bounds);
    return;
  }
  // Both are read before the highlight is cleared, as clearing it overwrites them.
  TDataBrowserItem* target = GetDropHighlightRow();
  const SInt16 location = GetDropHighlightLocation();
  SetDropHighlight(nullptr, kInsertBefore);
  std::string path;
  UInt32 size = 0;
  // Asked twice: without a buffer for the size, then again to fill a string of that size.
  if (drag == nullptr || !drag->GetFlavorData(itemReference, kFilePathFlavour, nullptr, size) || size == 0) return;
  path.resize(size);
  if (!drag->GetFlavorData(itemReference, kFilePathFlavour, path.data(), size)) return;
  ReceiveFile(LFile(path), target, location);
}

// Copies a file or folder from outside into the favourites and inserts its row; the source stays
// where it is. Returns null, after telling the user, when the source is refused or cannot be
// copied.
TGoItem* TGoFileBrowser::ReceiveFile(const LFile& file, TDataBrowserItem* target, SInt16 location) {
  // The separator must go because filename() below gives an empty name for a path such as "/a/b/".
  const std::string source = WithoutTrailingSeparator(PathOf(file));
  if (const SInt16 refusal = RefusalOfDroppedPath(source); refusal != 0) {
    ReportAddFailure(file, refusal);
    return nullptr;
  }
  // The folder the drop names: inside a folder row, that folder; beside a row, the folder of
  // its parent row, else the favourites folder. The new row goes where its file lies.
  auto* targetRow = dynamic_cast<TGoItem*>(target);
  // Stays null when the copy goes to the favourites folder, which has no row of its own.
  TDataBrowserItem* parent = nullptr;
  LFile folder;
  if (targetRow != nullptr && location == kInsertInside && targetRow->GetFile().RepresentsFolder()) {
    parent = targetRow;
    folder = targetRow->GetFile();
  } else if (auto* parentRow = dynamic_cast<TGoItem*>(target != nullptr ? target->GetParent() : nullptr);
             parentRow != nullptr && parentRow->GetFile().RepresentsFolder()) {
    parent = parentRow;
    folder = parentRow->GetFile();
  } else if (!GetFavouritesFolder(folder, true)) {
    ReportAddFailure(file, kCopyFailedItem);
    return nullptr;
  }
  std::error_code error;
  const bool isFolder = std::filesystem::is_directory(source, error);
  const std::string name = std::filesystem::path(source).filename().string();
  LFile copy(WithoutTrailingSeparator(PathOf(folder)));
  copy.AppendFilename(name);
  // Changes copy to a free name when the first is taken, so a file of the same name is not
  // overwritten.
  if (!ConfirmUniqueLFile(copy)) {
    ReportAddFailure(file, kCopyFailedItem);
    return nullptr;
  }
  LFile from(source);
  const bool copied = isFolder ? UFileUtilities::CopyEntireFolderTree(from, copy)
                               : UFileUtilities::DuplicateFile(from, copy) == noErr;
  if (!copied) {
    ReportAddFailure(file, kCopyFailedItem);
    return nullptr;
  }
  TGoItem* row = nullptr;
  if (isFolder) {
    row = new TGoFolderItem(LFile(WithoutTrailingSeparator(PathOf(copy)) + "/"));
  } else {
    const OSType type = copy.GetFileType();
    // The type codes come first, and a file that is not recognised as media also gets a
    // TGoFileItem, so each file copied has a row.
    if (type == kDocumentType || type == kOptionFileType || type == 'TEXT' ||
        !TFavouriteMovieRecord::IsMediaFile(copy))
      row = new TGoFileItem(copy);
    else
      row = new TGoMediaItem(copy);
  }
  // The place beside the target counts only if the copy went to the target's own level. A target
  // whose parent is no folder row sends the copy to the favourites folder, and the row is then
  // added at the top level by ShowNewRow.
  if (targetRow != nullptr && location != kInsertInside && target->GetParent() == parent) {
    DataBrowserItemArray* siblings = parent != nullptr ? parent->GetChildren() : &GetItems();
    const ArrayIndexT index = GetIndexOfItem(target, siblings);
    // With the target at index 3, a drop before it inserts at 3 and a drop after it at 4.
    InsertItemAt(row, parent, location == kInsertBefore ? index : index + 1, true);
    AdjustImageSize(false);
    Refresh();
  } else {
    ShowNewRow(row, parent);
  }
  return row;
}

// Gives file a name that is not yet taken in its folder. The argument is changed only when a free
// numbered name is found; on false it still holds the name the caller passed.
bool TGoFileBrowser::ConfirmUniqueLFile(LFile& file) {
  if (!file.FileOrFolderExists()) return true;
  LFile folder;
  if (!file.GetParentFolder(folder)) return false;
  std::string stem, extension;
  if (!file.GetFileName(stem, true)) return false;
  // An extension of a lone dot counts as none, so that no name ends in a dot after its number.
  if (!file.RepresentsFolder() && file.GetFileExtension(extension) && extension == ".") extension.clear();
  // For a folder the number goes at the very end, with nothing after it.
  if (file.RepresentsFolder()) extension.clear();
  const std::string* folderPath = folder.GetPathPtr();
  if (folderPath == nullptr) return false;
  // With the stem "Moon" and the extension ".png" the tries are Moon1.png, Moon2.png and so on up
  // to Moon99999.png.
  for (int n = 1; n < kMostNameTries; ++n) {
    // Built anew from the folder each time, because AppendFilename extends the path it is called
    // on.
    LFile candidate(*folderPath);
    if (!candidate.AppendFilename(stem + std::to_string(n) + extension)) return false;
    if (!candidate.FileOrFolderExists()) {
      file = candidate;
      return true;
    }
  }
  return false;
}
