// Rise, transit and set of selections over the built data folder's planet files: fixed
// points at J2000 places and the Sun, the Moon and planets as body selections, at latitudes
// 0, 45, 65 and -35 degrees, and the Sun and the Moon grazing the horizon at 60 to 70 degrees
// north and south, against PyEphem at pressure 0 with the horizon at -0:34 and the upper limb
// on it; the cases that compute nothing; the closed form of fixed points; the
// cost of one computation in altitude evaluations; and the user's situation kept still.
//
// Reference values: tests/fixtures/scene/planets/make_rise_set.py (PyEphem 4.1.4) wrote
// rise_set.csv.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "selection/TSelectionSkyServices.h"
#include "selection/TSpotSelection.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/scene/planets/SelectionSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Durations.h"
#include "tests/support/PlanetIDs.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

using testsupport::kSecond;
using testsupport::kIoID;

struct Reference {
  std::string kind, name;
  double ra, dec;  // J2000 degrees (fixed points)
  PlanetID id;
  double latitude, longitude, start;
  int status;
  double rise, transit, set;
};

std::vector<Reference> ReadReferences() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/planets/rise_set.csv");
  std::vector<Reference> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    std::string field;
    auto text = [&] {
      std::getline(s, field, ',');
      return field;
    };
    auto number = [&] { return std::stod(text()); };
    Reference r;
    r.kind = text();
    r.name = text();
    r.ra = number();
    r.dec = number();
    r.id = static_cast<PlanetID>(number());
    r.latitude = number();
    r.longitude = number();
    r.start = number();
    r.status = static_cast<int>(number());
    r.rise = number();
    r.transit = number();
    r.set = number();
    out.push_back(r);
  }
  return out;
}

// The time the object's altitude takes to change by 25" at the date (days): the frames of
// the program leave out the annual aberration (up to 20.5") that PyEphem's apparent places
// hold, which shifts a grazing rise or set by more than a steep one.
class SelectionRiseSet : public SelectionSky {};

std::unique_ptr<TSelection> SelectionOf(const Reference& r) {
  if (r.kind == "body") return std::make_unique<TPlanetSelection>(r.id);
  return std::make_unique<TSpotSelection>(TPolar(r.ra * kRadiansPerDegree, r.dec * kRadiansPerDegree, 1.0), kJ2000Coordinates, -1.0,
                                          -1.0);
}

double TimeFor25ArcSeconds(TSelection& selection, TSituation* situation, double jd) {
  TSituation* hidden = TSelectionSkyServices::Get().GetRiseSetSituation(situation);
  const double rate = std::fabs(selection.FindAltitude(hidden, jd + 60.0 * kSecond) -
                                selection.FindAltitude(hidden, jd - 60.0 * kSecond)) / (120.0 * kSecond);
  return 25.0 / 3600.0 * kRadiansPerDegree / rate;
}

