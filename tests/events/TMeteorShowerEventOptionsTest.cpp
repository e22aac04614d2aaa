// The meteor-shower search: the lines of a shower file as one table of cases, the search's
// span and major-shower tests, and the built shower file against the IMO Meteor Shower
// Calendar 2023 (tests/fixtures/events/imo_2023_major_showers.csv). The Sun that the shower
// file's builder turns solar longitudes into dates with, against PyEphem's
// (tests/fixtures/events/make_sun_longitudes.py wrote sun_longitudes.csv).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/VSOP87DSource.h"
#include "events/TMeteorShowerEventOptions.h"
#include "events/UInterestingEvents.h"
#include "foundation/strings/LStringBytes.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "render/LCommander.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/BuildFolders.h"
#include "time/UTimeUtilities.h"
#include "tools/ProgramSun.h"

namespace scenetest {
namespace {

double JD(int y, int m, int d) {
  OstrelDateTimeRec date;
  date.year = y;
  date.month = SInt16(m);
  date.day = SInt16(d);
  return UTimeUtilities::Civil2Julian(date);
}

TEST(MeteorShowerLines, FieldsAsTheFileGivesThem) {
  struct Case {
    const char* what;
    const char* line;
    const char* name;
    SInt32 rate;
    int peakYear;
  } cases[] = {
      {"plain", "Perseids\tRadiant\t-\t2023-07-17 03:07:36\t2023-08-24 18:00:45\t2023-08-13 07:33:45\t59\t48\t58\t1.4\t0.26\t100",
       "Perseids", 100, 2023},
      {"blanks around the tabs",
       "Perseids \t Radiant\t -  \t 2023-07-17 03:07:36 \t2023-08-24 18:00:45\t 2023-08-13 07:33:45\t59 \t 48\t58\t1.4\t0.26\t 100 ",
       "Perseids", 100, 2023},
      {"a year before the era", "Old\tRadiant\t-\t0500b01-01 00:00:00\t0500b01-02 00:00:00\t0500b01-01 12:00:00\t1\t2\t3\t4\t5\t9",
       "Old", 9, -500},
      {"an empty field stops the reading", "Cut\tRadiant\t\t2023-07-17 03:07:36\t2023-08-24 18:00:45", "Cut", 0, 0},
      {"fields missing at the end", "Short\tRadiant\t-\t2023-07-17 03:07:36", "Short", 0, 0},
  };
  for (const Case& c : cases) {
    MeteorShowerEvent record;
    TMeteorShowerEventOptions::FillEventFromLineString(&record, LStr255(c.line));
    EXPECT_EQ(ToStdString(record.fName), c.name) << c.what;
    EXPECT_EQ(record.fRate, c.rate) << c.what;
    EXPECT_EQ(record.fPeakDate.year, c.peakYear) << c.what;
  }
  TMeteorShowerEventOptions::FillEventFromLineString(nullptr, LStr255("x"));
}

TEST(MeteorShowerLines, CommentsBlanksLongLinesAndDamageGiveNoHang) {
  TMeteorShowerEventOptions search(TEventOptions::kEventOptionsID);
  std::string text = "// a comment\r   \t \nB\tRadiant\t-\t2023-08-02 00:00:00\t2023-08-03 00:00:00\t2023-08-02 12:00:00\t1\t2\t3\t4\t5\t10\n";
  text += std::string(5000, 'x') + "\n";                        // one over-long line: one record, cut
  text += "A\tRadiant\t-\t2023-08-01 00:00:00\t2023-08-02 00:00:00\t2023-08-01 12:00:00\t1\t2\t3\t4\t5\t9\r\n";
  text += std::string("\0\xff\t\t", 4);                          // bytes that are not text, no line end
  search.ReadShowersFromText(text.data(), text.size(), "test");
  const auto& showers = search.GetShowers();
  ASSERT_EQ(showers.GetCount(), 4u);
  // Sorted by peak: the records without dates first, then A before B.
  MeteorShowerEvent* third = nullptr;
  MeteorShowerEvent* fourth = nullptr;
  showers.FetchItemAt(3, third);
  showers.FetchItemAt(4, fourth);
  EXPECT_EQ(ToStdString(third->fName), "A");
  EXPECT_EQ(ToStdString(fourth->fName), "B");
}

// The program's folders as the start finds them: the built data folder.
class MeteorShowers : public EventsSky {
 protected:
  void SetUp() override {
    EventsSky::SetUp();
    fDataFolder = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(testsupport::BuiltDataFolder());
  }
  void TearDown() override {
    UOptions::sDataFolder = fDataFolder;
    EventsSky::TearDown();
  }
  LFile fDataFolder;
};

TEST_F(MeteorShowers, SpanAndMajorShowers) {
  TMeteorShowerEventOptions search(TEventOptions::kEventOptionsID);
  const std::string text =
      "Ten\tRadiant\t-\t2023-08-01 00:00:00\t2023-08-10 00:00:00\t2023-08-05 00:00:00\t1\t48\t58\t4\t5\t10\n"
      "Nine\tRadiant\t-\t2023-08-01 00:00:00\t2023-08-10 00:00:00\t2023-08-06 00:00:00\t1\t48\t58\t4\t5\t9\n"
      "Early\tRadiant\t-\t2023-07-01 00:00:00\t2023-07-20 00:00:00\t2023-07-10 00:00:00\t1\t48\t58\t4\t5\t50\n";
  search.ReadShowersFromText(text.data(), text.size(), "test");
  UOptions::sDataFolder = LFile();  // no shower files: the lines above stay the list
  UInterestingEvents events;
  // A shower whose activity ends exactly at the span's start is reported.
  fUser->GetTime()->SetJulianDate(JD(2023, 7, 20));
  search.CreateAndAddInterestingEvents(fUser, JD(2023, 8, 20), &events.fEvents, nullptr);
  ASSERT_EQ(events.fEvents.GetCount(), 2u);  // Early and Ten; Nine is not major
  TInterestingEvent* ten = nullptr;
  events.fEvents.FetchItemAt(2, ten);
  LStr255 descriptor;
  ten->GetDescriptor(descriptor);
  EXPECT_EQ(ToStdString(descriptor), "Ten Meteor Shower");
  EXPECT_EQ(ten->fKind, kEventMeteorShower);
  EXPECT_EQ(ten->fFieldOfView, 100.0);
  EXPECT_EQ(ten->fStartTime, JD(2023, 8, 1));
  EXPECT_EQ(ten->fIdealTime, JD(2023, 8, 5));
  EXPECT_EQ(ten->fEndTime, JD(2023, 8, 10));
  ASSERT_NE(ten->GetTarget(), nullptr);
  search.SetMajorShowersOnly(false);
  events.DeleteAllEvents();
  search.CreateAndAddInterestingEvents(fUser, JD(2023, 8, 20), &events.fEvents, nullptr);
  EXPECT_EQ(events.fEvents.GetCount(), 3u);
}

// The start-up events window and the Events tab each make a situation with the six searches
// and search it; the second finds the showers as the first did (each reads the shower files
// for itself), for whichever span it asks.
TEST_F(MeteorShowers, EverySearchWindowFindsTheShowersNotOnlyTheFirst) {
  struct Span {
    int fromYear, toYear;
  };
  constexpr Span kSpans[] = {{2023, 2024}, {2023, 2024}, {2031, 2032}};
  std::vector<std::vector<std::string>> found;
  for (const Span& span : kSpans) {
    TSituation window(LCommander::sTopCommander, true);
    TEventOptions::AddEventOptionsToSituation(&window);
    for (TOptions* options : *window.GetOptionsList())
      if (auto* search = dynamic_cast<TEventOptions*>(options))
        search->SetLayerOnImmediate(dynamic_cast<TMeteorShowerEventOptions*>(search) != nullptr);
    window.GetTime()->SetJulianDate(JD(span.fromYear, 1, 1));
    UInterestingEvents events;
    events.CreateEventsForSituation(&window, JD(span.toYear, 1, 1), nullptr);
    std::vector<std::string> names;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(events.fEvents.GetCount()); ++i) {
      TInterestingEvent* event = nullptr;
      events.fEvents.FetchItemAt(i, event);
      LStr255 descriptor;
      event->GetDescriptor(descriptor);
      names.push_back(ToStdString(descriptor));
    }
    found.push_back(names);
  }
  if (found[0].empty()) GTEST_SKIP() << "no shower file in the data folder";
  // The year's major showers: the Quadrantids to the Geminids and Ursids.
  EXPECT_GE(found[0].size(), 7u);
  EXPECT_EQ(found[1], found[0]);
  EXPECT_FALSE(found[2].empty());
}

// The builder's Sun: its solar longitude within an arcsecond of PyEphem's astrometric one
// (24 seconds of the Sun's motion) from 1950 to 2100; the moment found for that longitude,
// from a guess days or months away, within those seconds of the date it was taken at and
// with the longitude asked to a thousandth of an arcsecond.
TEST(MeteorShowerDates, TheBuildersSunIsPyEphemsWithinAnArcsecond) {
  std::ifstream series(testsupport::SourcesFolder() + "/astronomia/package/data/vsop87Dearth.js", std::ios::binary);
  if (!series) GTEST_SKIP() << "the astronomia data are not unpacked";
  const std::string text((std::istreambuf_iterator<char>(series)), std::istreambuf_iterator<char>());
  VSOP87DSeriesSet earth;
  std::string error;
  ASSERT_TRUE(ParseVSOP87DSource(text, earth, error)) << error;
  ProgramSun sun(earth);
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/sun_longitudes.csv");
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string jdText, longitudeText;
    std::getline(fields, jdText, ',');
    std::getline(fields, longitudeText, ',');
    const double jd = std::stod(jdText), longitude = std::stod(longitudeText);
    SCOPED_TRACE("JD " + jdText);
    EXPECT_NEAR(std::remainder(sun.Longitude(jd) - longitude, 360.0) * 3600.0, 0.0, 1.0);
    for (const double guess : {jd + 4.0, jd - 100.0}) {
      const double moment = sun.Moment(longitude, guess);
      EXPECT_NEAR(moment, jd, 24.0 / 86400.0);
      EXPECT_NEAR(std::remainder(sun.Longitude(moment) - longitude, 360.0) * 3600.0, 0.0, 0.001);
    }
    ++checked;
  }
  EXPECT_EQ(checked, 10);
}

