#pragma once
// The order of the distance-spheres browser's rows. By name: groups (and a group against a
// sphere) by their names without regard to ASCII case, spheres by increasing radius; by
// radius: spheres by increasing radius. Equal names and rows of no key keep a fixed order of
// their own. Equal radii count the first row as the greater, so that two rows never compare
// equal on a radius.

#include "ui/browser/TDataBrowserItemComparator.h"

class TDSItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  // By name: the row's name against the key, ASCII case ignored. By radius: the key read as a
  // distance (a bare number in AU); -1 when the key is greater than the sphere's radius, 1
  // otherwise, 0 for a key that is no distance. Other columns: 0.
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};
