// STAND-IN: see TContextPopupHelperStandIn.h.

#include "selection/TContextPopupHelperStandIn.h"

#include "foundation/strings/LString.h"

TContextPopupHelper::~TContextPopupHelper() = default;

void TContextPopupHelper::AdoptSubmenu(LMenu* parent, LMenu* submenu, const LStr255& title) {
  SInt16 item = 0;
  if (parent != nullptr) {
    parent->InsertCommand(static_cast<ConstStringPtr>(title), cmd_Nothing, parent->CountItems());
    // Counted after the insertion, so this is the number of the item just appended.
    item = parent->CountItems();
  }
  // Recorded with item 0 when there is no parent, so the submenu still has an owner.
  fSubmenus.push_back({parent, item, std::unique_ptr<LMenu>(submenu)});
}
