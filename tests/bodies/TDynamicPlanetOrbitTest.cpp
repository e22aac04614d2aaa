// Bodies placed by their element sets: the mean anomaly of the set solved as an ellipse or
// as a near-parabola, the lazy refresh of the orbit's orientation, far dates, and bodies
// without elements.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/KeplerianOrbit.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "time/orbits/TSimpleSingleStageElements.h"

namespace {

constexpr double kGauss = 0.01720209895;  // AU^1.5 per day, the Sun's mass 1

class OrbitBody : public testing::Test {
 protected:
  // A body around the Sun with the elements (angles degrees, perihelion as a Julian date),
  // its orbit refreshed once a year.
  TDynamicPlanet& Make(double e, double q, double perihelionDate, double inclination = 10.0) {
    auto description = std::make_unique<TStaticPlanet>(PlanetID(1000 + fDescriptions.size()), kSunID);
    description->fPlanetType = kCometType;
    description->fUpdateInterval = 1.0;
    description->fElements =
        std::make_unique<TSimpleSingleStageElements>(e, q, 40.0, 120.0, inclination, perihelionDate, 1.0);
    fBodies.push_back(std::make_unique<TDynamicPlanet>(description.get(), description->GetPlanetID(), kSunID,
                                                       fSituation.AsSituation()));
    fDescriptions.push_back(std::move(description));
    return *fBodies.back();
  }

  static void Compute(TDynamicPlanet& body, double T) {
    body.fRequestedTime = T;
    body.UpdatePosition(0.0);
  }

  FakeSituation fSituation;
  std::vector<std::unique_ptr<TStaticPlanet>> fDescriptions;
  std::vector<std::unique_ptr<TDynamicPlanet>> fBodies;
};

}  // namespace

TEST_F(OrbitBody, ParabolaFollowsBarkersEquation) {
  // 40 days after perihelion on a parabola of q = 0.8 AU: W = 3 k t / sqrt(2 q^3),
  // s^3 + 3 s = W, v = 2 atan s, r = q (1 + s^2).
  const double q = 0.8, days = 40.0;
  TDynamicPlanet& comet = Make(1.0, q, kJ2000);
  Compute(comet, days / 36525.0);
  const double W = 3.0 * kGauss * days / std::sqrt(2.0 * q * q * q);
  double s = W / 3.0;
  for (int i = 0; i < 60; ++i) s -= (s * s * s + 3.0 * s - W) / (3.0 * s * s + 3.0);
  EXPECT_NEAR(comet.fNaturalPosition.phi, 2.0 * std::atan(s), 1e-6);
  EXPECT_EQ(comet.fNaturalPosition.theta, 0.0);
  EXPECT_NEAR(comet.fNaturalPosition.radius, q * (1.0 + s * s), 1e-6);
  // The orbit matrix turns it into the equator of date, keeping the distance.
  EXPECT_NEAR(comet.fMotherPlanetVector.GetLength(), comet.fNaturalPosition.radius, 1e-12);
}

TEST_F(OrbitBody, BothSidesOfTheNearParabolicSwitchAgree) {
  // e = 0.99998 is solved by Kepler's equation (cubic start near perihelion), e = 0.99999
  // by the near-parabolic series: for the same q and time the places hardly differ.
  for (double days : {-300.0, -20.0, 5.0, 60.0, 900.0}) {
    TDynamicPlanet& elliptic = Make(0.99998, 1.2, kJ2000);
    TDynamicPlanet& nearParabolic = Make(0.99999, 1.2, kJ2000);
    Compute(elliptic, days / 36525.0);
    Compute(nearParabolic, days / 36525.0);
    EXPECT_NEAR(modpi(elliptic.fNaturalPosition.phi - nearParabolic.fNaturalPosition.phi), 0.0, 1e-4) << days;
    EXPECT_NEAR(elliptic.fNaturalPosition.radius / nearParabolic.fNaturalPosition.radius, 1.0, 1e-4) << days;
  }
}

