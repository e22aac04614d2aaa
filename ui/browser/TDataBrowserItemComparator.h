#pragma once
// TDataBrowserItemComparator: the class library's comparator over the row pointers of a
// data browser, with a back pointer to its browser (filled in by SetComparator). Each kind of
// browser derives one that compares two rows by the browser's sort column, and a row with a
// key string (type-ahead and FindByString).
//
// The browser's sort direction is applied here: a descending order is the ascending one
// reversed, for row against row and row against key alike, so the halving searches of the
// type-ahead work in either direction.

#include "foundation/containers/LComparator.h"
#include "foundation/strings/LString.h"

class TDataBrowser;
class TDataBrowserItem;

class TDataBrowserItemComparator : public LComparator {
 public:
  TDataBrowserItemComparator();
  ~TDataBrowserItemComparator() override;

  void SetDataBrowser(TDataBrowser* browser) { fDataBrowser = browser; }
  TDataBrowser* GetDataBrowser() const { return fDataBrowser; }

  // Ascending comparisons; negative, 0 or positive.
  virtual SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const = 0;
  virtual SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const = 0;

  // Items are the arrays' row pointers; the key is an LStr255.
  SInt32 Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne, UInt32 sizeTwo) const override;
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  // The browser shares one comparator among its arrays; nothing is cloned.
  LComparator* Clone() const override { return nullptr; }

  // Row against key in the browser's direction.
  SInt32 CompareKey(const TDataBrowserItem* row, const LStr255& key) const;

 protected:
  bool Descending() const;

  TDataBrowser* fDataBrowser = nullptr;
};
