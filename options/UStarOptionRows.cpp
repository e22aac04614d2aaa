/*
 * Answers two group requests for the star set: its category gives the star layer's row, and
 * kStarRowsGroup gives the rows inside it, where the product's feature set decides whether the
 * list stops after the first. Each row is inserted and then registered with the set; any other
 * group adds nothing.
 */
#include "options/UStarOptionRows.h"

#include "foundation/system/TProduct.h"
#include "layers/stars/TStarOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TDistanceCutItem.h"
#include "options/TMarkBinariesItem.h"
#include "options/TMarkExtrasolarItem.h"
#include "options/TMarkVariableItem.h"
#include "options/TMagnitudeCutItem.h"
#include "options/TProperMotionVectorsItem.h"
#include "options/TStarGroup.h"
#include "options/UOptionRows.h"

void AddStarOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                       TOptionItem* parent) {
  auto* stars = dynamic_cast<TStarOptions*>(options);
  if (stars == nullptr || browser == nullptr) {
    UOptionRows::AddBaseListItems(options, situation, browser, group, parent);
    return;
  }
  const auto add = [&](TOptionObjectItem* row) {
    browser->InsertItem(row, parent);
    stars->AddListener(row);
  };
  if (group == stars->GetCategory()) {
    add(new TStarGroup(situation, stars));
  } else if (group == TStarGroup::kStarRowsGroup) {
    // Added ahead of the feature check, so this row doesn't depend on the edition.
    add(new TMarkExtrasolarItem(situation, stars));
    // The other marks and the cuts belong to the advanced feature set.
    if (!TProduct::GetProduct(true)->HasCobaltFeatures()) return;
    add(new TMarkVariableItem(situation, stars));
    add(new TMarkBinariesItem(situation, stars));
    add(new TProperMotionVectorsItem(situation, stars));
    add(new TDistanceCutItem(situation, stars));
    // This row is told its group by the caller, where the rows above are given only the situation
    // and the set.
    add(new TMagnitudeCutItem(TStarGroup::kStarRowsGroup, situation, stars));
  }
}