TEST_F(SelectionRiseSet, AgreesWithPyEphemAtFourLatitudes) {
  const std::vector<Reference> references = ReadReferences();
  ASSERT_EQ(references.size(), 103u);
  std::map<int, UInt32> mostEvaluations;  // by status
  for (const Reference& r : references) {
    SCOPED_TRACE(r.name + " at latitude " + std::to_string(r.latitude) + ", JD " + std::to_string(r.start));
    TSituation* situation = ObserverAt(r.latitude, r.longitude, r.start);
    std::unique_ptr<TSelection> selection = SelectionOf(r);
    double rise = 0.0, transit = 0.0, set = 0.0;
    const UInt32 before = TSelection::sAltitudeEvaluations;
    const TSelection::Result status =
        selection->GetRiseSetTransit(situation, rise, transit, set, TSelection::kOwnHorizon, 0);
    UInt32& most = mostEvaluations[status];
    most = std::max(most, TSelection::sAltitudeEvaluations - before);
    // The search moves a hidden situation's clock, never the user's.
    EXPECT_EQ(situation->GetTime()->GetJulianDate(), r.start);
    ASSERT_EQ(static_cast<int>(status), r.status)
        << std::fixed << "rise " << rise << ", transit " << transit << ", set " << set;
    const double none = TSelection::GetNoEventDate();
    const double tolerance = (r.name == "Moon" ? 15.0 : 5.0) * kSecond;
    // The transit is the meridian passage, also for a body moving in declination, whose
    // greatest altitude lies minutes from it (the Moon's up to 9 minutes here).
    const double transitTolerance = tolerance;
    switch (r.status) {
      case 0: {
        const double riseTolerance = std::max(tolerance, TimeFor25ArcSeconds(*selection, situation, r.rise));
        const double setTolerance = std::max(tolerance, TimeFor25ArcSeconds(*selection, situation, r.set));
        EXPECT_NEAR(rise, r.rise, riseTolerance) << (rise - r.rise) / kSecond << " s";
        EXPECT_NEAR(transit, r.transit, transitTolerance) << (transit - r.transit) / kSecond << " s";
        EXPECT_NEAR(set, r.set, setTolerance) << (set - r.set) / kSecond << " s";
        break;
      }
      case 4:  // the upper limb stays up at the lowest point after the culmination
        EXPECT_NEAR(rise, r.rise, std::max(tolerance, TimeFor25ArcSeconds(*selection, situation, r.rise)));
        EXPECT_NEAR(transit, r.transit, transitTolerance);
        EXPECT_EQ(set, none);
        break;
      case 5:  // the same before it
        EXPECT_EQ(rise, none);
        EXPECT_NEAR(transit, r.transit, transitTolerance);
        EXPECT_NEAR(set, r.set, std::max(tolerance, TimeFor25ArcSeconds(*selection, situation, r.set)));
        break;
      case 2:
        EXPECT_EQ(rise, 0.0);
        EXPECT_EQ(set, 0.0);
        EXPECT_NEAR(transit, r.transit, transitTolerance) << (transit - r.transit) / kSecond << " s";
        break;
      case 3:
        EXPECT_EQ(rise, none);
        EXPECT_EQ(transit, none);
        EXPECT_EQ(set, none);
        break;
    }
  }
  // A culmination walk and golden-section search (some 35 positions), then at most six
  // coarse steps a side and a bisection to 0.3 s (some 20 a side): a bounded handful of
  // positions, never a scan. A side that does not sink 0.03 rad below the horizon within six
  // steps (always-up objects, grazing rises and sets) also searches its lowest point.
  for (const auto& [status, most] : mostEvaluations)
    std::printf("status %d: at most %u altitude evaluations\n", status, most);
  EXPECT_LE(mostEvaluations[0], 160u);
  EXPECT_LE(mostEvaluations[2], 120u);
  EXPECT_LE(mostEvaluations[3], 40u);
}

TEST_F(SelectionRiseSet, ASteepRiseAndSetCostsTheCulminationAndTwoBisections) {
  TSituation* situation = ObserverAt(45.0, 10.0, 2461109.75);
  TSpotSelection sirius(TPolar(101.287 * kRadiansPerDegree, -16.716 * kRadiansPerDegree, 1.0), kJ2000Coordinates, -1.0, -1.0);
  double rise, transit, set;
  const UInt32 before = TSelection::sAltitudeEvaluations;
  ASSERT_EQ(sirius.GetRiseSetTransit(situation, rise, transit, set, TSelection::kOwnHorizon, 0),
            TSelection::kRisesAndSets);
  EXPECT_LE(TSelection::sAltitudeEvaluations - before, 80u);
  EXPECT_LT(rise, transit);
  EXPECT_LT(transit, set);
}


TEST_F(SelectionRiseSet, ObserversOffASurfaceAndUnrelatedMoonsComputeNothing) {
  const double none = TSelection::GetNoEventDate();
  TSpotSelection sirius(TPolar(101.287 * kRadiansPerDegree, -16.716 * kRadiansPerDegree, 1.0), kJ2000Coordinates, -1.0, -1.0);
  auto expectNothing = [&](TSituation* situation, TSelection& selection) {
    double rise = 0.0, transit = 0.0, set = 0.0;
    EXPECT_EQ(selection.GetRiseSetTransit(situation, rise, transit, set, TSelection::kOwnHorizon, 0),
              TSelection::kNotComputed);
    EXPECT_EQ(rise, none);
    EXPECT_EQ(transit, none);
    EXPECT_EQ(set, none);
  };
  {
    SCOPED_TRACE("in space");
    TSituation* situation = NewSituation();
    situation->SetLocation(new TStationaryLocation(), false, false);
    expectNothing(situation, sirius);
  }
  {
    SCOPED_TRACE("hovering");
    TSituation* situation = ObserverAt(45.0, 10.0, 2461109.75);
    dynamic_cast<TPlanetLocation*>(situation->GetLocation())->SetHoverType(kHoverEquatorial);
    expectNothing(situation, sirius);
  }
  {
    SCOPED_TRACE("more than 1.4 radii from the centre");
    TSituation* situation = ObserverAt(45.0, 10.0, 2461109.75);
    situation->GetLocation()->SetElevation(5.0e6, 0);
    expectNothing(situation, sirius);
  }
  {
    SCOPED_TRACE("on a body smaller than 100 km");
    TSituation* probe = ObserverAt(45.0, 10.0, 2461109.75);
    TDynamicPlanet* phobos = probe->FindPlanetByNameAndType(LStr255("Phobos"), kAnyPlanetType);
    ASSERT_NE(phobos, nullptr);
    TSituation* situation = ObserverAt(10.0, 10.0, 2461109.75, phobos->GetPlanetID());
    expectNothing(situation, sirius);
  }
  {
    SCOPED_TRACE("a moon of another planet");
    TSituation* situation = ObserverAt(45.0, 10.0, 2461109.75);
    TPlanetSelection io(kIoID);
    expectNothing(situation, io);
  }
  {
    SCOPED_TRACE("the Earth seen from the Moon is computed");
    TSituation* situation = ObserverAt(0.0, 0.0, 2461109.75, kMoonID);
    TPlanetSelection earth(kEarthID);
    double rise, transit, set;
    EXPECT_NE(earth.GetRiseSetTransit(situation, rise, transit, set, TSelection::kOwnHorizon, 0),
              TSelection::kNotComputed);
  }
}

