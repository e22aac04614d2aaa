/*
 * Turns a request for one group into the constellation set's rows. The main group yields five
 * rows, the last being the automatic identification group, and the request for that group's own
 * contents yields four more. Each row is inserted under the parent first and then made a listener
 * of the set; other groups add nothing.
 */
#include "options/UConstellationOptionRows.h"

#include "layers/constellations/TConstellationOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TAutoBoundariestItem.h"
#include "options/TAutoConstellationLabelsItem.h"
#include "options/TAutoIdentifyGroup.h"
#include "options/TAutoIllustrationsItem.h"
#include "options/TAutoStickFiguresItem.h"
#include "options/TBoundariestItem.h"
#include "options/TConstellationLabelsItem.h"
#include "options/TGuideGroupItem.h"
#include "options/TIllustrationsItem.h"
#include "options/TStickFiguresItem.h"
#include "options/UOptionRows.h"

void AddConstellationOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                                TOptionItem* parent) {
  auto* constellations = dynamic_cast<TConstellationOptions*>(options);
  // A null set fails the cast too; the base function then returns without adding a row.
  if (constellations == nullptr || browser == nullptr) {
    UOptionRows::AddBaseListItems(options, situation, browser, group, parent);
    return;
  }
  const auto add = [&](TOptionObjectItem* row) {
    browser->InsertItem(row, parent);
    constellations->AddListener(row);
  };
  // The ecliptic guide's container asks for its rows with its group type, 6000, which is
  // also this set's options identifier: those rows are the guide's, not ours.
  const bool inGuideContainer = dynamic_cast<TGuideGroupItem*>(parent) != nullptr;
  // For example, group 6000 under a TGuideGroupItem adds nothing here, while 6000 under another
  // parent, or under none, adds the five rows, since the cast of a null parent gives null. A match
  // on the category counts whatever the parent is.
  if (group == constellations->GetCategory() || (group == constellations->GetOptionsID() && !inGuideContainer)) {
    add(new TConstellationLabelsItem(situation, constellations));
    add(new TBoundariestItem(situation, constellations));
    add(new TIllustrationsItem(situation, constellations));
    add(new TStickFiguresItem(situation, constellations));
    add(new TAutoIdentifyGroup(situation, constellations));
  } else if (group == TConstellationOptionItem::kAutoIdentifyRowsGroup) {
    add(new TAutoConstellationLabelsItem(situation, constellations));
    add(new TAutoBoundariestItem(situation, constellations));
    add(new TAutoIllustrationsItem(situation, constellations));
    add(new TAutoStickFiguresItem(situation, constellations));
  }
}
