#pragma once
// The program's own Sun for the data builders: its geocentric ecliptic longitude referred to
// the ecliptic and equinox of J2000.0 (a solar longitude), from the Earth's full VSOP87D
// series (the astronomia data file the planet data are built from), the program's delta T
// for the dynamical time the series take, and its ecliptic, nutation and precession
// matrices; and the moment at which it reaches a longitude.

#include "bodies/VSOP87DSource.h"
#include "time/TTime.h"

class ProgramSun {
 public:
  // The Earth's series (planet 2 of the VSOP87D files), kept by reference.
  explicit ProgramSun(const VSOP87DSeriesSet& earth) : fEarth(earth) {}

  // The Sun's longitude at the Julian date (UT): degrees in [0, 360).
  double Longitude(double julianDate);
  // The Julian date (UT) within half a year of `near` at which the Sun's longitude is
  // `longitude` (degrees), to a few hundredths of a second.
  double Moment(double longitude, double near);

 private:
  const VSOP87DSeriesSet& fEarth;
  TTime fTime;
};
