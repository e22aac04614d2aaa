// Io, Europa, Ganymede and Callisto: their theory in Jupiter's equatorial plane, turned
// into the equatorial frame of date by the orbit matrix of their Galilean element set.

#include "bodies/GalileanMoonTheory.h"
#include "bodies/TDynamicGalileanMoon.h"
#include "bodies/TDynamicPlanet.h"

namespace {

constexpr double kGalileanPrecision = 4.84813681109536e-07;  // 0.1", radians

}  // namespace

void TDynamicGalileanMoon::CalculateNaturalPosition() {
  // The orbit matrix (x towards the node of Jupiter's equator) comes from the element
  // set, refreshed as for any body with elements.
  TMatrix unused;
  GetPlanetOrbitToEquatorialMatrix(unused, fComputedTime);
  fNaturalPosition = GalileanMoonNaturalPosition(fPlanetID, fComputedTime);
  fAchievedPrecision = kGalileanPrecision;
}
