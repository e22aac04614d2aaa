#pragma once
// TWebInfoButtonItem: opens the object's web information.

#include "info/TInfoButtonItem.h"

class TWebInfoButtonItem : public TInfoButtonItem {
 public:
  using TInfoButtonItem::TInfoButtonItem;
  void ButtonWasPressed() override;
};
