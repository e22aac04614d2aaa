// The Galilean satellites' theory at its epoch and its behaviour for other identifiers.

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/GalileanMoonTheory.h"
#include "foundation/geometry/MathUtilities.h"

TEST(GalileanMoonTheory, IoAtTheEpochOfTheTheory) {
  // JDE 2443000.5 (t = 0): longitude from the node -210.7285 degrees (not reduced),
  // latitude 0.016764 degrees, distance 0.00282817 AU.
  const double T = (2443000.5 - 2451545.0) / 36525.0;
  const TPolar io = GalileanMoonNaturalPosition(kIoID, T);
  EXPECT_NEAR(io.phi * kDegreesPerRadian, -210.7285, 5e-5);
  EXPECT_NEAR(io.theta * kDegreesPerRadian, 0.016764, 5e-7);
  EXPECT_NEAR(io.radius, 0.00282817, 5e-9);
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
