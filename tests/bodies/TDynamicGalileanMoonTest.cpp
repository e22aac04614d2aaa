// The Galilean moons as bodies of a situation: their theory turned into the equatorial
// frame of date by their element sets' orbit matrices, against PyEphem's places of them
// (tests/fixtures/bodies/ephemeris_reference.csv), and their behaviour at far dates.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "EphemerisTestFixture.h"
#include "TDynamicPlanetTestFixture.h"
#include "bodies/GalileanMoonTheory.h"
#include "bodies/TDynamicGalileanMoon.h"
#include "bodies/TStaticGalileanMoon.h"
#include "foundation/geometry/MathUtilities.h"
#include "tests/support/PlanetIDs.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

using testsupport::kJupiterID;

std::unique_ptr<TStaticGalileanMoon> MakeMoon(PlanetID id) {
  auto moon = std::make_unique<TStaticGalileanMoon>(0, 0);
  switch (id) {
    case kIoID: moon->FillAsIo(); break;
    case kEuropaID: moon->FillAsEuropa(); break;
    case kGanymedeID: moon->FillAsGanymede(); break;
    default: moon->FillAsCallisto(); break;
  }
  return moon;
}

class GalileanBody : public testing::Test {
 protected:
  // The moon's position relative to Jupiter (AU, equatorial of date) at T, the
  // situation's date set to T as well.
  TCartesian Position(PlanetID id, double T, TDynamicGalileanMoon** keep = nullptr) {
    auto& description = fDescriptions[id];
    if (!description) description = MakeMoon(id);
    fSituation.fTime.SetJulianDirect(2451545.0 + T * 36525.0, false);
    fBodies.push_back(
        std::make_unique<TDynamicGalileanMoon>(description.get(), id, kJupiterID, fSituation.AsSituation()));
    TDynamicGalileanMoon& body = *fBodies.back();
    body.fRequestedTime = T;
    body.UpdatePosition(0.0);
    if (keep != nullptr) *keep = &body;
    return body.fMotherPlanetVector;
  }

  FakeSituation fSituation;
  std::map<PlanetID, std::unique_ptr<TStaticGalileanMoon>> fDescriptions;
  std::vector<std::unique_ptr<TDynamicGalileanMoon>> fBodies;
};

}  // namespace

TEST_F(GalileanBody, NaturalPositionIsTheTheorys) {
  TDynamicGalileanMoon* io = nullptr;
  const double T = 0.0123;
  Position(kIoID, T, &io);
  const TPolar series = GalileanMoonNaturalPosition(kIoID, T);
  EXPECT_EQ(io->fNaturalPosition.phi, series.phi);
  EXPECT_EQ(io->fNaturalPosition.theta, series.theta);
  EXPECT_EQ(io->fNaturalPosition.radius, series.radius);
  EXPECT_DOUBLE_EQ(io->fAchievedPrecision, 4.84813681109536e-07);
  // The Cartesian position is the orbit matrix times the natural position.
  const TCartesian expected = io->fOrbitMatrix * TCartesian(io->fNaturalPosition);
  EXPECT_LT((io->fMotherPlanetVector - expected).GetLength(), 1e-18);
}

TEST_F(GalileanBody, FarDatesTurnTheOrbitAsAtEightyCenturies) {
  // 100 centuries from J2000: mean elements and orbit matrix of 80 centuries (in the
  // frame of the situation's date), the series at the actual date.
  TDynamicGalileanMoon* far = nullptr;
  Position(kEuropaID, 100.0, &far);
  TKeplerianElements& set = *far->fStaticPlanet->fElements;
  OrbitalElements at80;
  set.GetMeanElements(at80, 80.0);
  EXPECT_DOUBLE_EQ(far->fMeanElements.fAscendingNode, at80.fAscendingNode);
  EXPECT_DOUBLE_EQ(far->fMeanElements.fLongitudeOfPerihelion, at80.fLongitudeOfPerihelion);
  TMatrix expected;
  set.GetOrbit2EquatorialMatrix(expected, &fSituation.fTime, at80, 80.0, nullptr);
  EXPECT_TRUE(far->fOrbitMatrix.IsTheSameOrAlmostTheSameMatrix(expected));
  const TPolar series = GalileanMoonNaturalPosition(kEuropaID, 100.0);
  EXPECT_DOUBLE_EQ(far->fNaturalPosition.phi, series.phi);
  EXPECT_DOUBLE_EQ(far->fNaturalPosition.radius, series.radius);
}

