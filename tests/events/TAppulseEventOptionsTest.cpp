// The appulse definitions and the appulse search: reading definitions up to the first
// incomplete one, and the close approaches of 2023 February and March (Moon-Jupiter,
// Venus-Jupiter, Moon-Regulus) against PyEphem's
// separations on a one-minute grid (tests/fixtures/events/appulses.csv, written by
// make_appulses.py): start and end, least separation and its time, the object never paired
// with itself, Pluto never a target, the cost of the refinements, and the Moon covering Saturn
// in 2024 named as passing in front of it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "events/TAppulseEventOptions.h"
#include "events/UInterestingEvents.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "selection/TSelectionHost.h"
#include "selection/TSpotSelection.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Durations.h"

namespace scenetest {
namespace {

using testsupport::kMinute;
// Runs appulse searches over short spans of known sky and compares the events with reference rows
// read from a text file. A search test states a definition, and Find empties the shared list, sets
// the observer's clock to the start of the span, runs the search and returns the events in list
// order. The names in a definition are resolved by a host that is registered only while a test of
// the fixture runs. The returned pointers belong to the shared list, so they hold only until the
// next Find. The last test needs no sky: it feeds key and value pairs to the static list of
// definitions and empties that list before and after.
constexpr double kArcsecond = 1.0 / 3600.0;  // degrees
// 0h UT on 2023 February 15 and March 31. The 44 days are longer than the Moon's circuit of the
// sky, about 27.3 days, so it can meet the same object twice.
constexpr double kFeb15 = 2459990.5, kMar31 = 2460034.5;

struct Approach {
  std::string pair;
  double limit = 0.0, start = 0.0, when = 0.0, end = 0.0, least = 0.0;
};

// Reads one approach from each row, passing over blank lines, comments and the star's row. A file
// that can't be opened gives an empty list, not an error.
std::vector<Approach> ReadApproaches() {
  std::vector<Approach> out;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/appulses.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("star,", 0) == 0) continue;
    std::stringstream s(line);
    Approach a;
    std::string f;
    std::getline(s, a.pair, ',');
    // The columns in file order, which puts the time of least separation between the start and the
    // end; a new column has to be added here in its place.
    double* v[] = {&a.limit, &a.start, &a.when, &a.end, &a.least};
    for (double* x : v) {
      std::getline(s, f, ',');
      *x = std::stod(f);
    }
    out.push_back(a);
  }
  return out;
}

TAppulseEventDef Definition(const char* first, ObjectType firstType, const char* second, ObjectType secondType,
                            double separation) {
  TAppulseEventDef d;
  d.fFirstObjectName = LStr255(first);
  d.fFirstObjectType = firstType;
  d.fSecondObjectName = LStr255(second);
  d.fSecondObjectType = secondType;
  d.fMaxSeparation = separation;
  return d;
}

// Regulus at PyEphem's astrometric place of the test's weeks.
std::pair<double, double> RegulusPlace() {
  // Gives right ascension and declination in degrees from the first row for the star, or zeros
  // when there is none.
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/appulses.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("star,Regulus,", 0) != 0) continue;
    // 13 is the length of the prefix "star,Regulus,", so a row "star,Regulus,150,12" leaves
    // "150,12" to split.
    std::stringstream s(line.substr(13));
    std::string ra, dec;
    std::getline(s, ra, ',');
    std::getline(s, dec, ',');
    return {std::stod(ra), std::stod(dec)};
  }
  return {0.0, 0.0};
}

// Finds the objects of the tests by their names, as the program's layers do.
class BodiesByName : public TSelectionHost {
 public:
  // A new object at each call, chosen by name alone. "Every" and "Nowhere" both give null here;
  // the first gets its meaning from the search, not from this host.
  TSelection* FindSelectionFromName(const LStr255& name, TSituation*, ObjectType) override {
    const std::string text = ToStdString(name);
    if (text == "Regulus") {
      const auto [ra, dec] = RegulusPlace();
      // TPolar takes radians, so the file's degrees are converted; the distance of 1 makes the
      // place a pure direction.
      auto* star = new TSpotSelection(TPolar(ra * M_PI / 180.0, dec * M_PI / 180.0, 1.0), kJ2000Coordinates);
      star->SetSelectable(true);
      return star;
    }
    if (text == "Moon") return new TPlanetSelection(kMoonID);
    if (text == "Venus") return new TPlanetSelection(3);
    if (text == "Jupiter") return new TPlanetSelection(9);
    if (text == "Saturn") return new TPlanetSelection(17);
    return nullptr;
  }
};

