#pragma once
// LMenu: one menu of the menu bar: a title and items (counted from 1), each with a text (Mac
// Roman), a command number, a Ctrl key equivalent, an enabled state, a mark and an optional
// submenu. Item 0 stands for the title, whose enabled state follows the items' (the menu
// events set it). An item without a command answers a synthetic command that names the menu
// and the item.
//
// The menu events of the application's handler tables carry the LMenu itself as their menu
// parameter ('----', typeMenuRef).

#include <memory>
#include <string>
#include <vector>

#include "platform/MacTypes.h"
#include "render/LCommander.h"

struct MenuResource;
class LMenu;

using MenuRef = LMenu*;

// A command event's direct parameter ('----', typeHICommand).
struct HICommand {
  UInt32 attributes = 0;  // kHICommandFromMenu when chosen from a menu
  UInt32 commandID = 0;   // 'quit' and 'pref' for those items, else 0
  struct {
    MenuRef menuRef = nullptr;
    UInt16 menuItemIndex = 0;
  } menu;
};
constexpr UInt32 kHICommandFromMenu = 1;
constexpr UInt32 kHICommandQuit = 'quit';
constexpr UInt32 kHICommandPreferences = 'pref';

class LMenu {
 public:
  LMenu(SInt16 menuID, ConstStr255Param title);
  explicit LMenu(const MenuResource& resource);
  // The menu of resource id (resources/menus); LException(resNotFound) when there is none.
  static LMenu* FromResource(SInt16 menuID);

  SInt16 GetMenuID() const { return fMenuID; }
  const std::string& GetTitle() const { return fTitle; }
  void SetTitle(const std::string& macRoman) { fTitle = macRoman; }
  SInt16 CountItems() const { return SInt16(fItems.size()); }

  // The item's command; the synthetic command for an item without one; cmd_Nothing out of
  // range.
  CommandT CommandFromIndex(SInt16 index) const;
  // The first item with the command; 0 when there is none.
  SInt16 IndexFromCommand(CommandT command) const;
  // From the item after index on: the next item that carries a command (its index and
  // command); false after the last.
  bool FindNextCommand(SInt16& index, CommandT& command) const;
  static CommandT SyntheticCommandFromIndex(SInt16 menuID, SInt16 index);
  static bool IsSyntheticCommand(CommandT command, SInt16& menuID, SInt16& index);

  // Inserts after the item (0: first; beyond the end: last).
  void InsertCommand(ConstStr255Param text, CommandT command, SInt16 afterItem);
  void InsertSeparator(SInt16 afterItem);
  void RemoveItem(SInt16 index);
  void RemoveCommand(CommandT command);

  std::string GetItemText(SInt16 index) const;
  void SetItemText(SInt16 index, ConstStr255Param text);
  bool IsSeparator(SInt16 index) const;
  // Item 0 is the title.
  bool IsItemEnabled(SInt16 index) const;
  void EnableItem(SInt16 index);
  void DisableItem(SInt16 index);
  UInt16 GetItemMark(SInt16 index) const;
  void SetItemMark(SInt16 index, UInt16 mark);
  char GetItemKey(SInt16 index) const;
  UInt16 GetItemKeyModifiers(SInt16 index) const;
  void SetItemKey(SInt16 index, char key, UInt16 modifiers = 0);
  SInt16 GetSubmenuID(SInt16 index) const;
  // Hangs the submenu under the item (a hierarchical item) and takes it over: it goes with
  // this menu. The item's submenu id becomes the submenu's. Null detaches (and deletes) the
  // item's submenu.
  void SetItemSubmenu(SInt16 index, LMenu* submenu);
  // The submenu hung under the item; null for none, and for an item that only names a
  // submenu id (a menu-bar menu's submenus live in the bar).
  LMenu* GetItemSubmenu(SInt16 index) const;
  // The item whose key equivalent is the key typed with Ctrl and these further modifiers
  // (shift, option, control); 0 when none.
  SInt16 FindKeyEquivalent(char key, UInt16 modifiers) const;

 private:
  struct Item {
    std::string text;
    CommandT command = cmd_Nothing;
    char key = 0;
    UInt16 keyModifiers = 0;
    bool separator = false;
    bool enabled = true;
    UInt16 mark = 0;
    SInt16 submenu = 0;
    std::shared_ptr<LMenu> submenuMenu;  // owned by this menu; shared only to keep Item copyable
  };
  bool Valid(SInt16 index) const { return index >= 1 && index <= SInt16(fItems.size()); }

  SInt16 fMenuID;
  std::string fTitle;
  bool fTitleEnabled = true;
  std::vector<Item> fItems;
};

inline SInt16 GetMenuID(MenuRef menu) { return menu != nullptr ? menu->GetMenuID() : 0; }
