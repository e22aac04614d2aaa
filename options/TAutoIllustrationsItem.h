#pragma once
// TAutoIllustrationsItem: the row of the illustration of the identified constellation.

#include "options/TConstellationOptionItem.h"

class TAutoIllustrationsItem : public TConstellationOptionItem {
 public:
  TAutoIllustrationsItem(TSituation* situation, TConstellationOptions* options);
  ~TAutoIllustrationsItem() override;
};
