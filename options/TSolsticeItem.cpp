/*
 * Pairs the solstices key with fSolstices, which is read without GetBoolean. The unchecked cast
 * relies on the constructor taking only TEclipticOptions.
 */
#include "options/TSolsticeItem.h"

#include "layers/guides/TEclipticOptions.h"

TSolsticeItem::TSolsticeItem(SInt32 groupType, TSituation* situation, TEclipticOptions* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuideSolsticesKey) {}

TSolsticeItem::~TSolsticeItem() = default;

bool TSolsticeItem::ReadPart(const TGuideOptionsBase& options) const {
  const auto& o = static_cast<const TEclipticOptions&>(options);
  return o.fSolstices;
}
