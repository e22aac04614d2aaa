#pragma once
// TSolsticeItem: the options tree's check box of the ecliptic guide's two solstice points.

#include "options/TGuidePartItem.h"

class TEclipticOptions;
class TSolsticeItem : public TGuidePartItem {
 public:
  TSolsticeItem(SInt32 groupType, TSituation* situation, TEclipticOptions* options, const LStr255& name, SInt32 sortOrder);
  ~TSolsticeItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
