// The per-situation body: its position pipeline (light time, caching by computation stamp
// and precision, refinement, the fall-back to elements far from J2000) and its life cycle.

#include "bodies/TDynamicPlanet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "TDynamicPlanetTestFixture.h"
#include "BodiesTestFixture.h"
#include "bodies/TDynamicEarth.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TMatrix.h"
#include "time/orbits/cEci.h"
#include "time/orbits/cJulian.h"
#include "time/orbits/cOrbit.h"
#include "time/orbits/cTle.h"

namespace {

constexpr double kCap = 1.581250732e-05;  // light time of 100 AU, centuries

// Compares without tolerance: the callers claim that two routes carry out the same arithmetic, not
// merely that they end close together.
void ExpectSameVector(TCartesian const& a, TCartesian const& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

}  // namespace

TEST(TDynamicPlanetLightTime, ProportionalUpTo100AUThenCapped) {
  struct Case {
    double au, centuries;
  };
  // The rows at 100 and 100.0001 AU bracket the point where the proportional part meets the cap.
  // One AU is 1.58e-7 centuries, or about 499 seconds.
  constexpr Case kCases[] = {{0.0, 0.0}, {1.0, 1.581250732e-07}, {5.2, 5.2 * 1.581250732e-07},
                             {100.0, kCap}, {100.0001, kCap}, {150.0, kCap}, {1e9, kCap}};
  for (const auto& c : kCases) EXPECT_DOUBLE_EQ(GetLightTravelTime(c.au), c.centuries) << c.au;
}

TEST(TDynamicPlanetPipeline, NewBodyBumpsTheStampAndKnowsNothing) {
  FakeSituation situation;
  StaticBodies statics;
  // Taken before the body exists, because its constructor raises the stamp and asks for a redraw.
  const SInt32 before = situation.fStamp;
  CountingOrbitPlanet body(statics.Make(700, 1, kAsteroidType, 1e-7), situation, 2.0);
  EXPECT_EQ(situation.fStamp, before + 1);
  EXPECT_EQ(situation.fRedraws, 1);
  EXPECT_EQ(body.GetEnlargmentFactor(), 1.0);
  // A time no request will name, and below it a precision coarser than any real request, so that
  // the first question always leads to a computation.
  EXPECT_EQ(body.fComputedTime, -1e25);
  EXPECT_EQ(body.fRequestedPrecision, 999999999999.9);
  EXPECT_EQ(body.fMagnitudeCache, 32767);
  // About five metres in AU. It keeps the vector's length above zero before anything has been
  // computed.
  EXPECT_EQ(body.fViewerPlanetVector.z, 3.342293562027897e-11);
  double distance = 0.0;
  // The distance is given out only when the stamp asked for equals the one it was computed under.
  // A new body holds -1, so the current stamp and 0 are refused and -1 is accepted.
  EXPECT_FALSE(body.GetLastComputedViewerPlanetDistance(situation.fStamp, distance));
  EXPECT_FALSE(body.GetLastComputedViewerPlanetDistance(0, distance));
  EXPECT_TRUE(body.GetLastComputedViewerPlanetDistance(-1, distance));
  EXPECT_FALSE(body.fOrbit.GetBoolean());
  EXPECT_FALSE(body.fCelestialPath.GetBoolean());
  EXPECT_FALSE(body.fLocalPath.GetBoolean());
  EXPECT_FALSE(body.fShadowCones.GetBoolean());
}

TEST(TDynamicPlanetPipeline, SameStampRecomputesNothingUnlessFinerPrecisionIsAsked) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  TCartesian out;
  double T = 0.12;
  tree.fEarth->GetHelioEquatorial(out, 0.01, &T);
  const int terms = tree.fEarth->fTermsSummed;
  EXPECT_GT(terms, 0);

  // Equal and coarser precision: cached.
  tree.fEarth->GetHelioEquatorial(out, 0.01, &T);
  // The null pointer supplies no time; the position held for T = 0.12 still answers.
  tree.fEarth->GetHelioEquatorial(out, 0.5, nullptr);
  EXPECT_EQ(tree.fEarth->fTermsSummed, terms);
  EXPECT_EQ(tree.fEarth->fResets, 1);

