#pragma once
// A user's choice from the menu bar: the item of a command, found in a menu of the bar or in
// one of their submenus (each brought up to date as it opens), chosen as a click chooses it.

#include <vector>

#include "render/LCommander.h"

class LMenu;

namespace testsupport {

// The bar's menus, then their submenus (found through the items, each once), every one brought
// up to date as when it opens; empty without a menu bar.
std::vector<LMenu*> MenusOfTheBar();
// Chooses the enabled item that sends the command; false when no enabled item sends it.
bool ChooseMenuItem(CommandT command);
// The menu holding the first item of the command (the bar's menus, then their submenus;
// only enabled ones when asked), brought up to date as when it opens, and the item's index;
// null when no such item sends it.
LMenu* FindMenuItem(CommandT command, SInt16& item, bool enabledOnly = false);

}  // namespace testsupport
