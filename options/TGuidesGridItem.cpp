/*
 * Ties the guide row to the grid: the key given to the base and the field in ReadPart have to stay
 * a pair.
 */
#include "options/TGuidesGridItem.h"

#include "layers/guides/TGuideOptionsBase.h"

TGuidesGridItem::TGuidesGridItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuideGridKey) {}

TGuidesGridItem::~TGuidesGridItem() = default;

bool TGuidesGridItem::ReadPart(const TGuideOptionsBase& options) const {
  const auto& o = options;
  return o.fGrid.GetBoolean();
}
