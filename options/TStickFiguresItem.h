#pragma once
// TStickFiguresItem: the row of the stick figures of the shown figure group. It also carries
// the set's labels check box, and its name is followed by the shown group's name.

#include "options/TConstellationOptionItem.h"

class TStickFiguresItem : public TConstellationOptionItem {
 public:
  TStickFiguresItem(TSituation* situation, TConstellationOptions* options);
  ~TStickFiguresItem() override;
  void GetItemNameForDisplay(LStr255& outName) const override;
  bool HasLabel() const override;
};
