#pragma once
// TMarkVariableItem: the row of the variable-star rings.

#include "options/TStarMarkItem.h"

class TMarkVariableItem : public TStarMarkItem {
 public:
  TMarkVariableItem(TSituation* situation, TStarOptions* options);
  ~TMarkVariableItem() override;
  bool HasSettings() const override { return false; }
 protected:
  bool ReadSwitch(const TStarOptions& options) const override;
};
