/*
 * Ties the guide row to the meridian: the constructor's key is what a click sends, and ReadPart
 * must read that same part.
 */
#include "options/TMeridianItem.h"

#include "layers/guides/TGuideOptionsBase.h"

TMeridianItem::TMeridianItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuideMeridianKey) {}

TMeridianItem::~TMeridianItem() = default;

bool TMeridianItem::ReadPart(const TGuideOptionsBase& options) const {
  const auto& o = options;
  return o.fMeridian.GetBoolean();
}
