// The moon-phase search: every principal phase of spans sampled over 1900-2100 against
// PyEphem, once each and in time order; the phases at a span's edges, two samples in one
// phase's band, short spans and the count of full moons in a year; the switches and their
// stored forms.
//
// Reference: tests/fixtures/events/make_moon_phases.py (PyEphem 4.1.4) wrote moon_phases.csv.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/TDynamicChaprontPlanet.h"
#include "events/TMoonPhaseEventOptions.h"
#include "events/UInterestingEvents.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Durations.h"
#include "time/SLongDateRec.h"
#include "tests/events/EventsSkyFixture.h"

namespace scenetest {
namespace {

using testsupport::kMinute;

struct Phase {
  int index;
  double jd;
};
struct Span {
  double start, end;
  std::vector<Phase> phases;  // from a day before the span to a day after it
};
struct Reference {
  std::vector<Span> spans;  // the last one is the year 2024
  std::vector<std::pair<int, int>> fullMoonsByYear;
};

const Reference& LoadReference() {
  static Reference reference = [] {
    Reference out;
    std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/moon_phases.csv");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::stringstream fields(line);
      std::string kind, a, b;
      std::getline(fields, kind, ',');
      std::getline(fields, a, ',');
      std::getline(fields, b, ',');
      if (kind == "span") out.spans.push_back({std::stod(a), std::stod(b), {}});
      if (kind == "phase") out.spans.back().phases.push_back({std::stoi(a), std::stod(b)});
      if (kind == "fullmoons") out.fullMoonsByYear.emplace_back(std::stoi(a), std::stoi(b));
    }
    return out;
  }();
  return reference;
}

std::string PhaseDescriptor(int index) {
  LStr255 text(10061, SInt16(index + 1));
  text.Append(' ');
  text.Append(LStr255(10061, 18));
  return ToStdString(text);
}

struct Found {
  double start, ideal, end;
  InterestingEventKind kind;
  std::string descriptor;
  PlanetID target;
};

class MoonPhaseSearch : public EventsSky {
 protected:
  std::vector<Found> Search(TMoonPhaseEventOptions& search, double start, double end) {
    fUser->GetTime()->SetJulianDate(start);
    UInterestingEvents events;
    search.CreateAndAddInterestingEvents(fUser, end, &events.fEvents, nullptr);
    std::vector<Found> out;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(events.fEvents.GetCount()); ++i) {
      TInterestingEvent* event = nullptr;
      events.fEvents.FetchItemAt(i, event);
      LStr255 descriptor;
      event->GetDescriptor(descriptor);
      const auto* target = dynamic_cast<const TPlanetSelection*>(event->GetTarget());
      out.push_back({event->fStartTime, event->fIdealTime, event->fEndTime, event->fKind, ToStdString(descriptor),
                     target != nullptr ? target->GetPlanetID() : PlanetID(0)});
    }
    return out;
  }
  std::vector<Found> Search(double start, double end) {
    TMoonPhaseEventOptions search(TEventOptions::kEventOptionsID);
    return Search(search, start, end);
  }
};

// The phase instants are those the search found computing the elongation at every sample of
// its two-minute scans, to the millisecond.
TEST_F(MoonPhaseSearch, TheInstantsOfADecadeAreThoseOfTheFullyComputedScans) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/moon_phase_instants_2011_2020.csv");
  std::vector<std::pair<double, std::string>> expected;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t comma = line.find(',');
    expected.emplace_back(std::stod(line.substr(0, comma)), line.substr(comma + 1));
  }
  ASSERT_EQ(expected.size(), 495u);
  TMoonPhaseEventOptions search(TEventOptions::kEventOptionsID);
  const std::vector<Found> found = Search(search, SLongDateRec(2011, 1, 1, 0, 0, 0).GetJulianDate(),
                                          SLongDateRec(2021, 1, 1, 0, 0, 0).GetJulianDate());
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(testing::Message() << std::setprecision(12) << expected[i].second << " at JD " << expected[i].first);
    EXPECT_NEAR(found[i].ideal, expected[i].first, 0.001 / 86400.0);
    EXPECT_EQ(found[i].descriptor, expected[i].second);
  }
  std::cout << "phase search over 2011-2020: " << search.GetLastEvaluationCount() << " position updates\n";
}

