// A VSOP87 planet in a situation: the precision levels it reports, refinement that adds
// only the missing terms and equals a fresh evaluation, the time ranges of its stop
// tables, and the hand-over to its element set beyond 80 centuries.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "EphemerisTestFixture.h"
#include "TDynamicPlanetTestFixture.h"
#include "bodies/TDynamicVSOP87Planet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/VSOP87Evaluation.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/Handles.h"

namespace {

constexpr int kMars = 3;

class VSOP87Body : public testing::Test {
 protected:
  void SetUp() override {
    fDescription = MakeVSOP87Description(kMars);
    if (fDescription == nullptr) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  }

  // A new Mars of the situation, brought up to date for T at the precision.
  std::unique_ptr<TDynamicVSOP87Planet> Evaluate(double T, double precision) {
    auto body = std::make_unique<TDynamicVSOP87Planet>(fDescription.get(), 6, kSunID, fSituation.AsSituation());
    body->fRequestedTime = T;
    body->UpdatePosition(precision);
    return body;
  }

  FakeSituation fSituation;
  std::unique_ptr<TStaticVSOP87Planet> fDescription;
};

// Equal up to the rounding of sums in another order: the longitude's series reach
// thousands of radians before reduction, so 1e-11 rad (2 micro-arcseconds) is the floor.
void ExpectSamePosition(const TDynamicPlanet& a, const TDynamicPlanet& b) {
  EXPECT_NEAR(a.fNaturalPosition.phi, b.fNaturalPosition.phi, 1e-11);
  EXPECT_NEAR(a.fNaturalPosition.theta, b.fNaturalPosition.theta, 1e-13);
  EXPECT_NEAR(a.fNaturalPosition.radius, b.fNaturalPosition.radius, 1e-13);
  EXPECT_NEAR((a.fMotherPlanetVector - b.fMotherPlanetVector).GetLength(), 0.0, 2e-11);
}

}  // namespace

TEST_F(VSOP87Body, CoarseThenFineRequestAddsTheRemainingTerms) {
  const double T = 0.2397;
  auto body = Evaluate(T, 0.01);  // 2062"
  EXPECT_DOUBLE_EQ(body->fAchievedPrecision, 1012 * kArcsecond);
  EXPECT_DOUBLE_EQ(body->fRequestedPrecision, 0.01);
  for (int v = 0; v < 3; ++v)
    for (int a = 0; a < 6; ++a) EXPECT_EQ(body->fSeriesStops[v][a], fDescription->fStopTerms[v][0][1][a]);

  body->UpdatePosition(1e-5);  // 2": the complete series
  EXPECT_EQ(body->fAchievedPrecision, 0.0);
  for (int v = 0; v < 3; ++v) {
    for (int a = 0; a < 6; ++a) {
      // The second sum started where the first stopped.
      EXPECT_EQ(body->fSeriesStarts[v][a], fDescription->fStopTerms[v][0][1][a]);
      EXPECT_EQ(body->fSeriesStops[v][a], fDescription->fSeriesIndex[v][a][1]);
    }
  }
  ExpectSamePosition(*body, *Evaluate(T, 1e-5));
}

TEST_F(VSOP87Body, RefinedResultEqualsFreshOneAtEveryLevel) {
  const double precisions[] = {0.05235987755982989, 0.01, 500 * kArcsecond, 100 * kArcsecond, 0.0};
  for (double T : {-0.8, 0.05, 1.5, -9.0, 33.3}) {
    auto refined = Evaluate(T, precisions[0]);
    for (int level = 1; level < 5; ++level) {
      refined->UpdatePosition(precisions[level]);
      SCOPED_TRACE(testing::Message() << "T " << T << " level " << level);
      ExpectSamePosition(*refined, *Evaluate(T, precisions[level]));
    }
  }
}

TEST_F(VSOP87Body, LevelOneToLevelThreeEqualsLevelThreeDirectly) {
  auto refined = Evaluate(-0.31, 0.01);
  refined->UpdatePosition(100 * kArcsecond);
  EXPECT_DOUBLE_EQ(refined->fAchievedPrecision, 48 * kArcsecond);
  ExpectSamePosition(*refined, *Evaluate(-0.31, 100 * kArcsecond));
}

TEST_F(VSOP87Body, CoarserRequestComputesNothing) {
  auto body = Evaluate(0.5, 100 * kArcsecond);
  const TPolar before = body->fNaturalPosition;
  SInt32 starts[3][6];
  std::memcpy(starts, body->fSeriesStarts, sizeof starts);
  body->UpdatePosition(0.01);
  EXPECT_EQ(body->fNaturalPosition.phi, before.phi);
  EXPECT_EQ(std::memcmp(starts, body->fSeriesStarts, sizeof starts), 0);
  EXPECT_DOUBLE_EQ(body->fAchievedPrecision, 48 * kArcsecond);
}

