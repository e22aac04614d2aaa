// The planetary event search against astronomy-engine's events of 2023 and 2024 and its
// transits of Mercury and Venus of 2000 to 2100 (tests/fixtures/events/planetary_events.csv,
// written by make_planetary_events.js): the kinds and descriptors, the times, the order of
// the output, the cost of the refinements, and the switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/graph/TValueRecord.h"
#include "events/TPlanetaryEventOptions.h"
#include "events/UInterestingEvents.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LStringBytes.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Durations.h"

namespace scenetest {
namespace {

struct Reference {
  std::string kind, planet;
  double jd = 0.0, end = 0.0;
};

std::vector<Reference> ReadReferences() {
  std::vector<Reference> out;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/planetary_events.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    Reference r;
    std::string field;
    std::getline(s, r.kind, ',');
    std::getline(s, r.planet, ',');
    std::getline(s, field, ',');
    r.jd = std::stod(field);
    if (std::getline(s, field, ',')) r.end = std::stod(field);
    out.push_back(r);
  }
  return out;
}

using testsupport::kMinute;
constexpr double kJan2023 = 2459945.5, kJan2025 = 2460676.5;

// The kind and descriptor word the search gives each reference kind.
const std::map<std::string, std::pair<InterestingEventKind, std::string>> kKinds = {
    {"inferior", {kEventInferiorConjunction, "Inferior Conjunction"}},
    {"superior", {kEventSuperiorConjunction, "Superior Conjunction"}},
    {"conjunction", {kEventSolarConjunction, "Conjunction with the Sun"}},
    {"opposition", {kEventOpposition, "Opposition"}},
    {"quadrature_east", {kEventQuadratureEast, "Eastern Quadrature"}},
    {"quadrature_west", {kEventQuadratureWest, "Western Quadrature"}},
    {"elongation_east", {kEventGreatestElongationEast, "Greatest Eastern Elongation"}},
    {"elongation_west", {kEventGreatestElongationWest, "Greatest Western Elongation"}},
    {"transit", {kEventSolarTransit, "Transit of the Sun"}}};

class PlanetaryEvents : public EventsSky {
 protected:
  std::vector<TInterestingEvent*> Run(TPlanetaryEventOptions& search, double start, double end) {
    fUser->GetTime()->SetJulianDate(start);
    search.CreateAndAddInterestingEvents(fUser, end, &fEvents.fEvents, nullptr);
    std::vector<TInterestingEvent*> out;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fEvents.fEvents.GetCount()); ++i) {
      TInterestingEvent* event = nullptr;
      fEvents.fEvents.FetchItemAt(i, event);
      out.push_back(event);
    }
    return out;
  }
  static std::string Descriptor(const TInterestingEvent* event) {
    LStr255 text;
    event->GetDescriptor(text);
    return ToStdString(text);
  }
  UInterestingEvents fEvents;
};

