#include "layers/solar_system/TSolarSystemServices.h"

#include "layers/solar_system/TSunLensFlarer.h"

void TSolarSystemServices::Install() {
  static TSolarSystemServices sServices;
  TPlanetServices::Install(&sServices);
}

TLensFlarer* TSolarSystemServices::NewLensFlarer() { return new TSunLensFlarer; }
