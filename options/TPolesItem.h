#pragma once
// TPolesItem: the options tree's check box of the guide's two poles.

#include "options/TGuidePartItem.h"

class TPolesItem : public TGuidePartItem {
 public:
  TPolesItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder);
  ~TPolesItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
