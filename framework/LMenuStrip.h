#pragma once
// LMenuStrip: the menu bar drawn as a strip along the top of a document window (a window with
// windAttr_MenuStrip), kHeight rows that the window's layout lies below. It is shown while
// there is a menu bar and it is visible (hidden in full screen with the menu bar hidden), and
// draws the titles, greyed when all their items are disabled. A click on a title opens the
// menu: the application is told that menu tracking begins and ends (the 'menu' events 1 and
// 2), the items are enabled from the commanders' status first ('menu' event 8), and the item
// released on, when enabled, is sent as a command ('cmds' event). The menu follows the mouse
// while the button is held; after a quick click it stays open until the next click. An item
// with a submenu opens it beside the item when the mouse comes onto it; the submenu is tracked
// as a pop-up, and an item chosen there is sent as its menu's command.

#include <vector>

#include "render/TOpenGLView.h"

class LMenu;
class LMenuBar;
class LMenuDropdown;
class LWindow;

class LMenuStrip : public TOpenGLView {
 public:
  static constexpr SInt16 kHeight = 20;
  static constexpr SInt16 kTitleGap = 16;  // pixels around each title

  // The window's strip, made the first time.
  static LMenuStrip* AttachTo(LWindow* window);
  static LMenuStrip* FindStrip(const LWindow* window);
  // Shows or hides every strip with the menu bar, and redraws those whose bar changed.
  static void SyncAll();

  ~LMenuStrip() override;

  // The bar menu whose title lies at the port point; null for none.
  LMenu* TitleAt(Point portPoint, SInt16* left = nullptr) const;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  // Opens the menu below its title, follows the mouse until an item is chosen or the menu is
  // left, and sends the chosen item's command; answers the chosen item (0: none), the item of
  // the submenu when it was chosen in a submenu.
  SInt16 TrackMenu(LMenu* menu, SInt16 titleLeft);
  LMenuDropdown* GetOpenDropdown() const { return fDropdown; }

 private:
  LMenuStrip();
  void Sync();
  static LMenu* SubmenuOf(LMenuBar& bar, const LMenu& menu, SInt16 item);
  static LMenu* FindMenu(LMenuBar& bar, LMenu& submenu, SInt16 menuID);
  // Asks the target for the status of a menu's items and of every menu hung below it.
  static void UpdateItemsBelow(LMenuBar& bar, LMenu& menu, int depth);
  // Tracks the submenu of the open menu's item beside it; answers the packed menu id and item
  // chosen there (0: none), or kBackToParent with the port point where the mouse came back
  // over another item of the open menu.
  SInt32 OpenSubmenu(LWindow& window, LMenu& submenu, SInt16 item, Point& gaveWayAt);

  UInt32 fDrawnChange = 0xFFFFFFFF;
  LMenuDropdown* fDropdown = nullptr;

  static std::vector<LMenuStrip*> sStrips;
};
