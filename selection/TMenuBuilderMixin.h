#pragma once
// What builds the submenu of a contextual-menu item: the popup helper calls it for an item
// that names it as builder and inserts a plain command for the item only when it answers
// true.

class LMenu;
class TContextMenuHost;
struct TContextualMenuItem;

class TMenuBuilderMixin {
 public:
  virtual ~TMenuBuilderMixin() = default;
  // Builds the item's submenu into the parent menu (the host takes the submenu); false
  // when the host should insert no plain command for the item.
  virtual bool BuildHierarchicalMenu(LMenu* parent, TContextMenuHost* host, TContextualMenuItem* item) = 0;
};
