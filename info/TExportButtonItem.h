#pragma once
// TExportButtonItem: exports the panel's rows as a text file.

#include "info/TInfoButtonItem.h"

class TExportButtonItem : public TInfoButtonItem {
 public:
  using TInfoButtonItem::TInfoButtonItem;
  void ButtonWasPressed() override;
};
