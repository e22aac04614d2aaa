/*
 * Answers for the planets layer whether it, the horizon and the horizon's labels are switched on,
 * and how the horizon is drawn.
 */
#include "document/TLabelOptions.h"
#include "layers/THorizonTranslucency.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"

bool TPlanetLayer::GetHorizonSwitches(bool& planetLayerOn, bool& horizonOn, bool& labelsOn, short& translucency) {
  TLabelOptions* horizon = fHorizonOptions.get();
  // Without a horizon set the four outputs stay as the caller left them, so they count only after
  // true.
  if (horizon == nullptr) return false;
  TPlanetOptions* planets = GetPlanetOptions();
  planetLayerOn = planets == nullptr || planets->GetShouldDrawLayer();
  horizonOn = horizon->GetShouldDrawLayer();
  labelsOn = horizon->GetShouldDrawLabels();
  const auto* answer = dynamic_cast<const THorizonTranslucency*>(horizon);
  // A horizon set that does not implement THorizonTranslucency is reported as 1.
  translucency = answer != nullptr ? short(answer->GetTranslucency()) : 1;
  return true;
}

TLayerOptions* TPlanetLayer::GetHorizonLayerOptions() { return fHorizonOptions.get(); }

double TPlanetLayer::GetHorizonThreshold() const {
  return fPlanetHandler != nullptr ? fPlanetHandler->fSurfaceAngularSize : TPlanetLayerInterface::GetHorizonThreshold();
}