  // Finer precision: the series continues; only the missing terms are added.
  tree.fEarth->GetHelioEquatorial(out, 1e-6, nullptr);
  // A restart would show as a second reset. Finer precision must count as an upgrade of the sums
  // already held.
  EXPECT_EQ(tree.fEarth->fResets, 1);
  EXPECT_EQ(tree.fEarth->fUpgrades, 1);
  EXPECT_EQ(tree.fEarth->fTermsSummed, tree.fEarth->fStop);

  // A new stamp at the same time and precision recomputes nothing either: the series
  // body keeps what it summed for that time.
  situation.IncrementComputationStamp();
  const int after = tree.fEarth->fTermsSummed;
  tree.fEarth->GetHelioEquatorial(out, 1e-6, nullptr);
  EXPECT_EQ(tree.fEarth->fTermsSummed, after);
}

TEST(TDynamicPlanetPipeline, RefinedSeriesPositionEqualsAFreshOne) {
  FakeSituation refinedSituation;
  SunEarthMoon refined(refinedSituation);
  FakeSituation freshSituation;
  SunEarthMoon fresh(freshSituation);
  double T = -0.37;

  TCartesian a;
  // Three requests of rising precision, against a single one at 1e-9 in a separate situation that
  // shares no cached state.
  refined.fEarth->GetHelioEquatorial(a, kCoarsePrecision, &T);
  refined.fEarth->GetHelioEquatorial(a, 1e-3, nullptr);
  refined.fEarth->GetHelioEquatorial(a, 1e-9, nullptr);

  TCartesian b;
  fresh.fEarth->GetHelioEquatorial(b, 1e-9, &T);

  // Floating-point sums depend on the order of their terms, so exact equality holds only if each
  // refinement takes up the running sums where the last one left them.
  ExpectSameVector(a, b);
  EXPECT_EQ(refined.fEarth->fNaturalPosition.radius, fresh.fEarth->fNaturalPosition.radius);
  EXPECT_EQ(refined.fEarth->fTermsSummed, fresh.fEarth->fTermsSummed);  // no term twice
  EXPECT_EQ(refined.fEarth->fAchievedPrecision, fresh.fEarth->fAchievedPrecision);
}

TEST(TDynamicPlanetPipeline, ANewTimeStartsTheSeriesAgain) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  TCartesian out;
  double T1 = 0.1;
  tree.fEarth->GetHelioEquatorial(out, 1e-6, &T1);
  // An unchanged stamp marks the held position as current, so the stamp is raised before a new
  // time is asked for.
  situation.IncrementComputationStamp();
  double T2 = 0.2;
  tree.fEarth->GetHelioEquatorial(out, 1e-6, &T2);
  // One reset for each of the two times. The fresh tree below then shows that nothing of the sums
  // for 0.1 leaked into the result for 0.2.
  EXPECT_EQ(tree.fEarth->fResets, 2);
  EXPECT_EQ(tree.fEarth->fComputedTime, 0.2);

  FakeSituation freshSituation;
  SunEarthMoon fresh(freshSituation);
  TCartesian expected;
  fresh.fEarth->GetHelioEquatorial(expected, 1e-6, &T2);
  ExpectSameVector(out, expected);
}

// Unlike a series, an orbit from elements has no cheaper coarse form here: the first request
// solves it completely, and only a different time calls for another solution.
TEST(TDynamicPlanetPipeline, ElementBodiesAreSolvedOncePerTime) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  TCartesian out;
  double T = 0.05;
  tree.fMoon->GetHelioEquatorial(out, kCoarsePrecision, &T);
  EXPECT_EQ(tree.fMoon->fSolutions, 1);
  tree.fMoon->GetHelioEquatorial(out, 0.0, nullptr);  // finer: still nothing to do
  EXPECT_EQ(tree.fMoon->fSolutions, 1);
  situation.IncrementComputationStamp();
  tree.fMoon->GetHelioEquatorial(out, 0.0, nullptr);  // new stamp, same time
  EXPECT_EQ(tree.fMoon->fSolutions, 1);
  double later = 0.06;
  situation.IncrementComputationStamp();
  tree.fMoon->GetHelioEquatorial(out, 0.0, &later);
  EXPECT_EQ(tree.fMoon->fSolutions, 2);
}

