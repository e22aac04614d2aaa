#pragma once
// TConstellationLabelsItem: the row of the constellation names: the labels switch of the
// set, switched as the labels check box of every row is.

#include "options/TConstellationOptionItem.h"

class TConstellationLabelsItem : public TConstellationOptionItem {
 public:
  TConstellationLabelsItem(TSituation* situation, TConstellationOptions* options);
  ~TConstellationLabelsItem() override;

  // String list 10155 item 16.
  void GetOptionName(LStr255& outName) const override;
  bool GetOptionOn() const override;
  void SetOptionOn(bool on) override;
};
