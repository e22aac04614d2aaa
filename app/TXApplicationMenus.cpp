// The application's menus: the edition's menu bar, the system-level items (Quit, Preferences,
// the help items) and the menu-tracking handlers that pause the periodicals while a menu is
// open.

#include <cstdio>

#include "app/EditionMenuBars.h"
#include "app/TXApplication.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/LMenuStrip.h"
#include "framework/MenuIDs.h"

namespace {

// The help items (string list 10111) and the About item's text (item 9, "@1" the edition).
constexpr SInt16 kHelpStrings = 10111;
constexpr SInt16 kAboutItemText = 9;

struct HelpItem {
  SInt16 textItem;  // 0: a separator
  CommandT command;
};
constexpr HelpItem kHelpItems[] = {{2, 8051}, {0, 0}, {1, 8050}, {7, 8056}, {0, 0}, {6, 8055}, {0, 0}, {5, 8003}};

}  // namespace

void TXApplication::MakeMenuBar() {
  delete fMenuBar;
  fMenuBar = nullptr;
  try {
    TProduct::GetProduct(true)->InstallMenuBar();
  } catch (...) {
    std::fprintf(stderr, "corvantis: the edition's menu bar cannot be made; the program runs without menus\n");
  }
  fMenuBar = LMenuBar::GetCurrentMenuBar();
  LMenuStrip::SyncAll();
}

void TXApplication::InstallMenuTrackingHandlers() {
  if (fMenuBeginHandler != nullptr) return;
  const EventTypeSpec begin[] = {{kEventClassMenu, kEventMenuBeginTracking}};
  const EventTypeSpec end[] = {{kEventClassMenu, kEventMenuEndTracking}};
  InstallEventHandler(GetApplicationEventTarget(), &MenuBeginTracking, 1, begin, this, &fMenuBeginHandler);
  InstallEventHandler(GetApplicationEventTarget(), &MenuEndTracking, 1, end, this, &fMenuEndHandler);
}

void TXApplication::RemoveMenuTrackingHandlers() {
  if (fMenuBeginHandler != nullptr) RemoveEventHandler(fMenuBeginHandler);
  if (fMenuEndHandler != nullptr) RemoveEventHandler(fMenuEndHandler);
  fMenuBeginHandler = nullptr;
  fMenuEndHandler = nullptr;
}

OSStatus TXApplication::MenuBeginTracking(EventHandlerCallRef, EventRef, void*) {
  if (TProduct* product = TProduct::GetProduct(false)) product->SetUserInteractionOccuring(true);
  return eventNotHandledErr;
}

OSStatus TXApplication::MenuEndTracking(EventHandlerCallRef, EventRef, void*) {
  if (TProduct* product = TProduct::GetProduct(false)) product->SetUserInteractionOccuring(false);
  return eventNotHandledErr;
}

void TXApplication::InitializeMacSpecificMenus() {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr) return;
  // Quit and Preferences in the application menu, Preferences on Ctrl-, (the desktop's custom).
  bool preferencesKeyGiven = false;
  for (LMenu* menu : bar->GetMenus()) {
    for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
      const CommandT command = menu->CommandFromIndex(item);
      if (command != cmd_Quit && command != cmd_Preferences) continue;
      menu->EnableItem(item);
      if (command == cmd_Preferences && !preferencesKeyGiven) {
        menu->SetItemKey(item, ',');
        preferencesKeyGiven = true;
      }
    }
  }

  // The help items, after what the Help menu has.
  if (LMenu* help = bar->FetchMenu(kHelpMenuID)) {
    for (const HelpItem& entry : kHelpItems) {
      if (entry.textItem == 0) {
        help->InsertSeparator(help->CountItems());
      } else {
        const LStr255 text(kHelpStrings, entry.textItem);
        help->InsertCommand(text, entry.command, help->CountItems());
      }
    }
  }

  // The About item takes the edition's name from the variations file.
  const TProduct* product = TProduct::GetProduct(true);
  if (product->HasVariationsProductName()) {
    if (LMenu* apple = bar->FetchMenu(MENU_Apple)) {
      if (const SInt16 item = apple->IndexFromCommand(cmd_About); item != 0) {
        LStr255 name;
        product->GetProductName(name);
        LStr255 text(kHelpStrings, kAboutItemText);
        text.ReplaceArg(1, name);
        apple->SetItemText(item, text);
      }
    }
  }
  bar->InvalMenuBar();
}
