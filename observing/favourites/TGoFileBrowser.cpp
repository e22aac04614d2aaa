#include "observing/favourites/TGoFileBrowser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document_dialogs/TGoMenu.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "observing/favourites/TGoFileItem.h"
#include "observing/favourites/TGoFolderItem.h"
#include "scene/TScene.h"

namespace {

// The favourites folder: string list 5001, item 5, in the data folder.
constexpr SInt16 kFolderStrings = 5001, kFavouritesFolderItem = 5;
constexpr OSType kDocumentType = 'xDOC', kOptionFileType = 'xOPT';
// However many favourites share a name, the search for a free one ends.
constexpr int kMostNameTries = 100000;

}  // namespace

TGoFileBrowser::TGoFileBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                               LCommander* superCommander)
    : TDataBrowser(paneInfo, viewInfo, name, superCommander) {
  fDeleteAllowed = true;
  fVariableRowHeights = true;
  fIndent = kIndentPerLevel;
  fRowHeight = kDefaultRowHeight;
}

TGoFileBrowser::~TGoFileBrowser() { SetScene(nullptr); }

void TGoFileBrowser::SetScene(TScene* scene) { TSceneAssociationMixin::SetScene(scene); }

TCorvantisDoc* TGoFileBrowser::GetDocument() const {
  TScene* scene = GetScene();
  return scene != nullptr ? TCorvantisDoc::GetCorvantisDocFromSituation(scene->GetSituation()) : nullptr;
}

bool TGoFileBrowser::GetFavouritesFolder(LFile& folder, bool create) {
  return UOptions::GetNamedFolder(TFolderModel::kDataLocation, kFolderStrings, kFavouritesFolderItem, create, folder) &&
         folder.RepresentsFolder();
}

void TGoFileBrowser::BuildFromGoFolder() {
  RemoveAllRows();
  LFile folder;
  if (!GetFavouritesFolder(folder, false)) return;
  FillLevel(nullptr, folder);
}

void TGoFileBrowser::FillLevel(TDataBrowserItem* parent, const LFile& folder) {
  std::vector<LFile> children;
  if (!folder.GetChildren(children) || children.empty()) return;
  struct Entry {
    LStr255 fName;
    LFile fFile;
    bool fFolder;
  };
  std::vector<Entry> entries;
  for (const LFile& child : children) {
    if (child.IsHidden()) continue;
    LStr255 name;
    if (!child.GetPrettyFileName(name)) continue;
    LStr255 extra;
    long order = 0;
    TGoMenu::DeconstructName(name, extra, order);
    if (name.Length() == 0 || name == "-") continue;
    const bool isFolder = child.RepresentsFolder();
    if (!isFolder) {
      const OSType type = child.GetFileType();
      if (type != kDocumentType && type != kOptionFileType) continue;
    }
    entries.push_back(Entry{name, child, isFolder});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.fName < b.fName; });
  for (Entry& entry : entries) {
    TGoItem* row = entry.fFolder ? static_cast<TGoItem*>(new TGoFolderItem(entry.fFile))
                                 : static_cast<TGoItem*>(new TGoFileItem(entry.fFile));
    row->SetName(entry.fName);
    InsertItem(row, parent);
  }
}

bool TGoFileBrowser::ConfirmUniqueLFile(LFile& file) {
  if (!file.FileOrFolderExists()) return true;
  LFile folder;
  if (!file.GetParentFolder(folder)) return false;
  std::string stem, extension;
  if (!file.GetFileName(stem, true)) return false;
  if (!file.RepresentsFolder() && file.GetFileExtension(extension) && extension == ".") extension.clear();
  const std::string* folderPath = folder.GetPathPtr();
  if (folderPath == nullptr) return false;
  for (int n = 1; n < kMostNameTries; ++n) {
    LFile candidate(*folderPath);
    if (!candidate.AppendFilename(stem + std::to_string(n) + extension)) return false;
    if (!candidate.FileOrFolderExists()) {
      file = candidate;
      return true;
    }
  }
  return false;
}
