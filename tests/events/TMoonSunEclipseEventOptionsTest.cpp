// The eclipse search: the eclipses of 2023-2027 against NASA's catalogue (kinds, time and
// place of greatest eclipse) and astronomy-engine (lunar contacts), the hybrid eclipses, the
// switches of the kinds, the partial eclipse's best view, and the stored forms.
//
// References: tests/fixtures/events/nasa_eclipses.csv (copied by hand from NASA's catalogue)
// and eclipses.csv (written by make_eclipses.mjs from astronomy-engine 2.1.19).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/TDynamicSunPlanet.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "events/UInterestingEvents.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "render/LPane.h"
#include "render/LView.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Durations.h"
#include "time/SLongDateRec.h"

namespace scenetest {
namespace {

using testsupport::kMinute;

// Splits on bare commas, with no quoting or trimming, and drops an empty last field: "a,b," gives
// two fields. A file that can't be opened gives no rows, just as an empty one does.
std::vector<std::vector<std::string>> ReadRows(const char* file) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/" + file);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::vector<std::string> row;
    for (std::string field; std::getline(fields, field, ',');) row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

// One row of the catalogue in the search's terms. The place is in degrees, while the search gives
// radians, so comparisons convert. It stays 0, 0 for a lunar eclipse.
struct NasaEclipse {
  bool solar;
  double greatest;  // UT
  InterestingEventKind kind;
  double latitude, longitude;  // degrees
};

std::vector<NasaEclipse> NasaEclipses() {
  std::vector<NasaEclipse> out;
  for (const auto& row : ReadRows("nasa_eclipses.csv")) {
    // Dates and times are cut at fixed positions, as in 2024-04-08 and 18:18:29, so the fixture
    // must keep leading zeros and four-digit years.
    const int year = std::stoi(row[1].substr(0, 4));
    SLongDateRec date(short(year), short(std::stoi(row[1].substr(5, 2))), short(std::stoi(row[1].substr(8, 2))),
                      short(std::stoi(row[2].substr(0, 2))), short(std::stoi(row[2].substr(3, 2))),
                      short(std::stoi(row[2].substr(6, 2))));
    // The catalogue's times are in Terrestrial Time, which runs ahead of UT by Delta T. A rounded
    // value per decade is enough: an error of a second or two is small beside the two minutes
    // allowed below.
    const double deltaT = year < 2010 ? 65.0 : year < 2020 ? 67.0 : 69.0;
    NasaEclipse e{row[0] == "solar", date.GetJulianDate() - deltaT / 86400.0, 0, 0.0, 0.0};
    // Only the first letter of the type decides, so a suffix after it has no effect. A letter that
    // isn't named falls to the last choice: partial for the Sun, penumbral for the Moon.
    const char type = row[3][0];
    if (e.solar) {
      e.kind = type == 'T' ? kEventTotalSolarEclipse
               : type == 'A' ? kEventAnnularSolarEclipse
               : type == 'H' ? kEventHybridSolarEclipse
                             : kEventPartialSolarEclipse;
      e.latitude = std::stod(row[4]);
      e.longitude = std::stod(row[5]);
    } else {
      e.kind = type == 'T' ? kEventTotalLunarEclipse : type == 'P' ? kEventPartialLunarEclipse
                                                                  : kEventPenumbralLunarEclipse;
    }
    out.push_back(e);
  }
  return out;
}

// The second value is half the length of the penumbral phase, so the contacts are peak - penumbral
// and peak + penumbral. The fixture has it in minutes: 144 becomes 0.1 day.
struct LunarContacts {
  double peak, penumbral;  // JD, days
};

std::vector<LunarContacts> EngineLunarEclipses() {
  std::vector<LunarContacts> out;
  for (const auto& row : ReadRows("eclipses.csv"))
    if (row[0] == "lunar") out.push_back({std::stod(row[2]), std::stod(row[3]) / 1440.0});
  return out;
}

// A copy of what the tests compare, since the event list is local to Search and its events can't
// be used after it returns. Latitude and longitude are in radians.
struct Found {
  double start, ideal, end;
  InterestingEventKind kind;
  PlanetID target, bestViewPlanet;
  double latitude, longitude;
  std::string descriptor;
};

class EclipseSearch : public EventsSky {
 protected:
  // The span begins at the user's clock, not at an argument of the search, so each call moves
  // fUser's time to start. The events come back in the order the search added them, which the
  // tests rely on.
  std::vector<Found> Search(TMoonSunEclipseEventOptions& search, double start, double end) {
    fUser->GetTime()->SetJulianDate(start);
    UInterestingEvents events;
    search.CreateAndAddInterestingEvents(fUser, end, &events.fEvents, nullptr);
    std::vector<Found> out;
    // The event array counts from 1.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(events.fEvents.GetCount()); ++i) {
      TInterestingEvent* event = nullptr;
      events.fEvents.FetchItemAt(i, event);
      LStr255 descriptor;
      event->GetDescriptor(descriptor);
      // A target that isn't a planet selection gives ID 0, which fails the comparisons with 1 and
      // 5 instead of crashing here.
      const auto* target = dynamic_cast<const TPlanetSelection*>(event->GetTarget());
      out.push_back({event->fStartTime, event->fIdealTime, event->fEndTime, event->fKind,
                     target != nullptr ? target->GetPlanetID() : PlanetID(0), event->fBestViewPlanet,
                     event->fBestViewLatitude, event->fBestViewLongitude, ToStdString(descriptor)});
    }
    return out;
  }
};

// Brings a difference of longitudes into -180 to 180, so that places on either side of the date
// line compare as near: 359.7 becomes -0.3.
double Wrapped(double degrees) { return std::remainder(degrees, 360.0); }

// Pairs the two lists in both directions: each catalogue eclipse must lie inside a found event,
// and each found event must be claimed exactly once.
TEST_F(EclipseSearch, TheEclipsesOf2023To2027AreNasasWithAstronomyEnginesLunarContacts) {
  TMoonSunEclipseEventOptions search(TEventOptions::kEventOptionsID);
  const double from = SLongDateRec(2023, 1, 1, 0, 0, 0).GetJulianDate();
  const double to = SLongDateRec(2028, 1, 1, 0, 0, 0).GetJulianDate();
  const std::vector<Found> found = Search(search, from, to);
  std::vector<NasaEclipse> expected;
  for (const NasaEclipse& e : NasaEclipses())
    if (e.greatest > from && e.greatest < to) expected.push_back(e);
  // Holds the fixture itself to its count, so that rows lost in reading can't make the loop below
  // pass with fewer checks.
  ASSERT_EQ(expected.size(), 21u);

  // Lunar eclipses first, then solar ones, each in time order.
  size_t lunar = 0;
  while (lunar < found.size() && found[lunar].target == 5) ++lunar;
  // Target 5 marks a lunar eclipse and 1 a solar one. The dates start over at index lunar, so the
  // order check below skips the pair that straddles it.
  for (size_t i = lunar; i < found.size(); ++i) EXPECT_EQ(found[i].target, 1) << "solar eclipses come last";
  for (size_t i = 1; i < found.size(); ++i) {
    if (i != lunar) {
      EXPECT_LT(found[i - 1].start, found[i].start);
    }
  }

  const std::vector<LunarContacts> contacts = EngineLunarEclipses();
  std::vector<int> matched(found.size(), 0);
  for (const NasaEclipse& e : expected) {
    SCOPED_TRACE(testing::Message() << (e.solar ? "solar" : "lunar") << " eclipse at JD " << std::setprecision(12)
                                    << e.greatest);
    // The size of the list stands for "not found"; the assertion after the loop must come before
    // best is used as an index.
    size_t best = found.size();
    // An event matches when its span contains the greatest eclipse and it is of the same sort.
    // Solar and lunar eclipses lie about two weeks apart, so the spans can't be confused.
    for (size_t i = 0; i < found.size(); ++i)
      if (found[i].start < e.greatest && found[i].end > e.greatest && (found[i].target == 1) == e.solar) best = i;
    ASSERT_LT(best, found.size()) << "not found";
    ++matched[best];
    const Found& event = found[best];
    EXPECT_EQ(event.kind, e.kind);
    // The ideal time is the midpoint of the contacts. A double holds a Julian date of today to
    // about 5e-10 day, so 1e-9 allows little more than rounding.
    EXPECT_NEAR(event.ideal, (event.start + event.end) * 0.5, 1e-9);
    EXPECT_FALSE(event.descriptor.empty());
    if (e.solar) {
      EXPECT_EQ(event.bestViewPlanet, 4);
      const double late = (event.ideal - e.greatest) * 1440.0;
      std::cout << std::fixed << std::setprecision(2) << "solar JD " << e.greatest << ": mid-eclipse " << late
                << " min from greatest eclipse";
      // The middle of the eclipse and the instant of greatest eclipse are different moments, as
      // the two halves need not last equally long; hence minutes of tolerance and not seconds.
      EXPECT_NEAR(event.ideal, e.greatest, 2.0 * kMinute);
      if (e.kind == kEventPartialSolarEclipse) {
        // The shadow's axis misses the Earth in a partial eclipse, so there is no central place to
        // give and both coordinates stay exactly zero.
        EXPECT_EQ(event.latitude, 0.0);
        EXPECT_EQ(event.longitude, 0.0);
      } else {
        const double dLat = event.latitude / kRadiansPerDegree - e.latitude;
        const double dLon = Wrapped(event.longitude / kRadiansPerDegree - e.longitude);
        std::cout << ", best view " << event.latitude / kRadiansPerDegree << ", " << Wrapped(event.longitude / kRadiansPerDegree)
                  << " (greatest eclipse " << e.latitude << ", " << e.longitude << ")";
        EXPECT_NEAR(dLat, 0.0, 2.0);
        // A degree of longitude shrinks with the cosine of the latitude. At 60 degrees, 4 degrees
        // of longitude count as 2, so the limit means the same distance on the ground everywhere.
        EXPECT_NEAR(dLon * std::cos(e.latitude * kRadiansPerDegree), 0.0, 2.0);
      }
      std::cout << "\n";
    } else {
      const LunarContacts* reference = nullptr;
      // The peaks of the two sources are paired within 0.1 day, or 2.4 hours. Lunar eclipses are
      // at least a lunar month apart, so only one can fit.
      for (const LunarContacts& c : contacts)
        if (std::fabs(c.peak - e.greatest) < 0.1) reference = &c;
      ASSERT_NE(reference, nullptr);
      std::cout << std::fixed << std::setprecision(1) << "lunar JD " << e.greatest << ": first contact "
                << (event.start - (reference->peak - reference->penumbral)) * 86400.0 << " s, last "
                << (event.end - (reference->peak + reference->penumbral)) * 86400.0 << " s off\n";
      EXPECT_NEAR(event.start, reference->peak - reference->penumbral, 60.0 / 86400.0);
      EXPECT_NEAR(event.end, reference->peak + reference->penumbral, 60.0 / 86400.0);
    }
  }
  // A count of 0 is an event the catalogue doesn't have; 2 means that two eclipses fell into one
  // event.
  for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(matched[i], 1) << "event " << i << " at JD " << found[i].ideal;
  std::cout << "eclipse search over 2023-2027: " << search.GetLastEvaluationCount() << " state evaluations\n";
}

// The start and end scans find the very seconds the full model finds second by second, and so
// the same kinds (a hybrid's annular phase of 2013 lasted seconds) and the same best views.
TEST_F(EclipseSearch, TheContactsOfADecadeAreTheSecondsTheFullModelFinds) {
  TMoonSunEclipseEventOptions search(TEventOptions::kEventOptionsID);
  const std::vector<Found> found = Search(search, SLongDateRec(2011, 1, 1, 0, 0, 0).GetJulianDate(),
                                          SLongDateRec(2021, 1, 1, 0, 0, 0).GetJulianDate());
  const auto expected = ReadRows("eclipse_contacts_2011_2020.csv");
  // Rows are compared by position, so the fixture must keep the search's order, and the sizes must
  // agree before expected[i] is read.
  ASSERT_EQ(found.size(), expected.size());
  constexpr double kSecondDays = 1.0 / 86400.0;
  for (size_t i = 0; i < found.size(); ++i) {
    const auto& row = expected[i];
    SCOPED_TRACE(testing::Message() << row[0] << " eclipse from JD " << row[2]);
    EXPECT_EQ(found[i].target, row[0] == "solar" ? 1 : 5);
    EXPECT_EQ(int(found[i].kind), std::stoi(row[1]));
    // A hundredth of a second, far below the scan's step, so a contact one second off fails.
    EXPECT_NEAR(found[i].start, std::stod(row[2]), 0.01 * kSecondDays);
    EXPECT_NEAR(found[i].end, std::stod(row[3]), 0.01 * kSecondDays);
    // Compared without conversion: this fixture holds radians, unlike the catalogue's degrees.
    EXPECT_NEAR(found[i].latitude, std::stod(row[4]), 1e-9);
    EXPECT_NEAR(found[i].longitude, std::stod(row[5]), 1e-9);
  }
  std::cout << "eclipse search over 2011-2020: " << search.GetLastEvaluationCount() << " full evaluations\n";
}

TEST_F(EclipseSearch, HybridEclipsesAreHybridWhicheverPhaseTheScansMeetFirst) {
  for (const NasaEclipse& e : NasaEclipses()) {
    if (e.kind != kEventHybridSolarEclipse) continue;
    SCOPED_TRACE(testing::Message() << std::setprecision(12) << e.greatest);
    // With -3 the span runs from 7 days before the greatest eclipse to 1 day after, with 3 from 1
    // day before to 7 after. The eclipse lies inside both, near opposite ends.
    for (const double seedOffset : {-3.0, 3.0}) {
      // Spans that begin on either side of the greatest eclipse's day.
      TMoonSunEclipseEventOptions search(TEventOptions::kEventOptionsID);
      search.fShowLunarEclipses = false;
      const std::vector<Found> found = Search(search, e.greatest + seedOffset - 4.0, e.greatest + seedOffset + 4.0);
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].kind, kEventHybridSolarEclipse);
    }
  }
}

