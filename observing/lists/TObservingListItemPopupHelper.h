#pragma once
// TObservingListItemPopupHelper: the menu of a right click on an observing list's row: edit
// the list (1010), delete it (1020).

#include "ui/popup/TPopupHelper.h"

class TObservingListItem;

class TObservingListItemPopupHelper : public TPopupHelper {
 public:
  static constexpr SInt32 kEditCommand = 1010, kDeleteCommand = 1020;

  TObservingListItemPopupHelper(TObservingListItem* row, SInt16 number);

  void BuildPopup(LMenu* menu) override;
  // Edit or delete through the row's lists browser; other commands are kept as chosen.
  bool DoPopup(SInt32 command) override;

 private:
  TObservingListItem* fRow;  // not owned
};
