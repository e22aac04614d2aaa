// The helpers the planets layer gives each body: its marked places and its switched-on
// surface-feature outlines. Distance spheres and shadow cones come with their own drawing.

#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "layers/solar_system/TPlanetPath.h"

TPlanetDelegate* TPlanetPathServices::NewHelper(EHelper kind, TDynamicPlanet* planet) {
  if (planet == nullptr) return nullptr;
  if (kind == kLocationMarkers) return new TLocationMarkersDelegate(planet);
  if (kind == kFeatureOutlines) return new TFeatureOutlinesDelegate(planet);
  return nullptr;
}