TEST(TDynamicPlanetPipeline, HeliocentricPositionAddsTheParentsAtItsLightRetardedTime) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  // The Moon has no element set: its parent is asked at the Moon's own time.
  double T = 0.25;
  TCartesian moon;
  tree.fMoon->GetHelioEquatorial(moon, 0.0, &T);
  EXPECT_EQ(tree.fEarth->fComputedTime, 0.25);

  TCartesian earth;
  tree.fEarth->GetSunPlanetVector(earth);
  // The test orbit takes the time itself as its longitude in radians and has a radius of 0.00257
  // AU, so T = 0.25 places the Moon at about (0.00249, 0.00064, 0) from the Earth.
  const TCartesian geocentric(TPolar(0.25, 0.0, 0.00257));
  EXPECT_NEAR(moon.x, earth.x + geocentric.x, 1e-15);
  EXPECT_NEAR(moon.y, earth.y + geocentric.y, 1e-15);
  EXPECT_NEAR(moon.z, earth.z + geocentric.z, 1e-15);
  EXPECT_DOUBLE_EQ(tree.fMoon->GetSunDistance(), moon.GetLength());
}

TEST(TDynamicPlanetPipeline, TheSunIsTheOriginButNeverStoredAsZero) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  // Non-zero on entry, so the zeros checked below must have been written by the call.
  TCartesian out(7, 7, 7);
  double T = 0.0;
  tree.fSun->GetHelioEquatorial(out, 0.0, &T);
  ExpectSameVector(out, TCartesian());
  TCartesian stored;
  tree.fSun->GetSunPlanetVector(stored);
  // The caller gets an exact zero, but the stored copy keeps a tiny length, so that code dividing
  // by the Sun distance does not divide by zero.
  EXPECT_EQ(stored.z, 1e-9);
  EXPECT_EQ(tree.fSun->GetSunDistance(), 1e-9);
}

TEST(TDynamicPlanetPipeline, FarFromJ2000ASeriesBodyUsesItsElements) {
  struct Case {
    double T;
    bool series;
  };
  // The limit is 80 centuries either side of J2000 and belongs to the series: 80.0 still sums
  // terms, 80.0001 does not.
  constexpr Case kCases[] = {{79.0, true}, {80.0, true}, {80.0001, false}, {81.0, false},
                             {-79.0, true}, {-81.0, false}};
  for (const auto& c : kCases) {
    FakeSituation situation;
    SunEarthMoon tree(situation);
    TCartesian out;
    double T = c.T;
    tree.fEarth->GetHelioEquatorial(out, 1e-3, &T);
    EXPECT_EQ(tree.fEarth->fTermsSummed > 0, c.series) << c.T;
    EXPECT_EQ(tree.fEarth->fComputedTime, c.T);
    // Elements are solved to full tolerance: no later request refines them.
    if (!c.series) {
      EXPECT_EQ(tree.fEarth->fRequestedPrecision, 0.0) << c.T;
    }
  }
}

