// Where the flat horizon lies: 34 arcminutes of refraction below the geometric horizon near
// sea level, the dip of the geometric horizon higher up; and the almanac's sunset from
// PyEphem (tests/fixtures/horizon/sunset_reference.csv, made by make_sunset_fixture.py
// beside it: pressure 0, horizon -0:34, the Sun's upper limb): at that instant the upper
// limb of the Sun as the program places it touches the drawn flat horizon within a pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "foundation/geometry/TPolar.h"
#include "horizon/TBodyHorizon.h"
#include "location/TPlanetLocation.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Checks.h"
#include "tests/support/view/SkyWindow.h"

namespace {

using namespace testsupport;

constexpr double kEarthRadiusAU = 6378.14 / 149597870.66;

TEST(BodyHorizon, RefractionNearSeaLevelAndTheGeometricDipHigherUp) {
  struct Case {
    double metres;
    double expected;  // sine of the horizon's altitude
  };
  const double R = kEarthRadiusAU;
  const auto dip = [R](double metres) {
    const double h = metres * kAUPerMetre;
    return -std::sqrt(1.0 - (R / (R + h)) * (R / (R + h)));  // -sin(arccos(R / (R + h)))
  };
  const Case cases[] = {{0.0, -kRefractionSine}, {100.0, -kRefractionSine}, {330.0, -kRefractionSine},
                        {1000.0, dip(1000.0)}, {10000.0, dip(10000.0)}};
  for (const Case& c : cases) {
    const double h = c.metres * kAUPerMetre;
    const double F = std::sqrt((R + h) * (R + h) - R * R);  // the tangent's length
    EXPECT_NEAR(TBodyHorizon::SinAltitudeOfHorizon(true, h, R, F), c.expected, 1e-12) << c.metres << " m";
  }
  // The geometric dip at 1000 m is about 1.01 degrees: more than refraction alone.
  EXPECT_LT(dip(1000.0), -kRefractionSine);
  // Elsewhere than the Earth there is no refraction.
  EXPECT_EQ(TBodyHorizon::SinAltitudeOfHorizon(false, 0.0, R, 0.0), 0.0);
  // Far above, the answer never falls below the nadir.
  EXPECT_GE(TBodyHorizon::SinAltitudeOfHorizon(true, 1e3 * R, R, 1e3 * R), -1.0);
}

TEST(BodyHorizon, TheGroundIsLitByTheSunsAltitude) {
  const double degree = 0.017453292519943295;
  EXPECT_EQ(TBodyHorizon::DayFactor(6 * degree), 1.0);
  EXPECT_EQ(TBodyHorizon::DayFactor(-5 * degree), 0.0);
  EXPECT_EQ(TBodyHorizon::DayFactor(-20 * degree), 0.0);
  EXPECT_NEAR(TBodyHorizon::DayFactor(0.0), 0.5, 1e-12);
  EXPECT_NEAR(TBodyHorizon::DayFactor(2.5 * degree), 0.75, 1e-12);
}

struct Sunset {
  Place place;
  double julianDate;
  double azimuthDegrees;
};

std::vector<Sunset> LoadSunsets() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/horizon/sunset_reference.csv");
  std::vector<Sunset> out;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::string name, field;
    std::vector<double> values;
    std::getline(fields, name, ',');
    while (std::getline(fields, field, ',')) values.push_back(std::stod(field));
    if (values.size() != 5) continue;
    out.push_back({Place{name, values[0], values[1], values[2]}, values[3], values[4]});
  }
  return out;
}

TEST(BodyHorizon, AtPyEphemsSunsetTheUpperLimbTouchesTheFlatHorizon) {
  if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  const std::vector<Sunset> sunsets = LoadSunsets();
  ASSERT_GE(sunsets.size(), 4u);
  for (const Sunset& s : sunsets) {
    SkyWindow window(s.place, 1024, 768, 10.0);
    const double azimuth = s.azimuthDegrees * 0.017453292519943295;
    window.AtUT(s.julianDate).Aim(0.0, azimuth);
    // The horizon as the flat horizon draws it, below the Sun.
    const double sine = TBodyHorizon::GetSinAltitudeOfHorizon(window.Body(kEarthID), &window.Location());
    EXPECT_NEAR(sine, -kRefractionSine, 1e-12) << s.place.name;  // all these places lie below 333 m
    const FPoint horizon = window.PixelOfLocal(std::asin(sine), azimuth);
    // The Sun's upper limb: its centre raised by its angular radius.
    const TCartesian sun = window.LocalOf(kSunID);
    const TPolar polar(sun);
    const double radius = std::asin(kSunRadiusAU / sun.GetLength());
    const FPoint limb = window.PixelOfLocal(polar.theta + radius, azimuth);
    EXPECT_NEAR(limb.v, horizon.v, 1.0) << s.place.name << " JD " << s.julianDate;
    std::printf("  %-9s upper limb %+.2f px from the flat horizon\n", s.place.name.c_str(), limb.v - horizon.v);
  }
}

}  // namespace
