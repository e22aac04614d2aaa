/*
 * Shows a switch that is stored the other way round: the set holds "no dark side", the row shows
 * "dark side". Reading and writing both negate the value, so they must be changed together.
 */
#include "options/TDarksideItem.h"

#include "layers/solar_system/TPlanetOptions.h"
#include "options/TPlanetGroup.h"

namespace {
constexpr SInt16 kNameItem = 32;  // of string list 10167
}  // namespace

TDarksideItem::TDarksideItem(TSituation* situation, TPlanetOptions* options)
    : TCustomNameItem(TPlanetGroup::kPlanetRowsGroup, situation, options, LStr255(kOptionNameStrings, kNameItem),
                      TPlanetGroup::kSwitchRowSortOrder, false, false) {}

TDarksideItem::~TDarksideItem() = default;

// A missing set, or one of another class, reads as off.
bool TDarksideItem::GetOptionOn() const {
  const auto* options = dynamic_cast<const TPlanetOptions*>(fOptions);
  return options != nullptr && !options->fNoDarkSide;
}

void TDarksideItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  // Turning the row on stores false under the key, and turning it off stores true.
  fOptions->SwitchViaValueList(fSituation, {{kPlanetKeyStrings, TPlanetOptions::kNoDarkSideKey, !on}},
                               TPlanetOptions::kSolarSystemUndoItem);
}
