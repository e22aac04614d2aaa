#pragma once
// TPrintFieldMenu: what the print settings ask of a sky view's field-of-view menu, the one
// the toolbar's field display pops up (the current field, the fields of the observer's
// equipment and the user's list of fields). That menu is built in the toolbar's library,
// above this one, which installs its maker at start-up. Without a maker the panes' pop-ups
// stay empty and each pane keeps its stored field. Fields of view in radians.

#include <memory>

#include "platform/MacTypes.h"

class LMenu;
class LStr255;
class TScene;

class TPrintFieldMenu {
 public:
  virtual ~TPrintFieldMenu() = default;

  // The built menu, owned by this object.
  virtual LMenu* GetMenu() = 0;
  // The first item whose whole text is the equipment's name; -1 when there is none.
  virtual SInt16 GetMenuItemForEquipment(const LStr255& text) = 0;
  // The last item whose width, to a tenth of a degree, is the field's; -1 when there is none.
  virtual SInt16 GetMenuItemForFOV(double fieldOfView) = 0;
  // The field an item stands for; false when it stands for none.
  virtual bool GetSelectionFOV(SInt16 item, double& width, double& height) = 0;

  // Makes the menu of the scene's fields for a print pane (without the zoom-out limit).
  using Maker = std::unique_ptr<TPrintFieldMenu> (*)(TScene* scene);
  static void Install(Maker maker) { sMaker = maker; }  // null: none
  // Null without an installed maker.
  static std::unique_ptr<TPrintFieldMenu> Make(TScene* scene) { return sMaker != nullptr ? sMaker(scene) : nullptr; }

 private:
  static inline Maker sMaker = nullptr;
};
