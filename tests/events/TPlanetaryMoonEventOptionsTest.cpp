// The planetary-moon search: a year of the Galilean moons' transits, occultations, eclipses
// and shadow transits against the contacts PyEphem's offsets imply, once each; Saturn's moons'
// places and half a year of their events; the kinds and planets switched off; the samples
// asked per planet and per span; targets and fields; the stored forms.
//
// References: tests/fixtures/events/make_galilean_events.py (PyEphem 4.1.4) wrote
// galilean_events.csv, and make_galilean_events_ae.mjs (astronomy-engine 2.1.19, whose moons
// are Lainey's L1.2 theory) wrote galilean_events_ae.csv, with the same disks and shadow;
// make_saturn_moons.py (PyEphem 4.1.4) wrote saturn_moon_events.csv and
// saturn_moon_events_elements.csv and printed the table of Saturn's moons' places.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"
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

// Saturn's moons follow mean elements (an epoch, a, e, the mean longitude, inclination, node
// and periapsis with their rates, on the B1950 ecliptic, the inner four through Saturn's
// equator), Mimas' and Tethys' mean longitudes with the libration of their resonance (44 and
// 2 degrees over 71 years), Rhea's and Titan's planes turning about their Laplace planes (in
// 36 and 700 years), Hyperion's mean longitude with the largest term of its libration with
// Titan (9 degrees over 640 days). Such elements leave out the rest of what the moons do to
// each other: Hyperion's eccentricity and periapsis swinging in its resonance, the
// short-period terms, Iapetus' plane beyond its polynomials. The program's places are checked
// against the same elements evaluated on their own, and against PyEphem's (the Bureau des
// longitudes' tables of TASS) within what the elements reach from 2000 to 2039.
// tests/fixtures/events/make_saturn_moons.py printed the table and wrote the events.
struct SaturnMoon {
  const char* name;
  PlanetID id;
  double reach;    // Saturn radii: the elements' worst offset from PyEphem's, 2000 to 2039
  double minutes;  // the elements' worst contact against PyEphem's (the two event files), 2026
};
constexpr SaturnMoon kSaturnMoons[] = {
    {"Mimas", 18, 0.05, 0.0}, {"Enceladus", 19, 0.075, 5.0}, {"Tethys", 20, 0.06, 3.0}, {"Dione", 21, 0.045, 4.0},
    {"Rhea", 22, 0.05, 3.0},  {"Titan", 23, 0.065, 8.0},     {"Hyperion", 24, 1.6, 0.0}, {"Iapetus", 25, 0.53, 0.0}};
constexpr PlanetID kSaturn = 17;
constexpr double kSaturnRadiusAU = 60268.0 / kKilometresPerAU;

const SaturnMoon& SaturnMoonNamed(const std::string& name) {
  for (const SaturnMoon& moon : kSaturnMoons)
    if (name == moon.name) return moon;
  throw std::out_of_range(name);
}

