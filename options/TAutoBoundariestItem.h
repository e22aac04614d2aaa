#pragma once
// TAutoBoundariestItem: the row of the boundary of the identified constellation.

#include "options/TConstellationOptionItem.h"

class TAutoBoundariestItem : public TConstellationOptionItem {
 public:
  TAutoBoundariestItem(TSituation* situation, TConstellationOptions* options);
  ~TAutoBoundariestItem() override;
};
