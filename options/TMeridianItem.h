#pragma once
// TMeridianItem: the options tree's check box of the guide's prime meridian.

#include "options/TGuidePartItem.h"

class TMeridianItem : public TGuidePartItem {
 public:
  TMeridianItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder);
  ~TMeridianItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
