// The Moon's pole of the IAU model against Cassini's laws: it stays 1.543 degrees from the
// pole of the ecliptic, on the far side from the pole of the Moon's orbit, and so goes
// round it with the orbit's node in 18.6 years.

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/MoonOrientation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "tests/support/Checks.h"

namespace {

// The J2000 equator to the J2000 ecliptic: the obliquity 23 26' 21.406" (IAU 2006).
TCartesian EquatorToEcliptic(const TCartesian& v) {
  const double e = 23.4392794 * kRadiansPerDegree;
  return TCartesian(v.x, std::cos(e) * v.y + std::sin(e) * v.z, -std::sin(e) * v.y + std::cos(e) * v.z);
}

}  // namespace

TEST(MoonOrientation, ThePoleFollowsTheNodeAtCassinisInclination) {
  for (int step = 0; step < 24; ++step) {
    const double T = -0.5 + step * 0.0465;  // 24 places over a century, 4.65 years apart
    SCOPED_TRACE(testing::Message() << "T " << T);
    const MoonOrientation o = IAUMoonOrientation(T);
    const TPolar pole(EquatorToEcliptic(testsupport::DirectionFromRaDec(o.poleRightAscension, o.poleDeclination)));
    // The mean ascending node of the Moon's orbit on the ecliptic (Meeus, formula 47.7):
    // the orbit's pole lies 90 degrees behind it, the Moon's pole 90 degrees ahead.
    const double node = 125.0445479 - 1934.1362891 * T;
    EXPECT_NEAR(pole.theta * kDegreesPerRadian, 90.0 - 1.543, 0.1);
    EXPECT_NEAR(std::remainder(pole.phi * kDegreesPerRadian - (node + 90.0), 360.0), 0.0, 6.0);
    EXPECT_GE(o.primeMeridian, 0.0);
    EXPECT_LT(o.primeMeridian, k2Pi);
  }
}
