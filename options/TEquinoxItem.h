#pragma once
// TEquinoxItem: the options tree's check box of the ecliptic guide's two equinox points.

#include "options/TGuidePartItem.h"

class TEclipticOptions;
class TEquinoxItem : public TGuidePartItem {
 public:
  TEquinoxItem(SInt32 groupType, TSituation* situation, TEclipticOptions* options, const LStr255& name, SInt32 sortOrder);
  ~TEquinoxItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
