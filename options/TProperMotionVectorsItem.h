#pragma once
// TProperMotionVectorsItem: the row of the proper-motion lines; its settings are dialog 1110.

#include "options/TStarMarkItem.h"

class TProperMotionVectorsItem : public TStarMarkItem {
 public:
  TProperMotionVectorsItem(TSituation* situation, TStarOptions* options);
  ~TProperMotionVectorsItem() override;
  SInt16 GetSettingsID() const override { return 1110; }
 protected:
  bool ReadSwitch(const TStarOptions& options) const override;
};