TEST_F(PlanetaryMoonSearch, SaturnsMoonsStandWhereTheirElementsPutThemAndWithinTheirReachOfPyEphem) {
  struct Case {
    const char* moon;
    double jd;              // UT
    double x, y;            // PyEphem: Saturn radii east and north of Saturn, J2000 equator
    double xMean, yMean;    // the mean elements evaluated by the script
  };
  constexpr Case kCases[] = {
      {"Mimas", 2452681.625000, -2.3957, 0.7459, -2.4028, 0.7399},
      {"Mimas", 2456566.250000, 1.7620, 0.7376, 1.7740, 0.7371},
      {"Mimas", 2461113.750000, -0.5444, -0.2812, -0.5596, -0.2803},
      {"Mimas", 2465242.375000, 0.0836, 0.6277, 0.0484, 0.6233},
      {"Enceladus", 2452681.625000, 2.8674, -1.0505, 2.8756, -1.0413},
      {"Enceladus", 2456566.250000, -3.8711, 0.2261, -3.8646, 0.2222},
      {"Enceladus", 2461113.750000, 3.6955, -0.3581, 3.7087, -0.3592},
      {"Enceladus", 2465242.375000, -2.3940, -0.8423, -2.3540, -0.8459},
      {"Tethys", 2452681.625000, -4.7993, 0.1023, -4.7973, 0.0946},
      {"Tethys", 2456566.250000, 2.6039, 1.4394, 2.6142, 1.4371},
      {"Tethys", 2461113.750000, -2.1770, 0.3895, -2.1913, 0.3910},
      {"Tethys", 2465242.375000, 4.1231, -0.0453, 4.1401, -0.0401},
      {"Dione", 2452681.625000, -3.5306, -2.5646, -3.5419, -2.5675},
      {"Dione", 2456566.250000, -4.7090, 1.3347, -4.7172, 1.3353},
      {"Dione", 2461113.750000, 0.0571, -0.4795, 0.0452, -0.4848},
      {"Dione", 2465242.375000, 3.2657, -0.6682, 3.2561, -0.6687},
      {"Rhea", 2452681.625000, -6.1578, -3.2553, -6.1372, -3.2542},
      {"Rhea", 2456566.250000, 5.2201, -2.2665, 5.2113, -2.2628},
      {"Rhea", 2461113.750000, -6.5035, 0.8992, -6.5052, 0.8987},
      {"Rhea", 2465242.375000, 6.7413, -0.2962, 6.7299, -0.2966},
      {"Titan", 2452681.625000, 8.9217, 8.8015, 8.9331, 8.8113},
      {"Titan", 2456566.250000, -18.8146, -2.6903, -18.8099, -2.6947},
      {"Titan", 2461113.750000, 4.9078, 1.3006, 4.9075, 1.3010},
      {"Titan", 2465242.375000, -2.8926, -4.0341, -2.8851, -4.0452},
      {"Hyperion", 2452681.625000, 21.9326, 7.0361, 21.4033, 7.0543},
      {"Hyperion", 2456566.250000, -7.9790, -6.6804, -6.8263, -6.9439},
      {"Hyperion", 2461113.750000, -9.3136, -1.1753, -9.1741, -1.2180},
      {"Hyperion", 2465242.375000, 5.6479, 4.6302, 5.1660, 4.6649},
      {"Iapetus", 2452681.625000, -53.9122, -7.6686, -53.8484, -7.6329},
      {"Iapetus", 2456566.250000, 54.0449, -17.9030, 53.9225, -17.9097},
      {"Iapetus", 2461113.750000, 56.9903, 9.5603, 57.0251, 9.5361},
      {"Iapetus", 2465242.375000, -45.5006, 4.1923, -45.2261, 4.1228},
  };
  // The moon's place less Saturn's, both with their distances, as the info panel shows them:
  // the moon's offset on the J2000 equator, projected on the sky at Saturn.
  auto place = [&](PlanetID id) {
    TPlanetSelection body(id);
    TPolar p;
    EXPECT_TRUE(body.GetPlaceIn(fUser, kJ2000Coordinates, p));
    p.radius = body.GetDistance(fUser) / kMetresPerAU;
    return TCartesian(p);
  };
  std::map<std::string, double> worst;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.moon) + " JD " + std::to_string(c.jd));
    const SaturnMoon& moon = SaturnMoonNamed(c.moon);
    fUser->GetTime()->SetJulianDate(c.jd);
    const TCartesian saturn = place(kSaturn), body = place(moon.id);
    const TPolar at(saturn);
    const TCartesian east(-std::sin(at.phi), std::cos(at.phi), 0.0);
    const TCartesian north(-std::sin(at.theta) * std::cos(at.phi), -std::sin(at.theta) * std::sin(at.phi), std::cos(at.theta));
    const TCartesian offset(body.x - saturn.x, body.y - saturn.y, body.z - saturn.z);
    const double x = offset.GetDotProduct(east) / kSaturnRadiusAU, y = offset.GetDotProduct(north) / kSaturnRadiusAU;
    // The elements themselves: the script takes PyEphem's delta T and Saturn's light time.
    EXPECT_NEAR(x, c.xMean, 0.003);
    EXPECT_NEAR(y, c.yMean, 0.003);
    const double fromPyEphem = std::hypot(x - c.x, y - c.y);
    EXPECT_LT(fromPyEphem, moon.reach);
    worst[c.moon] = std::max(worst[c.moon], fromPyEphem);
  }
  for (const SaturnMoon& moon : kSaturnMoons)
    std::cout << moon.name << ": up to " << worst[moon.name] << " Saturn radii from PyEphem on these dates\n";
}

