// The Moon as a body of a situation: its position from the lunar series, its precision
// levels, its phase, age and the instants of its principal phases against published
// times (U.S. Naval Observatory phases of the Moon, January 2000), and the face it turns
// to the Earth against PyEphem's libration.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EphemerisTestFixture.h"
#include "bodies/BodyOrientation.h"
#include "bodies/MeeusMoon.h"
#include "bodies/MoonOrientation.h"
#include "bodies/TDynamicChaprontPlanet.h"
#include "bodies/TDynamicEarth.h"
#include "bodies/TDynamicSunPlanet.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "tests/support/Durations.h"
#include "tests/support/sky/LunarLibration.h"
#include "time/TTime.h"

namespace {

using testsupport::kMinute;

class MoonBody : public testing::Test {
 protected:
  void SetUp() override {
    fEarthDescription = MakeVSOP87Description(2);
    if (fEarthDescription == nullptr) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
    fMoonDescription = MakeMoonDescription();
    fSunDescription = std::make_unique<TStaticPlanet>(kSunID, 0);
    fSun = new TDynamicSunPlanet(fSunDescription.get(), kSunID, 0, fSituation.AsSituation());
    fEarth = new TDynamicEarth(fEarthDescription.get(), kEarthID, kSunID, fSituation.AsSituation());
    fMoon = new TDynamicChaprontPlanet(fMoonDescription.get(), kMoonID, kEarthID, fSituation.AsSituation());
    fEarth->SetParent(fSun);
    fMoon->SetParent(fEarth);
    fSituation.SetRootPlanet(fSun);
    fSituation.fCentreObserver.fBody = fEarth;
    fSun->CacheSituationFields();
  }
  void TearDown() override { delete fSun; }

  FramedSituation fSituation;
  std::unique_ptr<TStaticVSOP87Planet> fEarthDescription;
  std::unique_ptr<TStaticChaprontPlanet> fMoonDescription;
  std::unique_ptr<TStaticPlanet> fSunDescription;
  TDynamicSunPlanet* fSun = nullptr;
  TDynamicEarth* fEarth = nullptr;
  TDynamicChaprontPlanet* fMoon = nullptr;
};

}  // namespace

TEST_F(MoonBody, PositionIsTheLunarSeriesOfDate) {
  fMoon->fRequestedTime = -0.0772210814511978;  // 1992 April 12.0 TD
  fMoon->UpdatePosition(0.01);
  double lambda, beta, delta;
  meeus_moon(fMoon->fRequestedTime, lambda, beta, delta);
  EXPECT_NEAR(fMoon->fNaturalPosition.phi, lambda * kRadiansPerDegree, 1e-15);
  EXPECT_NEAR(fMoon->fNaturalPosition.theta, beta * kRadiansPerDegree, 1e-15);
  EXPECT_NEAR(fMoon->fNaturalPosition.radius, delta * 6.68458712405579e-09, 1e-18);
  // The whole series always: 0.01" whatever was asked.
  EXPECT_DOUBLE_EQ(fMoon->fAchievedPrecision, 0.01 * kArcsecond);
  EXPECT_EQ(fMoon->fSeriesStop, fMoonDescription->fTermCounts[0]);
}

TEST_F(MoonBody, FinerRequestAtTheSameTimeOnlyRecordsThePrecision) {
  fMoon->fRequestedTime = 0.2;
  fMoon->UpdatePosition(0.01);
  fMoon->fNaturalPosition.radius = -1.0;  // a recomputation would overwrite this
  fMoon->UpdatePosition(0.001);
  EXPECT_EQ(fMoon->fNaturalPosition.radius, -1.0);
  EXPECT_DOUBLE_EQ(fMoon->fRequestedPrecision, 0.001);
}

TEST_F(MoonBody, PrecisionLevelsAreThoseOfPluto) {
  struct Case {
    double precision;
    int level;
    double achieved;  // arcseconds
  };
  constexpr Case kCases[] = {{0.01, 0, 600}, {0.002, 1, 250}, {0.001, 2, 50}, {1e-5, 3, 0}, {-1.0, 3, 0}};
  for (const Case& c : kCases) {
    fMoon->AssignStops(c.precision);
    EXPECT_EQ(fMoon->fSeriesStop, fMoonDescription->fTermCounts[c.level]) << c.precision;
    EXPECT_DOUBLE_EQ(fMoon->fAchievedPrecision, c.achieved * kArcsecond) << c.precision;
    EXPECT_DOUBLE_EQ(fMoon->fRequestedPrecision, c.precision);
  }
}

