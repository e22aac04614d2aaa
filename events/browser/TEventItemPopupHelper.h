#pragma once
// The popup menu of an events browser row: go to the event, from its best-view place when it
// has one, centre and lock on its target, or only set the time to its ideal moment.

#include "ui/popup/TPopupHelper.h"

class TEventItem;
class TScene;

class TEventItemPopupHelper : public TPopupHelper {
 public:
  static constexpr SInt16 kMenuID = 131;
  enum : SInt32 { kGoToEvent = 1010, kGoToBestView = 1020, kCentreAndLock = 1030, kSetTime = 1040 };

  TEventItemPopupHelper(TEventItem* item, TScene* scene);
  void BuildPopup(LMenu* menu) override;
  bool DoPopup(SInt32 command) override;

 private:
  TEventItem* fItem;  // not owned
  TScene* fScene;     // not owned
};