TEST(TDynamicPlanetViewer, MoonFromTheEarthIsGeocentricMinusTheViewer) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  situation.fTime.SetDynamicCenturies(0.1);
  const double now = situation.fTime.GetDynamicDecimalCenturies();

  // The viewer stands about 2e-5 AU from the Earth's centre.
  TCartesian earth;
  double T = now;
  tree.fEarth->GetHelioEquatorial(earth, 0.0, &T);
  const TCartesian offset(1e-5, -2e-5, 0.5e-5);
  const TCartesian viewer(earth.x + offset.x, earth.y + offset.y, earth.z + offset.z);
  // The Earth was just computed for the moment now. A new stamp makes the viewer request work it
  // out again, at the time its light left.
  situation.IncrementComputationStamp();

  TCartesian moonVector;
  // Asking for the Moon walks up to its parent first. The parent's viewer vector then gives the
  // viewer's place relative to the Earth, and the Moon's is its geocentric vector minus that. At
  // 0.00257 AU its light time is about 4.1e-10 centuries, or 1.3 seconds, over a hundred times
  // that of the nearby Earth.
  tree.fMoon->GetViewerPlanetVector(0.0, viewer, moonVector);

  // The Earth was brought up to date first, at its own light time from the viewer.
  EXPECT_EQ(tree.fEarth->fViewerStamp, situation.fStamp);
  EXPECT_EQ(tree.fMoon->fViewerStamp, situation.fStamp);
  TCartesian earthVector = tree.fEarth->GetViewerPlanetVectorCached();
  // The Earth's vector runs from the viewer to the Earth; reversed, it is the viewer's position as
  // seen from the Earth's centre.
  const TCartesian relative(-earthVector.x, -earthVector.y, -earthVector.z);
  EXPECT_NEAR(moonVector.x, tree.fMoon->fMotherPlanetVector.x - relative.x, 1e-18);
  EXPECT_NEAR(moonVector.y, tree.fMoon->fMotherPlanetVector.y - relative.y, 1e-18);
  EXPECT_NEAR(moonVector.z, tree.fMoon->fMotherPlanetVector.z - relative.z, 1e-18);
  EXPECT_DOUBLE_EQ(tree.fMoon->GetViewerDistance(), moonVector.GetLength());
  // A body with elements is solved at the light time of its own distance from the viewer,
  // not at the first estimate's (the viewer's distance from its parent).
  EXPECT_NEAR(tree.fMoon->fComputedTime, now - GetLightTravelTime(moonVector.GetLength()), 1e-15);
  // Its direction is a unit vector along the viewer vector.
  TCartesian direction;
  EXPECT_EQ(tree.fMoon->GetLastComputedCelestial(direction), tree.fMoon);
  EXPECT_NEAR(direction.GetLength(), 1.0, 1e-15);
  // The dot product of a unit vector with another vector equals the latter's length only if both
  // point the same way.
  EXPECT_NEAR(direction.GetDotProduct(moonVector), moonVector.GetLength(), 1e-15);
}

TEST(TDynamicPlanetViewer, AViewerAtTheCentreIsFiveMetresAway) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  TCartesian out;
  // The Sun is at the origin and so is the viewer, which would give a zero vector. The small z
  // component takes its place, so the distance can still be divided by.
  tree.fSun->GetViewerPlanetVector(0.0, TCartesian(), out);
  EXPECT_EQ(out.x, 0.0);
  EXPECT_EQ(out.z, 3.342293562027897e-11);
  EXPECT_EQ(tree.fSun->GetViewerDistance(), 3.342293562027897e-11);
}

TEST(TDynamicPlanetViewer, ADistantBodyIsRetardedByTheHundredAUCap) {
  FakeSituation situation;
  StaticBodies statics;
  TDynamicSunPlanet sun(statics.Make(kSunID, 0, kSunType, 0.0046524), kSunID, 0, situation.AsSituation());
  // At 150 AU the uncapped light time would be 2.37e-5 centuries, clearly different from the cap
  // of 1.58e-5, so the check on fComputedTime shows which was used.
  auto* far = new CountingSeriesPlanet(statics.Make(900, kSunID, kPlanetType, 1e-6), situation, 150.0);
  far->SetParent(&sun);
  situation.fTime.SetDynamicCenturies(0.2);
  const double now = situation.fTime.GetDynamicDecimalCenturies();
  TCartesian out;
  far->GetViewerPlanetVector(1e-6, TCartesian(0.0, 0.0, 0.0), out);
  // Loose on purpose: the distance only has to be well beyond 100 AU for the cap to apply.
  EXPECT_NEAR(far->GetViewerDistance(), 150.0, 1.0);
  EXPECT_DOUBLE_EQ(far->fComputedTime, now - kCap);
}

