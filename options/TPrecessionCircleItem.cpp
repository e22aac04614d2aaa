/*
 * Pairs the precession circle key with fPrecessionCircle. The cast in ReadPart is unchecked and
 * relies on the constructor, which accepts only TEquatorialOptions, so the row must keep that
 * object.
 */
#include "options/TPrecessionCircleItem.h"

#include "layers/guides/TEquatorialOptions.h"

TPrecessionCircleItem::TPrecessionCircleItem(SInt32 groupType, TSituation* situation, TEquatorialOptions* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuidePrecessionCircleKey) {}

TPrecessionCircleItem::~TPrecessionCircleItem() = default;

bool TPrecessionCircleItem::ReadPart(const TGuideOptionsBase& options) const {
  const auto& o = static_cast<const TEquatorialOptions&>(options);
  return o.fPrecessionCircle.GetBoolean();
}