TEST_F(MoonBody, ElongationAndPhaseOnKnownDates) {
  struct Case {
    double julianDate;  // UT
    MoonPhase phase;
    const char* name;
  };
  // 2000 January: new moon 6th 18:14, first quarter 14th 13:34, full 21st 04:40, last
  // quarter 28th 07:57 (UT).
  const Case kCases[] = {{2451550.2597, kNewMoon, "New moon"},
                         {2451553.0, kWaxingCrescent, "Waxing crescent"},
                         {2451558.0653, kFirstQuarter, "First quarter"},
                         {2451561.0, kWaxingGibbous, "Waxing gibbous"},
                         {2451564.6944, kFullMoon, "Full moon"},
                         {2451568.0, kWaningGibbous, "Waning gibbous"},
                         {2451571.8313, kLastQuarter, "Last quarter"},
                         {2451575.0, kWaningCrescent, "Waning crescent"}};
  for (const Case& c : kCases) {
    fSituation.SetDate(c.julianDate);
    LStr255 name;
    EXPECT_EQ(fMoon->GetMoonPhase(false, name), c.phase) << c.julianDate;
    EXPECT_EQ(name, LStr255(c.name));
  }
  // At full moon the elongation is half a turn and the age half a month.
  fSituation.SetDate(2451564.6944);
  EXPECT_NEAR(fMoon->GetSunEarthMoonAngle(), kPi, 0.002);
  EXPECT_NEAR(fMoon->GetAgeOfMoon(), kSynodicMonthDays / 2.0, 0.01);
}

TEST_F(MoonBody, LongFormCarriesTheAge) {
  fSituation.SetDate(2451553.0);
  LStr255 text;
  EXPECT_EQ(fMoon->GetMoonPhase(true, text), kWaxingCrescent);
  LStr255 expected("Waxing crescent (");
  expected += LStr255(fMoon->GetAgeOfMoon(), 1, 2);
  expected += " days)";
  EXPECT_EQ(text, expected);
}

TEST_F(MoonBody, ExactPhaseInstantsNearADate) {
  struct Case {
    double instant;  // published, UT
    MoonPhase phase;
  };
  const Case kCases[] = {{2451550.2597, kNewMoon},
                         {2451558.0653, kFirstQuarter},
                         {2451564.6944, kFullMoon},
                         {2451571.8313, kLastQuarter}};
  for (const Case& c : kCases) {
    // Three hours either side: the backward scan finds the one before, the forward scan
    // the one after. The published times are to the minute; the series is good to 20 s.
    for (double offset : {0.125, -0.125}) {
      fSituation.SetDate(2451000.0);
      const double found = fMoon->GetExactTimeForPhaseNearDate(c.instant + offset, c.phase);
      EXPECT_NEAR(found, c.instant, 2.5 * kMinute) << c.instant << " " << offset;
      EXPECT_EQ(fSituation.fTime.GetJulianDate(), 2451000.0);
    }
  }
}

TEST_F(MoonBody, NoInstantForOtherPhasesOrDates) {
  fSituation.SetDate(2451553.0);
  const SInt32 stamp = fSituation.fStamp;
  EXPECT_EQ(fMoon->GetExactTimeForPhaseNearDate(2451553.0, kWaxingCrescent), -1.0);
  EXPECT_EQ(fSituation.fTime.GetJulianDate(), 2451553.0);
  EXPECT_EQ(fSituation.fStamp, stamp);
  // Asking for full moon on a day of waxing crescent.
  EXPECT_EQ(fMoon->GetExactTimeForPhaseNearDate(2451553.0, kFullMoon), -1.0);
  EXPECT_EQ(fSituation.fTime.GetJulianDate(), 2451553.0);
}

