#pragma once
// TPrecessionCircleItem: the options tree's check box of the equatorial guide's precession circles.

#include "options/TGuidePartItem.h"

class TEquatorialOptions;
class TPrecessionCircleItem : public TGuidePartItem {
 public:
  TPrecessionCircleItem(SInt32 groupType, TSituation* situation, TEquatorialOptions* options, const LStr255& name, SInt32 sortOrder);
  ~TPrecessionCircleItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
