// The horizon's current and default option sets, kept by the planets handler beside its
// own, so that documents, option files and the default appearance carry the ground's style.
// The sets are the horizon's class, made through the factory it installs; before it is
// installed there are none.

#include "document/TLabelOptions.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"

void TPlanetLH::GetHorizonSettings(TLabelOptions** outScrap, TLabelOptions** outDefault) {
  if (!fHorizonScrap) {
    fHorizonScrap.reset(TPlanetLayer::MakeHorizonOptions());
    fHorizonDefault.reset(TPlanetLayer::MakeHorizonOptions());
    // Both or neither.
    if (!fHorizonScrap || !fHorizonDefault) {
      fHorizonScrap.reset();
      fHorizonDefault.reset();
    }
  }
  if (outScrap != nullptr) *outScrap = fHorizonScrap.get();
  if (outDefault != nullptr) *outDefault = fHorizonDefault.get();
}
