#include "ui/options/UConstellationOptionRows.h"

#include "layers/constellations/TConstellationOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/options/TAutoBoundariestItem.h"
#include "ui/options/TAutoConstellationLabelsItem.h"
#include "ui/options/TAutoIdentifyGroup.h"
#include "ui/options/TAutoIllustrationsItem.h"
#include "ui/options/TAutoStickFiguresItem.h"
#include "ui/options/TBoundariestItem.h"
#include "ui/options/TConstellationLabelsItem.h"
#include "ui/options/TGuideGroupItem.h"
#include "ui/options/TIllustrationsItem.h"
#include "ui/options/TStickFiguresItem.h"
#include "ui/options/UOptionRows.h"

void AddConstellationOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                                TOptionItem* parent) {
  auto* constellations = dynamic_cast<TConstellationOptions*>(options);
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
