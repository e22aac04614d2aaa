#pragma once
// STAND-IN for the scene's contextual-menu helper (TContextPopupHelper), which the sky
// view's popup menus bring: only what a selection's submenus need of it, that is, taking
// a submenu and inserting it into the parent menu under a title. Drop this file when the
// real helper exists, giving it AdoptSubmenu.

#include <memory>
#include <vector>

#include "framework/LMenu.h"

class LStr255;
class TScene;

class TContextPopupHelper {
 public:
  explicit TContextPopupHelper(TScene* scene = nullptr) : fScene(scene) {}
  virtual ~TContextPopupHelper();
  // The scene whose contextual menu it builds.
  TScene* GetScene() const { return fScene; }
  // Takes the submenu (deleted with the helper) and appends an item of that title for it
  // to the parent menu.
  virtual void AdoptSubmenu(LMenu* parent, LMenu* submenu, const LStr255& title);

  struct Adopted {
    LMenu* parent;
    SInt16 parentItem;  // the item of the parent that opens it
    std::unique_ptr<LMenu> submenu;
  };
  std::vector<Adopted> fSubmenus;
  TScene* fScene;
};