// The events of twenty years are those the search found computing the elongation at every
// sample of its two-minute scans, to the millisecond.
TEST_F(PlanetaryEvents, TwentyYearsAreThoseOfTheFullyComputedScans) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/planetary_events_2000_2019.csv");
  struct Expected {
    int kind;
    double time, end;
    std::string descriptor;
  };
  std::vector<Expected> expected;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string kind, time, end, descriptor;
    std::getline(fields, kind, ',');
    std::getline(fields, time, ',');
    std::getline(fields, end, ',');
    std::getline(fields, descriptor);
    expected.push_back({std::stoi(kind), std::stod(time), std::stod(end), descriptor});
  }
  ASSERT_FALSE(expected.empty());
  TPlanetaryEventOptions search(TEventOptions::kEventOptionsID);
  const auto events = Run(search, 2451544.5, 2451544.5 + 20 * 365.25);
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(testing::Message() << std::setprecision(12) << expected[i].descriptor << " at JD " << expected[i].time);
    EXPECT_EQ(int(events[i]->fKind), expected[i].kind);
    EXPECT_EQ(Descriptor(events[i]), expected[i].descriptor);
    EXPECT_NEAR(events[i]->fStartTime, expected[i].time, 0.001 / 86400.0);
    EXPECT_NEAR(events[i]->fEndTime, expected[i].end, 0.001 / 86400.0);
  }
  std::cout << "planetary events over 2000-2019: " << search.GetEvaluationCount() << " evaluations\n";
  // Over twenty years the records lie a day apart: no greatest elongation of Mercury or Venus
  // is lost for it. Each comes back once a synodic period (115.9 and 583.9 days).
  for (const auto& [planet, synodic] : {std::pair<std::string, double>{"Mercury", 115.88}, {"Venus", 583.92}}) {
    for (const InterestingEventKind kind : {kEventGreatestElongationEast, kEventGreatestElongationWest}) {
      std::vector<double> times;
      for (const TInterestingEvent* event : events)
        if (event->fKind == kind && Descriptor(event).rfind(planet, 0) == 0) times.push_back(event->fStartTime);
      SCOPED_TRACE(planet + (kind == kEventGreatestElongationEast ? " east" : " west"));
      ASSERT_GE(times.size(), 2u);
      EXPECT_NEAR(double(times.size()), 20 * 365.25 / synodic, 1.0);
      for (size_t i = 1; i < times.size(); ++i) EXPECT_LT(times[i] - times[i - 1], 1.2 * synodic);
    }
  }
  // Nor any transit of the Sun, though none lasts as long as a day: the six of these years
  // (four of Mercury, two of Venus), each within two minutes of astronomy-engine's.
  std::vector<const TInterestingEvent*> transits;
  for (const TInterestingEvent* event : events)
    if (event->fKind == kEventSolarTransit) transits.push_back(event);
  int due = 0;
  for (const Reference& r : ReadReferences()) {
    if (r.kind != "transit" || r.jd > 2451544.5 + 20 * 365.25) continue;
    ++due;
    const bool found = std::any_of(transits.begin(), transits.end(), [&](const TInterestingEvent* event) {
      return Descriptor(event) == r.planet + " Transit of the Sun" && std::fabs(event->fStartTime - r.jd) < 2.0 * kMinute &&
             std::fabs(event->fEndTime - r.end) < 2.0 * kMinute;
    });
    EXPECT_TRUE(found) << r.planet << " transit at JD " << std::setprecision(12) << r.jd;
  }
  EXPECT_EQ(due, 6);
  EXPECT_EQ(transits.size(), 6u);
}

TEST_F(PlanetaryEvents, TwoYearsAgreeWithAstronomyEngineInKindDescriptorAndTime) {
  TPlanetaryEventOptions search(TEventOptions::kEventOptionsID);
  search.SetSwitch(TPlanetaryEventOptions::kPluto, false);
  search.SetSwitch(TPlanetaryEventOptions::kSolarTransits, false);
  const auto events = Run(search, kJan2023, kJan2025);
  std::vector<bool> used(events.size(), false);
  for (const Reference& r : ReadReferences()) {
    if (r.kind == "transit") continue;
    const auto& [kind, word] = kKinds.at(r.kind);
    const std::string descriptor = r.planet + " " + word;
    // Both sides use apparent places (light time and aberration); the two ephemerides part by
    // up to 12" in Neptune's longitude, 4.5 minutes of its motion against the Sun. Greatest
    // elongations are flat tops, where astronomy-engine's truncated series part from the
    // program's by up to 7 minutes (GreatestElongationsEveryYearToTwoMinutes holds them to
    // PyEphem's).
    const double tolerance = (r.kind.rfind("elongation", 0) == 0 ? 10 : 5) * kMinute;
    SCOPED_TRACE(descriptor + " at JD " + std::to_string(r.jd));
    bool found = false;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (Descriptor(events[i]) != descriptor || std::fabs(events[i]->fIdealTime - r.jd) > 2.0) continue;
      found = true;
      used[i] = true;
      EXPECT_EQ(events[i]->fKind, kind);
      EXPECT_NEAR(events[i]->fIdealTime, r.jd, tolerance);
      EXPECT_EQ(events[i]->fStartTime, events[i]->fIdealTime);
      EXPECT_EQ(events[i]->fEndTime, kNoEventTime);
      EXPECT_EQ(events[i]->fFieldOfView, 0.0);
      ASSERT_NE(events[i]->GetTarget(), nullptr);
    }
    EXPECT_TRUE(found);
  }
  // Nothing beyond the references, and the groups in their order whatever their dates.
  const std::vector<std::vector<InterestingEventKind>> groups = {
      {kEventGreatestElongationEast, kEventGreatestElongationWest},
      {kEventSolarConjunction, kEventInferiorConjunction, kEventSuperiorConjunction},
      {kEventQuadratureEast, kEventQuadratureWest},
      {kEventOpposition}};
  std::size_t group = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const bool inside = events[i]->fIdealTime > kJan2023 + 30 && events[i]->fIdealTime < kJan2025 - 30;
    EXPECT_TRUE(used[i] || !inside) << "unexpected " << Descriptor(events[i]) << " at JD " << events[i]->fIdealTime;
    while (group < groups.size() &&
           std::find(groups[group].begin(), groups[group].end(), events[i]->fKind) == groups[group].end())
      ++group;
    EXPECT_LT(group, groups.size()) << Descriptor(events[i]) << " out of its group's order";
  }
  // One engine computation serves all the planets; each refinement costs at most about 720
  // positions.
  EXPECT_LE(search.GetEvaluationCount(), 722u * events.size());
}

