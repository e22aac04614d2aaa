// The planetary-moon search: a year of the Galilean moons' transits, occultations, eclipses
// and shadow transits against the contacts PyEphem's offsets imply, once each; the kinds and
// planets switched off; the samples asked per planet and per span; targets and fields; the
// stored forms.
//
// References: tests/fixtures/events/make_galilean_events.py (PyEphem 4.1.4) wrote
// galilean_events.csv, and make_galilean_events_ae.mjs (astronomy-engine 2.1.19, whose moons
// are Lainey's L1.2 theory) wrote galilean_events_ae.csv, with the same disks and shadow.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "events/TPlanetaryMoonEventOptions.h"
#include "events/UInterestingEvents.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Durations.h"

namespace scenetest {
namespace {

using testsupport::kMinute;
constexpr double k2026 = 2461041.5;  // 2026 January 1, 0h UT

struct Interval {
  InterestingEventKind kind;
  std::string moon;
  double start, end;
};

std::vector<Interval> Reference(const std::string& name) {
  const std::map<std::string, InterestingEventKind> kinds = {{"transit", kEventMoonTransit},
                                                             {"occultation", kEventMoonOccultation},
                                                             {"eclipse", kEventMoonEclipse},
                                                             {"shadow", kEventMoonShadowTransit}};
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/" + name);
  std::vector<Interval> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string kind, moon, a, b;
    std::getline(fields, kind, ',');
    std::getline(fields, moon, ',');
    std::getline(fields, a, ',');
    std::getline(fields, b, ',');
    out.push_back({kinds.at(kind), moon, std::stod(a), std::stod(b)});
  }
  return out;
}

struct Found {
  double start, ideal, end;
  InterestingEventKind kind;
  PlanetID target;
  double field;
  std::string descriptor;
};

class PlanetaryMoonSearch : public EventsSky {
 protected:
  std::vector<Found> Search(TPlanetaryMoonEventOptions& search, double start, double end) {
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
      out.push_back({event->fStartTime, event->fIdealTime, event->fEndTime, event->fKind,
                     target != nullptr ? target->GetPlanetID() : PlanetID(0), event->fFieldOfView,
                     ToStdString(descriptor)});
    }
    return out;
  }
};

std::string Descriptor(const std::string& moon, InterestingEventKind kind) {
  const SInt16 item = kind == kEventMoonTransit ? 2 : kind == kEventMoonOccultation ? 3 : kind == kEventMoonEclipse ? 4 : 5;
  return moon + " " + ToStdString(LStr255(10189, item));
}

TEST_F(PlanetaryMoonSearch, AYearOfTheGalileanMoonsEventsIsTheReferencesOnceEachWithinMinutes) {
  TPlanetaryMoonEventOptions search(TEventOptions::kEventOptionsID);
  const double end = k2026 + 365.0;
  const std::vector<Found> found = Search(search, k2026, end);
  std::cout << "Jupiter's moons over a year: " << found.size() << " events, " << search.GetLastSampleCount()
            << " records, " << search.GetLastEvaluationCount() << " state tests\n";

  // Grouped by kind: occultations, transits, eclipses, shadow transits.
  const InterestingEventKind order[] = {kEventMoonOccultation, kEventMoonTransit, kEventMoonEclipse,
                                        kEventMoonShadowTransit};
  size_t group = 0;
  for (const Found& event : found) {
    while (group < 4 && order[group] != event.kind) ++group;
    ASSERT_LT(group, 4u) << "kinds out of order";
    EXPECT_NEAR(event.ideal, (event.start + event.end) * 0.5, 1e-9);
    if (event.kind == kEventMoonShadowTransit) {
      EXPECT_EQ(event.target, 9);
      EXPECT_EQ(event.field, 0.0);
    } else {
      EXPECT_NE(event.target, 9);
      EXPECT_GT(event.field, 30.0 / 3600.0);  // Jupiter: 30" to 50" across
      EXPECT_LT(event.field, 52.0 / 3600.0);
    }
  }

  // The boundaries are bisected to two minutes and set in the middle of the last bracket,
  // within a minute of the edge; the references are sampled every minute. The rest is where
  // the theories part. Io, Europa and Ganymede follow astronomy-engine within about two
  // minutes. PyEphem's orbits lie about 0.1 degree off both other planes, which moves the
  // slanting contacts of the outer moons. Callisto crosses slowly, and its longitude in this
  // theory trails astronomy-engine's by 0.05 degree in 2026 (PyEphem's by 0.02 degree): three
  // minutes of its contacts.
  struct Source {
    const char* file;
    std::map<std::string, double> minutes;
  };
  const Source sources[] = {
      {"galilean_events.csv", {{"Io", 4.0}, {"Europa", 4.0}, {"Ganymede", 4.0}, {"Callisto", 5.5}}},
      {"galilean_events_ae.csv", {{"Io", 3.0}, {"Europa", 3.0}, {"Ganymede", 3.0}, {"Callisto", 6.0}}},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.file);
    const std::vector<Interval> reference = Reference(source.file);
    ASSERT_GT(reference.size(), 1000u);
    std::vector<int> used(found.size(), 0);
    std::map<std::string, double> worst, squares;
    std::map<std::string, int> contacts;
    for (const Interval& expected : reference) {
      // Intervals cut by the span's edges are left out.
      if (expected.start < k2026 + 0.1 || expected.end > end - 0.1) continue;
      const std::string descriptor = Descriptor(expected.moon, expected.kind);
      size_t match = found.size();
      for (size_t i = 0; i < found.size(); ++i)
        if (found[i].kind == expected.kind && found[i].descriptor == descriptor &&
            std::fabs(found[i].start - expected.start) < 0.1 && std::fabs(found[i].end - expected.end) < 0.1)
          match = i;
      if (match == found.size()) {
        ADD_FAILURE() << descriptor << " from JD " << std::setprecision(12) << expected.start << " to " << expected.end
                      << " not found";
        continue;
      }
      ++used[match];
      double& moonWorst = worst[expected.moon];
      moonWorst =
          std::max({moonWorst, std::fabs(found[match].start - expected.start), std::fabs(found[match].end - expected.end)});
      squares[expected.moon] += std::pow(found[match].start - expected.start, 2) + std::pow(found[match].end - expected.end, 2);
      contacts[expected.moon] += 2;
      const double tolerance = source.minutes.at(expected.moon) * kMinute;
      EXPECT_NEAR(found[match].start, expected.start, tolerance) << descriptor << " JD " << std::setprecision(12) << expected.start;
      EXPECT_NEAR(found[match].end, expected.end, tolerance) << descriptor << " JD " << std::setprecision(12) << expected.end;
    }
    for (const auto& [moon, difference] : worst)
      std::cout << source.file << ", " << moon << ": contacts differ by " << std::sqrt(squares[moon] / contacts[moon]) * 1440.0
                << " min rms, " << difference * 1440.0 << " min at most\n";
    for (size_t i = 0; i < found.size(); ++i) {
      if (found[i].start < k2026 + 0.1 || found[i].end > end - 0.1) continue;
      EXPECT_EQ(used[i], 1) << found[i].descriptor << " from JD " << std::setprecision(12) << found[i].start << " to "
                            << found[i].end;
    }
  }
}

