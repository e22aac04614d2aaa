#pragma once
// Orders the rows of a selection browser by its sort column: names keep embedded numbers in
// numeric order, values that an object lacks sort last (a magnitude of -9999 counts as
// 9999999), and equal rows are ordered by identity so that a sort is stable between draws.

#include "ui/browser/TDataBrowserItemComparator.h"

class TSelectionItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
  // The browser's descending order does not apply to names-only comparisons.
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;

  // Rows by name alone, in ascending order whatever the browser's direction.
  bool fNamesOnly = false;

  // The comparison by a column, ascending, without the identity tie-break (0: equal).
  SInt32 CompareByColumn(const TDataBrowserItem* one, const TDataBrowserItem* two, UInt32 column) const;
};
