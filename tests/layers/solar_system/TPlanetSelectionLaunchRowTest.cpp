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
#include "layers/solar_system/TPlanetSelection.h"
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
