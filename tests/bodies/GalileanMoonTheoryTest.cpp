// The Galilean satellites' theory at its epoch and its behaviour for other identifiers.

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/GalileanMoonTheory.h"
#include "foundation/geometry/MathUtilities.h"

TEST(GalileanMoonTheory, IoInMeeussWorkedExample) {
  // Meeus, Astronomical Algorithms (2nd ed.), example 44.b: 1992 December 16 at 0h UT, JDE
  // 2448972.500685, Io taken at the light time 0.032695909 day earlier. Its place in
  // Jupiter's equatorial frame (x towards the node, Jupiter radii) as PyMeeus 0.5 works the
  // example through: X 5.60361396, Y 1.93987583, Z 0.00449258, r 5.92989273.
  const double T = (2448972.500685 - 0.03269590898252075 - 2451545.0) / 36525.0;
  const TPolar io = GalileanMoonNaturalPosition(kIoID, T);
  const double X = 5.60361395790844, Y = 1.9398758261880644, Z = 0.00449258104769796;
  constexpr double kTheoryRadiusAU = 71398.0 / 149597870.7;
  EXPECT_NEAR(std::remainder(io.phi, 2.0 * kPi), std::atan2(Y, X), 1e-9);
  EXPECT_NEAR(io.theta, std::atan(Z / std::hypot(X, Y)), 1e-9);
  EXPECT_NEAR(io.radius / kTheoryRadiusAU, 5.929892730360271, 1e-8);
}

TEST(GalileanMoonTheory, OrbitsHaveTheirPublishedSizesAndPeriods) {
  struct Case {
    PlanetID id;
    double semiMajorAxis;  // AU
    double period;         // days, sidereal
  };
  constexpr Case kCases[] = {{kIoID, 0.002819347, 1.769137786},
                             {kEuropaID, 0.004485872, 3.551181041},
                             {kGanymedeID, 0.007155352, 7.15455296},
                             {kCallistoID, 0.012585436, 16.6890184}};
  for (const Case& c : kCases) {
    // Half a revolution later the moon is on the far side: the longitude has grown by
    // about 180 degrees (within the size of the periodic terms).
    const double T = 0.1234;
    const TPolar a = GalileanMoonNaturalPosition(c.id, T);
    const TPolar b = GalileanMoonNaturalPosition(c.id, T + 0.5 * c.period / 36525.0);
    EXPECT_NEAR(std::fabs(modpi(b.phi - a.phi)), kPi, 2.0 * kRadiansPerDegree) << c.id;
    EXPECT_NEAR(a.radius, c.semiMajorAxis, 0.01 * c.semiMajorAxis) << c.id;
    EXPECT_LT(std::fabs(a.theta), 0.01) << c.id;
  }
}

TEST(GalileanMoonTheory, OtherBodiesSitAtJupitersCentre) {
  for (PlanetID id : {9, 14, 5, 0}) {
    const TPolar p = GalileanMoonNaturalPosition(id, 0.3);
    EXPECT_EQ(p.phi, 0.0);
    EXPECT_EQ(p.theta, 0.0);
    EXPECT_EQ(p.radius, 0.0);
  }
}
