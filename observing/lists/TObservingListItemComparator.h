#pragma once
// TObservingListItemComparator: orders observing-list rows by name when the browser sorts by
// 'Name': ASCII letters compared without case, embedded numbers by value ("List 9" before
// "List 10"). Any other sort column leaves the rows in place.

#include "ui/browser/TDataBrowserItemComparator.h"

class TObservingListItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};
