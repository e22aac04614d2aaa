#pragma once
// TCircumpolarBoundaryItem: the options tree's check box of the equatorial guide's circumpolar boundary.

#include "options/TGuidePartItem.h"

class TEquatorialOptions;
class TCircumpolarBoundaryItem : public TGuidePartItem {
 public:
  TCircumpolarBoundaryItem(SInt32 groupType, TSituation* situation, TEquatorialOptions* options, const LStr255& name, SInt32 sortOrder);
  ~TCircumpolarBoundaryItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
