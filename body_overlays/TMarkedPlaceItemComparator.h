#pragma once
// The order of the location-markers panel's rows: by name (then country), by country (then
// name), without regard to ASCII case; by latitude or longitude, the larger first. Rows of
// equal keys, and the check-box column, keep a fixed order of their own.

#include "ui/browser/TDataBrowserItemComparator.h"

class TMarkedPlaceItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};
