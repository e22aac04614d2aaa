#pragma once
// The order of the location list's rows, by the browser's sort column: a text column compares
// its text, then further texts (upper-cased ASCII, unsigned bytes, the shorter first on a
// common beginning), then the rows' identity, so that two distinct rows are never equal; the
// latitude and longitude columns put the greater angle (north, east) first. The browser's
// reversed direction is applied by the base.

#include "ui/browser/TDataBrowserItemComparator.h"

class TLocationItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  // 'City', 'Coun', 'Prov', 'Type': the row's text against the key; 'Lati' and 'Long': the
  // key read as a number of radians against the row's angle; other columns: 0.
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};