// The shower file the build made: the year 2023 of every major shower against the IMO
// calendar, the peak within a day and the activity within two (the file gives them from
// solar longitudes).
TEST_F(MeteorShowers, TheBuiltFileAgreesWithTheIMOCalendar2023) {
  TMeteorShowerEventOptions search(TEventOptions::kEventOptionsID);
  UInterestingEvents events;
  fUser->GetTime()->SetJulianDate(JD(2023, 1, 1));
  search.CreateAndAddInterestingEvents(fUser, JD(2023, 12, 31), &events.fEvents, nullptr);
  if (events.fEvents.GetCount() == 0) GTEST_SKIP() << "no shower file in the data folder";
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/events/imo_2023_major_showers.csv");
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    std::string name, dates[3];
    std::getline(s, name, ',');
    double jd[3];
    for (int k = 0; k < 3; ++k) {
      std::getline(s, dates[k], ',');
      jd[k] = JD(std::stoi(dates[k].substr(0, 4)), std::stoi(dates[k].substr(5, 2)), std::stoi(dates[k].substr(8, 2)));
    }
    bool found = false;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(events.fEvents.GetCount()); ++i) {
      TInterestingEvent* event = nullptr;
      events.fEvents.FetchItemAt(i, event);
      LStr255 descriptor;
      event->GetDescriptor(descriptor);
      if (ToStdString(descriptor) != name + " Meteor Shower" || std::fabs(event->fIdealTime - jd[2] - 0.5) > 1.5) continue;
      found = true;
      EXPECT_NEAR(event->fIdealTime, jd[2] + 0.5, 1.0) << name;  // the calendar's day, its middle
      EXPECT_NEAR(event->fStartTime, jd[0] + 0.5, 2.0) << name;
      EXPECT_NEAR(event->fEndTime, jd[1] + 0.5, 2.0) << name;
    }
    EXPECT_TRUE(found) << name;
    ++checked;
  }
  EXPECT_EQ(checked, 7);
}

}  // namespace
}  // namespace scenetest
