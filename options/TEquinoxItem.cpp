/*
 * Supplies the key and the flag of the equinox points to the common guide row.
 */
#include "options/TEquinoxItem.h"

#include "layers/guides/TEclipticOptions.h"

TEquinoxItem::TEquinoxItem(SInt32 groupType, TSituation* situation, TEclipticOptions* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuideEquinoxesKey) {}

TEquinoxItem::~TEquinoxItem() = default;

bool TEquinoxItem::ReadPart(const TGuideOptionsBase& options) const {
  // Unchecked cast: the constructor admits only ecliptic options.
  const auto& o = static_cast<const TEclipticOptions&>(options);
  return o.fEquinoxes;
}
