#pragma once
// TAutoStickFiguresItem: the row of the stick figure of the identified constellation.

#include "options/TConstellationOptionItem.h"

class TAutoStickFiguresItem : public TConstellationOptionItem {
 public:
  TAutoStickFiguresItem(TSituation* situation, TConstellationOptions* options);
  ~TAutoStickFiguresItem() override;
};