// The closed form takes the culmination within half a sidereal day of the date, and the
// rise and set at the hour angle where the point meets the horizon.
TEST_F(SelectionRiseSet, TheClosedFormOfFixedPointsAgreesWithPyEphem) {
  int compared = 0;
  for (const Reference& r : ReadReferences()) {
    if (r.kind != "fixed") continue;
    SCOPED_TRACE(r.name + " at latitude " + std::to_string(r.latitude) + ", JD " + std::to_string(r.start));
    TSituation* situation = ObserverAt(r.latitude, r.longitude, r.start);
    std::unique_ptr<TSelection> selection = SelectionOf(r);
    double rise = 0.0, transit = 0.0, set = 0.0;
    const UInt32 before = TSelection::sAltitudeEvaluations;
    const TSelection::Result status =
        selection->GetRiseSetTransit(situation, rise, transit, set, TSelection::kOwnHorizon, 1);
    EXPECT_EQ(TSelection::sAltitudeEvaluations, before);  // no search
    EXPECT_EQ(static_cast<int>(status), r.status);
    if (r.status == 3) continue;
    EXPECT_LE(std::fabs(transit - r.start), 0.4986);
    // The reference's culmination is the one the altitude climbs to; compare where it is
    // the one within half a sidereal day.
    if (std::fabs(r.transit - r.start) > 0.4986) continue;
    ++compared;
    EXPECT_NEAR(transit, r.transit, 5.0 * kSecond) << (transit - r.transit) / kSecond << " s";
    if (r.status != 0) continue;
    const double riseTolerance = std::max(5.0 * kSecond, TimeFor25ArcSeconds(*selection, situation, r.rise));
    const double setTolerance = std::max(5.0 * kSecond, TimeFor25ArcSeconds(*selection, situation, r.set));
    EXPECT_NEAR(rise, r.rise, riseTolerance) << (rise - r.rise) / kSecond << " s";
    EXPECT_NEAR(set, r.set, setTolerance) << (set - r.set) / kSecond << " s";
  }
  EXPECT_GT(compared, 20);
}

// 2026 March 10, 18:00 UT at latitude 45 and longitude 10: the Sun stands near right
// ascension 23.4 h and sets about now.
TEST_F(SelectionRiseSet, VisibleTonightMeansUpBetweenSunsetAndSunrise) {
  TSituation* situation = ObserverAt(45.0, 10.0, 2461110.25);
  struct Case {
    const char* what;
    double raHours, decDegrees;
    bool visible;
  };
  constexpr Case kCases[] = {
      {"culminating at midnight", 11.4, 0.0, true},
      {"circumpolar", 12.0, 70.0, true},
      {"up only by day, south of the Sun", 23.4, -30.0, false},
      {"never rising", 3.0, -70.0, false},
  };
  for (const Case& c : kCases) {
    TSpotSelection spot(TPolar(c.raHours * 15.0 * kRadiansPerDegree, c.decDegrees * kRadiansPerDegree, 1.0), kJ2000Coordinates, -1.0,
                        -1.0);
    EXPECT_EQ(spot.IsVisibleTonight(situation), c.visible) << c.what;
    EXPECT_EQ(situation->GetTime()->GetJulianDate(), 2461110.25) << c.what;
  }
}

}  // namespace
}  // namespace scenetest
