// The launch-date row of a spacecraft with orbital elements: an unknown launch shows the
// unknown word, a known one its date, and elements that name another launch year than the
// date's (a designator's year) show that year; bodies that are not spacecraft get no row.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlanetFileFixture.h"
#include "PlanetsInASituationFixture.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetLayerDrawingContext.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "bodies/TDynamicPlanet.h"
#include "time/TFlowingTime.h"
#include "selection/TInfoAtom.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

constexpr PlanetID kSatelliteID = 900;
constexpr double kSputnikLaunch = 2436115.3;  // 1957 October 4, 19:12 UT

class PlanetSelectionLaunchRow : public PlanetsInASituation {
 protected:
  // The row's text, or "(none)" when the row is not made.
  static std::string Row(PlanetID id, TSituation& situation) {
    TPlanetSelection selection(id);
    TArray<TInfoAtom*> atoms;
    selection.MakeInfoAtoms(&situation, &atoms);
    std::string text = "(none)";
    TInfoAtom* atom = nullptr;
    for (ArrayIndexT i = 1; atoms.FetchItemAt(i, atom); ++i) {
      if (atom->GetType() == 4020) {
        LStr255 s;
        atom->GetDescriptorString(s, nullptr, true);
        text.assign(ToStdString(s));
      }
      delete atom;
    }
    return text;
  }
};

TEST_F(PlanetSelectionLaunchRow, ASpacecraftShowsItsLaunchDateOrTheUnknownWord) {
  { TSituation reading; }  // the planet file is read: the static tree exists
  TStaticPlanet* earth = TStaticPlanet::GetRootPlanet()->Find(kEarthID) != nullptr
                             ? dynamic_cast<TStaticPlanet*>(TStaticPlanet::GetRootPlanet()->Find(kEarthID))
                             : nullptr;
  ASSERT_NE(earth, nullptr);
  TStaticPlanet* satellite = MakeBody(kSatelliteID, kEarthID, kSatelliteType, "Sputnik", 0.0000465);
  earth->AddChild(satellite);
  TKeplerianElements& elements = *satellite->fElements;

  {
    TSituation situation;
    EXPECT_EQ(Row(kSatelliteID, situation), std::string(reinterpret_cast<const char*>(LStr255(10007, 88).ConstTextPtr()),
                                                        LStr255(10007, 88).Length()))
        << "no launch date known";
    EXPECT_EQ(Row(kEarthID, situation), "(none)") << "a planet is no spacecraft";
  }
  elements.SetCalculatedLaunchDate(kSputnikLaunch);
  {
    TSituation situation;
    const std::string row = Row(kSatelliteID, situation);
    EXPECT_NE(row.find("1957"), std::string::npos) << row;
  }
  // A designator's year that differs from the date's.
  elements.SetLaunchYear(1958);
  {
    TSituation situation;
    const std::string row = Row(kSatelliteID, situation);
    EXPECT_NE(row.find("1958"), std::string::npos) << row;
    EXPECT_EQ(row.find("1957"), std::string::npos) << row;
  }
}

}  // namespace

namespace {

// The planets layer's drawing leaves a satellite out of the sky before its launch while the
// satellites' hide-before-launch switch is on: from its launch date, or from 1 January of the
// year its elements name when that differs, and always when the launch is unknown.
TEST_F(PlanetSelectionLaunchRow, ASatelliteIsInTheSkyOnlyFromItsLaunch) {
  { TSituation reading; }
  auto* earth = dynamic_cast<TStaticPlanet*>(TStaticPlanet::GetRootPlanet()->Find(kEarthID));
  ASSERT_NE(earth, nullptr);
  TStaticPlanet* satellite = MakeBody(kSatelliteID + 1, kEarthID, kSatelliteType, "Vanguard", 0.0000465);
  earth->AddChild(satellite);
  TKeplerianElements& elements = *satellite->fElements;

  struct Case {
    const char* what;
    double launch;  // -1: unknown
    long year;      // -1: none named
    bool hide;
    double jd;
    bool drawn;
  };
  const double kNewYear1958 = 2436204.5;  // 1958 January 1, 0 h UT
  for (const Case c : {
           Case{"after its launch", kSputnikLaunch, -1, true, kSputnikLaunch + 1.0, true},
           Case{"at its launch", kSputnikLaunch, -1, true, kSputnikLaunch, true},
           Case{"an hour before its launch", kSputnikLaunch, -1, true, kSputnikLaunch - 1.0 / 24.0, false},
           Case{"the switch off", kSputnikLaunch, -1, false, kSputnikLaunch - 100.0, true},
           Case{"launch unknown", -1.0, -1, true, 2436000.0, true},
           Case{"the named year's first day", kSputnikLaunch, 1958, true, kNewYear1958, true},
           Case{"before the named year", kSputnikLaunch, 1958, true, kNewYear1958 - 0.01, false},
           Case{"the named year agrees", kSputnikLaunch, 1957, true, kSputnikLaunch - 0.01, false},
       }) {
    SCOPED_TRACE(c.what);
    elements.SetCalculatedLaunchDate(c.launch);
    elements.SetLaunchYear(c.year);
    TSituation situation;
    auto* layer = dynamic_cast<TPlanetLayer*>(situation.GetPlanetLayer());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetSatelliteOptions(), nullptr);
    layer->GetSatelliteOptions()->fHideBeforeLaunch = c.hide;
    situation.GetTime()->SetJulianDate(c.jd);
    TDynamicPlanet* body = situation.FindPlanet(kSatelliteID + 1);
    ASSERT_NE(body, nullptr);
    TPlanetLayerDrawingContext context(*layer, nullptr, nullptr, nullptr);
    EXPECT_EQ(context.ShouldDrawSatellite(*body), c.drawn);
  }
}

}  // namespace
