#pragma once
// The solar-weather browser's order: by row ID, then by name in upper case byte for byte,
// then by the rows' addresses, so that two different rows never compare equal. A key (the
// type-ahead) is compared with an image row's file name or a group's name, in upper case.

#include "ui/browser/TDataBrowserItemComparator.h"

class TSolarItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};
