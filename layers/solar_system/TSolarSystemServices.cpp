/*
 * Connects the bodies' service interface to the solar system layer, passing its requests on to the
 * layer and selection code.
 */
#include "layers/solar_system/TSolarSystemServices.h"

#include "layers/TLayerHandler.h"
#include "layers/solar_system/TSunLensFlarer.h"
#include "selection/TSelection.h"

void TSolarSystemServices::Install() {
  // Static, so that the address handed over stays valid until the run ends.
  static TSolarSystemServices sServices;
  TPlanetServices::Install(&sServices);
}

TLensFlarer* TSolarSystemServices::NewLensFlarer() { return new TSunLensFlarer; }

void TSolarSystemServices::TurnKindOn(OSType objectType) {
  if (TLayerHandler::sTurnKindOn != nullptr) TLayerHandler::sTurnKindOn(objectType);
}

void TSolarSystemServices::ObjectType2String(OSType objectType, LStr255& name) {
  TSelection::ObjectType2String(objectType, name);
}
