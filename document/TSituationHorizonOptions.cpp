#include "document/TSituation.h"
#include "layers/TPlanetLayerInterface.h"
#include "layers/TLayer.h"

namespace {
constexpr SInt32 kPlanetLayerID = 10000;
}  // namespace

bool TSituation::GetHorizonOptions(bool& planetLayerOn, bool& horizonOn, bool& labelsOn, SInt16& translucency) {
  auto* planets = dynamic_cast<TPlanetLayerInterface*>(FindLayer(kPlanetLayerID));
  if (planets == nullptr) return false;
  short level = 0;
  if (!planets->GetHorizonSwitches(planetLayerOn, horizonOn, labelsOn, level)) return false;
  translucency = level;
  return true;
}
