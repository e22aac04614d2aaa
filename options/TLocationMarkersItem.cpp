/*
 * Shows and switches the location markers: the state is read from the planet options, and a click
 * sends the matching key through the situation.
 */
#include "options/TLocationMarkersItem.h"

#include "layers/solar_system/TPlanetOptions.h"
#include "options/TPlanetGroup.h"

namespace {
constexpr SInt16 kNameItem = 52;  // of string list 10167
}  // namespace

TLocationMarkersItem::TLocationMarkersItem(TSituation* situation, TPlanetOptions* options)
    : TCustomNameItem(TPlanetGroup::kPlanetRowsGroup, situation, options, LStr255(kOptionNameStrings, kNameItem),
                      TPlanetGroup::kSwitchRowSortOrder, false, false) {}

TLocationMarkersItem::~TLocationMarkersItem() = default;

bool TLocationMarkersItem::GetOptionOn() const {
  // The checked cast yields null for a missing set and for one of another type, so both show a
  // cleared box.
  const auto* options = dynamic_cast<const TPlanetOptions*>(fOptions);
  return options != nullptr && options->fShowLocationMarkers;
}

void TLocationMarkersItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  fOptions->SwitchViaValueList(fSituation, {{kPlanetKeyStrings, TPlanetOptions::kLocationMarkersKey, on}},
                               TPlanetOptions::kSolarSystemUndoItem);
}
