/*
 * Remembers a row number, not the row's content, so rows inserted above change what gets selected
 * again.
 */
#include "ui/browser/StDataBrowserSaveSelectionIndex.h"

#include "ui/browser/TDataBrowser.h"

StDataBrowserSaveSelectionIndex::StDataBrowserSaveSelectionIndex(TDataBrowser* browser)
    : fRow(browser != nullptr ? browser->GetSelectedRow() : 0), fBrowser(browser) {}

StDataBrowserSaveSelectionIndex::~StDataBrowserSaveSelectionIndex() { Restore(); }

void StDataBrowserSaveSelectionIndex::Restore() {
  if (fBrowser == nullptr || fRow == 0) return;
  fBrowser->SetSelectedRow(fRow);
  // Zero marks the restore as spent.
  fRow = 0;
}
