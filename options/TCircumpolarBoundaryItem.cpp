/*
 * Offers the circumpolar boundary as a switchable part of the equatorial guide, under the name and
 * position its creator passes in.
 */
#include "options/TCircumpolarBoundaryItem.h"

#include "layers/guides/TEquatorialOptions.h"

TCircumpolarBoundaryItem::TCircumpolarBoundaryItem(SInt32 groupType, TSituation* situation, TEquatorialOptions* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuideCircumpolarBoundaryKey) {}

TCircumpolarBoundaryItem::~TCircumpolarBoundaryItem() = default;

bool TCircumpolarBoundaryItem::ReadPart(const TGuideOptionsBase& options) const {
  // The cast relies on the constructor accepting only equatorial options.
  const auto& o = static_cast<const TEquatorialOptions&>(options);
  return o.fCircumpolarBoundary.GetBoolean();
}
