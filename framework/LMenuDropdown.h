#pragma once
// LMenuDropdown: an open menu drawn below its title in the menu strip: its items with their
// marks and Ctrl key equivalents, disabled items greyed, separators as lines, a triangle at
// the right of items that open a submenu, and the item under the mouse highlighted when it
// is enabled. It lives while the menu is being tracked (pop-up menus use it too). A menu
// taller than the room it has is laid out in columns side by side, so that every item can
// still be pointed at.

#include <vector>

#include "render/TOpenGLView.h"

class LMenu;

class LMenuDropdown : public TOpenGLView {
 public:
  static constexpr SInt16 kItemHeight = 18;
  static constexpr SInt16 kSeparatorHeight = 8;
  static constexpr SInt16 kSubmenuArrowWidth = 16;

  explicit LMenuDropdown(LMenu* menu);

  LMenu* GetMenu() const { return fMenu; }
  // Lays the items out in as many columns as keep the dropdown no taller than the height
  // (one column when it fits; a column holds at least one item).
  void FitHeight(SInt32 maxHeight);
  SInt16 CountColumns() const { return fColumns; }
  // The item at the port point (0 for none, and for separators).
  SInt16 ItemAt(Point portPoint) const;
  // The item's top and bottom within the dropdown.
  void ItemBounds(SInt16 item, SInt16& top, SInt16& bottom) const;
  // The item's left and right within the dropdown (its column's).
  void ItemColumn(SInt16 item, SInt16& left, SInt16& right) const;
  void SetHilitedItem(SInt16 item);
  SInt16 GetHilitedItem() const { return fHilited; }
  void DrawSelf() override;

 private:
  struct Slot {
    SInt16 top, bottom, column;
  };
  void LayOut(SInt32 maxHeight);

  LMenu* fMenu;
  SInt16 fHilited = 0;
  std::vector<Slot> fSlots;  // item n at n - 1
  SInt16 fColumnWidth = 120;
  SInt16 fColumns = 1;
};
