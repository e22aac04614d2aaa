#pragma once
// TIllustrationsItem: the row of the constellation illustrations.

#include "options/TConstellationOptionItem.h"

class TIllustrationsItem : public TConstellationOptionItem {
 public:
  TIllustrationsItem(TSituation* situation, TConstellationOptions* options);
  ~TIllustrationsItem() override;
};
