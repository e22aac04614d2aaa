#pragma once
// TBoundariestItem: the row of the constellation boundaries.

#include "options/TConstellationOptionItem.h"

class TBoundariestItem : public TConstellationOptionItem {
 public:
  TBoundariestItem(TSituation* situation, TConstellationOptions* options);
  ~TBoundariestItem() override;
};
