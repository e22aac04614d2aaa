// The helpers the planets layer gives each body: its marked places. Outlines, distance
// spheres and shadow cones come with their own drawing.

#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "layers/solar_system/TPlanetPath.h"

TPlanetDelegate* TPlanetPathServices::NewHelper(EHelper kind, TDynamicPlanet* planet) {
  if (kind == kLocationMarkers && planet != nullptr) return new TLocationMarkersDelegate(planet);
  return nullptr;
}