class Appulses : public EventsSky {
 protected:
  void SetUp() override {
    EventsSky::SetUp();
    TSelectionHost::Set(&fHost);
  }
  void TearDown() override {
    // The host is a member of the fixture and dies with the test, so the global pointer is cleared
    // first.
    TSelectionHost::Set(nullptr);
    EventsSky::TearDown();
  }
  BodiesByName fHost;
  // Searches from start to end, both Julian days. The start is passed through the observer's
  // clock, which stays changed afterwards, so a test that needs another date sets it itself.
  std::vector<TInterestingEvent*> Find(const TAppulseEventDef& definition, double start, double end) {
    fEvents.DeleteAllEvents();
    fUser->GetTime()->SetJulianDate(start);
    fSearch.FindAppulseEvents(fUser, end, &definition, &fEvents.fEvents);
    std::vector<TInterestingEvent*> out;
    // The list counts from 1, unlike the vector that is returned.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fEvents.fEvents.GetCount()); ++i) {
      TInterestingEvent* event = nullptr;
      fEvents.fEvents.FetchItemAt(i, event);
      out.push_back(event);
    }
    return out;
  }
  TAppulseEventOptions fSearch{TEventOptions::kEventOptionsID};
  UInterestingEvents fEvents;
};

TEST_F(Appulses, MoonJupiterAndVenusJupiterAgreeWithPyEphem) {
  const auto references = ReadApproaches();
  // Four rows for three pairs: one pair comes together twice within the span.
  ASSERT_EQ(references.size(), 4u);
  for (const char* pair : {"Moon-Jupiter", "Venus-Jupiter", "Moon-Regulus"}) {
    const bool moon = std::string(pair) != "Venus-Jupiter";
    const bool regulus = std::string(pair) == "Moon-Regulus";
    const char* second = regulus ? "Regulus" : "Jupiter";
    // The start and end of an event are where the separation crosses this limit, so the limits
    // must be those the reference rows were made with: 3 degrees for Moon and Jupiter, 1 for Venus
    // and Jupiter, 5 for Moon and Regulus.
    const TAppulseEventDef definition = Definition(moon ? "Moon" : "Venus", moon ? 'sMxx' : 'sPxx', second,
                                                   regulus ? 'Sxxx' : 'sPxx', regulus ? 5.0 : moon ? 3.0 : 1.0);
    // The search object is shared by the three pairs and its count runs on, so it is cleared to
    // charge each pair with its own work only.
    fSearch.ResetEvaluationCount();
    const auto events = Find(definition, kFeb15, kMar31);
    std::vector<Approach> expected;
    for (const Approach& a : references)
      if (a.pair == pair) expected.push_back(a);
    // Stops the test on a difference, because the loop below pairs events and rows by index.
    ASSERT_EQ(events.size(), expected.size()) << pair;
    for (std::size_t i = 0; i < events.size(); ++i) {
      SCOPED_TRACE(std::string(pair) + " at JD " + std::to_string(expected[i].when));
      EXPECT_EQ(events[i]->fKind, kEventAppulse);
      EXPECT_NEAR(events[i]->fStartTime, expected[i].start, 5 * kMinute);
      EXPECT_NEAR(events[i]->fEndTime, expected[i].end, 5 * kMinute);
      EXPECT_NEAR(events[i]->fIdealTime, expected[i].when, 5 * kMinute);
      // The least separation is in the descriptor and the field of view.
      TSituation* own = fUser;
      TPlanetSelection first(moon ? kMoonID : 3);
      // The angular size depends on the distance at that moment, so the clock goes to the event's
      // ideal time before the size is asked.
      own->GetTime()->SetJulianDate(events[i]->fIdealTime);
      const double size = first.GetAngularSize(own) * 57.29577951308232;
      // The field of view is twice the sum of the least separation and the first object's half
      // size, and this undoes it. With a Moon of 0.5 degrees and a separation of 1.2 the field is
      // 2.9, and 2.9 / 2 - 0.25 gives 1.2 back.
      const double least = events[i]->fFieldOfView / 2 - size / 2;
      EXPECT_NEAR(least, expected[i].least, 10 * kArcsecond);
      LStr255 text;
      events[i]->GetDescriptor(text);
      // The spot that stands for Regulus is given no name by the host, so its text isn't compared.
      if (!regulus) {
        // The text begins with the second object of the definition, which is also the event's
        // target.
        EXPECT_EQ(ToStdString(text).find("Jupiter within "), 0u) << ToStdString(text);
        LStr255 target;
        events[i]->GetTarget()->GetName(target, own);
        EXPECT_EQ(ToStdString(target), "Jupiter");
      }
    }
    // About six separations an edge and a dozen a minimum.
    EXPECT_LE(fSearch.GetEvaluationCount(), 40u * events.size()) << pair;
  }
}

