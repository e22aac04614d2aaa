#pragma once
// TGuides3dItem: the options tree's check box of the guide's three-dimensional axes and plane.

#include "options/TGuidePartItem.h"

class TGuides3dItem : public TGuidePartItem {
 public:
  TGuides3dItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder);
  ~TGuides3dItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
