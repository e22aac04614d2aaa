// Apparent magnitudes, eclipse states and illumination from given geometry: the Earth
// formulas of the major planets, the general phase law, comets, the Sun, and moons in
// their planet's shadow.

#include <gtest/gtest.h>

#include <cmath>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/PlanetMagnitude.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"

namespace {

constexpr double kKm = 6.68458712405579e-09;  // AU

class Magnitude : public testing::Test {
 protected:
  TDynamicPlanet& Body(PlanetID id, PlanetID parent, PlanetType type, double radiusAU, SInt16 H) {
    TStaticPlanet* s = fStatics.Make(id, parent, type, radiusAU);
    s->fMagnitude = H;
    auto* body = new TDynamicPlanet(s, id, parent, fSituation.AsSituation());
    fOwned.emplace_back(body);
    return *body;
  }

  // Sun-to-body and viewer-to-body vectors as given; the cache, stamps and light time as
  // after a new viewer vector, so that nothing is recomputed.
  void Place(TDynamicPlanet& body, TCartesian helio, TCartesian viewer) {
    body.fComputedTime = fSituation.fTime.GetDynamicDecimalCenturies() - GetLightTravelTime(viewer.GetLength());
    body.fSunPlanetVector = helio;
    body.fSunDistance = helio.GetLength();
    body.fViewerPlanetVector = viewer;
    body.fViewerDistance = viewer.GetLength();
    body.fPositionStamp = body.fViewerStamp = fSituation.fStamp;
    body.fRequestedPrecision = 0.0;
    body.fMagnitudeCache = 32767;
  }

  // The observer on the Earth's surface by default.
  void Observer(PlanetID on, double elevation) {
    fSituation.fObserver.fPlanetID = on;
    fSituation.fObserver.fElevation = elevation;
  }

  FakeSituation fSituation;
  StaticBodies fStatics;
  std::vector<std::unique_ptr<TDynamicPlanet>> fOwned;
};

}  // namespace

TEST_F(Magnitude, VenusAtFullPhaseFromTheEarth) {
  Observer(kEarthID, 0.0);
  TDynamicPlanet& venus = Body(3, kSunID, kPlanetType, 4e-5, -429);
  // Behind the Sun: phase angle 0.
  Place(venus, TCartesian(0.72, 0.0, 0.0), TCartesian(1.72, 0.0, 0.0));
  EclipseState state = 99;
  EXPECT_EQ(venus.GetApparentMagnitude(state), SInt32(-440 + 500 * std::log10(0.72 * 1.72)));
  EXPECT_EQ(state, kNoEclipse);
}

TEST_F(Magnitude, EarthFormulasWithPhase) {
  struct Case {
    PlanetID id;
    double base, a, b, c;  // base + 500 log d + 100 (a x + b x^2 + c x^3)
  };
  constexpr Case kCases[] = {{2, -42, 3.8, -2.73, 2.0}, {3, -440, 0.09, 2.39, -0.65}, {6, -152, 1.6, 0, 0},
                             {9, -940, 0.5, 0, 0},      {28, -719, 0.28, 0, 0},       {34, -687, 0, 0, 0},
                             {37, -101, 4.1, 0, 0}};
  Observer(kEarthID, 100.0);
  for (const Case& c : kCases) {
    TDynamicPlanet& body = Body(c.id, kSunID, kPlanetType, 1e-5, 0);
    // Phase angle 40 degrees: the viewer 40 degrees off the Sun's direction seen from
    // the body.
    const double r = 1.3, delta = 0.9;
    const TCartesian helio(r, 0.0, 0.0);
    const TCartesian viewer(TPolar(40.0 * kRadiansPerDegree, 0.0, delta));
    Place(body, helio, viewer);
    const double x = 0.4;
    const double expected = c.base + 500 * std::log10(r * delta) + 100 * (c.a * x + c.b * x * x + c.c * x * x * x);
    EclipseState state;
    EXPECT_EQ(body.GetApparentMagnitude(state), SInt32(std::trunc(expected))) << c.id;
  }
}