TEST_F(OrbitBody, EllipseFromTheMeanAnomalyOfTheSet) {
  TDynamicPlanet& asteroid = Make(0.2, 2.2, kJ2000 + 400.0, 5.0);
  const double T = 0.37;
  Compute(asteroid, T);
  EXPECT_EQ(asteroid.fAchievedPrecision, kKeplerTolerance);
  const OrbitalElements& mean = asteroid.fMeanElements;
  EXPECT_NEAR(mean.fSemiMajorAxis, 2.2 / 0.8, 1e-12);
  const double M = asteroid.fStaticPlanet->fElements->GetMeanAnomaly(mean, T);
  const TPolar expected = SolveKeplerEllipse(M, 0.2, mean.fSemiMajorAxis);
  EXPECT_DOUBLE_EQ(asteroid.fNaturalPosition.phi, expected.phi);
  EXPECT_DOUBLE_EQ(asteroid.fNaturalPosition.radius, expected.radius);
  // At perihelion (T of perihelion) the body is at q on the x axis of its orbit.
  Compute(asteroid, 400.0 / 36525.0);
  EXPECT_NEAR(modpi(asteroid.fNaturalPosition.phi), 0.0, 1e-9);
  EXPECT_NEAR(asteroid.fNaturalPosition.radius, 2.2, 1e-9);
}

TEST_F(OrbitBody, OrientationIsRefreshedAfterAHundredthOfTheInterval) {
  TDynamicPlanet& body = Make(0.1, 1.0, kJ2000);
  TMatrix m;
  body.GetPlanetOrbitToEquatorialMatrix(m, 0.5);
  EXPECT_EQ(body.fOrbitMatrixTime, 0.5);
  body.GetPlanetOrbitToEquatorialMatrix(m, 0.50009);  // 3.3 days later: the same orientation
  EXPECT_EQ(body.fOrbitMatrixTime, 0.5);
  body.GetPlanetOrbitToEquatorialMatrix(m, 0.5002);  // 7.3 days later: refreshed
  EXPECT_EQ(body.fOrbitMatrixTime, 0.5002);
  // With the caller's interval of a thousandth of a year, 0.2 days refresh.
  body.ConfirmMeanElements(0.001, 0.500205);
  EXPECT_EQ(body.fOrbitMatrixTime, 0.5002);
  body.ConfirmMeanElements(0.001, 0.500215);
  EXPECT_EQ(body.fOrbitMatrixTime, 0.500215);
}

TEST_F(OrbitBody, ASlowOrbitStillFollowsThePrecessionOfTheDate) {
  // An interval of 100000 years (the new bodies' default) would keep one orientation for ever;
  // the orbit matrix carries the precession to the date, 50" a year, and follows it within
  // 3.65 days whatever the interval.
  TDynamicPlanet& body = Make(0.1, 1.0, kJ2000);
  body.fStaticPlanet->fUpdateInterval = 100000.0;
  TMatrix m;
  body.GetPlanetOrbitToEquatorialMatrix(m, 0.2);
  body.GetPlanetOrbitToEquatorialMatrix(m, 0.20009);
  EXPECT_EQ(body.fOrbitMatrixTime, 0.2);
  body.GetPlanetOrbitToEquatorialMatrix(m, 0.25);
  EXPECT_EQ(body.fOrbitMatrixTime, 0.25);
}

TEST_F(OrbitBody, FarDatesUseTheOrientationOfEightyCenturies) {
  TDynamicPlanet& body = Make(0.3, 1.5, kJ2000);
  Compute(body, 200.0);
  EXPECT_EQ(body.fOrbitMatrixTime, 200.0);
  TKeplerianElements& set = *body.fStaticPlanet->fElements;
  OrbitalElements at80;
  set.GetMeanElements(at80, 80.0);
  EXPECT_EQ(body.fMeanElements.fAscendingNode, at80.fAscendingNode);
  TMatrix expected;
  set.GetOrbit2EquatorialMatrix(expected, &fSituation.fTime, at80, 80.0, nullptr);
  EXPECT_TRUE(body.fOrbitMatrix.IsTheSameOrAlmostTheSameMatrix(expected));
  // ... and the mean anomaly of 200 centuries.
  const TPolar solved = SolveKeplerEllipse(set.GetMeanAnomaly(at80, 200.0), 0.3, at80.fSemiMajorAxis);
  EXPECT_DOUBLE_EQ(body.fNaturalPosition.phi, solved.phi);
}

TEST_F(OrbitBody, BodyWithoutElementsStaysAtItsParent) {
  TStaticPlanet bare(2000, kSunID);
  TDynamicPlanet body(&bare, 2000, kSunID, fSituation.AsSituation());
  Compute(body, 0.1);
  EXPECT_EQ(body.fNaturalPosition.radius, 0.0);
  EXPECT_EQ(body.fMotherPlanetVector.GetLength(), 0.0);
  EXPECT_EQ(body.GetParentDistanceEstimate(), 0.0);
}