TEST_F(MoonBody, WithoutFramesTheElongationIsZero) {
  fMoon->fLocalizer = nullptr;
  fSituation.SetDate(2451564.6944);
  EXPECT_EQ(fMoon->GetSunEarthMoonAngle(), 0.0);
  LStr255 name;
  EXPECT_EQ(fMoon->GetMoonPhase(false, name), kNewMoon);
}

TEST_F(MoonBody, BeyondEightyCenturiesItsElementsTakeOver) {
  fMoon->fRequestedTime = 79.9;
  fMoon->UpdatePosition(0.0);
  EXPECT_NE(fMoon->fNaturalPosition.theta, 0.0);  // the series: ecliptic latitude
  fMoon->fRequestedTime = 80.1;
  fMoon->UpdatePosition(0.0);
  EXPECT_EQ(fMoon->fNaturalPosition.theta, 0.0);  // the orbit plane of its element set
  EXPECT_NEAR(fMoon->fNaturalPosition.radius, 384400.0 * 6.68458712405579e-09, 0.06 * 0.00257);
}

// The sub-Earth point of the Moon's orientation at full moons spread over the 18.6 years
// in which its pole goes round the ecliptic's, against PyEphem's libration in latitude and
// longitude (tests/fixtures/bodies/lunar_libration.csv). A pole held fixed misses it by up
// to a degree.
TEST_F(MoonBody, SubEarthPointIsPyEphemsLibration) {
  const auto reference = testsupport::LoadLunarLibrationReference();
  ASSERT_GE(reference.size(), 4u);
  for (const testsupport::LunarLibration& r : reference) {
    SCOPED_TRACE(testing::Message() << "JD " << r.fJulianDateUT);
    fSituation.SetDate(r.fJulianDateUT);
    double T = fSituation.fTime.GetDynamicDecimalCenturies();
    TCartesian earthToMoon;
    fMoon->GetMotherPlanetVector(earthToMoon, &T);
    TMatrix toBody;
    fMoon->CalculatePlanetMatrixFloat(toBody, T);
    const testsupport::SubPoint sub = testsupport::SubViewerPoint(toBody, -earthToMoon);
    EXPECT_NEAR(sub.fLatitude, r.fLatitude, 0.05);
    EXPECT_NEAR(sub.fLongitude, r.fLongitude, 0.05);
  }
}

// A Moon whose rotation the user changed turns by its constants as they stand, like any
// other body: its pole stays where it was put and its meridian turns at its rate.
TEST_F(MoonBody, ChangedRotationConstantsAreUsedAsTheyStand) {
  const double T = 0.245;
  EXPECT_TRUE(fMoonDescription->HasBuiltInRotation());
  TPolar built;
  fMoonDescription->GetPoleLocation(built, T);
  EXPECT_EQ(built.phi, IAUMoonOrientation(T).poleRightAscension);
  EXPECT_EQ(built.theta, IAUMoonOrientation(T).poleDeclination);

  struct Change {
    const char* what;
    void (*apply)(TStaticPlanet&);
  };
  const Change changes[] = {
      {"pole", [](TStaticPlanet& m) { m.SetPolePosition(70.0 * kRadiansPerDegree, 260.0 * kRadiansPerDegree); }},
      {"prime meridian", [](TStaticPlanet& m) { m.SetPrimeMeridian(1.0); }},
      {"rate", [](TStaticPlanet& m) { m.SetRotationRate(8400.0); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    auto moon = MakeMoonDescription();
    c.apply(*moon);
    EXPECT_FALSE(moon->HasBuiltInRotation());
    TPolar pole;
    moon->GetPoleLocation(pole, T);
    EXPECT_EQ(pole.phi, moon->fPoleRA);
    EXPECT_EQ(pole.theta, moon->fPoleDec);
    EXPECT_NEAR(moon->GetRotationAngle(T, 0.5),
                BodyRotationAngle(T, moon->GetPrimeMerdianRateWithCorrection(T), moon->fPrimeMeridian, 0.5), 1e-12);
  }
  // The Moon of a situation turns with its description.
  fMoonDescription->SetPrimeMeridian(1.0);
  EXPECT_NEAR(fMoon->GetLST(T, 0.5), BodyRotationAngle(T, fMoonDescription->GetPrimeMerdianRateWithCorrection(T), 1.0, 0.5),
              1e-12);
}
