/*
 * Runs one pop-up from filling to choice: ShowAndTrack tracks the menu, splits the answer into a
 * menu id and an item number, finds the menu that holds the item and passes its command to
 * DoPopup.
 */
#include "ui/popup/TPopupHelper.h"

#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "render/LPane.h"

TPopupHelper::TPopupHelper(SInt16, UInt8 flag, LMenu* menu) : fFlag(flag) {
  if (menu != nullptr) {
    fMenu = menu;
    fOwnsMenu = false;
    return;
  }
  MenuRef made = nullptr;
  CreateNewMenu(kOwnMenuID, 0, &made);
  fMenu = made;
  fOwnsMenu = true;
}

TPopupHelper::~TPopupHelper() {
  if (fOwnsMenu) delete fMenu;
}

bool TPopupHelper::DoPopup(SInt32 command) {
  fChosenCommand = command;
  return true;
}

void TPopupHelper::BuildPopup(LMenu*) {}

void TPopupHelper::ShowAndTrack(LPane* pane, Point where) {
  LMenu* menu = GetMenu();
  if (menu == nullptr) return;
  if (menu->CountItems() == 0) BuildPopup(menu);
  // Without a pane the point is used as it stands, so it must already be global.
  if (pane != nullptr) {
    pane->LocalToPortPoint(where);
    pane->PortToGlobalPoint(where);
  }
  const SInt32 answer = PopUpMenuSelect(menu, where.v, where.h, fItemUnderMouse);
  const SInt16 item = UPopUpMenus::AnswerItem(answer);
  // Item 0 means nothing was chosen: DoPopup is not called and fChosenCommand keeps its earlier
  // value.
  if (item == 0) return;
  const SInt16 menuID = UPopUpMenus::AnswerMenuID(answer);
  LMenu* holder = menu;
  if (menuID != menu->GetMenuID()) {
    for (LMenu* submenu : fSubmenus) {
      if (submenu != nullptr && submenu->GetMenuID() == menuID) {
        holder = submenu;
        break;
      }
    }
  }
  DoPopup(holder->CommandFromIndex(item));
}
