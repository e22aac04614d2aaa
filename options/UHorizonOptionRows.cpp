#include "ui/options/UHorizonOptionRows.h"

#include "layers/horizon/THorizonOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/options/TOptionObjectItem.h"
#include "ui/options/UOptionRows.h"

void AddHorizonOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                          TOptionItem* parent) {
  if (options == nullptr || browser == nullptr || group != kHorizonLayerID || options->GetCategory() != group) return;
  auto* row = new TOptionObjectItem(group, situation, options, UOptionRows::kOptionRowSortOrder, true, false);
  browser->InsertItem(row, parent);
  options->AddListener(row);
}
