#pragma once
// LMenuBar: the application's menus, left to right, with their submenus. There is one at a
// time (sMenuBar); it is drawn as a strip at the top of each document window (LMenuStrip),
// hidden while a window is full screen with the menu bar hidden. It finds the command of an
// item and the item of a Ctrl key equivalent, and counts its changes so that the strips know
// when to draw again.

#include <memory>
#include <vector>

#include "framework/LMenu.h"

class LMenuBar {
 public:
  LMenuBar();
  // The menus of menu-bar resource id (resources/menubars), each with the submenus its items
  // name; LException(resNotFound) when the bar or one of its menus is missing.
  explicit LMenuBar(SInt16 menuBarID);
  ~LMenuBar();
  LMenuBar(const LMenuBar&) = delete;
  LMenuBar& operator=(const LMenuBar&) = delete;

  static LMenuBar* GetCurrentMenuBar() { return sMenuBar; }
  static LMenuBar* sMenuBar;

  // Takes the menu over: into the bar before the menu beforeID (0: at the end), or among the
  // submenus (beforeID -1).
  void InstallMenu(LMenu* menu, SInt16 beforeID = 0);
  // Takes the menu out (the caller owns it again).
  void RemoveMenu(LMenu* menu);
  LMenu* FetchMenu(SInt16 menuID) const;
  // The menus shown in the bar, left to right.
  const std::vector<LMenu*>& GetMenus() const { return fBarMenus; }

  // The command of an item (cmd_Nothing when there is no such item).
  CommandT FindCommand(SInt16 menuID, SInt16 item) const;
  // The item of a key typed with Ctrl and the further modifiers; false when none has it.
  bool FindKeyCommand(char key, UInt16 modifiers, SInt16& menuID, SInt16& item) const;

  // Shown or hidden as a whole.
  bool IsVisible() const { return fVisible; }
  void SetVisible(bool visible);
  // The menu drawn highlighted (its title pressed), 0 for none.
  SInt16 GetHilitedMenu() const { return fHilited; }
  void HiliteMenu(SInt16 menuID);
  // Marks the bar as changed; GetChangeCount grows with every change.
  void InvalMenuBar() { ++fChangeCount; }
  UInt32 GetChangeCount() const { return fChangeCount; }

 private:
  std::vector<std::unique_ptr<LMenu>> fOwned;
  std::vector<LMenu*> fBarMenus;
  bool fVisible = true;
  SInt16 fHilited = 0;
  UInt32 fChangeCount = 0;
};
