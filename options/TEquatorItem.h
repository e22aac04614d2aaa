#pragma once
// TEquatorItem: the options tree's check box of the guide's equator (the horizon line of the local guide).

#include "options/TGuidePartItem.h"

class TEquatorItem : public TGuidePartItem {
 public:
  TEquatorItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder);
  ~TEquatorItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