TEST_F(Appulses, EveryPlanetLeavesOutTheFirstObjectAndPluto) {
  const auto events = Find(Definition("Venus", 'sPxx', "Every", 'sPxx', 1.0), kFeb15, kMar31);
  // Without an event the loop below would check nothing and still pass.
  ASSERT_FALSE(events.empty());
  for (const TInterestingEvent* event : events) {
    auto* planet = dynamic_cast<const TPlanetSelection*>(event->GetTarget());
    ASSERT_NE(planet, nullptr);
    EXPECT_NE(planet->GetPlanetID(), 3);   // Venus itself
    EXPECT_NE(planet->GetPlanetID(), 37);  // Pluto
  }
  TArray<TSelection*> targets;
  TAppulseEventOptions::FillTargetsArrayForType('sPxx', &targets);
  // The seven planets other than the Earth and Pluto. The function isn't told the first object of
  // a definition, so leaving out Venus is the search's own work.
  EXPECT_EQ(targets.GetCount(), 7u);
  for (ArrayIndexT i = 1; i <= ArrayIndexT(targets.GetCount()); ++i) {
    TSelection* target = nullptr;
    targets.FetchItemAt(i, target);
    // The array holds plain pointers and the caller deletes the targets. The entries stay in the
    // array, so from here on only its count may be used.
    delete target;
  }
  TAppulseEventOptions::FillTargetsArrayForType('Sxxx', &targets);
  // Still seven: an unsupported type neither adds to the array nor empties it.
  EXPECT_EQ(targets.GetCount(), 7u);  // nothing more for another type
}

// The Moon covered Saturn on 2024 June 27 (PyEphem: 0.077 degrees apart from the Earth's
// centre near 15h UT, well inside the Moon's half size): the nearer object passes in front of
// the other, whichever of the two the definition names first; an approach that stays clear of
// the disc keeps the separation text.
TEST_F(Appulses, AnOverlapNamesTheNearerObjectAsPassingInFront) {
  // 0h UT on 2024 June 26 and 29, around the covering on the 27th.
  constexpr double kJune26 = 2460487.5, kJune29 = 2460490.5;
  struct Case {
    const char* first;
    ObjectType firstType;
    const char* second;
    ObjectType secondType;
  };
  // The same pair in both orders, so the text has to come from the distances and not from the
  // order of the names.
  for (const Case& c : {Case{"Moon", 'sMxx', "Saturn", 'sPxx'}, Case{"Saturn", 'sPxx', "Moon", 'sMxx'}}) {
    SCOPED_TRACE(c.first);
    const auto events = Find(Definition(c.first, c.firstType, c.second, c.secondType, 2.0), kJune26, kJune29);
    ASSERT_EQ(events.size(), 1u);
    // Julian day 2460489.125 is June 27 at 15h UT. That is a rounded time, hence the wide margin
    // of an hour.
    EXPECT_NEAR(events[0]->fIdealTime, 2460489.125, 60 * kMinute);
    LStr255 text;
    events[0]->GetDescriptor(text);
    EXPECT_EQ(ToStdString(text), "Moon passes in front of Saturn");
  }
  const auto clear = Find(Definition("Moon", 'sMxx', "Jupiter", 'sPxx', 3.0), kFeb15, kMar31);
  ASSERT_FALSE(clear.empty());
  LStr255 text;
  clear[0]->GetDescriptor(text);
  EXPECT_EQ(ToStdString(text).find("Jupiter within "), 0u) << ToStdString(text);
}

TEST_F(Appulses, OpenAtEitherEndOfTheSpan) {
  // The Venus-Jupiter appulse runs from about March 1.34 to 3.09: a span that starts or ends
  // inside it reports it from or up to the span's edge.
  const TAppulseEventDef definition = Definition("Venus", 'sPxx', "Jupiter", 'sPxx', 1.0);
  // Taken by position, so the Venus-Jupiter row has to stay third among the approaches in the
  // file.
  const Approach whole = ReadApproaches()[2];  // Venus-Jupiter
  // The appulse lasts about 1.75 days, so half a day after its start, about March 1.84, is still
  // inside it.
  auto events = Find(definition, whole.start + 0.5, whole.end + 10.0);
  ASSERT_EQ(events.size(), 1u);
  // An event already under way is expected to start before the span does, not at its first
  // instant; the end of the span is checked in the same way below.
  EXPECT_LT(events[0]->fStartTime, whole.start + 0.5);
  EXPECT_NEAR(events[0]->fEndTime, whole.end, 5 * kMinute);
  events = Find(definition, whole.start - 10.0, whole.end - 0.5);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0]->fStartTime, whole.start, 5 * kMinute);
  EXPECT_GT(events[0]->fEndTime, whole.end - 0.5);
  // Three searches that must find nothing without failing: a limit of zero, a name the host
  // doesn't know, and a span that ends before it starts.
  EXPECT_TRUE(Find(Definition("Venus", 'sPxx', "Jupiter", 'sPxx', 0.0), kFeb15, kMar31).empty());
  EXPECT_TRUE(Find(Definition("Venus", 'sPxx', "Nowhere", 'xxxx', 1.0), kFeb15, kMar31).empty());
  EXPECT_TRUE(Find(definition, kMar31, kFeb15).empty());
}

