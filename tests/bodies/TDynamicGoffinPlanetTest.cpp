// Pluto as a body of a situation: precision levels, refinement that sums only the
// additional terms, and the turn from the J2000 ecliptic to the equator of date.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EphemerisTestFixture.h"
#include "bodies/GoffinPluto.h"
#include "bodies/TDynamicGoffinPlanet.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "tests/support/PlanetIDs.h"
#include "time/TTime.h"

namespace {

using testsupport::kPlutoID;

// Builds Pluto bodies on one shared fake situation and description, and compares their positions
// after one or more precision requests. Evaluate gives a body its time in Julian centuries from
// J2000 and makes the first request, in radians, where 0.0 asks for the whole series. Further
// UpdatePosition calls on the returned body then exercise refinement. Evaluate leaves the
// situation's own date alone, so a test that depends on the equator of date sets that date first.
class PlutoBody : public testing::Test {
 protected:
  std::unique_ptr<TDynamicGoffinPlanet> Evaluate(double T, double precision) {
    auto body = std::make_unique<TDynamicGoffinPlanet>(fDescription.get(), kPlutoID, kSunID, fSituation.AsSituation());
    body->fRequestedTime = T;
    body->UpdatePosition(precision);
    return body;
  }

  FakeSituation fSituation;
  std::unique_ptr<TStaticGoffinPlanet> fDescription = MakePlutoDescription();
};

}  // namespace

TEST_F(PlutoBody, CoarseThenFinerRequestAddsTheMissingTerms) {
  auto body = Evaluate(-0.0722, 0.01);  // 2062": level 0
  EXPECT_DOUBLE_EQ(body->fAchievedPrecision, 0.002908882086657216);
  EXPECT_EQ(body->fSeriesStop, 6);

  // The second pass starts at 6, where the first stopped, and ends at 22. It only works if the
  // body still holds the partial sums of the first pass.
  body->UpdatePosition(0.001);  // 206": level 2
  EXPECT_DOUBLE_EQ(body->fAchievedPrecision, 50 * kArcsecond);
  EXPECT_EQ(body->fSeriesStart, 6);
  EXPECT_EQ(body->fSeriesStop, 22);

  // A new body sums the same terms in a single pass. The comparison allows a small tolerance
  // because splitting a floating-point sum can change its rounding.
  auto fresh = Evaluate(-0.0722, 0.001);
  EXPECT_NEAR(body->fNaturalPosition.phi, fresh->fNaturalPosition.phi, 1e-14);
  EXPECT_NEAR(body->fNaturalPosition.theta, fresh->fNaturalPosition.theta, 1e-14);
  EXPECT_NEAR(body->fNaturalPosition.radius, fresh->fNaturalPosition.radius, 1e-12);
}

TEST_F(PlutoBody, FullSeriesMatchesThePublishedExample) {
  // Meeus, Astronomical Algorithms, chapter "Pluto": JDE 2448908.5, l = 232.74009,
  // b = 14.58769 degrees, r = 29.711383 AU.
  auto body = Evaluate((2448908.5 - 2451545.0) / 36525.0, 0.0);
  EXPECT_EQ(body->fAchievedPrecision, 0.0);
  EXPECT_NEAR(body->fNaturalPosition.phi * kDegreesPerRadian, 232.74009, 1e-5);
  EXPECT_NEAR(body->fNaturalPosition.theta * kDegreesPerRadian, 14.58769, 1e-5);
  EXPECT_NEAR(body->fNaturalPosition.radius, 29.711383, 1e-6);
}

TEST_F(PlutoBody, RefinementInStepsEqualsTheWholeSeries) {
  auto stepped = Evaluate(0.45, 0.05);
  // Each request is finer than the one before and the last asks for everything. A term summed
  // twice or skipped where two levels meet would show as a difference from the single pass below.
  for (double p : {0.002, 0.0005, 0.0}) stepped->UpdatePosition(p);
  auto whole = Evaluate(0.45, 0.0);
  EXPECT_NEAR(stepped->fNaturalPosition.phi, whole->fNaturalPosition.phi, 1e-14);
  EXPECT_NEAR(stepped->fNaturalPosition.theta, whole->fNaturalPosition.theta, 1e-14);
  EXPECT_NEAR(stepped->fNaturalPosition.radius, whole->fNaturalPosition.radius, 1e-12);
}

TEST_F(PlutoBody, J2000EclipticIsTurnedToTheEquatorOfDate) {
  // The series takes its time from the body, but the precession comes from the situation's date,
  // so both are set to T = 0.3: 10957.5 days, or 30 years, after J2000.
  fSituation.fTime.SetJulianDirect(2451545.0 + 0.3 * 36525.0, false);
  auto body = Evaluate(0.3, 0.0);
  TMatrix precession;
  fSituation.fTime.GetPrecessMatrixFloat(precession, false);
  // The order matters because rotations do not commute: first from the ecliptic to the equator of
  // J2000, then by precession to the equator of date.
  const TCartesian expected = precession * (gEclipticToEquatorialJ2000Float * TCartesian(body->fNaturalPosition));
  EXPECT_LT((body->fMotherPlanetVector - expected).GetLength(), 1e-13);
  // Precession for 30 years moves the direction by about 0.42 degrees from J2000's.
  const TCartesian j2000 = gEclipticToEquatorialJ2000Float * TCartesian(body->fNaturalPosition);
  // Precession runs at about 50.3" a year, so 30 years give about 1509", which is 0.42 degrees.
  EXPECT_NEAR(InArcseconds(SeparationAngle(body->fMotherPlanetVector, j2000)) / 3600.0, 0.42, 0.02);
}

TEST_F(PlutoBody, BeyondEightyCenturiesTheElementsTakeOver) {
  auto near = Evaluate(-79.0, 0.0);
  EXPECT_NE(near->fNaturalPosition.theta, 0.0);
  auto far = Evaluate(-81.0, 0.0);
  EXPECT_EQ(far->fNaturalPosition.theta, 0.0);  // the orbit plane
  // Pluto's distance from the Sun runs from about 29.7 to 49.3 AU, so these bounds hold wherever
  // on its orbit the elements place it.
  EXPECT_GT(far->fNaturalPosition.radius, 29.0);
  EXPECT_LT(far->fNaturalPosition.radius, 50.0);
}

TEST_F(PlutoBody, DamagedDataAreNotRead) {
  // A data block shorter than the 43 terms: only the constant part.
  std::vector<unsigned char> shortBlock(100, 0);
  // The short block has to be attached before Evaluate, which computes the position at once.
  AttachSeriesData(*fDescription, shortBlock);
  auto body = Evaluate(0.0, 0.0);
  // At T = 0 whatever is proportional to time vanishes, so these three values are the bare
  // constants of longitude, latitude and radius.
  EXPECT_NEAR(body->fNaturalPosition.phi * kDegreesPerRadian, 238.956785, 1e-9);
  EXPECT_NEAR(body->fNaturalPosition.theta * kDegreesPerRadian, -3.908202, 1e-9);
  EXPECT_NEAR(body->fNaturalPosition.radius, 40.7247248, 1e-9);
}