TEST_F(EclipseSearch, KindsSwitchedOffAreFoundButNotReported) {
  const double march2024 = SLongDateRec(2024, 3, 20, 0, 0, 0).GetJulianDate();
  TMoonSunEclipseEventOptions search(TEventOptions::kEventOptionsID);
  // 2024: a penumbral lunar eclipse on March 25, a total solar one on April 8.
  std::vector<Found> found = Search(search, march2024, march2024 + 25.0);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].kind, kEventPenumbralLunarEclipse);
  EXPECT_EQ(found[1].kind, kEventTotalSolarEclipse);
  // Switching off one kind removes only its events; the solar eclipse of the same span must still
  // come.
  search.fShowPenumbralLunar = false;
  found = Search(search, march2024, march2024 + 25.0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, kEventTotalSolarEclipse);
  // The group's switch overrides those of its kinds: the total eclipse disappears although
  // fShowTotalSolar is still on.
  search.fShowSolarEclipses = false;
  search.fShowPenumbralLunar = true;
  found = Search(search, march2024, march2024 + 25.0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, kEventPenumbralLunarEclipse);
  // Nothing switched on, or an empty span: nothing searched.
  search.fShowLunarEclipses = false;
  EXPECT_TRUE(Search(search, march2024, march2024 + 25.0).empty());
  // Everything is switched on again first, so that the empty result below can come only from the
  // span of zero length.
  search.UseFactoryDefaults();
  EXPECT_TRUE(Search(search, march2024, march2024).empty());
  EXPECT_EQ(search.GetLastEvaluationCount(), 0u);
}

