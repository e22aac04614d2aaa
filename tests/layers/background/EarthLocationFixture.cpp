/*
 * Creates the TPlanetLocation here, so tests need only the forward-declared TLocation.
 */
#include "EarthLocationFixture.h"

#include "location/TPlanetLocation.h"

TLocation* NewEarthLocation(double elevationMetres) {
  auto* location = new TPlanetLocation(kEarthID);
  location->SetElevation(elevationMetres, false);
  return location;
}
