/*
 * Places the observer at the Earth's centre and reads bodies' positions from there. Set a date
 * first, then call Viewed; the date setters return the object for chaining.
 */
#include "GeocentricSky.h"

#include "bodies/TDynamicPlanet.h"

namespace testsupport {

GeocentricSky::GeocentricSky() {
  // Without the data the centre is left unset.
  if (!Available()) return;
  fSituation.fCentre.fBody = &fBodies.Get(kEarthID);
}

GeocentricSky& GeocentricSky::AtTT(double julianDate) {
  fSituation.SetDynamicalDate(julianDate);
  return *this;
}

GeocentricSky& GeocentricSky::AtUT(double julianDate) {
  fSituation.SetUniversalDate(julianDate);
  return *this;
}

TCartesian GeocentricSky::Viewed(PlanetID id) { return ViewedFromTheSituationsObserver(Body(id)); }

TCartesian ViewedFromTheSituationsObserver(TDynamicPlanet& body) {
  body.ValidatePlanetLocation(kCoarsePrecision);
  body.ValidatePlanetLocation(0.0);
  // The cached vector is read only after both validations have run.
  return body.GetViewerPlanetVectorCached();
}

}  // namespace testsupport
