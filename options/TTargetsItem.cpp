/*
 * Reads the shadow-target switch straight from the planet options' flag, but writes it through
 * SwitchViaValueList as a key and value, which is what makes the change undoable.
 */
#include "options/TTargetsItem.h"

#include "layers/solar_system/TPlanetOptions.h"
#include "options/TPlanetGroup.h"

namespace {
constexpr SInt16 kNameItem = 31;  // of string list 10167
}  // namespace

TTargetsItem::TTargetsItem(TSituation* situation, TPlanetOptions* options)
    : TCustomNameItem(TPlanetGroup::kPlanetRowsGroup, situation, options, LStr255(kOptionNameStrings, kNameItem),
                      TPlanetGroup::kSwitchRowSortOrder, false, false) {}

TTargetsItem::~TTargetsItem() = default;

bool TTargetsItem::GetOptionOn() const {
  // A null fOptions, or a set of another class, fails the cast and reads as off.
  const auto* options = dynamic_cast<const TPlanetOptions*>(fOptions);
  return options != nullptr && options->fShowShadowTargets;
}

void TTargetsItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  fOptions->SwitchViaValueList(fSituation, {{kPlanetKeyStrings, TPlanetOptions::kShadowTargetsKey, on}},
                               TPlanetOptions::kSolarSystemUndoItem);
}
