/*
 * Makes the rows that stand for a situation's event searches and switches a search on or off from
 * its row. AddListItems walks the option list and inserts a row for each event search; the row
 * registers as a listener of its search and keeps a pointer to the matching preference.
 */
#include "events/browser/TEventOptionsItem.h"

#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "events/TEventOptions.h"
#include "ui/browser/TDataBrowser.h"

namespace {

constexpr DataBrowserPropertyID kDescriptionColumn = 'Desc';

LStr255 NameOf(TEventOptions* search) {
  LStr255 name;
  // The constructor calls this in its initializer list, where a null search has to give an empty
  // name.
  if (search != nullptr) search->GetName(name);
  return name;
}

}  // namespace

TEventOptionsItem::TEventOptionsItem(TSituation* situation, TEventOptions* search)
    : TCustomNameItem(TEventOptions::kEventOptionsID, situation, search, NameOf(search), kSortRank, true, false),
      fPreference(search != nullptr ? search->GetOnOffPreferencePtr() : nullptr) {
  if (search != nullptr) search->AddListener(this);
}

TEventOptionsItem::~TEventOptionsItem() = default;

void TEventOptionsItem::SetOptionOn(bool on) {
  // The search and the preference are set separately, so either may be missing without stopping
  // the other.
  if (GetOptions() != nullptr) GetOptions()->SetLayerOnImmediate(on);
  if (fPreference != nullptr) *fPreference = on;
}

bool TEventOptionsItem::UsesColumn(DataBrowserPropertyID column) const {
  return column != kDescriptionColumn && TCustomNameItem::UsesColumn(column);
}

void TEventOptionsItem::AddListItems(TDataBrowser* browser, TDataBrowserItem* parent, TSituation* situation) {
  if (browser == nullptr || situation == nullptr || situation->GetOptionsList() == nullptr) return;
  for (TOptions* options : *situation->GetOptionsList())
    if (auto* search = dynamic_cast<TEventOptions*>(options))
      browser->InsertItem(new TEventOptionsItem(situation, search), parent);
}
