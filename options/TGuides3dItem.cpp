/*
 * Ties the guide row to the three-dimensional guides: the key sent on a click and the field read
 * back must name the same part.
 */
#include "options/TGuides3dItem.h"

#include "layers/guides/TGuideOptionsBase.h"

TGuides3dItem::TGuides3dItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuide3DGuidesKey) {}

TGuides3dItem::~TGuides3dItem() = default;

bool TGuides3dItem::ReadPart(const TGuideOptionsBase& options) const {
  const auto& o = options;
  return o.f3DGuides.GetBoolean();
}