TEST_F(PlanetaryMoonSearch, KindsAndPlanetsSwitchedOffFindNothing) {
  const double start = k2026 + 10.0;
  TPlanetaryMoonEventOptions search(TEventOptions::kEventOptionsID);
  search.fShowTransits = search.fShowShadowTransits = false;
  std::vector<Found> found = Search(search, start, start + 10.0);
  ASSERT_FALSE(found.empty());
  for (const Found& event : found) EXPECT_TRUE(event.kind == kEventMoonOccultation || event.kind == kEventMoonEclipse);
  // No kind on: no engine is made, nothing sampled.
  search.fShowOccultations = search.fShowMoonEclipses = false;
  EXPECT_TRUE(Search(search, start, start + 10.0).empty());
  EXPECT_EQ(search.GetLastSampleCount(), 0u);
  // No planet on.
  search.UseFactoryDefaults();
  search.fSearchJupiter = false;
  EXPECT_TRUE(Search(search, start, start + 10.0).empty());
  EXPECT_EQ(search.GetLastSampleCount(), 0u);
}

TEST_F(PlanetaryMoonSearch, SamplesPerPlanetAndSpan) {
  const double start = k2026 + 10.0;
  struct Case {
    const char* what;
    unsigned char mars, jupiter;
    double days;
    UInt64 records;
  };
  const Case cases[] = {
      {"Mars, 48 samples a day", 1, 0, 2.0, 36},    // trunc(96 / 3 + 4)
      {"Jupiter, 24 a day", 0, 1, 2.0, 20},         // trunc(48 / 3 + 4)
      {"a span of hours, 24 at least", 0, 1, 0.2, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlanetaryMoonEventOptions search(TEventOptions::kEventOptionsID);
    search.fSearchMars = c.mars;
    search.fSearchJupiter = c.jupiter;
    Search(search, start, start + c.days);
    EXPECT_EQ(search.GetLastSampleCount(), c.records);
  }
}

TEST_F(PlanetaryMoonSearch, SwitchesMessagesAndStoredForms) {
  TPlanetaryMoonEventOptions search(TEventOptions::kEventOptionsID);
  EXPECT_EQ(search.GetSettingsDialogID(), 953);
  EXPECT_EQ(search.GetClassID(), OSType('EvOp'));
  EXPECT_TRUE(search.fSearchJupiter && !search.fSearchMars && !search.fSearchSaturn);
  MessageRecorder recorder;
  search.AddListener(&recorder);
  const TMessage saturnOn(TPlanetaryMoonEventOptions::kSaturnPane, SInt32(1));
  const TMessage eclipsesOff(TPlanetaryMoonEventOptions::kMoonEclipsesPane, SInt32(0));
  search.ListenToMessage(&saturnOn);
  search.ListenToMessage(&eclipsesOff);
  EXPECT_TRUE(search.fSearchSaturn);
  EXPECT_FALSE(search.fShowMoonEclipses);
  EXPECT_EQ(recorder.Count(msg_OptionsChanged), 0);

  TFastHandleStream stream(1000);
  search.WriteSelf(&stream, 33);
  stream.SetMarker(4, streamFrom_Start);
  TPlanetaryMoonEventOptions read(TEventOptions::kEventOptionsID);
  read.ReadOptionsFromStream(&stream, 33);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  EXPECT_TRUE(read.fSearchSaturn && read.fSearchJupiter);
  EXPECT_FALSE(read.fShowMoonEclipses);
  EXPECT_TRUE(read.fShowTransits);

  TPlanetaryMoonEventOptions copy(TEventOptions::kEventOptionsID);
  copy.CopySettings(nullptr, search);
  EXPECT_TRUE(copy.fSearchSaturn);
  copy.UseFactoryDefaults();
  EXPECT_FALSE(copy.fSearchSaturn);
  EXPECT_TRUE(copy.GetLayerOn() && copy.fShowMoonEclipses);
  search.RemoveListener(&recorder);
}

}  // namespace
}  // namespace scenetest
