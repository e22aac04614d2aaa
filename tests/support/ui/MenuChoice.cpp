/*
 * Gathers the menus reachable from the bar into one list, searches it in order for a command, and
 * sends the item found. Searching always refreshes the menus first, so the enabled states are
 * current.
 */
#include "tests/support/ui/MenuChoice.h"

#include <algorithm>
#include <vector>

#include "framework/LCarbonApp.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"

namespace testsupport {

std::vector<LMenu*> MenusOfTheBar() {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr) return {};
  LCarbonApp::UpdateMenus();
  std::vector<LMenu*> menus(bar->GetMenus());
  // The list grows while it is walked, so nested submenus are visited too; an index survives the
  // reallocation that would invalidate an iterator.
  for (size_t m = 0; m < menus.size(); ++m) {
    LMenu* menu = menus[m];
    for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
      const SInt16 sub = menu->GetSubmenuID(item);
      if (sub == 0) continue;
      LMenu* submenu = menu->GetItemSubmenu(item) != nullptr ? menu->GetItemSubmenu(item) : bar->FetchMenu(sub);
      // Skipping known menus also ends the walk if submenus refer to each other.
      if (submenu != nullptr && std::find(menus.begin(), menus.end(), submenu) == menus.end()) {
        // Its items are brought up to date when it opens.
        LCarbonApp::UpdateMenuEnabling(submenu);
        menus.push_back(submenu);
      }
    }
  }
  return menus;
}

LMenu* FindMenuItem(CommandT command, SInt16& found, bool enabledOnly) {
  for (LMenu* menu : MenusOfTheBar())
    for (SInt16 item = 1; item <= menu->CountItems(); ++item)
      if (menu->CommandFromIndex(item) == command && (!enabledOnly || menu->IsItemEnabled(item))) {
        // Written only on a hit; otherwise the caller's value stays.
        found = item;
        return menu;
      }
  return nullptr;
}

bool ChooseMenuItem(CommandT command) {
  SInt16 item = 0;
  LMenu* menu = FindMenuItem(command, item, true);
  return menu != nullptr && LCarbonApp::SendMenuCommand(menu, item);
}

}  // namespace testsupport
