#pragma once
// The sky from the centre of the Earth as the position pipeline computes it, for tests
// that read as one line of use and one comparison:
//
//   GeocentricSky sky;
//   ExpectDirectionNear(sky.AtTT(jd).Viewed(kMarsID), reference, Arcseconds(2.5));
//
// Viewed gives what the planets layer asks for: the vector from the viewer to the body on
// the true equator and equinox of date, AU, light time applied, no aberration. The VSOP87
// planets need the astronomia data: skip when Available() is false.

#include "SkySituation.h"
#include "SolarSystemBodies.h"
#include "foundation/geometry/TCartesian.h"

namespace testsupport {

class GeocentricSky {
 public:
  GeocentricSky();

  static bool Available() { return SolarSystemBodies::Available(); }

  // The date as a Julian date of dynamical time, or of universal time.
  GeocentricSky& AtTT(double julianDate);
  GeocentricSky& AtUT(double julianDate);

  // Computed the way the planets layer asks: coarse first, then at full precision.
  TCartesian Viewed(PlanetID id);
  TDynamicPlanet& Body(PlanetID id) { return fBodies.Get(id); }
  SkySituation& Situation() { return fSituation; }

 private:
  SkySituation fSituation;
  SolarSystemBodies fBodies{fSituation};
};

// A body's place the way the planets layer asks for it: coarse first, then at full
// precision; the viewer-to-body vector (equator of date, AU).
TCartesian ViewedFromTheSituationsObserver(TDynamicPlanet& body);

}  // namespace testsupport
