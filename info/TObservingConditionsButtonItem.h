#pragma once
// TObservingConditionsButtonItem: opens the observing-conditions page of the observer's
// place: the address template (10031, 25) with "_lat_" and "_long_" replaced by the
// latitude and longitude in decimal degrees (6 decimals) of the observer on the Earth, or
// of the home location elsewhere.

#include "info/TURLButtonItem.h"

class TObservingConditionsButtonItem : public TURLButtonItem {
 public:
  using TURLButtonItem::TURLButtonItem;
  void ButtonWasPressed() override;
  // The template with the place filled in (degrees; north and east positive).
  static LStr255 FillTemplate(const LStr255& address, double latitude, double longitude);
};
