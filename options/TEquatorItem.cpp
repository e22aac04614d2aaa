/*
 * Supplies the equator's key and switch to the common guide row. The member belongs to the base
 * option class, so no cast is needed.
 */
#include "options/TEquatorItem.h"

#include "layers/guides/TGuideOptionsBase.h"

TEquatorItem::TEquatorItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuideEquatorKey) {}

TEquatorItem::~TEquatorItem() = default;

bool TEquatorItem::ReadPart(const TGuideOptionsBase& options) const {
  const auto& o = options;
  return o.fEquator.GetBoolean();
}