TEST_F(MoonPhaseSearch, EveryPrincipalPhaseOfTheSampledSpansIsFoundOnceInTimeOrderWithinThreeMinutes) {
  const Reference& reference = LoadReference();
  ASSERT_GE(reference.spans.size(), 100u);
  size_t phasesChecked = 0;
  for (const Span& span : reference.spans) {
    SCOPED_TRACE(testing::Message() << std::setprecision(12) << "span from JD " << span.start << " to " << span.end);
    const std::vector<Found> found = Search(span.start, span.end);
    std::vector<int> matches(span.phases.size(), 0);
    for (size_t i = 0; i < found.size(); ++i) {
      const Found& event = found[i];
      EXPECT_EQ(event.kind, kEventMoonPhase);
      EXPECT_EQ(event.target, 5);
      EXPECT_EQ(event.start, event.ideal);
      EXPECT_EQ(event.end, kNoEventTime);
      if (i > 0) {
        EXPECT_LT(found[i - 1].ideal, event.ideal);
      }
      // Reported phases lie at most 0.6 day outside the span.
      EXPECT_GT(event.ideal, span.start - 0.6);
      EXPECT_LT(event.ideal, span.end + 0.6);
      size_t nearest = 0;
      for (size_t k = 1; k < span.phases.size(); ++k)
        if (std::fabs(span.phases[k].jd - event.ideal) < std::fabs(span.phases[nearest].jd - event.ideal)) nearest = k;
      ASSERT_FALSE(span.phases.empty());
      const Phase& expected = span.phases[nearest];
      EXPECT_NEAR(event.ideal, expected.jd, 3.0 * kMinute) << "phase " << expected.index;
      EXPECT_EQ(event.descriptor, PhaseDescriptor(expected.index));
      ++matches[nearest];
    }
    for (size_t k = 0; k < span.phases.size(); ++k) {
      const Phase& phase = span.phases[k];
      EXPECT_LE(matches[k], 1) << "phase " << phase.index << " at JD " << std::setprecision(12) << phase.jd;
      if (phase.jd >= span.start && phase.jd <= span.end) {
        EXPECT_EQ(matches[k], 1) << "phase " << phase.index << " at JD " << std::setprecision(12) << phase.jd;
        ++phasesChecked;
      }
    }
  }
  EXPECT_GE(phasesChecked, 300u);
}

// Each principal phase within 20 seconds of astronomy-engine's instant for the model the
// program has (the lunar series' own error is some 15 s; the scan's two-minute steps once
// left new moons up to two minutes late, the elongation just below 2 pi taken as far from 0,
// and the other phases up to a minute off). The thirteen months' phases were written by
// tests/fixtures/events/make_moon_phase_instants.js:
//   NODE_PATH=<folder with node_modules> node make_moon_phase_instants.js
TEST_F(MoonPhaseSearch, PrincipalPhasesToTwentySeconds) {
  struct Instant {
    int index;  // 0 new, 2 first quarter, 4 full, 6 last quarter
    double jd;  // UT
  };
  constexpr Instant kInstants[] = {
      {0, 2416202.560142}, {2, 2416209.577633}, {4, 2416187.009236}, {6, 2416194.589162},
      {0, 2422905.345537}, {2, 2422912.092997}, {4, 2422920.144911}, {6, 2422928.035832},
      {0, 2429254.255127}, {2, 2429262.454119}, {4, 2429269.396053}, {6, 2429276.049411},
      {0, 2435604.045074}, {2, 2435610.719349}, {4, 2435618.143404}, {6, 2435626.301212},
      {0, 2442365.537396}, {2, 2442373.444644}, {4, 2442351.555269}, {6, 2442358.616527},
      {0, 2447947.871585}, {2, 2447954.587292}, {4, 2447961.957806}, {6, 2447940.283557},
      {0, 2455063.918123}, {2, 2455070.987952}, {4, 2455049.538585}, {6, 2455057.288731},
      {0, 2458283.322083}, {2, 2458289.952441}, {4, 2458297.703945}, {6, 2458305.827305},
      {0, 2461353.793546}, {2, 2461361.991981}, {4, 2461369.120882}, {6, 2461375.756418},
      {0, 2467733.321172}, {2, 2467739.936456}, {4, 2467747.511925}, {6, 2467755.668403},
      {0, 2474465.284748}, {2, 2474472.935850}, {4, 2474451.275676}, {6, 2474458.507910},
      {0, 2481139.543465}, {2, 2481147.770496}, {4, 2481154.668070}, {6, 2481161.359589},
      {0, 2487695.142119}, {2, 2487703.305827}, {4, 2487681.073592}, {6, 2487687.828494},
  };
  constexpr double kTolerance = 20.0 / 86400.0;
  for (const Instant& instant : kInstants) {
    SCOPED_TRACE(testing::Message() << std::setprecision(12) << "phase " << instant.index << " at JD " << instant.jd);
    const std::vector<Found> found = Search(instant.jd - 1.5, instant.jd + 1.5);
    int matches = 0;
    for (const Found& event : found) {
      if (event.descriptor != PhaseDescriptor(instant.index)) continue;
      ++matches;
      EXPECT_NEAR(event.ideal, instant.jd, kTolerance);
    }
    EXPECT_EQ(matches, 1);
  }
}

