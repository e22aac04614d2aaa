// The option manager's menus: the option sets' commands in the view, settings and labels
// menus, and the menu of stored option files.

#include <algorithm>
#include <array>
#include <string>

#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "document/TOptionsToolkitServices.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"

namespace {

using EMenu = TOptionsToolkitServices::EMenu;

// The categories in the order their items appear; a separator follows each but the last.
constexpr SInt32 kMenuCategories[] = {1000, 1500, 2000, 3000, 5000, 4000, 4500};

// The edition whose option sets add no menu items.
constexpr char kNoOptionMenusEdition = 'k';

// The kinds of files the options menu lists: documents, option files and text files.
bool IsListedOptionFile(const LFile& file) {
  if (file.RepresentsFolder()) return false;
  const OSType type = file.GetFileType();
  return type == 'xDOC' || type == 'xOPT' || type == 'TEXT';
}

}  // namespace

bool UOptions::OptionSetsAddMenuItems() {
  const TProduct* product = TProduct::GetProduct(true);
  return product == nullptr || product->GetProductChar() != kNoOptionMenusEdition;
}

void UOptions::AddMenuItems() {
  if (!OptionSetsAddMenuItems()) return;
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  constexpr std::array<EMenu, 3> menus = {EMenu::kSettings, EMenu::kLabels, EMenu::kView};
  for (const SInt32 category : kMenuCategories) {
    std::array<SInt16, 3> counts{};
    for (std::size_t m = 0; m < menus.size(); ++m) counts[m] = toolkit.CountMenuItems(menus[m]);
    for (TOptions* options : *fScrapList) options->AddMenuItem(category);
    if (category == std::end(kMenuCategories)[-1]) break;
    for (std::size_t m = 0; m < menus.size(); ++m) {
      const SInt16 count = toolkit.CountMenuItems(menus[m]);
      if (count != counts[m]) toolkit.InsertMenuSeparator(menus[m], count);
    }
  }
}

void UOptions::BuildOptionsMenu() {
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  constexpr EMenu menu = EMenu::kUseOptions;
  if (toolkit.CountMenuItems(menu) == 0) return;
  while (toolkit.CountMenuItems(menu) > 0 &&
         toolkit.GetMenuItemCommand(menu, toolkit.CountMenuItems(menu)) != cmd_UseDefaultOptions)
    toolkit.RemoveMenuItem(menu, toolkit.CountMenuItems(menu));

  SInt16 defaultsItem = toolkit.GetMenuItemOfCommand(menu, cmd_UseDefaultOptions);
  // The items above the defaults item stay from one build to the next: the separator under
  // the first of them is put there once.
  if (defaultsItem > 1 && !toolkit.IsMenuSeparator(menu, 2)) {
    toolkit.InsertMenuSeparator(menu, 1);
    ++defaultsItem;
  }
  std::vector<LFile> files;
  AddOptionsToMenu(menu, cmd_OptionFileBase, defaultsItem, files);
  toolkit.InvalMenuBar();
}

void UOptions::ListOptionFiles(std::vector<LFile>& files) {
  files.clear();
  // The user's own option sets are listed even when the data folder has none of its own.
  for (const EFileLocation location : {TFolderModel::kDataLocation, TFolderModel::kPreferencesLocation}) {
    LFile folder;
    if (!GetNamedFolder(location, kOptionsFolderStrings, kOptionsFolderItem, false, folder)) continue;
    std::vector<LFile> children;
    folder.GetChildren(children);
    std::vector<std::pair<std::string, LFile>> listed;
    for (const LFile& child : children) {
      std::string name;
      if (IsListedOptionFile(child) && !child.IsHidden() && child.GetFileName(name)) listed.emplace_back(name, child);
    }
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : listed) files.push_back(std::move(entry.second));
  }
}

void UOptions::AddOptionsToMenu(EMenu menu, SInt32 baseCommand, SInt16 after, std::vector<LFile>& files) {
  after = std::max<SInt16>(after, 1);
  files.clear();
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  if (!toolkit.HasMenu(menu)) return;
  std::vector<LFile> listed;
  ListOptionFiles(listed);
  for (const LFile& file : listed) {
    // Commands past the situations' range would be taken for other commands.
    if (after > cmd_LastOptionFile - cmd_OptionFileBase) return;
    LStr255 text;
    file.GetPrettyFileName(text);
    files.push_back(file);
    toolkit.InsertMenuCommand(menu, text, baseCommand + after, after);
    ++after;
  }
}

bool UOptions::MenuItem2Scrap(SInt32 command) {
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  if (!toolkit.HasMenu(EMenu::kUseOptions)) return false;
  const SInt16 item = toolkit.GetMenuItemOfCommand(EMenu::kUseOptions, command);
  if (item == 0) return false;
  const std::string itemText = toolkit.GetMenuItemText(EMenu::kUseOptions, item);
  const LStr255 name(itemText.data(), static_cast<UInt8>(std::min<std::size_t>(itemText.size(), 255)));
  LStr255 withExtension(name);
  withExtension.Append(OptionFileExtension());

  LFile file;
  bool found = false;
  LFile folder;
  if (GetNamedFolder(TFolderModel::kDataLocation, kOptionsFolderStrings, kOptionsFolderItem, true, folder))
    found = GetLFileUnderFolder(folder, name, file) == noErr || GetLFileUnderFolder(folder, withExtension, file) == noErr;
  if (!found && GetNamedFolder(TFolderModel::kPreferencesLocation, kOptionsFolderStrings, kOptionsFolderItem, false,
                               folder))
    found = GetLFileUnderFolder(folder, name, file) == noErr || GetLFileUnderFolder(folder, withExtension, file) == noErr;
  // A file that cannot be read is reported by File2Scrap and counts as none.
  return found && File2Scrap(file, true);
}