TEST(TDynamicPlanetViewer, FrameWithNothingMovedComputesNothing) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  situation.fObserver.fPosition = TCartesian(0.3, 0.9, 0.1);
  tree.fMoon->ValidatePlanetLocation(1e-7);
  const int terms = tree.fEarth->fTermsSummed;
  const int solutions = tree.fMoon->fSolutions;
  // Each round repeats the first request, asks for less precision and goes through the viewer call
  // directly with the same observer. Under one stamp all three must be answered from what is held.
  for (int frame = 0; frame < 3; ++frame) {
    tree.fMoon->ValidatePlanetLocation(1e-7);
    tree.fMoon->ValidatePlanetLocation(kCoarsePrecision);
    TCartesian out;
    tree.fMoon->GetViewerPlanetVector(1e-5, situation.fObserver.fPosition, out);
  }
  EXPECT_EQ(tree.fEarth->fTermsSummed, terms);
  EXPECT_EQ(tree.fMoon->fSolutions, solutions);

  // Moving the date (a new stamp) computes again.
  situation.fTime.SetDynamicCenturies(0.3);
  // The stamp is what tells the bodies that their positions are out of date, so it moves together
  // with the date.
  situation.IncrementComputationStamp();
  tree.fMoon->ValidatePlanetLocation(1e-7);
  EXPECT_GT(tree.fMoon->fSolutions, solutions);
}

TEST(TDynamicPlanetViewer, CoarseThenPixelRequestMatchesADirectPixelRequest) {
  FakeSituation a;
  SunEarthMoon first(a);
  FakeSituation b;
  SunEarthMoon second(b);
  for (FakeSituation* s : {&a, &b}) {
    s->fTime.SetDynamicCenturies(-0.2);
    s->fObserver.fPosition = TCartesian(-0.5, 0.8, 0.0);
  }
  TCartesian coarse, fine, direct;
  // The light time depends on a distance, so a coarse first pass could leave a slightly different
  // retarded time behind. The exact comparison with a body asked directly for 1e-8 rules that out.
  first.fEarth->GetViewerPlanetVector(kCoarsePrecision, a.fObserver.fPosition, coarse);
  first.fEarth->GetViewerPlanetVector(1e-8, a.fObserver.fPosition, fine);
  second.fEarth->GetViewerPlanetVector(1e-8, b.fObserver.fPosition, direct);
  ExpectSameVector(fine, direct);
}

TEST(TDynamicPlanetPipeline, RefreshingAFamilyMakesItAndItsMoonsRecompute) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  tree.fMoon->ValidatePlanetLocation(0.0);
  const int resets = tree.fEarth->fResets;
  const int solutions = tree.fMoon->fSolutions;

  // Called on the Earth and checked on the Moon, because a moon's position is built on its
  // parent's. The times of both matrices go back to the never-computed value along with the
  // position.
  tree.fEarth->RefreshOrbitalElements(true);  // same stamp
  EXPECT_EQ(tree.fMoon->fComputedTime, -1e25);
  EXPECT_EQ(tree.fMoon->fOrbitMatrixTime, -1e25);
  EXPECT_EQ(tree.fMoon->fSurfaceMatrixTime, -1e25);
  TCartesian out;
  // The stamp has not moved, so this recomputes only because the refresh overrides the caching by
  // stamp.
  tree.fMoon->GetHelioEquatorial(out, 0.0, nullptr);
  EXPECT_GT(tree.fEarth->fResets, resets);
  EXPECT_GT(tree.fMoon->fSolutions, solutions);
}

TEST(TDynamicPlanetPipeline, ElementsChangedMessageBumpsAndInvalidates) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  tree.fMoon->ValidatePlanetLocation(0.0);
  const SInt32 stamp = situation.fStamp;
  // The message is sent by the shared description, not by the body: the body listens to it, raises
  // the stamp once and drops its own position.
  tree.fMoon->GetStaticPlanet()->BroadcastMessage(TMessage(msg_PlanetElementsChanged));
  EXPECT_EQ(situation.fStamp, stamp + 1);
  EXPECT_EQ(tree.fMoon->fComputedTime, -1e25);
  EXPECT_GE(situation.fRecalculations, 1);
}