TEST_F(Magnitude, SaturnsRingsByTheViewersLatitude) {
  Observer(kEarthID, 0.0);
  TDynamicPlanet& saturn = Body(17, kSunID, kPlanetType, 4e-4, -888);
  saturn.fStaticPlanet->fPoleRA = 0.0;
  saturn.fStaticPlanet->fPoleDec = kHalfPi;  // pole on the J2000 pole
  const double r = 9.5, delta = 8.5;
  const TCartesian helio(r, 0.0, 0.0);
  // In the ring plane (at J2000 the equator of date is J2000's): s = 0.
  Place(saturn, helio, TCartesian(delta, 0.0, 0.0));
  EclipseState state;
  EXPECT_EQ(saturn.GetApparentMagnitude(state), SInt32(std::trunc(-888 + 500 * std::log10(r * delta))));
  // Seen from 26.7 degrees above the ring plane (phase angle 0 still): s = sin 26.7.
  const double B = 26.7 * kRadiansPerDegree;
  Place(saturn, helio, TCartesian(TPolar(0.0, -B, delta)));
  const double i = B * kDegreesPerRadian / 100.0;  // the viewer is off the Sun line by B
  const double s = std::sin(B);
  EXPECT_EQ(saturn.GetApparentMagnitude(state),
            SInt32(std::trunc(-888 + 500 * std::log10(r * delta) + 100 * (4.4 * i - 2.6 * s + 1.25 * s * s))));
}

TEST_F(Magnitude, GeneralLawAwayFromTheEarth) {
  const double r = 5.2, delta = 4.4;
  const TCartesian helio(r, 0.0, 0.0);
  const TCartesian viewer(TPolar(10.0 * kRadiansPerDegree, 0.0, delta));
  const double k = (1.0 + std::cos(10.0 * kRadiansPerDegree)) / 2.0;
  const SInt32 general = SInt32(std::trunc(-940 + 250 * std::log10(r * r * delta * delta / k)));
  struct Case {
    PlanetID on;
    double elevation;
  };
  // Seen from Mars, and from 20000 km above the Earth.
  for (const Case c : {Case{6, 0.0}, Case{kEarthID, 2e7}}) {
    Observer(c.on, c.elevation);
    TDynamicPlanet& jupiter = Body(9, kSunID, kPlanetType, 4.7e-4, -940);
    Place(jupiter, helio, viewer);
    EclipseState state;
    EXPECT_EQ(jupiter.GetApparentMagnitude(state), general) << c.on;
  }
}

TEST_F(Magnitude, NewBodyDoesNotGrowEverFainter) {
  Observer(kEarthID, 0.0);
  TDynamicPlanet& moon = Body(kMoonID, kEarthID, kMoonType, 1738 * kKm, 21);
  // Between the Sun and the viewer: k = 0.
  const double r = 1.0, delta = 0.00257;
  Place(moon, TCartesian(r, 0.0, 0.0), TCartesian(-delta, 0.0, 0.0));
  EclipseState state;
  EXPECT_EQ(moon.GetApparentMagnitude(state), SInt32(std::trunc(21 + 500 * std::log10(r * delta) + 424.742)));
  EXPECT_DOUBLE_EQ(GeneralMagnitude(0.0, 1.0, -0.96), 250.0 * std::log10(1.0 / 0.02));  // k = 0.02 exactly
}

TEST_F(Magnitude, CometsFollowTheirSlope) {
  TDynamicPlanet& comet = Body(3000, kSunID, kCometType, 1e-8, 550);
  comet.fStaticPlanet->fCometK = 10.0;
  Place(comet, TCartesian(0.0, 2.0, 0.0), TCartesian(0.5, 1.5, 0.0));
  EclipseState state;
  const double expected = 550 + 500 * std::log10(std::sqrt(2.5)) + 100 * 10.0 * std::log10(2.0);
  EXPECT_EQ(comet.GetApparentMagnitude(state), SInt32(std::trunc(expected)));
}

TEST_F(Magnitude, CachedUntilTheNextViewerVector) {
  Observer(kEarthID, 0.0);
  TDynamicPlanet& mars = Body(6, kSunID, kPlanetType, 2e-5, -152);
  Place(mars, TCartesian(1.5, 0.0, 0.0), TCartesian(0.5, 0.0, 0.0));
  EclipseState state;
  const SInt32 first = mars.GetApparentMagnitude(state);
  // Seen from elsewhere at the same distance (so at the same light time), but no new viewer
  // vector: the phase angle is not looked at again.
  mars.fViewerPlanetVector = TCartesian(0.0, 0.5, 0.0);
  EXPECT_EQ(mars.GetApparentMagnitude(state), first);
  EXPECT_EQ(mars.fMagnitudeCache, first);
}

