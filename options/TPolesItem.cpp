/*
 * Hands the base row the poles key and reads fPoles through TGuideOptionsBase itself, so no
 * downcast to a particular guide is needed.
 */
#include "options/TPolesItem.h"

#include "layers/guides/TGuideOptionsBase.h"

TPolesItem::TPolesItem(SInt32 groupType, TSituation* situation, TGuideOptionsBase* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuidePolesKey) {}

TPolesItem::~TPolesItem() = default;

bool TPolesItem::ReadPart(const TGuideOptionsBase& options) const {
  const auto& o = options;
  return o.fPoles.GetBoolean();
}