TEST(TDynamicPlanetPipeline, SetComputedTimeMarksATabulatedPosition) {
  FakeSituation situation;
  StaticBodies statics;
  CountingOrbitPlanet body(statics.Make(800, 4, kSpaceMissionType, 1e-9), situation, 0.0);
  // The natural position and fDrawFrame are given other values first, so that their resets can be
  // seen.
  body.fNaturalPosition = TPolar(1, 1, 1);
  body.fDrawFrame = 5;
  body.SetComputedTime(0.42);
  EXPECT_EQ(body.fComputedTime, 0.42);
  EXPECT_EQ(body.fDrawFrame, -1);
  EXPECT_EQ(body.f3DDrawFrame, -1);
  EXPECT_EQ(body.fNaturalPosition.radius, 0.0);
  EXPECT_EQ(body.fAchievedPrecision, 1e25);
  // With both precisions set to a huge value, no accuracy is claimed for the position that was put
  // in from outside.
  EXPECT_EQ(body.fRequestedPrecision, 1e25);
}

namespace {

// The ISS set of the SGP4 examples (epoch 2008 day 264.51782528).
const char* kLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char* kLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

}  // namespace

TEST(TDynamicPlanetPipeline, EarthSatelliteUsesTwoLineElementsOnlyNearTheirEpoch) {
  FakeSituation situation;
  StaticBodies statics;
  TStaticPlanet* s = statics.Make(2000, kEarthID, kSatelliteType, 1e-10);
  s->fSatelliteOrbit = std::make_unique<cOrbit>(cTle("ISS", kLine1, kLine2));
  const double epoch = s->fSatelliteOrbit->Epoch().Date();
  TDynamicEarth earth(statics.Make(kEarthID, kSunID, kPlanetType, 4.26e-05), kEarthID, kSunID,
                      situation.AsSituation());

  struct Case {
    double daysFromEpoch;
    bool propagated;
  };
  // Two-line elements lose accuracy away from their epoch, so they serve for three days on either
  // side: 2.99 is inside, 3.01 and -3.5 fall back to the orbital elements.
  constexpr Case kCases[] = {{0.0, true}, {2.99, true}, {-2.99, true}, {3.01, false}, {-3.5, false}};
  for (const auto& c : kCases) {
    // A new body for each row starts its solution counter at zero, and a counter still at zero
    // after the request means that the propagated orbit supplied the position.
    CountingOrbitPlanet body(s, situation, 4.5e-5);
    situation.fTime.SetJulianDirect(epoch + c.daysFromEpoch, true);
    situation.IncrementComputationStamp();
    double T = situation.fTime.GetDynamicDecimalCenturies();
    TCartesian out;
    body.GetMotherPlanetVector(out, &T);
    EXPECT_EQ(body.fSolutions == 0, c.propagated) << c.daysFromEpoch;
    if (c.propagated) {
      cEci eci;
      // The propagator counts in minutes from the epoch, so 2.99 days become 4305.6, while the
      // body itself was given dynamic time in centuries.
      ASSERT_TRUE(s->fSatelliteOrbit->getPosition(c.daysFromEpoch * 1440.0, &eci));
      const TCartesian teme(eci.getPos().m_x, eci.getPos().m_y, eci.getPos().m_z);  // km
      // A mean motion of 15.72 revolutions a day corresponds to an orbit of about 6730 km radius.
      // This catches a wrong unit before the finer comparison of frames.
      EXPECT_NEAR(out.GetLength() * 149597870.66, 6700.0, 150.0);  // a low orbit
      // Over the same point of the Earth as the models put it: their frame (TEME) turned by
      // the mean sidereal time, against the frame of date turned by the Earth's rotation,
      // the apparent sidereal time. Counting TEME as the frame of date instead moves the
      // satellite by about 0.2 km here (10" of equation of the equinoxes), a minute or two
      // of arc as seen from below.
      const TCartesian modelFixed = TMatrix(cJulian(epoch + c.daysFromEpoch).toGMST(), TMatrix::kZAxis) * teme;
      TCartesian programFixed = TMatrix(earth.GetLST(T, 0.0), TMatrix::kZAxis) * out;
      programFixed.MultByFactor(149597870.66);
      // One metre is two hundred times smaller than the shift that a mix-up of the frames would
      // cause.
      EXPECT_LT((programFixed - modelFixed).GetLength(), 0.001) << c.daysFromEpoch;  // km
    }
  }
}

