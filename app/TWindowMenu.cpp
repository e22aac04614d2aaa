/*
 * Keeps a list of open windows at the end of a menu and turns a chosen item back into its window.
 * ListOpenWindows records the windows and the number of their first item; FindCommandStatus and
 * ObeyCommand both rely on that record through WindowOfCommand.
 */
#include "app/TWindowMenu.h"

#include <algorithm>
#include <vector>

#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"

namespace {

// The windows of the list, item for item after the first listed item.
std::vector<LWindow*> sListed;
// Zero means that no windows are listed; menu items count from 1.
SInt16 sFirstListed = 0;

bool IsListed(const LWindow* window) {
  if (window == nullptr || !window->IsVisible() || window->IsModal() || window->IsFloating() ||
      !window->IsListedInWindowMenu())
    return false;
  Str255 title = {0};
  window->GetDescriptor(title);
  // The first byte of a Str255 is its length, so windows without a title are left out.
  return title[0] != 0;
}

// Compares addresses without following the pointer, so it can be asked about a window already
// deleted.
bool StillOpen(const LWindow* window) {
  const std::vector<LWindow*>& open = LWindow::GetWindowList();
  return std::find(open.begin(), open.end(), window) != open.end();
}

}  // namespace

void TWindowMenu::ListOpenWindows(LMenu* menu) {
  if (menu == nullptr) return;
  // The list is the menu's tail of items without a command of their own, after a separator.
  SInt16 menuID = 0, index = 0;
  // Removes from the end, so the numbers of the items before stay unchanged.
  while (menu->CountItems() > 0 &&
         LMenu::IsSyntheticCommand(menu->CommandFromIndex(menu->CountItems()), menuID, index))
    menu->RemoveItem(menu->CountItems());
  if (menu->CountItems() > 0 && menu->IsSeparator(menu->CountItems())) menu->RemoveItem(menu->CountItems());
  sListed.clear();
  for (LWindow* window : LWindow::GetWindowList())
    if (IsListed(window)) sListed.push_back(window);
  sFirstListed = 0;
  if (sListed.empty()) return;
  if (menu->CountItems() > 0) menu->InsertSeparator(menu->CountItems());
  // With 5 items of its own the menu gets the separator as item 6 and the first window as item 7;
  // item 8 is then sListed[1].
  sFirstListed = SInt16(menu->CountItems() + 1);
  for (LWindow* window : sListed) {
    Str255 title = {0};
    window->GetDescriptor(title);
    menu->InsertCommand(title, cmd_Nothing, menu->CountItems());
  }
  if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->InvalMenuBar();
}

LWindow* TWindowMenu::WindowOfCommand(CommandT command) {
  SInt16 menuID = 0, index = 0;
  if (MENU_Window == kNoMenuID || !LMenu::IsSyntheticCommand(command, menuID, index) || menuID != MENU_Window) return nullptr;
  if (sFirstListed == 0 || index < sFirstListed || index - sFirstListed >= SInt16(sListed.size())) return nullptr;
  LWindow* window = sListed[std::size_t(index - sFirstListed)];
  // The window may have closed since the list was made.
  return StillOpen(window) ? window : nullptr;
}

// False means that the command is no listed window, leaving it to the caller.
bool TWindowMenu::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark) {
  LWindow* window = WindowOfCommand(command);
  if (window == nullptr) return false;
  outEnabled = !UDesktop::FrontWindowIsModal();
  outUsesMark = true;
  outMark = window == UDesktop::FetchTopRegular() ? checkMark : noMark;
  return true;
}

bool TWindowMenu::ObeyCommand(CommandT command) {
  LWindow* window = WindowOfCommand(command);
  if (window == nullptr) return false;
  window->Select();
  return true;
}
