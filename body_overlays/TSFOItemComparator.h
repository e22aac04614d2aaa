#pragma once
// The order of the outline browser's rows. By name: the names without regard to ASCII case,
// then the larger latitude first; by type: the type names, then as by name; by latitude,
// longitude (0 to 360 degrees) or diameter: the larger first. Two rows never compare equal
// on a number; the check-box column has no key and keeps a fixed order.

#include "ui/browser/TDataBrowserItemComparator.h"

class TSFOItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  // Name and type: the row's text against the key, ASCII case ignored; latitude, longitude
  // and diameter: the key read as a number (radians) against the row's value, -1 when the
  // row's is greater. Other columns: 0.
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};
