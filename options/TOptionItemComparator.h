#pragma once
// TOptionItemComparator: the order of the options tree's rows among their siblings: by sort
// order, then by untranslated name without regard to letter case (ANSI letters), then, for
// rows that are still equal, by the rows' addresses, so that two distinct rows never compare
// equal and keep one order within a run. Keys (type-ahead) compare with the displayed name's
// beginning, without regard to case.

#include "ui/browser/TDataBrowserItemComparator.h"

class TOptionItemComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};
