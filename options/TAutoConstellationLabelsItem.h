#pragma once
// TAutoConstellationLabelsItem: the row of the label of the identified constellation.

#include "options/TConstellationOptionItem.h"

class TAutoConstellationLabelsItem : public TConstellationOptionItem {
 public:
  TAutoConstellationLabelsItem(TSituation* situation, TConstellationOptions* options);
  ~TAutoConstellationLabelsItem() override;
};
