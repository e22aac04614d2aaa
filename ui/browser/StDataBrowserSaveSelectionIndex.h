#pragma once
// Keeps a data browser's selected row number (shown rows, from 1) for a scope: Restore, or
// the end of the guard, selects the row with that number again, once. Nothing is restored
// when no row was selected.

#include "platform/MacTypes.h"

class TDataBrowser;

class StDataBrowserSaveSelectionIndex {
 public:
  explicit StDataBrowserSaveSelectionIndex(TDataBrowser* browser);  // null: nothing
  ~StDataBrowserSaveSelectionIndex();
  StDataBrowserSaveSelectionIndex(const StDataBrowserSaveSelectionIndex&) = delete;
  StDataBrowserSaveSelectionIndex& operator=(const StDataBrowserSaveSelectionIndex&) = delete;

  void Restore();

 private:
  SInt32 fRow;
  TDataBrowser* fBrowser;
};
