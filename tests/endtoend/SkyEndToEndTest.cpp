// One sky from a Julian date to a pixel, through every subsystem on the way: the time (a
// stopped flowing time set to a Julian date of universal time), the ephemeris pipeline
// (the bodies of a situation with their full series, light time applied), the observer
// standing at a place on the Earth (a planet location), the view's frames (the localizer,
// oriented on the local horizon) and the flat projector of a 1024 x 768 window with a 10
// degree field, about 35" a pixel.
//
// The reference is PyEphem (tests/support/view/SkyReference.h): the Moon, Jupiter and
// Sirius seen from Greenwich, Sydney and Tromso at several instants. The window is aimed
// at the reference direction; the body must land within one pixel of the centre, and on
// the sky within what the theories agree to. To add a case: a line in CASES of
// tests/fixtures/endtoend/make_sky_fixture.py, which is run again.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/geometry/TIntegerCartesian.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Checks.h"
#include "tests/support/view/SkyReference.h"
#include "tests/support/view/SkyWindow.h"

namespace {

using namespace testsupport;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kFieldDegrees = 10.0;

// How closely the program and PyEphem agree on the equator of date: the Moon by its
// abridged series (5" here), the others to 0.1". Jupiter's light time (35 to 50 minutes)
// moves it by about 9" at these dates: a place without it fails.
Angle OfDateTolerance(const SkyCase& c) { return c.body == "Moon" ? Arcseconds(10) : Arcseconds(1); }

// In the local horizon frame the Earth's rotation enters too: the apparent sidereal time
// turning the true equator of date, as PyEphem's. What is left besides the place of date is
// about 0.3" of hour angle: the place's frame is taken at the time light leaves the Earth's
// centre for the surface (21 ms earlier).
Angle LocalTolerance(const SkyCase& c) { return c.body == "Moon" ? Arcseconds(10) : Arcseconds(1); }

}  // namespace

TEST(SkyEndToEnd, TheCelestialPoleStandsNorthAtTheLatitude) {
  // The frame convention itself: the pole of the equator of date at the altitude of the
  // geodetic latitude, due north.
  if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  for (const Place& place : {Place{"Greenwich", 51.4769, -0.0005, 46.0}, Place{"Sydney", -33.8568, 151.2153, 40.0}}) {
    SkyWindow window(place, kWidth, kHeight, kFieldDegrees);
    window.AtUT(2460388.3);
    ExpectDirectionNear(window.LocalOfDate(TCartesian(0, 0, 1)),
                        LocalDirection(Degrees(place.latitudeDegrees).radians, 0.0), Arcseconds(0.01))
        << place.name;
  }
}

TEST(SkyEndToEnd, BodiesLandWherePyEphemPutsThem) {
  if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  const std::vector<SkyCase> cases = LoadSkyReference();
  ASSERT_GE(cases.size(), 9u);
  for (const SkyCase& c : cases) {
    SkyWindow window(c.place, kWidth, kHeight, kFieldDegrees);
    window.AtUT(c.julianDateUT).Aim(c.altitude, c.azimuth);
    ExpectPointNear(window.PixelOfLocal(c.altitude, c.azimuth), window.Centre(), Pixels(0.01)) << c.What();

    const FPoint seen = PixelOfCase(window, c);
    ExpectPointNear(seen, window.Centre(), Pixels(1)) << c.What();

    // On the sky: on the equator of date (time, bodies, light time, parallax), then in the
    // local horizon frame (the Earth's rotation and the observer's frame besides).
    const TCartesian ofDate = OfDateOfCase(window, c);
    ExpectDirectionNear(ofDate, c.ofDate, OfDateTolerance(c)) << c.What();
    const TCartesian local = LocalOfCase(window, c);
    const TCartesian reference = LocalDirection(c.altitude, c.azimuth);
    ExpectDirectionNear(local, reference, LocalTolerance(c)) << c.What();

    std::printf("  %-8s %-10s of date %6.2f\", local %6.2f\", %6.3f px\n", c.body.c_str(), c.place.name.c_str(),
                InArcseconds(SeparationAngle(ofDate, c.ofDate)), InArcseconds(SeparationAngle(local, reference)),
                std::hypot(seen.v - window.Centre().v, seen.h - window.Centre().h));
  }
}

// Deep-sky objects at their catalogue places (OpenNGC, J2000), carried through the catalogue
// record's 32-bit direction as the deep-sky layer draws them: each lands within a pixel of
// where PyEphem (ephem.FixedBody at epoch J2000) puts it. To add a case: a line in OBJECTS of
// tests/fixtures/endtoend/make_deep_sky_fixture.py, which is run again.
TEST(SkyEndToEnd, DeepSkyObjectsLandWherePyEphemPutsThem) {
  if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/endtoend/deep_sky_reference.csv");
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    ASSERT_EQ(f.size(), 12u) << line;
    const Place place{f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3])};
    const double degree = M_PI / 180.0;
    const double altitude = std::stod(f[6]) * degree, azimuth = std::stod(f[7]) * degree;
    const double ra = std::stod(f[10]) * degree, dec = std::stod(f[11]) * degree;
    TIntegerCartesian record;
    record.AssignCartesian(TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)));
    TCartesian drawn;
    drawn.AssignCartesian(record);

    SkyWindow window(place, kWidth, kHeight, kFieldDegrees);
    window.AtUT(std::stod(f[5])).Aim(altitude, azimuth);
    const FPoint seen = window.PixelOfJ2000(drawn);
    ExpectPointNear(seen, window.Centre(), Pixels(1)) << f[4] << " from " << f[0];
    std::printf("  %-9s %-10s %6.3f px\n", f[4].c_str(), f[0].c_str(),
                std::hypot(seen.v - window.Centre().v, seen.h - window.Centre().h));
    ++cases;
  }
  EXPECT_EQ(cases, 23);
}