// Another situation's body at the same time and precision takes the position summed first,
// to the bit; a finer request is summed afresh, never served the coarser sum.
TEST_F(VSOP87Body, AnotherSituationsBodyTakesTheSumMadeAtTheSameTime) {
  const double T = 0.2683;
  auto first = Evaluate(T, 0.0);
  Handle data = fDescription->GetDataHandle();
  ASSERT_NE(data, nullptr);
  double kept[3] = {};
  ASSERT_TRUE(fDescription->fPositionMemo.Find(*data, T, first->fSeriesStops, kept));
  EXPECT_EQ(kept[0], first->fNaturalPosition.phi);

  auto second = Evaluate(T, 0.0);
  EXPECT_EQ(second->fNaturalPosition.phi, first->fNaturalPosition.phi);
  EXPECT_EQ(second->fNaturalPosition.theta, first->fNaturalPosition.theta);
  EXPECT_EQ(second->fNaturalPosition.radius, first->fNaturalPosition.radius);
  EXPECT_EQ((second->fMotherPlanetVector - first->fMotherPlanetVector).GetLength(), 0.0);

  // Coarse first at another time, then complete in a new body: the complete sum, as the
  // series give it.
  const double T2 = -0.41;
  auto coarse = Evaluate(T2, 0.01);
  auto complete = Evaluate(T2, 0.0);
  const SInt32 none[3][6] = {};
  double sums[3] = {0.0, 0.0, 0.0};
  const bool longitude = AddVSOP87Terms(reinterpret_cast<const double*>(*data), fDescription->fSeriesIndex, none,
                                        complete->fSeriesStops, T2 * 0.1, sums);
  ASSERT_TRUE(longitude);
  EXPECT_EQ(complete->fNaturalPosition.phi, modpi2(sums[0]));
  EXPECT_EQ(complete->fNaturalPosition.theta, sums[1]);
  EXPECT_EQ(complete->fNaturalPosition.radius, sums[2]);
  EXPECT_NE(complete->fNaturalPosition.phi, coarse->fNaturalPosition.phi);

  // Refined from the coarse sum, a body adds terms to its own sum, not to a kept one.
  coarse->UpdatePosition(0.0);
  ExpectSamePosition(*coarse, *complete);
}

TEST_F(VSOP87Body, TimeRangeFollowsTheYearsFromJ2000) {
  // 148 whole years use the first range's table, 150 the second's.
  struct Case {
    double T;
    int range;
  };
  for (const Case c : {Case{1.48, 0}, Case{-1.48, 0}, Case{1.5, 1}, Case{11.85, 1}, Case{11.9, 2}}) {
    auto body = Evaluate(c.T, 222 * kArcsecond);
    for (int v = 0; v < 3; ++v)
      for (int a = 0; a < 6; ++a)
        EXPECT_EQ(body->fSeriesStops[v][a], fDescription->fStopTerms[v][c.range][2][a]) << c.T;
  }
}

TEST_F(VSOP87Body, BeyondEightyCenturiesTheElementsTakeOver) {
  // At 79 centuries the series (a latitude from the B series); at 81 the mean elements
  // (the orbit plane: latitude exactly 0, distance from Kepler's equation).
  auto series = Evaluate(79.0, 0.0);
  EXPECT_NE(series->fNaturalPosition.theta, 0.0);
  auto elements = Evaluate(81.0, 0.0);
  EXPECT_EQ(elements->fNaturalPosition.theta, 0.0);
  const OrbitalElements& mean = elements->fMeanElements;
  EXPECT_NEAR(mean.fSemiMajorAxis, 1.5237, 0.001);
  EXPECT_GE(elements->fNaturalPosition.radius, mean.fSemiMajorAxis * (1.0 - mean.fEccentricity));
  EXPECT_LE(elements->fNaturalPosition.radius, mean.fSemiMajorAxis * (1.0 + mean.fEccentricity));
  EXPECT_DOUBLE_EQ(elements->fOrbitMatrixTime, 81.0);
  // Both sides of the limit put Mars on nearly the same orbit: the same distance from the
  // Sun within the eccentricity's reach.
  EXPECT_NEAR(series->fMotherPlanetVector.GetLength(), 1.52, 0.17);
  EXPECT_NEAR(elements->fMotherPlanetVector.GetLength(), 1.52, 0.17);
}

TEST_F(VSOP87Body, LongitudeIsReducedToOneTurn) {
  for (double T : {-40.0, -3.3, 0.0, 2.2, 60.0}) {
    auto body = Evaluate(T, 0.0);
    EXPECT_GE(body->fNaturalPosition.phi, 0.0) << T;
    EXPECT_LT(body->fNaturalPosition.phi, k2Pi) << T;
  }
}

TEST_F(VSOP87Body, EclipticOfDateTurnsIntoTheEquatorOfDate) {
  // The position relative to the Sun is the natural position turned by the situation's
  // ecliptic matrix (obliquity and nutation of its date).
  fSituation.fTime.SetJulianDirect(2451545.0 + 0.13 * 36525.0, false);
  auto body = Evaluate(0.13, 0.0);
  TMatrix E;
  fSituation.fTime.GetEclipticMatrixFloat(E);
  const TCartesian expected = E * TCartesian(body->fNaturalPosition);
  EXPECT_LT((body->fMotherPlanetVector - expected).GetLength(), 1e-15);
  // The Earth's pole of date: the ecliptic latitude and the declination differ by the
  // obliquity's effect, the distance does not.
  EXPECT_NEAR(body->fMotherPlanetVector.GetLength(), body->fNaturalPosition.radius, 1e-14);
}

TEST_F(VSOP87Body, DescriptionWithoutDataLeavesThePositionAtTheSun) {
  TStaticVSOP87Planet empty(6, kSunID);
  empty.FillAsMars(0, nullptr);
  TDynamicVSOP87Planet body(&empty, 6, kSunID, fSituation.AsSituation());
  body.fRequestedTime = 0.1;
  body.UpdatePosition(0.0);
  EXPECT_EQ(body.fNaturalPosition.radius, 0.0);
  EXPECT_EQ(body.fMotherPlanetVector.GetLength(), 0.0);
}