// Oppositions of Mars, the planet that moves fastest against the Sun, come when its apparent
// geocentric ecliptic longitude is the Sun's plus 180 degrees: astronomy-engine 2.1.19 (npm,
// a peer), that difference searched on GeoVector with aberration to a second. Its
// SearchRelativeLongitude, which compares heliocentric longitudes, comes 5 to 7 minutes
// earlier. Each is searched from three days before, as the Events tab does.
TEST_F(PlanetaryEvents, MarsOppositionsComeAtTheApparentLongitudeInstantToFiveMinutes) {
  constexpr double kOppositions[] = {2459921.737005, 2460691.609438, 2461456.160959, 2462220.825476};
  for (double reference : kOppositions) {
    SCOPED_TRACE(testing::Message() << std::setprecision(12) << "Mars opposition at JD " << reference);
    TPlanetaryEventOptions search(TEventOptions::kEventOptionsID);
    for (auto which : {TPlanetaryEventOptions::kSolarTransits, TPlanetaryEventOptions::kGreatestElongations,
                       TPlanetaryEventOptions::kConjunctions, TPlanetaryEventOptions::kQuadratures,
                       TPlanetaryEventOptions::kMercury, TPlanetaryEventOptions::kVenus,
                       TPlanetaryEventOptions::kJupiter, TPlanetaryEventOptions::kSaturn,
                       TPlanetaryEventOptions::kUranus, TPlanetaryEventOptions::kNeptune,
                       TPlanetaryEventOptions::kPluto})
      search.SetSwitch(which, false);
    // The list keeps the earlier oppositions' events: this one is the last.
    const std::size_t before = std::size_t(fEvents.fEvents.GetCount());
    const auto events = Run(search, reference - 3.0, reference + 3.0);
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back()->fKind, kEventOpposition);
    EXPECT_EQ(Descriptor(events.back()), "Mars Opposition");
    EXPECT_NEAR(events.back()->fIdealTime, reference, 5 * kMinute);
  }
}

