/*
 * Holds the installed menus, submenus included, in fOwned, while fBarMenus lists without owning
 * them those shown in the bar, in display order. Lookups by id or key go through fOwned, so they
 * reach submenus too. Installing, removing, hiding or highlighting a menu raises a counter, which
 * drawing code compares with the count it last drew.
 */
#include "framework/LMenuBar.h"

#include <algorithm>

#include "platform/LException.h"
#include "platform/Resources.h"

LMenuBar* LMenuBar::sMenuBar = nullptr;

LMenuBar::LMenuBar() {
  if (sMenuBar == nullptr) sMenuBar = this;
}

LMenuBar::LMenuBar(SInt16 menuBarID) : LMenuBar() {
  std::vector<SInt16> ids;
  if (!GetMenuBarResource(menuBarID, ids)) {
    if (sMenuBar == this) sMenuBar = nullptr;
    Throw_(resNotFound);
  }
  try {
    for (SInt16 id : ids) InstallMenu(LMenu::FromResource(id));
    // Submenus named by items, at any depth.
    for (std::size_t i = 0; i < fOwned.size(); ++i) {
      // InstallMenu may grow fOwned during this walk, so the loop goes by index and holds the
      // LMenu itself, not its slot. Submenus appended here are visited in turn, and the FetchMenu
      // test loads an id once even when several items name it.
      LMenu* menu = fOwned[i].get();
      for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
        const SInt16 sub = menu->GetSubmenuID(item);
        if (sub != 0 && FetchMenu(sub) == nullptr) InstallMenu(LMenu::FromResource(sub), -1);
      }
    }
  } catch (...) {
    if (sMenuBar == this) sMenuBar = nullptr;
    throw;
  }
}

LMenuBar::~LMenuBar() {
  if (sMenuBar == this) sMenuBar = nullptr;
}

void LMenuBar::InstallMenu(LMenu* menu, SInt16 beforeID) {
  if (menu == nullptr || FetchMenu(menu->GetMenuID()) == menu) return;
  fOwned.emplace_back(menu);
  if (beforeID != -1) {
    // When no bar menu has beforeID, the search ends at end() and the menu goes last.
    auto at = std::find_if(fBarMenus.begin(), fBarMenus.end(), [&](LMenu* m) { return m->GetMenuID() == beforeID; });
    fBarMenus.insert(beforeID == 0 ? fBarMenus.end() : at, menu);
  }
  InvalMenuBar();
}

void LMenuBar::RemoveMenu(LMenu* menu) {
  fBarMenus.erase(std::remove(fBarMenus.begin(), fBarMenus.end(), menu), fBarMenus.end());
  // Ownership is released before the emptied slot is erased; erasing the slot while it still held
  // the menu would delete what the caller takes back.
  for (auto& owned : fOwned) {
    if (owned.get() == menu) {
      (void)owned.release();
      break;
    }
  }
  fOwned.erase(std::remove_if(fOwned.begin(), fOwned.end(), [](const auto& p) { return p == nullptr; }), fOwned.end());
  InvalMenuBar();
}

LMenu* LMenuBar::FetchMenu(SInt16 menuID) const {
  for (const auto& menu : fOwned) {
    if (menu->GetMenuID() == menuID) return menu.get();
  }
  return nullptr;
}

CommandT LMenuBar::FindCommand(SInt16 menuID, SInt16 item) const {
  const LMenu* menu = FetchMenu(menuID);
  return menu != nullptr ? menu->CommandFromIndex(item) : cmd_Nothing;
}

bool LMenuBar::FindKeyCommand(char key, UInt16 modifiers, SInt16& menuID, SInt16& item) const {
  // Menus are searched in the order they were installed and the first match wins; without one,
  // menuID and item are left untouched.
  for (const auto& menu : fOwned) {
    if (const SInt16 found = menu->FindKeyEquivalent(key, modifiers); found != 0) {
      menuID = menu->GetMenuID();
      item = found;
      return true;
    }
  }
  return false;
}

void LMenuBar::SetVisible(bool visible) {
  if (fVisible == visible) return;
  fVisible = visible;
  InvalMenuBar();
}

void LMenuBar::HiliteMenu(SInt16 menuID) {
  if (fHilited == menuID) return;
  fHilited = menuID;
  InvalMenuBar();
}