TEST_F(GalileanBody, OneComputationPerTime) {
  TDynamicGalileanMoon* io = nullptr;
  Position(kGanymedeID, 0.01, &io);
  const TPolar first = io->fNaturalPosition;
  // The same time again, even at a finer precision: nothing is recomputed.
  io->fNaturalPosition.radius = -1.0;  // would be overwritten by a recomputation
  io->UpdatePosition(0.0);
  EXPECT_EQ(io->fNaturalPosition.radius, -1.0);
  // A tenth of a day later: recomputed.
  io->fRequestedTime = 0.01 + 0.1 / 36525.0;
  io->UpdatePosition(0.0);
  EXPECT_GT(io->fNaturalPosition.radius, 0.0);
  EXPECT_NE(io->fNaturalPosition.phi, first.phi);
}

TEST_F(GalileanBody, OffsetsFromJupiterAgreeWithPyEphem) {
  // Each moon's offset from Jupiter seen from the Earth, in Jupiter's radii, east and
  // south on the sky: ours (our position relative to Jupiter at the light-retarded time,
  // projected at Jupiter's reference direction) against PyEphem's
  // (tests/fixtures/bodies/galilean_reference.csv).
  constexpr double kJupiterRadiusAU = 71492.0 / kKilometresPerAU;
  std::map<double, ReferencePlace> jupiter;
  for (const ReferencePlace& r : LoadEphemerisReference())
    if (r.fBody == kJupiterID) jupiter[r.fJulianDateTT] = r;

  std::map<PlanetID, std::vector<double>> errors, arcseconds;
  for (const GalileanOffset& g : LoadGalileanReference()) {
    const ReferencePlace& j = jupiter.at(g.fJulianDateTT);
    const double T = (g.fJulianDateTT - 2451545.0) / 36525.0;
    const double ra = j.fRightAscension, dec = j.fDeclination;
    const TCartesian east(-std::sin(ra), std::cos(ra), 0.0);
    const TCartesian north(-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec));
    const TCartesian relative = Position(g.fBody, T - j.fDistance * kLightTimePerAU);
    const double x = relative * east / kJupiterRadiusAU;
    const double y = -(relative * north) / kJupiterRadiusAU;
    const double difference = std::hypot(x - g.fX, y - g.fY);
    errors[g.fBody].push_back(difference);
    arcseconds[g.fBody].push_back(difference * kJupiterRadiusAU / j.fDistance * 206264.80624709636);
  }
  ASSERT_EQ(errors.size(), 4u);
  for (auto& [id, list] : errors) {
    const ErrorSummary radii = Summarise(list);
    const ErrorSummary angle = Summarise(arcseconds[id]);
    std::printf("  moon %d: offset from Jupiter differs by median %.4f, worst %.4f radii (%.3f\", %.3f\")\n", id,
                radii.fMedian, radii.fWorst, angle.fMedian, angle.fWorst);
    // Typically within 1% of the orbit's radius of the reference, at worst 3% (two centuries
    // away). Most of the difference is PyEphem's: outside the years its satellite tables cover
    // it falls back on a short series, and inside them its orbits lie about 0.1 degree off
    // ours and astronomy-engine's planes (tests/events/TPlanetaryMoonEventOptionsTest.cpp
    // holds the contacts against both).
    const double orbitRadius = GalileanMoonNaturalPosition(id, 0.0).radius / kJupiterRadiusAU;
    EXPECT_LT(radii.fMedian, 0.01 * orbitRadius) << id;
    EXPECT_LT(radii.fWorst, 0.03 * orbitRadius) << id;
  }
}