TEST(AppulseDefinitions, ReadUpToTheFirstIncompleteDefinition) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
    // How many definitions are kept. Numbering starts at 1 and reading stops at the first gap, so
    // in the second case the missing 3 also hides the complete 4. A separation and a switch aren't
    // required: definition 1 there has neither and still counts.
    std::size_t count;
  } cases[] = {
      {"the first lacks its second type",
       {{"Appulse_1_FirstObjectName", "Moon"}, {"Appulse_1_FirstObjectType", "sMxx"},
        {"Appulse_1_SecondObjectName", "Jupiter"}},
       0},
      {"1, 2 and 4: only 1 and 2",
       {{"Appulse_1_FirstObjectName", "Moon"}, {"Appulse_1_FirstObjectType", "sMxx"},
        {"Appulse_1_SecondObjectName", "Jupiter"}, {"Appulse_1_SecondObjectType", "sPxx"},
        {"Appulse_2_FirstObjectName", "Venus"}, {"Appulse_2_FirstObjectType", "sPxx"},
        {"Appulse_2_SecondObjectName", "Every"}, {"Appulse_2_SecondObjectType", "sPxx"},
        {"Appulse_2_MaxSeparation", "1.5"}, {"Appulse_2_Enabled", "No"},
        {"Appulse_4_FirstObjectName", "Mars"}, {"Appulse_4_FirstObjectType", "sPxx"},
        {"Appulse_4_SecondObjectName", "Regulus"}, {"Appulse_4_SecondObjectType", "Sxxx"}},
       2},
      {"a type of three characters",
       {{"Appulse_1_FirstObjectName", "Moon"}, {"Appulse_1_FirstObjectType", "sMx"},
        {"Appulse_1_SecondObjectName", "Jupiter"}, {"Appulse_1_SecondObjectType", "sPxx"}},
       0},
  };
  for (const Case& c : cases) {
    // The definitions are static, so those of the case before would otherwise be counted again.
    TAppulseEventOptions::ForgetDefinitions();
    TValueList list(false, 2);
    for (const auto& [key, value] : c.entries) list.Set(LStr255(key.c_str()), LStr255(value.c_str()), 0);
    TAppulseEventOptions::ReadDefinitionsFromValueList(&list);
    EXPECT_EQ(TAppulseEventOptions::GetDefinitions().GetCount(), c.count) << c.what;
  }
  // The second definition of the second case: its separation, its switch, its description.
  TAppulseEventOptions::ForgetDefinitions();
  // Read again because the last case of the loop left no definitions.
  TValueList list(false, 2);
  for (const auto& [key, value] : cases[1].entries) list.Set(LStr255(key.c_str()), LStr255(value.c_str()), 0);
  TAppulseEventOptions::ReadDefinitionsFromValueList(&list);
  TAppulseEventDef* first = nullptr;
  TAppulseEventDef* second = nullptr;
  TAppulseEventOptions::GetDefinitions().FetchItemAt(1, first);
  TAppulseEventOptions::GetDefinitions().FetchItemAt(2, second);
  ASSERT_NE(second, nullptr);
  // Definition 1 names neither a separation nor a switch, so these are the defaults: a limit of 0
  // and enabled.
  EXPECT_EQ(first->fMaxSeparation, 0.0);
  EXPECT_TRUE(first->fEnabled);
  EXPECT_EQ(second->fMaxSeparation, 1.5);
  EXPECT_FALSE(second->fEnabled);
  EXPECT_TRUE(second->MeansEveryObject());
  LStr255 text;
  // The description names the second object first, as in "Jupiter within ... of Moon", and for a
  // definition that means every object it begins with "every".
  first->GetEventDescription(text);
  EXPECT_EQ(ToStdString(text).find("Jupiter within "), 0u) << ToStdString(text);
  EXPECT_NE(ToStdString(text).find(" of Moon"), std::string::npos) << ToStdString(text);
  second->GetEventDescription(text);
  EXPECT_EQ(ToStdString(text).find("every "), 0u) << ToStdString(text);
  // Leaves the static list empty for whatever test runs next in this process.
  TAppulseEventOptions::ForgetDefinitions();
}

}  // namespace
}  // namespace scenetest
