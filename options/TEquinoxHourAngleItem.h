#pragma once
// TEquinoxHourAngleItem: the options tree's check box of the hour angle of the vernal equinox.

#include "options/TGuidePartItem.h"

class TEquatorialOptions;
class TEquinoxHourAngleItem : public TGuidePartItem {
 public:
  TEquinoxHourAngleItem(SInt32 groupType, TSituation* situation, TEquatorialOptions* options, const LStr255& name, SInt32 sortOrder);
  ~TEquinoxHourAngleItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
