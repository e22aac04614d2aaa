/*
 * Loads the reference cases and asks a SkyWindow for the matching pixel, direction of date or
 * local direction. A star goes in as a J2000 vector moved to the case's date, a solar system body
 * by its ID. The body is read at the window's current date, so the window must be set to the
 * case's date first.
 */
#include "SkyReference.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/support/BuildFolders.h"
#include "tests/support/Checks.h"

namespace testsupport {

// Sirius and unknown names give 0.
PlanetID SkyCase::Body() const { return body == "Moon" ? kMoonID : body == "Jupiter" ? kJupiterID : 0; }

std::string SkyCase::What() const { return body + " from " + place.name + ", JD(UT) " + std::to_string(julianDateUT); }

std::vector<SkyCase> LoadSkyReference() {
  std::vector<SkyCase> cases;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/endtoend/sky_reference.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // Shorter rows are dropped, but a field that is not a number makes stod throw. Columns 6 to 9
    // are in degrees and become radians here.
    if (f.size() < 10) continue;
    cases.push_back({{f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3])},
                     f[4],
                     std::stod(f[5]),
                     Degrees(std::stod(f[6])).radians,
                     Degrees(std::stod(f[7])).radians,
                     DirectionFromRaDec(Degrees(std::stod(f[8])).radians, Degrees(std::stod(f[9])).radians)});
  }
  return cases;
}

TCartesian SiriusJ2000AtDate(double julianDateUT) {
  // Julian years from J2000: JD 2455197.5 gives 10, by which time the declination has moved 12.23
  // arcseconds south.
  const double years = (julianDateUT - 2451545.0) / 365.25;
  const double dec = Degrees(-16.71611569).radians + Milliarcseconds(-1223.08).radians * years;
  // The rate in right ascension is measured along the sky, so dividing by cos(dec) turns it into a
  // change of the coordinate: 546 becomes about 570 milliarcseconds a year.
  const double ra = Degrees(6.75247697 * 15.0).radians + Milliarcseconds(-546.01).radians * years / std::cos(dec);
  return DirectionFromRaDec(ra, dec);
}

FPoint PixelOfCase(SkyWindow& window, const SkyCase& c) {
  return c.IsStar() ? window.PixelOfJ2000(SiriusJ2000AtDate(c.julianDateUT)) : window.PixelOf(c.Body());
}

TCartesian OfDateOfCase(SkyWindow& window, const SkyCase& c) {
  return c.IsStar() ? window.OfDateFromJ2000(SiriusJ2000AtDate(c.julianDateUT)) : window.Viewed(c.Body());
}

TCartesian LocalOfCase(SkyWindow& window, const SkyCase& c) {
  return c.IsStar() ? window.LocalOfJ2000(SiriusJ2000AtDate(c.julianDateUT)) : window.LocalOf(c.Body());
}

}  // namespace testsupport