// The span's edges, two samples in one band, short spans: each with the phases it must give.
TEST_F(MoonPhaseSearch, TheEdgesOfASpanAndShortSpans) {
  const Span& year = LoadReference().spans.back();  // 2024
  // A full moon whose band holds two daily samples (the Moon slow, its band over a day).
  TSituation* calc = UInterestingEvents::GetCalculatingSituation();
  calc->SynchronizeWith(fUser);
  auto phaseAt = [&](double jd) {
    calc->GetTime()->SetJulianDate(jd);
    LStr255 name;
    return dynamic_cast<TDynamicChaprontPlanet*>(calc->FindPlanet(5))->GetMoonPhase(false, name);
  };
  const Phase* wide = nullptr;
  for (const Phase& phase : year.phases)
    if (phase.index == 4 && phaseAt(phase.jd - 0.5) == 4 && phaseAt(phase.jd + 0.5) == 4) wide = &phase;
  ASSERT_NE(wide, nullptr);
  const Phase& firstQuarter = year.phases[3];

  struct Case {
    const char* what;
    double start, end;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"a phase a quarter day before the start", firstQuarter.jd + 0.25, firstQuarter.jd + 3.0, {firstQuarter.jd}},
      {"a phase a quarter day after the end", firstQuarter.jd - 3.0, firstQuarter.jd - 0.25, {firstQuarter.jd}},
      {"two samples in one band", wide->jd - 0.5, wide->jd + 0.6, {wide->jd}},
      {"a span of hours on a phase", firstQuarter.jd - 0.2, firstQuarter.jd + 0.1, {firstQuarter.jd}},
      {"a span of hours between phases", firstQuarter.jd + 3.0, firstQuarter.jd + 3.5, {}},
      {"an end before the start", firstQuarter.jd, firstQuarter.jd - 10.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Found> found = Search(c.start, c.end);
    ASSERT_EQ(found.size(), c.expected.size());
    for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i].ideal, c.expected[i], 3.0 * kMinute);
  }
}

TEST_F(MoonPhaseSearch, AYearOfFullMoonsAloneHasTwelveOrThirteenAsPyEphemCounts) {
  TMoonPhaseEventOptions search(TEventOptions::kEventOptionsID);
  search.fShowNewMoons = search.fShowFirstQuarters = search.fShowLastQuarters = false;
  for (const auto& [year, count] : LoadReference().fullMoonsByYear) {
    SCOPED_TRACE(year);
    SLongDateRec first(short(year), 1, 1, 0, 0, 0);
    SLongDateRec next(short(year + 1), 1, 1, 0, 0, 0);
    // The full moons of the year: a search that ends on the last instant of the year.
    const std::vector<Found> found = Search(search, first.GetJulianDate(), next.GetJulianDate() - 1e-6);
    int inYear = 0;
    for (const Found& event : found) {
      EXPECT_EQ(event.descriptor, PhaseDescriptor(4));
      if (event.ideal >= first.GetJulianDate() && event.ideal < next.GetJulianDate()) ++inYear;
    }
    EXPECT_EQ(inYear, count);
    EXPECT_TRUE(count == 12 || count == 13);
  }
}

