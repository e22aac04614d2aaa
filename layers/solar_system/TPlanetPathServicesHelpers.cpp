// The helpers the planets layer gives each body: its marked places, its switched-on
// surface-feature outlines, its distance spheres and its two shadow cones.

#include "bodies/drawing/TPenumbralShadowConeDrawer.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "bodies/drawing/TUmbralShadowConeDrawer.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "layers/solar_system/TPlanetPath.h"

TPlanetDelegate* TPlanetPathServices::NewHelper(EHelper kind, TDynamicPlanet* planet) {
  if (planet == nullptr) return nullptr;
  switch (kind) {
    case kLocationMarkers:
      return new TLocationMarkersDelegate(planet);
    case kFeatureOutlines:
      return new TFeatureOutlinesDelegate(planet);
    case kDistanceSpheres:
      return new TDistanceSpheresDelegate(planet);
    case kUmbralCone:
      return new TUmbralShadowConeDrawer(planet);
    case kPenumbralCone:
      return new TPenumbralShadowConeDrawer(planet);
    default:
      return nullptr;
  }
}

double TPlanetPathServices::GetLargestEnabledDistanceSphereRadius(TDynamicPlanet* planet) {
  return planet != nullptr ? TPlanetDrawer::GetLargestEnabledDistanceSphereRadius(*planet, true) : 0.0;
}
