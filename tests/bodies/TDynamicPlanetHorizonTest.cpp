// When the observer sees the horizon of the body they stand on: close to its surface (up
// to the horizon threshold, 0.0018 of the radius by default, or below 10 m), not deep under
// it, and the body larger than 5 km in radius.

#include <gtest/gtest.h>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/TDynamicPlanet.h"

namespace {

constexpr double kThreshold = 0.0018;
constexpr PlanetID kSmallID = 901, kTinyID = 902;

class HorizonTest : public testing::Test {
 protected:
  HorizonTest() : fBodies(fSituation) {
    auto small = new FixedPlanet(fBodies.fStatics.Make(kSmallID, kSunID, kDwarfPlanetType, 5200.0 / kMetresPerAU),
                                 fSituation, TCartesian(3.0, 0.0, 0.0));
    auto tiny = new FixedPlanet(fBodies.fStatics.Make(kTinyID, kSunID, kDwarfPlanetType, 4000.0 / kMetresPerAU),
                                fSituation, TCartesian(3.0, 1.0, 0.0));
    small->SetParent(fBodies.fSun);
    tiny->SetParent(fBodies.fSun);
    fSmall = small;
    fTiny = tiny;
  }
  bool Sees(PlanetID standingOn, double elevationMetres, TDynamicPlanet* body) {
    fSituation.fObserver.fPlanetID = standingOn;
    fSituation.fObserver.fElevation = elevationMetres;
    return body->CanDrawHorizon(kThreshold);
  }

  FakeSituation fSituation;
  SunEarthMoon fBodies;
  TDynamicPlanet* fSmall = nullptr;
  TDynamicPlanet* fTiny = nullptr;
};

}  // namespace

TEST_F(HorizonTest, OnlyTheHomeBodyCloseToItsSurfaceCarriesAHorizon) {
  TDynamicPlanet* earth = fBodies.fEarth;  // radius 4.26e-5 AU: the threshold is 11.47 km up
  TDynamicPlanet* moon = fBodies.fMoon;    // 1735 km
  struct Case {
    PlanetID standingOn;
    double elevation;  // metres
    TDynamicPlanet* body;
    bool sees;
  };
  const Case kCases[] = {
      {kEarthID, 2.0, earth, true},      {kEarthID, 11400.0, earth, true},  {kEarthID, 11550.0, earth, false},
      {kEarthID, -100.0, earth, true},   {kEarthID, -130.0, earth, false},  // a hundredth of the threshold below
      {kEarthID, 2.0, moon, false},      {kMoonID, 2.0, moon, true},        {kMoonID, 2.0, earth, false},
      // Below 10 m a horizon is seen even past the threshold of a small body (5.2 km:
      // 9.36 m); a body of 5 km or less never has one.
      {kSmallID, 9.5, fSmall, true},     {kSmallID, 10.5, fSmall, false},   {kTinyID, 1.0, fTiny, false},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(Sees(c.standingOn, c.elevation, c.body), c.sees)
        << "on " << c.standingOn << " at " << c.elevation << " m, body " << c.body->GetPlanetID();
  fSituation.fHasObserver = false;
  EXPECT_FALSE(earth->CanDrawHorizon(kThreshold));
}