// The greatest elongations of Venus from 2000 to 2030 and of Mercury in two years, each
// year searched from its first day as the Events tab does: every one found once, within two
// minutes (the two ephemerides part by up to 1.3). Three of Venus's (2002-08-22, 2017-06-03, 2028-03-22) fall on two records of the
// same float value and were once never reported; the others were up to an hour and a half
// early, the first step of the scan taken for the greatest. The table was printed by
// tests/fixtures/events/make_greatest_elongations.py (PyEphem 4.1.4):
//   /usr/bin/python3 make_greatest_elongations.py
TEST_F(PlanetaryEvents, GreatestElongationsEveryYearToTwoMinutes) {
  struct Elongation {
    const char* planet;
    int east;   // 1 eastern, 0 western
    double jd;  // UT
  };
  constexpr Elongation kElongations[] = {
      {"Venus", 1, 2451926.810260},
      {"Venus", 0, 2452068.454613},
      {"Venus", 1, 2452508.605562},
      {"Venus", 0, 2452650.743256},
      {"Venus", 1, 2453093.623291},
      {"Venus", 0, 2453235.851934},
      {"Venus", 1, 2453678.153156},
      {"Venus", 0, 2453820.237071},
      {"Venus", 1, 2454260.860899},
      {"Venus", 0, 2454402.097992},
      {"Venus", 1, 2454846.477915},
      {"Venus", 0, 2454988.116366},
      {"Venus", 1, 2455428.239544},
      {"Venus", 0, 2455570.267544},
      {"Venus", 1, 2456013.232398},
      {"Venus", 0, 2456155.445521},
      {"Venus", 1, 2456597.627678},
      {"Venus", 0, 2456739.795733},
      {"Venus", 1, 2457180.502281},
      {"Venus", 0, 2457321.800556},
      {"Venus", 1, 2457766.170098},
      {"Venus", 0, 2457907.758519},
      {"Venus", 1, 2458347.841931},
      {"Venus", 0, 2458489.762199},
      {"Venus", 1, 2458932.823430},
      {"Venus", 0, 2459075.054203},
      {"Venus", 1, 2459517.123641},
      {"Venus", 0, 2459659.399757},
      {"Venus", 1, 2460100.175138},
      {"Venus", 0, 2460241.502733},
      {"Venus", 1, 2460685.854233},
      {"Venus", 0, 2460827.373488},
      {"Venus", 1, 2461267.415506},
      {"Venus", 0, 2461409.265808},
      {"Venus", 1, 2461852.411031},
      {"Venus", 0, 2461994.689697},
      {"Venus", 1, 2462436.669161},
      {"Mercury", 1, 2454836.182712},
      {"Mercury", 0, 2454876.416116},
      {"Mercury", 1, 2454947.781734},
      {"Mercury", 0, 2454996.239573},
      {"Mercury", 1, 2455067.913120},
      {"Mercury", 0, 2455110.465446},
      {"Mercury", 1, 2455184.373759},
      {"Mercury", 1, 2466190.548677},
      {"Mercury", 0, 2466232.684175},
      {"Mercury", 1, 2466305.178086},
      {"Mercury", 0, 2466353.670246},
      {"Mercury", 1, 2466424.171255},
      {"Mercury", 0, 2466464.692067},
  };
  constexpr double kTolerance = 2.0 * kMinute;
  struct Year {
    const char* planet;
    int from, to;
  };
  constexpr Year kYears[] = {{"Venus", 2000, 2030}, {"Mercury", 2009, 2010}, {"Mercury", 2040, 2041}};
  int checked = 0;
  for (const Year& years : kYears) {
    TPlanetaryEventOptions search(TEventOptions::kEventOptionsID);
    for (auto which : {TPlanetaryEventOptions::kSolarTransits, TPlanetaryEventOptions::kConjunctions,
                       TPlanetaryEventOptions::kQuadratures, TPlanetaryEventOptions::kOppositions})
      search.SetSwitch(which, false);
    for (int i = TPlanetaryEventOptions::kMercury; i < TPlanetaryEventOptions::kSwitchCount; ++i)
      search.SetSwitch(TPlanetaryEventOptions::ESwitch(i), false);
    search.SetSwitch(std::string(years.planet) == "Venus" ? TPlanetaryEventOptions::kVenus
                                                           : TPlanetaryEventOptions::kMercury,
                     true);
    for (int year = years.from; year < years.to; ++year) {
      const double start = 2451544.5 + std::floor(365.25 * (year - 2000) + 0.75);  // January 1st, 0h UT
      const double end = 2451544.5 + std::floor(365.25 * (year + 1 - 2000) + 0.75);
      fEvents.DeleteAllEvents();
      const auto events = Run(search, start, end);
      for (const Elongation& e : kElongations) {
        // Those of the year's first and last days belong to one year or the other.
        if (std::string(e.planet) != years.planet || e.jd < start + 1.0 || e.jd > end - 1.0) continue;
        SCOPED_TRACE(std::string(e.planet) + (e.east ? " eastern" : " western") + " elongation at JD " +
                     std::to_string(e.jd));
        const std::string descriptor = std::string(e.planet) +
                                       (e.east ? " Greatest Eastern Elongation" : " Greatest Western Elongation");
        int found = 0;
        for (const TInterestingEvent* event : events) {
          if (Descriptor(event) != descriptor || std::fabs(event->fIdealTime - e.jd) > 5.0) continue;
          ++found;
          EXPECT_NEAR(event->fIdealTime, e.jd, kTolerance);
        }
        EXPECT_EQ(found, 1);
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, int(std::size(kElongations)));
}

TEST_F(PlanetaryEvents, TransitsOfMercuryAndVenusThisCenturyToTwoMinutes) {
  TPlanetaryEventOptions search(TEventOptions::kEventOptionsID);
  for (auto which : {TPlanetaryEventOptions::kGreatestElongations, TPlanetaryEventOptions::kConjunctions,
                     TPlanetaryEventOptions::kQuadratures, TPlanetaryEventOptions::kOppositions})
    search.SetSwitch(which, false);
  int transits = 0;
  for (const Reference& r : ReadReferences()) {
    if (r.kind != "transit") continue;
    ++transits;
    SCOPED_TRACE(r.planet + " transit at JD " + std::to_string(r.jd));
    fEvents.DeleteAllEvents();
    search.ResetEvaluationCount();
    const auto events = Run(search, std::floor(r.jd) - 5.5, std::floor(r.jd) + 5.5);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->fKind, kEventSolarTransit);
    EXPECT_EQ(Descriptor(events[0]), r.planet + " Transit of the Sun");
    // The contacts are bisected to under a minute and a half and set in the middle of the last
    // bracket; the two ephemerides part by well under a minute more.
    EXPECT_NEAR(events[0]->fStartTime, r.jd, 2.0 * kMinute);
    EXPECT_EQ(events[0]->fIdealTime, events[0]->fStartTime);
    EXPECT_NEAR(events[0]->fEndTime, r.end, 2.0 * kMinute);
    EXPECT_LE(search.GetEvaluationCount(), 18u);
  }
  EXPECT_EQ(transits, 16);  // 14 of Mercury, 2 of Venus
}

TEST_F(PlanetaryEvents, SwitchesAndSpansThatFindNothing) {
  TPlanetaryEventOptions noKinds(TEventOptions::kEventOptionsID);
  for (int i = 0; i <= TPlanetaryEventOptions::kOppositions; ++i)
    noKinds.SetSwitch(TPlanetaryEventOptions::ESwitch(i), false);
  EXPECT_TRUE(Run(noKinds, kJan2023, kJan2025).empty());
  EXPECT_EQ(noKinds.GetEvaluationCount(), 0u);

  TPlanetaryEventOptions noPlanets(TEventOptions::kEventOptionsID);
  for (int i = TPlanetaryEventOptions::kMercury; i < TPlanetaryEventOptions::kSwitchCount; ++i)
    noPlanets.SetSwitch(TPlanetaryEventOptions::ESwitch(i), false);
  EXPECT_TRUE(Run(noPlanets, kJan2023, kJan2025).empty());

  TPlanetaryEventOptions all(TEventOptions::kEventOptionsID);
  EXPECT_TRUE(Run(all, kJan2023, kJan2023).empty());
  EXPECT_TRUE(Run(all, kJan2023, kJan2023 - 10).empty());
}

TEST_F(PlanetaryEvents, SwitchesSurviveTheStreamAndTheCopy) {
  TPlanetaryEventOptions written(TEventOptions::kEventOptionsID);
  written.SetSwitch(TPlanetaryEventOptions::kQuadratures, false);
  written.SetSwitch(TPlanetaryEventOptions::kUranus, false);
  TFastHandleStream stream(0);
  written.WriteSelf(&stream, 33);
  stream.SetMarker(4, streamFrom_Start);  // past the class identifier
  TPlanetaryEventOptions read(TEventOptions::kEventOptionsID);
  read.ReadOptionsFromStream(&stream, 33);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  for (int i = 0; i < TPlanetaryEventOptions::kSwitchCount; ++i) {
    const auto which = TPlanetaryEventOptions::ESwitch(i);
    EXPECT_EQ(read.GetSwitch(which), written.GetSwitch(which)) << i;
  }
  TPlanetaryEventOptions copy(TEventOptions::kEventOptionsID);
  copy.CopySettings(nullptr, written);
  EXPECT_FALSE(copy.GetSwitch(TPlanetaryEventOptions::kUranus));
  copy.UseFactoryDefaults();
  EXPECT_TRUE(copy.GetSwitch(TPlanetaryEventOptions::kUranus));
  EXPECT_TRUE(copy.GetLayerOn());
}

TEST(PlanetaryEventDuplicates, SameDescriptorWithinTwoDaysOpenBounds) {
  TArray<TInterestingEvent*> events;
  auto* event = new TInterestingEvent(100.0, 100.0, kNoEventTime, kEventOpposition, nullptr);
  event->SetDescriptor(LStr255("Mars Opposition"));
  events.AddItem(event);
  TValueRecord record;
  struct Case {
    double t;
    const char* descriptor;
    bool duplicate;
  } cases[] = {{101.9, "Mars Opposition", true},   {98.1, "Mars Opposition", true},
               {102.0, "Mars Opposition", false},  {98.0, "Mars Opposition", false},
               {100.0, "mars Opposition", false},  {100.0, "Mars Opposition ", false}};
  for (const Case& c : cases) {
    record.fJulianDate = c.t;
    EXPECT_EQ(TPlanetaryEventOptions::EventAlreadyExistsInArray(&record, &events, LStr255(c.descriptor)), c.duplicate)
        << c.t << " " << c.descriptor;
  }
  EXPECT_FALSE(TPlanetaryEventOptions::EventAlreadyExistsInArray(nullptr, &events, LStr255("Mars Opposition")));
  delete event;
}

}  // namespace
}  // namespace scenetest
