#pragma once
// TCustomNameItem: an option row that stands for a part of an option set under a name of its
// own; it has no labels check box.

#include "options/TOptionObjectItem.h"

class TCustomNameItem : public TOptionObjectItem {
 public:
  TCustomNameItem(SInt32 groupType, TSituation* situation, TOptions* options, const LStr255& name, SInt32 sortOrder,
                  bool hasSettings, bool hasBrightnessSlider);
  ~TCustomNameItem() override;

  void GetOptionName(LStr255& outName) const override { outName = fCustomName; }
  bool HasLabel() const override { return false; }

 protected:
  LStr255 fCustomName;
};
