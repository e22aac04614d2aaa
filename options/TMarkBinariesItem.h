#pragma once
// TMarkBinariesItem: the row of the double-star bars.

#include "options/TStarMarkItem.h"

class TMarkBinariesItem : public TStarMarkItem {
 public:
  TMarkBinariesItem(TSituation* situation, TStarOptions* options);
  ~TMarkBinariesItem() override;
  bool HasSettings() const override { return false; }
 protected:
  bool ReadSwitch(const TStarOptions& options) const override;
};