TEST_F(EclipseSearch, APartialSolarEclipseIsSeenBestFromTheEarthWithoutAPlace) {
  TMoonSunEclipseEventOptions search(TEventOptions::kEventOptionsID);
  search.fShowLunarEclipses = false;
  const double day = SLongDateRec(2025, 3, 29, 0, 0, 0).GetJulianDate();
  // A span of a day still finds it.
  const std::vector<Found> found = Search(search, day, day + 1.0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, kEventPartialSolarEclipse);
  EXPECT_EQ(found[0].target, 1);
  EXPECT_EQ(found[0].bestViewPlanet, 4);
  EXPECT_EQ(found[0].latitude, 0.0);
  EXPECT_EQ(found[0].longitude, 0.0);
  // The expected text is taken from the string list, item 7 of 10300, so rewording the string
  // doesn't break the test.
  EXPECT_EQ(found[0].descriptor, ToStdString(LStr255(10300, 7)));
  std::cout << "one partial solar eclipse: " << search.GetLastEvaluationCount() << " state evaluations\n";
}

// The Sun's own eclipse state, which the search scans: the kind, and where the shadow's axis
// meets the Earth, at NASA's greatest eclipses and a week after one.
TEST_F(EclipseSearch, TheSunTellsTheEclipseTheMoonsShadowMakesAndWhereItsAxisFalls) {
  // The Sun asked below belongs to this calculating situation, so it is this situation's clock,
  // not the user's, that must be set before each GetEclipseState.
  TSituation* calc = UInterestingEvents::GetCalculatingSituation();
  calc->SynchronizeWith(fUser);
  auto* sun = dynamic_cast<TDynamicSunPlanet*>(calc->GetRootPlanet());
  ASSERT_NE(sun, nullptr);
  for (const NasaEclipse& e : NasaEclipses()) {
    if (!e.solar) continue;
    SCOPED_TRACE(testing::Message() << std::setprecision(12) << e.greatest);
    calc->GetTime()->SetJulianDate(e.greatest);
    // Starts at zero for each eclipse, so a place left from the previous one can't reach the
    // partial case. Theta is compared as latitude and phi as longitude, both in radians.
    TPolar where(0.0, 0.0, 1.0);
    const EclipseState state = sun->GetEclipseState(where);
    switch (e.kind) {
      case kEventPartialSolarEclipse:
        EXPECT_EQ(state, kPartialEclipse);
        EXPECT_EQ(where.phi, 0.0);
        break;
      case kEventTotalSolarEclipse: EXPECT_EQ(state, kTotalEclipse); break;
      case kEventAnnularSolarEclipse: EXPECT_EQ(state, kAnnularEclipse); break;
      // A hybrid eclipse is total along part of its path and annular along the rest. A single
      // instant shows just one of the two, so either is right here.
      default: EXPECT_TRUE(state == kTotalEclipse || state == kAnnularEclipse);
    }
    if (e.kind != kEventPartialSolarEclipse) {
      // Tighter than the 2 degrees allowed to the search, because the state is taken at the very
      // instant of greatest eclipse and not at the middle of the event.
      EXPECT_NEAR(where.theta / kRadiansPerDegree, e.latitude, 1.0);
      EXPECT_NEAR(Wrapped(where.phi / kRadiansPerDegree - e.longitude) * std::cos(e.latitude * kRadiansPerDegree), 0.0, 1.0);
    }
    // A week after new moon the Moon is near first quarter, far from the line to the Sun.
    calc->GetTime()->SetJulianDate(e.greatest + 7.0);
    EXPECT_EQ(sun->GetEclipseState(where), kNoEclipse);
  }
}