TEST(TDynamicPlanetLifetime, DestroyingTheRootClearsTheSituationAndTellsListeners) {
  FakeSituation situation;
  // On the heap so that the test chooses the moment of destruction, while both listeners are still
  // alive to be told.
  auto* tree = new SunEarthMoon(situation);
  MessageRecorder sunListener, moonListener;
  tree->fSun->AddListener(&sunListener);
  tree->fMoon->AddListener(&moonListener);
  ASSERT_EQ(situation.fRoot, tree->fSun);
  delete tree;
  // The situation must not keep pointing at a deleted root. The listener on the Moon shows that
  // the end of the root reaches the bodies below it.
  EXPECT_EQ(situation.fRoot, nullptr);
  ASSERT_FALSE(sunListener.fMessages.empty());
  EXPECT_EQ(sunListener.fMessages.front(), 9730);
  ASSERT_FALSE(moonListener.fMessages.empty());
  EXPECT_EQ(moonListener.fMessages.front(), 9730);
}

TEST(TDynamicPlanetLifetime, TheBodyTreeStampMovesWithEveryChangeOfTheTree) {
  FakeSituation situation;
  StaticBodies statics;  // outlives the tree, whose bodies listen to their descriptions
  SunEarthMoon tree(situation);
  auto* comet = new CountingOrbitPlanet(statics.Make(700, kSunID, kCometType, 1e-7), situation, 3.0);
  // Taken after the comet is built, so that only what follows can account for a difference.
  const std::uint64_t untouched = situation.GetBodyTreeStamp();
  // Asking the tree and moving its bodies leave it as it is.
  EXPECT_EQ(tree.fSun->FindPlanet(kMoonID), tree.fMoon);
  TCartesian position;
  tree.fMoon->GetHelioEquatorial(position, 0.0, nullptr);
  situation.IncrementComputationStamp();
  EXPECT_EQ(situation.GetBodyTreeStamp(), untouched);

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps run in order and each starts from the tree the last one left: the comet must have
  // left the Sun before it is added to the Earth, and the Moon is deleted last.
  const Step kSteps[] = {
      {"a body joins", [&] { comet->SetParent(tree.fSun); }},
      {"a body leaves", [&] { comet->SetParent(nullptr); }},
      {"a body joins through AddChild", [&] { tree.fEarth->AddChild(comet); }},
      {"a body changes its identifiers", [&] { comet->SetIDs(701, kEarthID); }},
      {"a body is deleted", [&] { delete tree.fMoon; }},
  };
  for (const Step& step : kSteps) {
    const std::uint64_t before = situation.GetBodyTreeStamp();
    step.change();
    // Only a difference is required, since one change may move the stamp more than once.
    EXPECT_NE(situation.GetBodyTreeStamp(), before) << step.what;
  }
  EXPECT_EQ(tree.fSun->FindPlanet(kMoonID), nullptr);
  // The body is gone, so the pointer to it is cleared before the tree is destroyed.
  tree.fMoon = nullptr;

  // A new situation never starts with a stamp an earlier one had.
  FakeSituation other;
  // Something cached under a stamp from one situation can therefore not be mistaken for current in
  // a later one.
  EXPECT_GT(other.GetBodyTreeStamp(), situation.GetBodyTreeStamp());
}

TEST(TDynamicPlanetMessages, DescriptionChangesBumpRefreshAndAreForwarded) {
  struct Case {
    SInt32 code;
    int bumps, recalculations, redraws;
  };
  // Four codes make the positions out of date, 10311 asks only for a redraw, and the remaining
  // three, among them the arbitrary 4242, change nothing in the situation. Each is still passed on
  // once to the body's own listeners.
  constexpr Case kCases[] = {{10303, 1, 1, 0}, {10304, 1, 1, 0}, {10306, 1, 1, 0}, {10310, 1, 1, 0},
                             {10311, 0, 0, 1}, {10312, 0, 0, 0}, {10316, 0, 0, 0}, {4242, 0, 0, 0}};
  for (const auto& c : kCases) {
    FakeSituation situation;
    StaticBodies statics;
    TStaticPlanet* s = statics.Make(600, 1, kAsteroidType, 1e-8);
    CountingOrbitPlanet body(s, situation, 2.0);
    MessageRecorder recorder;
    body.AddListener(&recorder);
    const SInt32 stamp = situation.fStamp;
    // Building the body has already asked for one redraw, so only the increase is compared.
    const int redraws = situation.fRedraws;
    s->BroadcastMessage(TMessage(c.code));
    EXPECT_EQ(situation.fStamp - stamp, c.bumps) << c.code;
    EXPECT_EQ(situation.fRecalculations, c.recalculations) << c.code;
    EXPECT_EQ(situation.fRedraws - redraws, c.redraws) << c.code;
    ASSERT_EQ(recorder.fMessages.size(), 1u) << c.code;
    EXPECT_EQ(recorder.fMessages[0], c.code);
  }
}