TEST_F(PlanetaryMoonSearch, HalfAYearOfSaturnsMoonsEventsIsTheirElementsOnceEachAndWithinTheirReachOfPyEphem) {
  const double start = k2026, end = k2026 + 181.0;  // 2026 January 1 to July 1
  TPlanetaryMoonEventOptions search(TEventOptions::kEventOptionsID);
  search.fSearchJupiter = false;
  search.fSearchSaturn = true;
  const std::vector<Found> found = Search(search, start, end);
  std::cout << "Saturn's moons over half a year: " << found.size() << " events\n";
  for (const Found& event : found) EXPECT_EQ(event.target == kSaturn, event.kind == kEventMoonShadowTransit);

  auto inSpan = [&](double a, double b) { return a > start + 0.1 && b < end - 0.1; };
  auto matching = [&](const Interval& expected) {
    const std::string descriptor = Descriptor(expected.moon, expected.kind);
    for (size_t i = 0; i < found.size(); ++i)
      if (found[i].kind == expected.kind && found[i].descriptor == descriptor && found[i].start < expected.end &&
          expected.start < found[i].end)
        return i;
    return found.size();
  };

  // The records lie three hours apart and the search looks halfway between them too: a
  // crossing shorter than an hour and a half, a grazing one, may fall between two looks.
  constexpr double kLooksApart = 1.5 / 24.0;
  auto sameMoonAndKind = [](const std::vector<Interval>& list, const Interval& event) {
    for (const Interval& other : list)
      if (other.kind == event.kind && other.moon == event.moon && other.start < event.end && event.start < other.end)
        return true;
    return false;
  };

  // The elements: every event once, its contacts within the search's minute and the
  // reference's sampling.
  const std::vector<Interval> elements = Reference("saturn_moon_events_elements.csv");
  ASSERT_GT(elements.size(), 1000u);
  std::vector<int> used(found.size(), 0);
  int shortOnesMissed = 0;
  for (const Interval& expected : elements) {
    if (!inSpan(expected.start, expected.end)) continue;
    const size_t match = matching(expected);
    if (match == found.size()) {
      if (expected.end - expected.start < kLooksApart) {
        ++shortOnesMissed;
        continue;
      }
      ADD_FAILURE() << Descriptor(expected.moon, expected.kind) << " from JD " << std::setprecision(12) << expected.start
                    << " not found";
      continue;
    }
    ++used[match];
    EXPECT_NEAR(found[match].start, expected.start, 2.0 * kMinute) << found[match].descriptor;
    EXPECT_NEAR(found[match].end, expected.end, 2.0 * kMinute) << found[match].descriptor;
  }
  for (size_t i = 0; i < found.size(); ++i)
    if (inSpan(found[i].start, found[i].end)) EXPECT_EQ(used[i], 1) << found[i].descriptor << " from JD " << found[i].start;
  std::cout << shortOnesMissed << " crossings under an hour and a half fell between the search's looks\n";

  // PyEphem: the same events where the elements have them, within the elements' reach.
  std::map<std::string, double> worst;
  for (const Interval& expected : Reference("saturn_moon_events.csv")) {
    if (!inSpan(expected.start, expected.end)) continue;
    const size_t match = matching(expected);
    if (match == found.size()) {
      EXPECT_TRUE(expected.end - expected.start < kLooksApart || !sameMoonAndKind(elements, expected))
          << Descriptor(expected.moon, expected.kind) << " from JD " << std::setprecision(12) << expected.start;
      continue;
    }
    const double limit = (SaturnMoonNamed(expected.moon).minutes + 2.0) * kMinute;
    EXPECT_NEAR(found[match].start, expected.start, limit) << found[match].descriptor << " JD " << expected.start;
    EXPECT_NEAR(found[match].end, expected.end, limit) << found[match].descriptor << " JD " << expected.start;
    double& moonWorst = worst[expected.moon];
    moonWorst = std::max({moonWorst, std::fabs(found[match].start - expected.start), std::fabs(found[match].end - expected.end)});
  }
  for (const auto& [moon, difference] : worst)
    std::cout << moon << ": contacts up to " << difference * 1440.0 << " min from PyEphem's\n";
}

}  // namespace
}  // namespace scenetest
