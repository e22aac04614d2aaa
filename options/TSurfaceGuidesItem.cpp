/*
 * Shows the state of fShowSurfaceGuides and requests changes under kSurfaceGuidesKey; the field is
 * not written here, so GetOptionOn reports a new state only once the options object holds it.
 */
#include "options/TSurfaceGuidesItem.h"

#include "layers/solar_system/TPlanetOptions.h"
#include "options/TPlanetGroup.h"

namespace {
constexpr SInt16 kNameItem = 44;  // of string list 10167
}  // namespace

TSurfaceGuidesItem::TSurfaceGuidesItem(TSituation* situation, TPlanetOptions* options)
    : TCustomNameItem(TPlanetGroup::kPlanetRowsGroup, situation, options, LStr255(kOptionNameStrings, kNameItem),
                      TPlanetGroup::kSwitchRowSortOrder, false, false) {}

TSurfaceGuidesItem::~TSurfaceGuidesItem() = default;

bool TSurfaceGuidesItem::GetOptionOn() const {
  // Options that are null or not TPlanetOptions read as off.
  const auto* options = dynamic_cast<const TPlanetOptions*>(fOptions);
  return options != nullptr && options->fShowSurfaceGuides;
}

void TSurfaceGuidesItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  // The list has a single entry, so a click changes this switch alone.
  fOptions->SwitchViaValueList(fSituation, {{kPlanetKeyStrings, TPlanetOptions::kSurfaceGuidesKey, on}},
                               TPlanetOptions::kSolarSystemUndoItem);
}
