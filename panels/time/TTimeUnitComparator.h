#pragma once
// The order of the time-unit dialog's rows: by length for the 'Dura' column (equal lengths
// compare as "less", so a run keeps no fixed order among them), by upper-case name for
// 'Name' (equal names by the rows' addresses), by address for any other column.

#include "ui/browser/TDataBrowserItemComparator.h"

class TTimeUnitComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  // Type-ahead: by name while the browser sorts by name, else every row matches.
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};
