/*
 * Answers two group requests for the planet set: its category gives the single planets' row, and
 * kPlanetRowsGroup gives the five switch rows inside it. All the rows receive the same
 * TPlanetOptions, so they act on one shared set, and each is inserted before it is registered as a
 * listener.
 */
#include "options/UPlanetOptionRows.h"

#include "layers/solar_system/TPlanetOptions.h"
#include "options/TDarksideItem.h"
#include "options/TLocationMarkersItem.h"
#include "options/TPlanetGroup.h"
#include "options/TSurfaceFeatureOutlinesItem.h"
#include "options/TSurfaceGuidesItem.h"
#include "options/TTargetsItem.h"
#include "options/UOptionRows.h"
#include "ui/browser/TDataBrowser.h"

void AddPlanetOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                         TOptionItem* parent) {
  auto* planets = dynamic_cast<TPlanetOptions*>(options);
  // The cast also fails for a null set, so planets can be used without a further check below.
  if (planets == nullptr || browser == nullptr) {
    UOptionRows::AddBaseListItems(options, situation, browser, group, parent);
    return;
  }
  const auto add = [&](TOptionObjectItem* row) {
    browser->InsertItem(row, parent);
    planets->AddListener(row);
  };
  if (group == planets->GetCategory()) {
    add(new TPlanetGroup(situation, planets));
  } else if (group == TPlanetGroup::kPlanetRowsGroup) {
    add(new TTargetsItem(situation, planets));
    add(new TDarksideItem(situation, planets));
    add(new TSurfaceGuidesItem(situation, planets));
    add(new TLocationMarkersItem(situation, planets));
    add(new TSurfaceFeatureOutlinesItem(situation, planets));
  }
}