TEST(TDynamicPlanetMessages, TheDescriptionsEndIsForwardedAndForgotten) {
  FakeSituation situation;
  StaticBodies statics;
  // Created directly and not through StaticBodies, because the test deletes it itself while the
  // body is still listening.
  auto* s = new TStaticPlanet(650, 1);
  CountingOrbitPlanet body(s, situation, 2.0);
  MessageRecorder recorder;
  body.AddListener(&recorder);
  delete s;
  // The body outlives its description, so it has to let go of the pointer; it is later destroyed
  // without one.
  EXPECT_EQ(body.GetStaticPlanet(), nullptr);
  ASSERT_FALSE(recorder.fMessages.empty());
  EXPECT_EQ(recorder.fMessages[0], 10305);
}

TEST(TDynamicPlanetQueries, FindByNameAndTypeSearchesTheFamilyDepthFirst) {
  FakeSituation situation;
  SunEarthMoon tree(situation);
  tree.fEarth->GetStaticPlanet()->SetEnglishName(LStr255("Earth"));
  tree.fMoon->GetStaticPlanet()->SetEnglishName(LStr255("Moon"));
  struct Case {
    const char* name;
    PlanetType type;
    TDynamicPlanet* expected;
  };
  // Name and type must both match: the Moon is found as any type or as a moon, but not as a
  // planet.
  const Case kCases[] = {
      {"Moon", kAnyPlanetType, tree.fMoon},
      {"Moon", kMoonType, tree.fMoon},
      {"Moon", kPlanetType, nullptr},
      {"Earth", kPlanetType, tree.fEarth},
      {"earth", kAnyPlanetType, nullptr},  // byte for byte
      {"Mars", kAnyPlanetType, nullptr},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(tree.fSun->FindByNameAndType(LStr255(c.name), c.type), c.expected) << c.name << " " << c.type;
  EXPECT_EQ(tree.fSun->FindPlanet(kMoonID), tree.fMoon);
  EXPECT_EQ(tree.fMoon->FindPlanet(kEarthID), nullptr);  // only below
  EXPECT_TRUE(tree.fEarth->HasMoons());
  // The Sun does have a child, the Earth, so the answer depends on the kind of the children and
  // not on their mere presence.
  EXPECT_FALSE(tree.fSun->HasMoons());
}

TEST(TDynamicPlanetQueries, OnlyPlanetsMoonsTheSunAndDwarfPlanetsCanBeHome) {
  struct Case {
    PlanetType type;
    bool home;
  };
  constexpr Case kCases[] = {{kPlanetType, true},    {kMoonType, true},      {kSunType, true},
                             {kDwarfPlanetType, true}, {kCometType, false},   {kSatelliteType, false},
                             {kAsteroidType, false},  {kSpaceMissionType, false}};
  for (const auto& c : kCases) {
    FakeSituation situation;
    StaticBodies statics;
    CountingOrbitPlanet body(statics.Make(77, kSunID, c.type, 1e-6), situation, 1.0);
    // Being home takes both a suitable type and the observer standing on this very body; with 78
    // below, even a planet answers no.
    situation.fObserver.fPlanetID = 77;
    EXPECT_EQ(body.IsHomePlanet(), c.home) << c.type;
    situation.fObserver.fPlanetID = 78;
    EXPECT_FALSE(body.IsHomePlanet());
  }
}