TEST_F(MoonPhaseSearch, ASearchCountsItsTimeSetsAndLeavesTheUserSituationAlone) {
  TMoonPhaseEventOptions search(TEventOptions::kEventOptionsID);
  const UserView before = View();
  const std::vector<Found> found = Search(search, kStart, kStart + 365.0);
  EXPECT_GE(found.size(), 48u);
  EXPECT_LE(found.size(), 51u);
  fUser->GetTime()->SetJulianDate(kStart);
  EXPECT_EQ(View(), before);
  // A year: a time set a day and the refinements' steps, about 865 in all.
  std::cout << "moon phases over a year: " << search.GetLastEvaluationCount() << " body position updates\n";
  EXPECT_GT(search.GetLastEvaluationCount(), 365u);
}

TEST_F(MoonPhaseSearch, SwitchesMessagesAndStoredForms) {
  TMoonPhaseEventOptions search(TEventOptions::kEventOptionsID);
  EXPECT_EQ(search.GetClassID(), OSType('MpEO'));
  EXPECT_EQ(search.GetSettingsDialogID(), 952);
  MessageRecorder recorder;
  search.AddListener(&recorder);
  // A check box's message switches its phase without telling anyone.
  const TMessage fullOff(TMoonPhaseEventOptions::kFullMoonsPane, SInt32(0));
  search.ListenToMessage(&fullOff);
  EXPECT_FALSE(search.fShowFullMoons);
  EXPECT_EQ(recorder.Count(msg_OptionsChanged), 0);

  // The stream keeps the four switches.
  search.fShowNewMoons = false;
  search.fShowLastQuarters = false;
  TFastHandleStream stream(1000);
  search.WriteSelf(&stream, 33);
  stream.SetMarker(4, streamFrom_Start);
  TMoonPhaseEventOptions read(TEventOptions::kEventOptionsID);
  read.AddListener(&recorder);
  read.ReadOptionsFromStream(&stream, 33);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  EXPECT_EQ(std::vector<int>({read.fShowNewMoons, read.fShowFirstQuarters, read.fShowFullMoons, read.fShowLastQuarters}),
            std::vector<int>({0, 1, 0, 0}));
  EXPECT_EQ(read.GetOptionsID(), -8000);
  EXPECT_EQ(recorder.Count(msg_OptionsChanged), 1);

  // The value list keeps only the new-moon switch; the others stay as they were.
  TValueList list(static_cast<unsigned char>(1), 2L);
  search.WriteToValueList(&list);
  TMoonPhaseEventOptions other(TEventOptions::kEventOptionsID);
  other.fShowFirstQuarters = false;
  other.fShowFullMoons = true;
  other.ReadFromValueList(&list);
  EXPECT_EQ(std::vector<int>({other.fShowNewMoons, other.fShowFirstQuarters, other.fShowFullMoons, other.fShowLastQuarters}),
            std::vector<int>({0, 0, 1, 1}));

  // Factory settings switch everything on, the search too; copying takes the switches.
  other.UseFactoryDefaults();
  EXPECT_TRUE(other.GetLayerOn());
  EXPECT_TRUE(other.fShowNewMoons && other.fShowFirstQuarters && other.fShowFullMoons && other.fShowLastQuarters);
  other.CopySettings(nullptr, search);
  EXPECT_EQ(std::vector<int>({other.fShowNewMoons, other.fShowFirstQuarters, other.fShowFullMoons, other.fShowLastQuarters}),
            std::vector<int>({0, 1, 0, 0}));
  search.RemoveListener(&recorder);
  read.RemoveListener(&recorder);
}

}  // namespace
}  // namespace scenetest
