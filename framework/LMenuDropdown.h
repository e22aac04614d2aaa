#pragma once
// LMenuDropdown: an open menu drawn below its title in the menu strip: its items with their
// marks and Ctrl key equivalents, disabled items greyed, separators as lines, a triangle at
// the right of items that open a submenu, and the item under the mouse highlighted when it
// is enabled. It lives while the menu is being tracked (pop-up menus use it too).

#include "render/TOpenGLView.h"

class LMenu;

class LMenuDropdown : public TOpenGLView {
 public:
  static constexpr SInt16 kItemHeight = 18;
  static constexpr SInt16 kSeparatorHeight = 8;
  static constexpr SInt16 kSubmenuArrowWidth = 16;

  explicit LMenuDropdown(LMenu* menu);

  LMenu* GetMenu() const { return fMenu; }
  // The item at the port point (0 for none, and for separators).
  SInt16 ItemAt(Point portPoint) const;
  // The item's top and bottom within the dropdown.
  void ItemBounds(SInt16 item, SInt16& top, SInt16& bottom) const;
  void SetHilitedItem(SInt16 item);
  SInt16 GetHilitedItem() const { return fHilited; }
  void DrawSelf() override;

 private:
  LMenu* fMenu;
  SInt16 fHilited = 0;
};
