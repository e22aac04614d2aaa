#pragma once
// Orders the rows of an events browser by its sort column: by the ideal time for 'IDat' and
// 'ITim' (never equal: a tie puts the second row first), otherwise by the cells' texts
// upper-cased (ASCII letters), a tie decided by the rows' identities, so the order is fixed.

#include "ui/browser/TDataBrowserItemComparator.h"

class TEventItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};