TEST_F(Magnitude, TheSunIsNeverFainterThanPlusTwo) {
  TStaticPlanet* s = fStatics.Make(kSunID, 0, kSunType, 0.0046524);
  s->fMagnitude = -2674;
  TDynamicSunPlanet sun(s, kSunID, 0, fSituation.AsSituation());
  EclipseState state = 99;
  Place(sun, TCartesian(), TCartesian(1.0, 0.0, 0.0));
  EXPECT_EQ(sun.GetApparentMagnitude(state), -2674);
  EXPECT_EQ(state, kNoEclipse);
  Place(sun, TCartesian(), TCartesian(1e6, 0.0, 0.0));
  EXPECT_EQ(sun.GetApparentMagnitude(state), 200);
}

TEST_F(Magnitude, IlluminatedPercentage) {
  TDynamicPlanet& venus = Body(3, kSunID, kPlanetType, 4e-5, -429);
  struct Case {
    double phaseDegrees, percent;
  };
  for (const Case c : {Case{0, 100}, Case{90, 50}, Case{180, 0}, Case{60, 75}}) {
    Place(venus, TCartesian(0.72, 0.0, 0.0), TCartesian(TPolar(c.phaseDegrees * kRadiansPerDegree, 0.0, 0.5)));
    EXPECT_NEAR(venus.GetPercentIllumination(), c.percent, 1e-9) << c.phaseDegrees;
  }
}

namespace {

// A planet and a moon behind it: the moon's distance q from the Sun-planet line decides.
struct ShadowCase {
  double q;  // AU from the axis of the shadow
  int state;
};

}  // namespace

TEST(ParentShadow, UmbraPenumbraAndLimits) {
  // Jupiter at 5.2 AU with Io 0.00282 AU behind it: umbra radius there
  // R_sun - r (R_sun - Rp) / rP, penumbra Rp + R (R_sun + Rp + rho) / rP.
  const double rP = 5.2, Rp = 71492 * kKm, rho = 1821 * kKm, R = 0.00282;
  const double r = rP + R;
  const double umbra = kSunRadiusAU - r * (kSunRadiusAU - Rp) / rP;
  const double penumbra = R * (kSunRadiusAU + Rp + rho) / rP + Rp;
  const ShadowGeometry g{rho, Rp, R, 0.55};
  const TCartesian planet(rP, 0.0, 0.0);
  const ShadowCase kCases[] = {
      {0.0, 3},                           // wholly in the umbra
      {umbra - rho * 1.01, 3},            //
      {umbra, 2},                         // half in
      {umbra + rho * 0.99, 2},            //
      {umbra + rho * 1.01, 1},            // in the penumbra only
      {penumbra + rho * 0.99, 1},         //
      {penumbra + rho * 1.01, 0},         // outside
  };
  for (const ShadowCase& c : kCases) {
    const TCartesian moon(r, c.q, 0.0);
    EXPECT_EQ(ParentShadowState(moon, planet, g), c.state) << c.q;
  }
  // Nearer the Sun than the planet, beyond twice the shadow's length, a planet under
  // 500 km: never eclipsed.
  EXPECT_EQ(ParentShadowState(TCartesian(rP - R, 0.0, 0.0), planet, g), 0);
  EXPECT_EQ(ParentShadowState(TCartesian(r, 0.0, 0.0), planet, ShadowGeometry{rho, Rp, R, 0.0014}), 0);
  EXPECT_EQ(ParentShadowState(TCartesian(r, 0.0, 0.0), planet, ShadowGeometry{rho, 499 * kKm, R, 0.55}), 0);
}

