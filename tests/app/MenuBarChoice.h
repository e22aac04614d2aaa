#pragma once
// Chooses a command from the current menu bar as a click on its item chooses it: the item
// is looked for in the bar's menus and in their submenus (each brought up to date as it
// opens), and only an enabled item is chosen.

#include <algorithm>
#include <vector>

#include "framework/LCarbonApp.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"

namespace testsupport {

// The menu holding an item of the command (null: none), with the item's index.
inline LMenu* FindMenuBarItem(CommandT command, SInt16& outItem) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr) return nullptr;
  LCarbonApp::UpdateMenus();
  std::vector<LMenu*> menus(bar->GetMenus());
  for (size_t m = 0; m < menus.size(); ++m) {
    LMenu* menu = menus[m];
    for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
      if (const SInt16 sub = menu->GetSubmenuID(item); sub != 0) {
        LMenu* submenu = menu->GetItemSubmenu(item) != nullptr ? menu->GetItemSubmenu(item) : bar->FetchMenu(sub);
        if (submenu != nullptr && std::find(menus.begin(), menus.end(), submenu) == menus.end()) {
          LCarbonApp::UpdateMenuEnabling(submenu);
          menus.push_back(submenu);
        }
      }
      if (menu->CommandFromIndex(item) == command) {
        outItem = item;
        return menu;
      }
    }
  }
  return nullptr;
}

// False when no enabled item sends the command.
inline bool ChooseMenuBarItem(CommandT command) {
  SInt16 item = 0;
  LMenu* menu = FindMenuBarItem(command, item);
  return menu != nullptr && menu->IsItemEnabled(item) && LCarbonApp::SendMenuCommand(menu, item);
}

}  // namespace testsupport
