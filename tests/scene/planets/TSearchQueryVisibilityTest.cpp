// The visibility criterion of search queries: whether an object is up during a time window,
// computed in the queries' own calculating situation, whose clock is put back afterwards.

#include <gtest/gtest.h>

#include "foundation/geometry/TPolar.h"
#include "location/TPlanetLocation.h"
#include "selection/TSearchQuery.h"
#include "selection/TSpotSelection.h"
#include "tests/scene/planets/SelectionSkyFixture.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

class SearchQueryVisibility : public SelectionSky {
 protected:
  void TearDown() override {
    TSearchQuery::DisposeCalculatingSituation();
    SelectionSky::TearDown();
  }
  // The queries' calculating situation, its observer at latitude 45 and longitude 10.
  TSituation* Calculating(double jd) {
    TSituation* situation = TSearchQuery::GetCalculatingSituation();
    if (situation == nullptr) return nullptr;
    auto* location = new TPlanetLocation(kEarthID);
    situation->SetLocation(location, false, false);
    location->SetLatitude(45.0 * kDegrees, false, false);
    location->SetLongitude(10.0 * kDegrees, false, false, false);
    situation->GetTime()->SetJulianDate(jd);
    return situation;
  }
};

TEST_F(SearchQueryVisibility, WindowsPassWhenTheObjectIsUpInThem) {
  constexpr double kStart = 2461110.0;
  TSituation* calculating = Calculating(kStart);
  ASSERT_NE(calculating, nullptr);
  TSpotSelection circumpolar(TPolar(180.0 * kDegrees, 70.0 * kDegrees, 1.0), kJ2000Coordinates, -1.0, -1.0);
  TSpotSelection southern(TPolar(45.0 * kDegrees, -70.0 * kDegrees, 1.0), kJ2000Coordinates, -1.0, -1.0);
  TSpotSelection sirius(TPolar(101.287 * kDegrees, -16.716 * kDegrees, 1.0), kJ2000Coordinates, -1.0, -1.0);

  // Sirius's events at the window's start, from the closed form the criterion uses.
  double rise, transit, set;
  ASSERT_EQ(sirius.GetRiseSetTransitStationary(calculating, rise, transit, set, TSelection::kOwnHorizon),
            TSelection::kRisesAndSets);
  struct Case {
    const char* what;
    TSelection* selection;
    double start, end;
    bool passes;
  };
  const Case kCases[] = {
      {"circumpolar, any window", &circumpolar, kStart + 0.3, kStart + 0.31, true},
      {"never rises", &southern, kStart, kStart + 2.0, false},
      {"around the culmination", &sirius, transit - 0.01, transit + 0.01, true},
      {"ending just after the rise", &sirius, rise - 0.2, rise + 0.01, true},
      {"below the horizon, between set and rise", &sirius, set + 0.02, set + 0.2, false},
  };
  TSearchQuery query;
  query.fUseVisibilityWindow = 1;
  for (const Case& c : kCases) {
    query.fWindowStartJD = c.start;
    query.fWindowEndJD = c.end;
    EXPECT_EQ(query.GetDoCriteriaMatch(c.selection, calculating), c.passes) << c.what;
    EXPECT_EQ(calculating->GetTime()->GetJulianDate(), kStart) << c.what;
  }
  // A horizon raised to 60 degrees: Sirius never clears it.
  query.fUseAltitude = 1;
  query.fAltitude = 60.0 * kDegrees;
  query.fWindowStartJD = transit - 0.01;
  query.fWindowEndJD = transit + 0.01;
  EXPECT_FALSE(query.GetDoCriteriaMatch(&sirius, calculating));
  EXPECT_EQ(calculating->GetTime()->GetJulianDate(), kStart);
}

}  // namespace
}  // namespace scenetest
