/*
 * Loads asterism groups from the text files of a data folder, gives each a command number and a
 * menu item, and finds them again by name, command or constellation. Loading appends to fGroups,
 * and the lookups search it from the front, so loading must come first. The command number, not
 * the position in fGroups, is what the options and menus use to refer to a group.
 */
#include <algorithm>
#include <filesystem>
#include <memory>

#include "document/TOptionsToolkitServices.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/constellations/TAsterismGroup.h"
#include "layers/constellations/TConstellationDI.h"
#include "platform/Folders.h"

namespace {

constexpr short kFileNames = 10046;

// An exact match of length and bytes, so case counts and two empty names are equal.
bool SameName(LStr255 const& a, LStr255 const& b) {
  return a.Length() == b.Length() && std::equal(a.ConstTextPtr(), a.ConstTextPtr() + a.Length(), b.ConstTextPtr());
}

}  // namespace

void TConstellationDI::AddAsterisms() {
  const std::string data = GetDataFolderPath();
  if (data.empty()) return;
  LStr255 name(kFileNames, 3);
  AddAsterismsFromFolder(data + "/" + ToStdString(name));
}

int TConstellationDI::AddAsterismsFromFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  // Text files stand for the 'TEXT' files of the folder.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".txt") files.push_back(entry.path());
  // Directory order is unspecified. Sorting fixes the command numbers, the menu order and which of
  // two files with the same group name is kept.
  std::sort(files.begin(), files.end());
  const LStr255 defaultName(kFileNames, 4), unsearchedName(kFileNames, 5), alternativeName(kFileNames, 6);
  int added = 0;
  for (const fs::path& path : files) {
    LFile file(path.string());
    std::unique_ptr<TValueList> list;
    try {
      list.reset(TValueList::File2ValueList(file, true));
    } catch (...) {
      continue;  // a malformed user file adds no group
    }
    if (!list) continue;
    LStr255 groupName;
    list->Get(LStr255(short(10117), short(11)), groupName);
    if (GetGroupCommand(groupName) != 0) continue;
    auto group = std::make_unique<TAsterismGroup>();
    group->ReadFromValueList(list.get());
    group->fCommand = fNextGroupCommand++;
    const long command = group->fCommand;
    // Groups with a special role are recognised by name but remembered by number. The length test
    // keeps an absent configured name from matching a group without a name.
    if (defaultName.Length() > 0 && SameName(groupName, defaultName)) fDefaultGroup = command;
    if (unsearchedName.Length() > 0 && SameName(groupName, unsearchedName)) fUnsearchedGroup = command;
    if (alternativeName.Length() > 0 && SameName(groupName, alternativeName)) fAlternativeGroup = command;
    // The group can be chosen from the Constellations menu of the menu bar.
    TOptionsToolkitServices& menus = TOptionsToolkitServices::Get();
    using EMenu = TOptionsToolkitServices::EMenu;
    if (menus.HasMenu(EMenu::kConstellations)) {
      const LStr255& title = group->fTranslatedName.Length() > 0 ? group->fTranslatedName : group->fName;
      menus.InsertMenuCommand(EMenu::kConstellations, title, command, menus.CountMenuItems(EMenu::kConstellations));
      menus.InvalMenuBar();
    }
    fGroups.push_back(std::move(group));
    ++added;
  }
  return added;
}

long TConstellationDI::GetGroupCommand(LStr255 const& name) const {
  for (const auto& group : fGroups)
    if (SameName(group->fName, name)) return group->fCommand;
  return 0;
}

TAsterismGroup* TConstellationDI::GetAsterismGroup(LStr255 const& name) const {
  for (const auto& group : fGroups)
    if (SameName(group->fName, name)) return group.get();
  return nullptr;
}

// The copy into translatedName is the length byte plus the text, so the buffer needs room for 256
// bytes. Without a match, name comes back empty and the buffer is untouched.
TAsterismGroup* TConstellationDI::GetGroupName(long command, LStr255& name, unsigned char* translatedName) const {
  name = LStr255();
  for (const auto& group : fGroups) {
    if (group->fCommand != command) continue;
    name = group->fName;
    if (translatedName != nullptr)
      std::copy(static_cast<ConstStringPtr>(group->fTranslatedName),
                static_cast<ConstStringPtr>(group->fTranslatedName) + group->fTranslatedName.Length() + 1, translatedName);
    return group.get();
  }
  return nullptr;
}

// The first group in loading order that has an asterism for the constellation wins; the unsearched
// and alternative groups are passed over. Without a match both names keep the caller's values.
void TConstellationDI::ConstellationToGroupAndName(Constellation c, LStr255& groupName, LStr255& asterismName) const {
  for (const auto& group : fGroups) {
    if (group->fCommand == fUnsearchedGroup || group->fCommand == fAlternativeGroup) continue;
    if (TAsterism* asterism = group->GetAsterismFromConstellation(c)) {
      asterism->GetEnglishName(asterismName);
      groupName = group->fName;
      return;
    }
  }
}
