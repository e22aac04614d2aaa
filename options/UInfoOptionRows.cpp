/*
 * Picks at most one row per call for the on-screen information set, by the group asked for and the
 * product's features. The choice comes first and the insertion is shared at the end, so a group
 * without a row leaves through the null check.
 */
#include "options/UInfoOptionRows.h"

#include "foundation/system/TProduct.h"
#include "layers/background/TInfoOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TCompassItem.h"
#include "options/TOnscreenInfoGroupItem.h"
#include "options/TShowOnlyWhileScrollingItem.h"
#include "options/UOptionRows.h"

void AddInfoOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                       TOptionItem* parent) {
  auto* info = dynamic_cast<TInfoOptions*>(options);
  if (info == nullptr || browser == nullptr) {
    UOptionRows::AddBaseListItems(options, situation, browser, group, parent);
    return;
  }
  // Without a product the compass row is used, and the scrolling row is still offered, since only
  // a dome product rules it out.
  const TProduct* product = TProduct::GetProduct(true);
  const bool advanced = product != nullptr && product->HasCobaltFeatures();
  TOptionItem* row = nullptr;
  if (group == info->GetCategory()) {
    if (advanced)
      row = new TOnscreenInfoGroupItem(situation, info);
    else
      row = new TCompassItem(situation, info);
  } else if (group == TOnscreenInfoGroupItem::kRowsGroup && (product == nullptr || !product->GetIsADomeProduct())) {
    row = new TShowOnlyWhileScrollingItem(situation, info);
  }
  if (row == nullptr) return;
  browser->InsertItem(row, parent);
  // A row made with label options listens already; a second registration changes nothing.
  info->AddListener(dynamic_cast<LListener*>(row));
}
