#pragma once
// TIndicatorItemPopup: the contextual menu of a user-indicator row: Edit (1010) opens the
// indicator's edit dialog, Delete (1020) takes the indicator out of its group's list and
// has the panel rebuild its rows.

#include "ui/popup/TPopupHelper.h"

class TUserIndicatorItem;

class TIndicatorItemPopup : public TPopupHelper {
 public:
  enum : SInt32 { kEdit = 1010, kDelete = 1020 };

  explicit TIndicatorItemPopup(TUserIndicatorItem* item);

  void BuildPopup(LMenu* menu) override;
  // True for a command obeyed; false for any other, and for Delete on a row outside a group.
  bool DoPopup(SInt32 command) override;

 private:
  TUserIndicatorItem* fItem;  // not owned
};
