/*
 * Supplies the key and the switch of the equinox hour angle to the common guide row.
 */
#include "options/TEquinoxHourAngleItem.h"

#include "layers/guides/TEquatorialOptions.h"

TEquinoxHourAngleItem::TEquinoxHourAngleItem(SInt32 groupType, TSituation* situation, TEquatorialOptions* options, const LStr255& name, SInt32 sortOrder)
    : TGuidePartItem(groupType, situation, options, name, sortOrder, kGuideEquinoxHourAngleKey) {}

TEquinoxHourAngleItem::~TEquinoxHourAngleItem() = default;

bool TEquinoxHourAngleItem::ReadPart(const TGuideOptionsBase& options) const {
  // The cast is unchecked and relies on the constructor accepting only equatorial options.
  const auto& o = static_cast<const TEquatorialOptions&>(options);
  return o.fEquinoxHourAngle.GetBoolean();
}