TEST_F(Magnitude, TotalLunarEclipseIsFourMagnitudesFainter) {
  Observer(kEarthID, 0.0);
  TDynamicPlanet& sun = Body(kSunID, 0, kSunType, kSunRadiusAU, -2674);
  TDynamicPlanet& earth = Body(kEarthID, kSunID, kPlanetType, 6378 * kKm, -386);
  TDynamicPlanet& moon = Body(kMoonID, kEarthID, kMoonType, 1738 * kKm, 21);
  earth.SetParent(&sun);
  moon.SetParent(&earth);
  fOwned[0].release();  // the Sun now owns the tree through the family links
  fOwned[1].release();
  fOwned[2].release();
  std::unique_ptr<TDynamicPlanet> tree(&sun);
  earth.fStaticPlanet->fShadowRange = 0.0092;  // about 1.38 million km
  earth.fSunPlanetVector = TCartesian(1.0, 0.0, 0.0);
  earth.fSunDistance = 1.0;
  const double R = 384400 * kKm;
  moon.fNaturalPosition = TPolar(0.0, 0.0, R);
  // Straight behind the Earth, seen from the Earth's centre: full phase but eclipsed.
  Place(moon, TCartesian(1.0 + R, 0.0, 0.0), TCartesian(R, 0.0, 0.0));
  EclipseState state;
  const SInt32 eclipsed = moon.GetApparentMagnitude(state);
  EXPECT_EQ(state, kTotalEclipse);
  EXPECT_EQ(eclipsed, SInt32(std::trunc(21 + 250 * std::log10((1.0 + R) * (1.0 + R) * R * R) + 400)));
  // 1.1 degrees along its orbit: in the penumbra, at its full brightness.
  Place(moon, TCartesian(1.0 + R, R * 0.02, 0.0), TCartesian(R, R * 0.02, 0.0));
  const SInt32 penumbral = moon.GetApparentMagnitude(state);
  EXPECT_EQ(state, kPenumbralEclipse);
  EXPECT_LT(penumbral, eclipsed - 390);
  // 2.3 degrees: out of the shadow.
  Place(moon, TCartesian(1.0 + R, R * 0.04, 0.0), TCartesian(R, R * 0.04, 0.0));
  moon.GetApparentMagnitude(state);
  EXPECT_EQ(state, kNoEclipse);

  // The Moon drawn five times enlarged (the default enlargement) is eclipsed exactly as
  // the true Moon: enlarged sizes would put it into the umbra here, 2.3 degrees out.
  moon.fEnlargementFactor = 5.0;
  earth.fEnlargementFactor = 5.0;
  Place(moon, TCartesian(1.0 + R, R * 0.04, 0.0), TCartesian(R, R * 0.04, 0.0));
  moon.GetApparentMagnitude(state);
  EXPECT_EQ(state, kNoEclipse);
  Place(moon, TCartesian(1.0 + R, R * 0.02, 0.0), TCartesian(R, R * 0.02, 0.0));
  EXPECT_EQ(moon.GetApparentMagnitude(state), penumbral);
  EXPECT_EQ(state, kPenumbralEclipse);
  Place(moon, TCartesian(1.0 + R, 0.0, 0.0), TCartesian(R, 0.0, 0.0));
  EXPECT_EQ(moon.GetApparentMagnitude(state), eclipsed);
  EXPECT_EQ(state, kTotalEclipse);
}

TEST_F(Magnitude, ABodyAtTheSunsCentreOrAtTheViewerHasNoMagnitude) {
  Observer(kEarthID, 0.0);
  struct Case {
    PlanetID id;
    PlanetType type;
    TCartesian helio, viewer;
  } cases[] = {
      {6, kPlanetType, TCartesian(), TCartesian(1.0, 0.0, 0.0)},            // Mars (Earth formula) at the Sun
      {4000, kSpaceMissionType, TCartesian(), TCartesian(1.0, 0.0, 0.0)},   // a mission past its samples
      {4001, kAsteroidType, TCartesian(2.0, 0.0, 0.0), TCartesian()},       // at the viewer's place
      {3001, kCometType, TCartesian(), TCartesian(0.0, 1.0, 0.0)},          // a comet at the Sun
  };
  for (const Case& c : cases) {
    TDynamicPlanet& body = Body(c.id, kSunID, c.type, 1e-8, 550);
    Place(body, c.helio, c.viewer);
    EclipseState state = 99;
    EXPECT_EQ(body.GetApparentMagnitude(state), kNoApparentMagnitude) << c.id;
    EXPECT_EQ(state, kNoEclipse) << c.id;
  }
}
