#pragma once
// TGuidesGridItem: the options tree's check box of the guide's coordinate grid.

#include "options/TGuidePartItem.h"

class TGuidesGridItem : public TGuidePartItem {
 public:
  TGuidesGridItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder);
  ~TGuidesGridItem() override;

 protected:
  bool ReadPart(const TGuideOptionsBase& options) const override;
};
