#pragma once
// A user's way through the menu bar: the items a menu of the current bar or one of their
// submenus holds, and an item chosen as a click on it chooses it (the items brought up to
// date first, as opening the menu does).

#include <vector>

#include "framework/LMenu.h"


namespace testsupport {

// Every menu of the current bar, then the submenus their items open (each once).
std::vector<LMenu*> MenusOfTheBar();
// The menu and item that send the command (null menu when none does), after the menus'
// enabling ran.
LMenu* FindMenuItem(CommandT command, SInt16& outItem);
// Chooses the enabled item that sends the command; false when there is none, or when no
// commander obeyed it.
bool ChooseMenuItem(CommandT command);

}  // namespace testsupport
