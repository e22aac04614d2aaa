/*
 * Makes the horizon set's one row directly, because AddBaseListItems passes true for the last
 * constructor flag and so gives its row a brightness slider.
 */
#include "options/UHorizonOptionRows.h"

#include "horizon/THorizonOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TOptionObjectItem.h"
#include "options/UOptionRows.h"

void AddHorizonOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                          TOptionItem* parent) {
  // The group must be both the horizon layer and the set's own; otherwise nothing is added, not
  // even a base row.
  if (options == nullptr || browser == nullptr || group != kHorizonLayerID || options->GetCategory() != group) return;
  auto* row = new TOptionObjectItem(group, situation, options, UOptionRows::kOptionRowSortOrder, true, false);
  browser->InsertItem(row, parent);
  options->AddListener(row);
}
