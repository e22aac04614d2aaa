/*
 * Builds the list of readable sceneries once, in the constructor, and answers lookups by name from
 * it. The names are gathered as plain strings first; GetMenu turns them into a real menu when a
 * pop-up first asks. List and menu can differ, so a menu position is no index into the list.
 */
#include "horizon/UScenery.h"

#include <algorithm>

#include "foundation/files/LFile.h"
#include "framework/LMenu.h"
#include "platform/Resources.h"
#include "horizon/SceneryText.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TScenery3File.h"

UScenery* gScenery = nullptr;

namespace {

constexpr OSType kTextFileType = 'TEXT';
constexpr SInt16 kSceneryMenuID = 709;

}  // namespace

UScenery::UScenery() {
  MenuResource resource;
  const bool loaded = GetMenuResource(kSceneryMenuID, resource);
  if (loaded) {
    fTitle = LStr255(resource.title.c_str());
    // These items come first, and the constructor's last step compares counts with them. With one
    // resource item and two named sceneries the menu holds three, so the first is erased; with
    // only the default scenery it holds one and keeps it.
    for (const MenuItemResource& item : resource.items) fMenu.emplace_back(item.text.c_str());
  }
  LFile folder;
  if (T3DHorizonDrawer::sSceneryFolder == nullptr || !T3DHorizonDrawer::sSceneryFolder(false, folder)) return;
  std::vector<LFile> children;
  folder.GetChildren(children);
  for (const LFile& child : children) {
    if (child.GetFileType() != kTextFileType) continue;
    auto file = std::make_unique<TScenery3File>(child);
    // A file that failed to read is destroyed with its unique_ptr at the end of the pass. One that
    // succeeded is released to the list, and sets fHasList even if it is the default scenery.
    if (file->ConstructionSeemedOK()) {
      fHasList = true;
      AddFileToCachedList(file.release(), fList, &fMenu);
    }
  }
  // The menu's own first item stands only while no scenery follows it.
  if (loaded && !resource.items.empty() && fMenu.size() > resource.items.size()) fMenu.erase(fMenu.begin());
}

UScenery::~UScenery() = default;

LMenu* UScenery::GetMenu() {
  if (!fMacMenu) {
    fMacMenu = std::make_unique<LMenu>(kSceneryMenuID, fTitle);
    SInt16 after = 0;
    // Each name goes in after the previous one, at 0, 1, 2 and so on, which keeps the order of
    // fMenu.
    for (const LStr255& name : fMenu) fMacMenu->InsertCommand(name, 0, after++);
  }
  return fMacMenu.get();
}

void UScenery::AddFileToCachedList(TSceneryFile* file, std::vector<std::unique_ptr<TSceneryFile>>& list,
                                   std::vector<LStr255>* menu) {
  list.emplace_back(file);
  if (menu == nullptr) return;
  LStr255 name;
  file->GetPrettyFileName(name);
  if (scenerytext::Bytes(name) != scenerytext::Item(scenerytext::kDefaultSceneryItem)) menu->push_back(name);
}

TSceneryFile* UScenery::GetSceneryFile(const LStr255& name, const std::vector<std::unique_ptr<TSceneryFile>>* list) {
  if (list == nullptr) {
    if (gScenery == nullptr || !gScenery->HasList()) return nullptr;
    list = &gScenery->GetList();
  }
  const std::string wanted = scenerytext::Bytes(name);
  for (const auto& file : *list) {
    LStr255 pretty;
    file->GetPrettyFileName(pretty);
    if (scenerytext::Bytes(pretty) == wanted) return file.get();
  }
  return nullptr;
}