TEST_F(EclipseSearch, BoundariesAreLeftAloneWhenNoEclipseIsInProgress) {
  TMoonSunEclipseEventOptions search(TEventOptions::kEventOptionsID);
  TSituation* calc = UInterestingEvents::GetCalculatingSituation();
  calc->SynchronizeWith(fUser);
  // Both times begin at the "no event" value, so any write by the three calls shows. The last call
  // passes no situation at all and must leave them alone too.
  double start = kNoEventTime, end = kNoEventTime, latitude = 0.0, longitude = 0.0;
  InterestingEventKind kind = kEventNoEclipse;
  search.CalculateLunarEclipseStartAndEndAboutDate(calc, kStart, kind, start, end);
  search.CalculateSolarEclipseStartAndEndAboutDate(calc, kStart, kind, start, end, latitude, longitude);
  search.CalculateSolarEclipseStartAndEndAboutDate(nullptr, kStart, kind, start, end, latitude, longitude);
  EXPECT_EQ(start, kNoEventTime);
  EXPECT_EQ(end, kNoEventTime);
  EXPECT_EQ(kind, kEventNoEclipse);
}

// The lunar and solar check boxes enable their groups in the dialog they belong to, as the
// switches are changed and as the dialog is shown again.
TEST_F(EclipseSearch, TheLunarAndSolarGroupsFollowTheirSwitches) {
  SPaneInfo info;
  info.visible = info.enabled = 1;
  info.width = info.height = 100;
  LView dialog(info, SViewInfo{});
  // One record describes all the panes in turn. The ID must be set before each is built, as it
  // tells the search which group a switch governs.
  info.paneID = TMoonSunEclipseEventOptions::kSolarGroup;
  auto* solarGroup = new LView(info, SViewInfo{});
  solarGroup->PutInside(&dialog);
  info.paneID = TMoonSunEclipseEventOptions::kLunarGroup;
  auto* lunarGroup = new LView(info, SViewInfo{});
  lunarGroup->PutInside(&dialog);
  info.paneID = TMoonSunEclipseEventOptions::kSolarPane;
  auto* solarBox = new LPane(info);
  solarBox->PutInside(&dialog);

  TMoonSunEclipseEventOptions search(TEventOptions::kEventOptionsID);
  // This message carries the box itself, which leads the search to the dialog and its groups. The
  // solar switch must leave the lunar group enabled.
  const TMessage solarOff(TMoonSunEclipseEventOptions::kSolarPane, SInt32(0), solarBox);
  search.ListenToMessage(&solarOff);
  EXPECT_FALSE(search.fShowSolarEclipses);
  EXPECT_FALSE(solarGroup->IsEnabled());
  EXPECT_TRUE(lunarGroup->IsEnabled());
  const TMessage solarOn(TMoonSunEclipseEventOptions::kSolarPane, SInt32(1), solarBox);
  search.ListenToMessage(&solarOn);
  EXPECT_TRUE(solarGroup->IsEnabled());

  // Setting the fields directly doesn't touch the groups; RefreshControlValues brings them into
  // line.
  search.fShowSolarEclipses = false;
  search.fShowLunarEclipses = false;
  search.RefreshControlValues(&dialog);
  EXPECT_FALSE(solarGroup->IsEnabled());
  EXPECT_FALSE(lunarGroup->IsEnabled());
  search.fShowLunarEclipses = true;
  search.RefreshControlValues(&dialog);
  EXPECT_TRUE(lunarGroup->IsEnabled());
}

