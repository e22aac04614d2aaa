/*
 * Reads fShowSurfaceFeatureOutlines straight from the planet options but changes it by key through
 * SwitchViaValueList, so the key and the field must stand for the same switch.
 */
#include "options/TSurfaceFeatureOutlinesItem.h"

#include "layers/solar_system/TPlanetOptions.h"
#include "options/TPlanetGroup.h"

namespace {
constexpr SInt16 kNameItem = 57;  // of string list 10167
}  // namespace

TSurfaceFeatureOutlinesItem::TSurfaceFeatureOutlinesItem(TSituation* situation, TPlanetOptions* options)
    : TCustomNameItem(TPlanetGroup::kPlanetRowsGroup, situation, options, LStr255(kOptionNameStrings, kNameItem),
                      TPlanetGroup::kSwitchRowSortOrder, false, false) {}

TSurfaceFeatureOutlinesItem::~TSurfaceFeatureOutlinesItem() = default;

bool TSurfaceFeatureOutlinesItem::GetOptionOn() const {
  // The cast gives null for missing options and for options of another type, so both read as off.
  const auto* options = dynamic_cast<const TPlanetOptions*>(fOptions);
  return options != nullptr && options->fShowSurfaceFeatureOutlines;
}

void TSurfaceFeatureOutlinesItem::SetOptionOn(bool on) {
  // Without options there is nothing to switch, and the call is ignored.
  if (fOptions == nullptr) return;
  fOptions->SwitchViaValueList(fSituation, {{kPlanetKeyStrings, TPlanetOptions::kSurfaceFeatureOutlinesKey, on}},
                               TPlanetOptions::kSolarSystemUndoItem);
}
