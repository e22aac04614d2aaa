#pragma once
// The sky reference of the end-to-end tests: where PyEphem puts the Moon, Jupiter and
// Sirius in the local sky of a few places at a few instants
// (tests/fixtures/endtoend/sky_reference.csv, made by make_sky_fixture.py beside it:
// topocentric, no refraction, annual aberration taken out, the astrometric places the
// program draws). To add a case: a line in CASES of that script, which is run again.

#include <string>
#include <vector>

#include "SkyWindow.h"

namespace testsupport {

struct SkyCase {
  Place place;
  std::string body;  // "Moon", "Jupiter" or "Sirius"
  double julianDateUT;
  double altitude, azimuth;  // radians; azimuth from the north through the east
  TCartesian ofDate;         // topocentric direction, true equator and equinox of date

  bool IsStar() const { return body == "Sirius"; }
  PlanetID Body() const;     // for the bodies of the solar system
  std::string What() const;  // "Jupiter from Sydney, JD(UT) ..."
};

std::vector<SkyCase> LoadSkyReference();

// Sirius's catalogue place (J2000, Hipparcos, as PyEphem's star list carries it) moved by
// its proper motion to the date (Julian date, UT). The program has no star placement of
// its own yet: from here the J2000 direction goes through the localizer's frames
// (precession and nutation of the time library) like any J2000 vector.
TCartesian SiriusJ2000AtDate(double julianDateUT);

// Where the window shows the case's body, and the body's direction on the equator of date
// and in the local horizon frame, the way the program computes them.
FPoint PixelOfCase(SkyWindow& window, const SkyCase& c);
TCartesian OfDateOfCase(SkyWindow& window, const SkyCase& c);
TCartesian LocalOfCase(SkyWindow& window, const SkyCase& c);

}  // namespace testsupport
