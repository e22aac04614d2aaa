#pragma once
// TShowLogsButtonItem: the object's observing-log entries: opens them, or makes the first.
// Observing logs are not part of this program yet: the row shows and the button does
// nothing.

#include "info/TInfoButtonItem.h"

class TShowLogsButtonItem : public TInfoButtonItem {
 public:
  using TInfoButtonItem::TInfoButtonItem;
  void ButtonWasPressed() override;
};
