#pragma once
// TIndicatorPopup: the menu of a user-indicator group's button: a disabled heading, then the
// kinds of new indicator (circle, rectangle, Telrad, Rigel QuikFinder); the choice goes to
// the group's DoCommand.

#include "ui/popup/TPopupHelper.h"

class TIndicatorGroupItem;

class TIndicatorPopup : public TPopupHelper {
 public:
  explicit TIndicatorPopup(TIndicatorGroupItem* group);

  void BuildPopup(LMenu* menu) override;
  // Always true.
  bool DoPopup(SInt32 command) override;

 private:
  TIndicatorGroupItem* fGroupItem;  // not owned
};
