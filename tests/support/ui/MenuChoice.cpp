#include "tests/support/ui/MenuChoice.h"

#include <algorithm>

#include "framework/LCarbonApp.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"

namespace testsupport {

std::vector<LMenu*> MenusOfTheBar() {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr) return {};
  std::vector<LMenu*> menus(bar->GetMenus());
  for (size_t m = 0; m < menus.size(); ++m) {
    LMenu* menu = menus[m];
    for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
      const SInt16 sub = menu->GetSubmenuID(item);
      if (sub == 0) continue;
      LMenu* submenu = menu->GetItemSubmenu(item) != nullptr ? menu->GetItemSubmenu(item) : bar->FetchMenu(sub);
      if (submenu != nullptr && std::find(menus.begin(), menus.end(), submenu) == menus.end()) menus.push_back(submenu);
    }
  }
  return menus;
}

LMenu* FindMenuItem(CommandT command, SInt16& outItem) {
  LCarbonApp::UpdateMenus();
  for (LMenu* menu : MenusOfTheBar()) {
    // A submenu's items are brought up to date when it opens.
    LCarbonApp::UpdateMenuEnabling(menu);
    for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
      if (menu->CommandFromIndex(item) == command) {
        outItem = item;
        return menu;
      }
    }
  }
  outItem = 0;
  return nullptr;
}

bool ChooseMenuItem(CommandT command) {
  LCarbonApp::UpdateMenus();
  for (LMenu* menu : MenusOfTheBar()) {
    LCarbonApp::UpdateMenuEnabling(menu);
    for (SInt16 item = 1; item <= menu->CountItems(); ++item)
      if (menu->CommandFromIndex(item) == command && menu->IsItemEnabled(item)) return LCarbonApp::SendMenuCommand(menu, item);
  }
  return false;
}

}  // namespace testsupport
