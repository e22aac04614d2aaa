#pragma once
// What a submenu builder of a contextual menu sees of the menu being built: the scene the
// menu was opened in, the menus themselves and the place to hang its submenu. The sky view's
// popup helper fills it in; the selections build their submenus through it without knowing
// the sky view or the toolkit's menus.

#include "platform/MacTypes.h"

class LMenu;
class LStr255;
class TScene;

class TContextMenuHost {
 public:
  // The scene the menu was opened in (not owned; may be null outside a sky view).
  virtual TScene* GetScene() const = 0;
  // Lists a submenu a builder hung itself, so that its items are found.
  virtual void AddSubmenu(LMenu* submenu) = 0;
  // A builder's submenu: appended to the parent under the title, hung under that item (the
  // parent menu owns it from then on) and listed so that its items are found. Without a
  // parent the submenu is deleted.
  virtual void AdoptSubmenu(LMenu* parent, LMenu* submenu, const LStr255& title) = 0;

  // A new, empty submenu with its menu id and title, the builder's until AdoptSubmenu takes it.
  virtual LMenu* MakeSubmenu(SInt16 menuID, const LStr255& title) = 0;
  // Appends an item that gives the command when chosen; a disabled one (command 0) is a
  // heading that cannot be chosen.
  virtual void AppendItem(LMenu* menu, const LStr255& text, SInt32 command, bool enabled) = 0;
  // Appends a separator line.
  virtual void AppendSeparator(LMenu* menu) = 0;

 protected:
  ~TContextMenuHost() = default;
};