TEST_F(EclipseSearch, SwitchesMessagesAndStoredForms) {
  TMoonSunEclipseEventOptions search(TEventOptions::kEventOptionsID);
  EXPECT_EQ(search.GetSettingsDialogID(), 954);
  MessageRecorder recorder;
  search.AddListener(&recorder);
  // Without a pane in the message there is no dialog to update, and the switch must change all the
  // same.
  const TMessage solarOff(TMoonSunEclipseEventOptions::kSolarPane, SInt32(0));
  const TMessage hybridOff(TMoonSunEclipseEventOptions::kHybridSolarPane, SInt32(0));
  search.ListenToMessage(&solarOff);
  search.ListenToMessage(&hybridOff);
  EXPECT_FALSE(search.fShowSolarEclipses);
  EXPECT_FALSE(search.fShowHybridSolar);
  EXPECT_EQ(recorder.Count(msg_OptionsChanged), 0);

  TFastHandleStream stream(1000);
  search.WriteSelf(&stream, 33);
  // Skips the class identifier, which WriteSelf puts first and ReadOptionsFromStream doesn't
  // expect.
  stream.SetMarker(4, streamFrom_Start);
  TMoonSunEclipseEventOptions read(TEventOptions::kEventOptionsID);
  read.ReadOptionsFromStream(&stream, 33);
  // Reading must use up exactly what was written; a field added to only one side shows here, even
  // if the switches happen to agree.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  EXPECT_FALSE(read.fShowSolarEclipses);
  EXPECT_FALSE(read.fShowHybridSolar);
  EXPECT_TRUE(read.fShowTotalSolar && read.fShowLunarEclipses && read.fShowPenumbralLunar);

  TMoonSunEclipseEventOptions copy(TEventOptions::kEventOptionsID);
  copy.AddListener(&recorder);
  copy.CopySettings(nullptr, search);
  EXPECT_FALSE(copy.fShowSolarEclipses);
  // The recorder now listens to both objects and had counted nothing so far, so this one message
  // comes from CopySettings.
  EXPECT_EQ(recorder.Count(msg_OptionsChanged), 1);
  copy.UseFactoryDefaults();
  EXPECT_TRUE(copy.GetLayerOn() && copy.fShowSolarEclipses && copy.fShowHybridSolar);
  // The recorder is declared after search and is destroyed before it, so it must be taken off
  // first, or search would be left with a listener that no longer exists.
  search.RemoveListener(&recorder);
  copy.RemoveListener(&recorder);
}

}  // namespace
}  // namespace scenetest
