// The rows that tell how far a body's motion can be trusted: a satellite moved by a two-line
// set shows the set's epoch and its age at the shown time; a tabulated mission shows the day
// its samples begin, how long they last and the widest gap between two of them. Other bodies
// get none of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "PlanetFileFixture.h"
#include "PlanetsInASituationFixture.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticXYZPlanet.h"
#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelectionAtom.h"
#include "time/TFlowingTime.h"
#include "time/orbits/cOrbit.h"
#include "time/orbits/cTle.h"

namespace {

constexpr PlanetID kStationID = 901;
constexpr AtomTypeT kEpochRow = 4032, kAgeRow = 4033, kSamplesRow = 4040, kSpanRow = 4041, kGapRow = 4042;
constexpr AtomTypeT kElapsedRow = 4030, kLastEventRow = 4035, kSinceRow = 4036, kNextEventRow = 4037, kUntilRow = 4038;

// The ISS's set of 2018 January 20 (epoch 18020.89808844: 21:33:14 UT), as published by
// the tracking network.
const char* const kLine1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const char* const kLine2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
constexpr double kSetEpoch = 2458139.39808844;

// The month's leading zero follows the international settings.
std::string WithoutMonthZero(std::string text) {
  for (std::size_t at = text.find("-01-"); at != std::string::npos; at = text.find("-01-")) text.replace(at, 4, "-1-");
  return text;
}

class PlanetSelectionElementsAge : public PlanetsInASituation {
 protected:
  // The rows of the body's information, by type, as the info panel shows them: a row whose
  // value moves with time asks the selection again for the situation of the panel's scene.
  static std::map<AtomTypeT, std::string> Rows(PlanetID id, TSituation& situation) {
    TPlanetSelection selection(id);
    TArray<TInfoAtom*> atoms;
    selection.MakeInfoAtoms(&situation, &atoms);
    std::map<AtomTypeT, std::string> rows;
    TInfoAtom* atom = nullptr;
    for (ArrayIndexT i = 1; atoms.FetchItemAt(i, atom); ++i) {
      LStr255 s;
      if (dynamic_cast<TSelectionAtom*>(atom) != nullptr)
        selection.GetAtomDescriptor(atom->GetType(), &situation, s, atom, true);
      else
        atom->GetDescriptorString(s, nullptr, true);
      rows[atom->GetType()] = ToStdString(s);
      delete atom;
    }
    return rows;
  }
  static TStaticPlanet* Earth() {
    return dynamic_cast<TStaticPlanet*>(TStaticPlanet::GetRootPlanet()->Find(kEarthID));
  }
};

TEST_F(PlanetSelectionElementsAge, ASatelliteShowsItsSetsEpochAndHowOldTheSetIsAtTheShownTime) {
  { TSituation reading; }  // the planet file is read: the static tree exists
  TStaticPlanet* earth = Earth();
  ASSERT_NE(earth, nullptr);
  TStaticPlanet* station = MakeBody(kStationID, kEarthID, kSatelliteType, "Station", 0.0000453);
  station->fSatelliteOrbit = std::make_unique<cOrbit>(cTle("ISS", kLine1, kLine2));
  earth->AddChild(station);

  // Shown times and the age the row must give (days, one decimal).
  struct Case {
    double shown;
    const char* age;
  } const kCases[] = {
      {kSetEpoch + 2920.3, "2920.3 days (too old: not shown)"},  // eight years on: left out of the sky
      {kSetEpoch + 14.5, "14.5 days (too old: not shown)"},
      {kSetEpoch + 0.5, "0.5 days"},
      {kSetEpoch - 3.0, "-3.0 days"},  // before the epoch the age counts down
  };
  for (const Case& c : kCases) {
    TSituation situation;
    situation.GetTime()->SetJulianDirect(c.shown, false);
    situation.IncrementComputationStamp();
    const auto rows = Rows(kStationID, situation);
    ASSERT_TRUE(rows.count(kEpochRow)) << "no epoch row";
    EXPECT_EQ(WithoutMonthZero(rows.at(kEpochRow)), "2018-1-20");
    ASSERT_TRUE(rows.count(kAgeRow)) << "no age row";
    std::string age = rows.at(kAgeRow);
    age.erase(std::remove(age.begin(), age.end(), ','), age.end());  // thousands separator
    EXPECT_EQ(age, c.age);
    EXPECT_FALSE(rows.count(kSamplesRow) || rows.count(kSpanRow) || rows.count(kGapRow));
  }
  TSituation situation;
  const auto planet = Rows(kEarthID, situation);
  EXPECT_FALSE(planet.count(kEpochRow) || planet.count(kAgeRow) || planet.count(kSamplesRow))
      << "a planet has no two-line set and no samples";
}

TEST_F(PlanetSelectionElementsAge, AMissionShowsTheSpanItsSamplesCoverAndTheirWidestGap) {
  { TSituation reading; }
  // Three samples, one and then three minutes apart, from 2018 January 20, 21:33:14 UT.
  const std::string path = fScratch.PathTo("Probe.xyz");
  std::ofstream(path, std::ios::binary) << "2458139.39808844 7000 0 0\n"
                                           "2458139.39878288 6990 300 0\n"
                                           "2458139.40086622 6900 1200 0\n";
  auto* probe = new TStaticXYZPlanet(path.c_str(), LStr255("Probe"), false);
  ASSERT_EQ(probe->fSamples.size(), 3u);
  TStaticPlanet::GetRootPlanet()->AddChild(probe);
  const PlanetID id = probe->GetPlanetID();

  TSituation situation;
  const auto rows = Rows(id, situation);
  ASSERT_TRUE(rows.count(kSamplesRow) && rows.count(kSpanRow) && rows.count(kGapRow)) << "no sample rows";
  EXPECT_EQ(WithoutMonthZero(rows.at(kSamplesRow)), "2018-1-20");  // the first sample's day
  EXPECT_EQ(rows.at(kSpanRow), "4.0 minutes");                      // first to last
  EXPECT_EQ(rows.at(kGapRow), "3.0 minutes");                       // the widest gap, not the first
  EXPECT_FALSE(rows.count(kEpochRow) || rows.count(kAgeRow));
  EXPECT_FALSE(rows.count(kElapsedRow) || rows.count(kLastEventRow)) << "no launch time and no events";
}

// A mission with its launch time and events: the time since the launch, the last event and
// the time since it, the next event and the time to it ("N/A" where there is none).
TEST_F(PlanetSelectionElementsAge, AMissionShowsItsElapsedTimeAndItsLastAndNextEvents) {
  { TSituation reading; }
  constexpr double kLaunch = 2458139.39808844;
  const std::string path = fScratch.PathTo("Lander.xyz");
  std::ofstream(path, std::ios::binary) << "launchTime=2458139.39808844\n"
                                           "event=2458139.39808844,Launch\n"
                                           "event=2458139.40086622,Burn\n"
                                           "2458139.39808844 7000 0 0\n"
                                           "2458139.40086622 6900 1200 0\n";
  auto* lander = new TStaticXYZPlanet(path.c_str(), LStr255("Lander"), false);
  TStaticPlanet::GetRootPlanet()->AddChild(lander);
  const PlanetID id = lander->GetPlanetID();
  constexpr double kSecond = 1.0 / 86400.0;
  struct Case {
    double shown;
    const char *elapsed, *last, *since, *next, *until;
  } const kCases[] = {
      // two and a half minutes after the launch, before the burn four minutes after it
      {kLaunch + 150.5 * kSecond, "+000:02:30", "Launch", "+000:02:30", "Burn", "-000:01:29"},
      // a day before the launch: no event yet
      {kLaunch - 86399.5 * kSecond, "-023:59:59", "N/A", "N/A", "Launch", "-023:59:59"},
      // after the last event: nothing to come
      {kLaunch + 300.5 * kSecond, "+000:05:00", "Burn", "+000:01:00", "N/A", "N/A"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.elapsed);
    TSituation situation;
    situation.GetTime()->SetJulianDirect(c.shown, false);
    situation.IncrementComputationStamp();
    const auto rows = Rows(id, situation);
    for (AtomTypeT row : {kElapsedRow, kLastEventRow, kSinceRow, kNextEventRow, kUntilRow})
      ASSERT_TRUE(rows.count(row)) << row;
    EXPECT_EQ(rows.at(kElapsedRow), c.elapsed);
    EXPECT_EQ(rows.at(kLastEventRow), c.last);
    EXPECT_EQ(rows.at(kSinceRow), c.since);
    EXPECT_EQ(rows.at(kNextEventRow), c.next);
    EXPECT_EQ(rows.at(kUntilRow), c.until);
  }
}

}  // namespace
