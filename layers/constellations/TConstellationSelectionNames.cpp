/*
 * Answers questions about constellations for the selection code through two function hooks, so
 * that code needs no direct call into this layer. A direction is resolved to a number by the
 * shared data interface, and a number to its names by a temporary constellation selection.
 */
#include "layers/constellations/TConstellationSelectionNames.h"

#include <memory>

#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "layers/constellations/Constellation.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationSelection.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"

namespace {

constexpr SInt32 kConstellations = kConstellationCount;  // Serpens in two parts

}  // namespace

void TConstellationSelectionNames::Install() {
  TSelection::sWhichConstellation = &WhichConstellation;
  TSelectionSkyServices::sConstellationNames = &GetNames;
}

// Clears a hook only while it still points here, so a function installed by someone else since
// then stays in place.
void TConstellationSelectionNames::Uninstall() {
  if (TSelection::sWhichConstellation == &WhichConstellation) TSelection::sWhichConstellation = nullptr;
  if (TSelectionSkyServices::sConstellationNames == &GetNames) TSelectionSkyServices::sConstellationNames = nullptr;
}

SInt32 TConstellationSelectionNames::WhichConstellation(const TCartesian& j2000) {
  TConstellationDI* data = TConstellationDI::sOnlyInstance;
  if (data == nullptr) return -1;
  const SInt32 found = data->WhichConstellation(j2000);
  // Folds every out-of-range result into -1, which GetNames rejects.
  return found >= 0 && found < kConstellations ? found : -1;
}

bool TConstellationSelectionNames::GetNames(TSituation* situation, SInt32 constellation, LStr255& name,
                                            LStr255& common, LStr255& possessive) {
  // On each failure the three strings are left untouched.
  if (situation == nullptr || constellation < 0 || constellation >= kConstellations) return false;
  auto* layer = dynamic_cast<TConstellationLayer*>(situation->GetConstellationLayer());
  if (layer == nullptr) return false;
  // The selection is needed only to form the names and is deleted on return.
  std::unique_ptr<TConstellationSelection> selection(
      layer->CreateSelectionFromConstellation(static_cast<Constellation>(constellation)));
  if (!selection) return false;
  selection->GetName(name, situation);
  selection->GetTranslatedCommonName(common);
  selection->GetPossessiveName(possessive);
  return true;
}
