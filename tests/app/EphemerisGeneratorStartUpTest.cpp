// The ephemeris generator of the running program: the sky view's contextual menu opens it on
// an object, it tabulates the object over its dates in steps with the columns switched on,
// filters by the object's and the Sun's altitude, stops at 5000 rows, exports the table as
// tab-separated text and offers the export before a window with an unexported table closes.
// The columns are checked against PyEphem (tests/fixtures/app/make_ephemeris_fixture.py).

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "analysis/ephemeris/TEphemerisBrowser.h"
#include "analysis/ephemeris/TEphemerisGeneratorWindow.h"
#include "analysis/ephemeris/TEphemerisPrefs.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TCompletionObject.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Checks.h"
#include "tests/support/Durations.h"
#include "tests/support/Text.h"
#include "ui/fields/TFloatRangeField.h"
#include "location/TPlanetLocation.h"
#include "scene/TScene.h"
#include "selection/TChooserAtom.h"
#include "selection/TSelection.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"
#include "time/TFlowingTime.h"
#include "ui/browser/TColumnInfo.h"

namespace {

constexpr SInt32 kOpenEphemerisCommand = 1061;
constexpr double kStart = 2461375.5;  // 2026-12-01 0h UT
using testsupport::Arcseconds;
using testsupport::DirectionFromRaDec;
using testsupport::ExpectDirectionNear;
using testsupport::InArcseconds;
using testsupport::kHour;
using testsupport::SeparationAngle;
constexpr double kSameDate = 1e-7;    // days: a hundredth of a second
constexpr double kStepsDrift = 1e-5;  // days: what 5000 steps of an hour add up to in rounding
constexpr SInt16 kUnitStrings = 10021, kHoursItem = 8, kDaysItem = 10;

// North and east are positive, so Sydney's latitude is negative. StandAt turns the degrees into
// radians.
struct Place {
  const char* name;
  double latitude, longitude;  // degrees
};
constexpr Place kPlaces[] = {{"Paris", 48.8566, 2.3522}, {"Sydney", -33.8688, 151.2093}};

// One row of the fixture: angles in degrees, distance in AU, illumination in percent. Rise,
// transit and set are Julian dates and hold a value only when "sets" is true. The order of the
// members matters, because LoadReferences fills them by position.
struct Reference {
  std::string place, body, step;
  double jd, altitude, azimuth, ra, dec, ra2000, dec2000, magnitude, distance, illumination;
  bool sets;
  double rise, transit, set;
  double raAstrometric, decAstrometric;  // of date, the annual aberration taken out
};

// A file that cannot be opened gives an empty vector, not an error, and rows with fewer than 18
// fields are passed over. The caller therefore has to check the count.
std::vector<Reference> LoadReferences() {
  std::vector<Reference> out;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/app/ephemeris_reference.csv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() < 18) continue;
    // A "-" in field 13 marks an object without a rise and set on that date. The three zeros stand
    // in for fields 13 to 15, which std::stod would throw on if they held a dash, so they are read
    // afterwards and only when there are dates.
    Reference r{f[0], f[1], f[2], std::stod(f[3]), std::stod(f[4]), std::stod(f[5]), std::stod(f[6]),
                std::stod(f[7]), std::stod(f[8]), std::stod(f[9]), std::stod(f[10]), std::stod(f[11]),
                std::stod(f[12]), f[13] != "-", 0, 0, 0, std::stod(f[16]), std::stod(f[17])};
    if (r.sets) r.rise = std::stod(f[13]), r.transit = std::stod(f[14]), r.set = std::stod(f[15]);
    out.push_back(r);
  }
  return out;
}

// The difference of two angles in degrees, wrapped into [-180, 180).
double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// The sheet the window asks, recorded instead of shown; the test answers it.
struct AskedSheet {
  LStr255 message;
  TCompletionObject* completion = nullptr;
};
AskedSheet sAsked;
// Returns at once without an answer, so the code that asked carries on as if the sheet were still
// open. The test then looks at sAsked and decides with Answer. A second sheet would overwrite the
// first one's completion.
void RecordSheet(SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16, TCompletionObject* completion,
                 LWindow*) {
  sAsked.message = message;
  sAsked.completion = completion;
}
void PressNothing(void*, SInt32) {}

// A clock that moves only when a test adds to it, so waits in the field trigger are exact and take
// no real time. Sixty ticks make a second.
UInt32 sTicks = 1000;
UInt32 TestTicks() { return sTicks; }

// Each test gets a stopped sky view at kStart over Paris, with the sheets recorded and the
// trigger's clock under the test's control. These hooks are static, so TearDown has to take them
// out again or they would reach into later tests.
class EphemerisGenerator : public ApplicationTest {
 protected:
  EphemerisGenerator() : ApplicationTest("ephemeris-generator") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    // Without a running program there is no scene to prepare, and the hooks stay out.
    if (!StartedUp()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
    // The flow is stopped before the date is set, so the view stays exactly at kStart while
    // windows open and rows are compared.
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDirect(kStart, true);
    StandAt(kPlaces[0]);
    UAskUser::SetAskUserSheetProcs(&RecordSheet, &PressNothing);
    sAsked = AskedSheet{};
    TFieldTrigger::sTickSource = &TestTicks;
  }
  void TearDown() override {
    // The loop runs over a copy of the window list, because deleting a window takes it out of the
    // list being walked.
    for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
      if (auto* ephemeris = dynamic_cast<TEphemerisGeneratorWindow*>(window)) delete ephemeris;
    // A sheet the test left unanswered still has its completion here. Answer clears the pointer,
    // so an answered one is not deleted a second time.
    delete sAsked.completion;
    sAsked = AskedSheet{};
    UAskUser::SetAskUserSheetProcs(nullptr, nullptr);
    TFieldTrigger::sTickSource = nullptr;
    ApplicationTest::TearDown();
  }

  void StandAt(const Place& place) {
    auto* here = new TPlanetLocation(kEarthID);
    here->SetLatitude(place.latitude / kDegreesPerRadian, true, false);
    here->SetLongitude(place.longitude / kDegreesPerRadian, false, true, false);
    fSituation->SetLocation(here, false, false);
  }

  // The name goes into a list of one entry, under the key for index 1, which matches the count of
  // 1 given to the lookup. The caller owns the result and should check it for null.
  std::unique_ptr<TSelection> Named(const std::string& name) {
    TValueList list(true, 2);
    LStr255 key;
    list.Set(TSelection::NamedKey(key, 1), name, 0);
    return std::unique_ptr<TSelection>(TSelection::CreateSelectionsByName(&list, 1, fSituation));
  }

  // The window the object's contextual menu opens.
  TEphemerisGeneratorWindow* OpenFromMenu(TSelection& object) {
    // Goes through the menu's command and then searches the window list, since the command does
    // not hand back the window. With several ephemeris windows open, the last in the list is
    // returned, and null when there is none.
    object.DoContextualPopup(fScene, kOpenEphemerisCommand);
    TEphemerisGeneratorWindow* found = nullptr;
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* ephemeris = dynamic_cast<TEphemerisGeneratorWindow*>(window)) found = ephemeris;
    return found;
  }

  // The browser's array counts from 1 and the vector from 0, so Rows(window)[0] is item 1. The
  // rows still belong to the browser: take a new vector after each GenerateValues and do not use
  // one after its window is gone.
  static std::vector<TEphemerisItem*> Rows(TEphemerisGeneratorWindow& window) {
    std::vector<TEphemerisItem*> rows;
    DataBrowserItemArray& items = window.GetBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      items.FetchItemAt(i, row);
      if (auto* ephemeris = dynamic_cast<TEphemerisItem*>(row)) rows.push_back(ephemeris);
    }
    return rows;
  }

  // Asks the row for its text as the table does when drawing, and drops the font, truncation,
  // rectangle and justification. The column is named by its four-character id and need not be
  // among the window's visible ones.
  static std::string Cell(TEphemerisItem& row, DataBrowserPropertyID column) {
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect{};
    row.GetItemDescriptor(column, text, font, truncation, rect, justification);
    return Text(text);
  }

  static void SwitchOnEveryColumn() {
    for (const auto& item : *TEphemerisPrefs::Get().items) item->SetChosen(true);
  }

  // Sets the dates and a step of one unit, with the unit given in days (kHour or 1.0) and its name
  // taken from the string list. The table is not made here; the caller generates it afterwards.
  static void Span(TEphemerisGeneratorWindow& window, double start, double end, double unit, SInt16 nameItem) {
    window.SetStartDate(start);
    window.SetEndDate(end);
    window.SetTimeStep(1.0, unit, LStr255(kUnitStrings, nameItem));
  }

  // The pointer is cleared before the completion runs, so TearDown will not delete it and a
  // further sheet raised by the answer is recorded instead of being wiped out.
  void Answer(SInt32 answer) {
    TCompletionObject* completion = sAsked.completion;
    sAsked.completion = nullptr;
    ASSERT_NE(completion, nullptr);
    completion->ObeyCommand(answer, nullptr);
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
  testsupport::ScratchFolder fFiles{"ephemeris-files"};
};

TEST_F(EphemerisGenerator, TheContextualMenuOpensADayInHoursFromTheViewsDate) {
  std::unique_ptr<TSelection> mars = Named("Mars");
  ASSERT_NE(mars, nullptr);
  TEphemerisGeneratorWindow* window = OpenFromMenu(*mars);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsVisible());
  LStr255 title;
  window->GetDescriptor(title);
  EXPECT_EQ(Text(title), "Ephemeris of Mars");
  const std::vector<TEphemerisItem*> rows = Rows(*window);
  // A day in steps of an hour has a row at both ends: 24 steps, 25 rows.
  ASSERT_EQ(rows.size(), 25u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(rows[i]->GetJulianDate(), kStart + double(i) * kHour, kSameDate);
  // The factory columns: local time, azimuth, altitude, right ascension, declination, type,
  // constellation.
  std::vector<DataBrowserPropertyID> columns;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(window->GetBrowser()->GetColumns().GetCount()); ++i)
    columns.push_back(window->GetBrowser()->GetColumnAt(i)->fID);
  EXPECT_EQ(columns, (std::vector<DataBrowserPropertyID>{'LTim', 'pAzi', 'AltA', 'pRAc', 'pDec', 'Type', 'pCon'}));
  LStr255 status;
  window->FindPaneByID(TEphemerisGeneratorWindow::kStatus)->GetDescriptor(status);
  EXPECT_EQ(Text(status), "25 rows for Mars");
  EXPECT_FALSE(Cell(*rows[3], 'pRAc').empty());
  // The rows are 17 hours apart, in which Mars moves by less than a degree.
  EXPECT_EQ(Cell(*rows[3], 'pCon'), Cell(*rows[20], 'pCon'));
}

// Each fixture row is matched to a table row by place, body, step and date. The limits differ by
// body and by quantity, because the two programs use different theories and, for some columns,
// different definitions; they are not one general tolerance.
TEST_F(EphemerisGenerator, EveryColumnAgreesWithPyEphemFromTwoPlacesHourlyAndDaily) {
  const std::vector<Reference> references = LoadReferences();
  // Fixes the size of the fixture, so a missing file or rows passed over while loading fail here
  // instead of leaving less to check.
  ASSERT_EQ(references.size(), 1072u);
  SwitchOnEveryColumn();
  std::size_t checked = 0;
  for (const Place& place : kPlaces) {
    // The view moves before the window opens, so the window's rows are computed for this place.
    StandAt(place);
    for (const char* body : {"Sun", "Moon", "Mars", "Arcturus"}) {
      std::unique_ptr<TSelection> object = Named(body);
      ASSERT_NE(object, nullptr) << body;
      TEphemerisGeneratorWindow* window = OpenFromMenu(*object);
      ASSERT_NE(window, nullptr);
      for (const char* step : {"h", "d"}) {
        const bool hourly = step[0] == 'h';
        Span(*window, kStart, kStart + 30.0, hourly ? kHour : 1.0, hourly ? kHoursItem : kDaysItem);
        window->GenerateValues();
        const std::vector<TEphemerisItem*> rows = Rows(*window);
        // Thirty days with both ends included: 30 * 24 + 1 = 721 hourly rows, or 31 daily ones.
        ASSERT_EQ(rows.size(), hourly ? 721u : 31u);
        for (const Reference& r : references) {
          if (r.place != place.name || r.body != body || r.step != step) continue;
          SCOPED_TRACE(std::string(place.name) + " " + body + " " + step + " " + std::to_string(r.jd));
          // The date is turned into a row number: half a day after the start is 0.5 / kHour = 12
          // in the hourly table. Rounding is needed because the fixture's six decimals put the
          // quotient slightly off a whole number, and cutting it off could pick the row before.
          const std::size_t index = std::size_t(std::lround((r.jd - kStart) / (hourly ? kHour : 1.0)));
          ASSERT_LT(index, rows.size());
          TEphemerisItem& row = *rows[index];
          ASSERT_NEAR(row.GetJulianDate(), r.jd, 1e-6);  // the fixture's six decimals
          ++checked;
          // Every column has a text (the constellation's needs the constellation boundaries,
          // which load with the constellation layer's first drawing); the Julian date's has
          // five decimals.
          for (DataBrowserPropertyID column : {'LTim', 'UTim', 'STim', 'pAzi', 'AltA', 'pRAc', 'pDec', 'Type'})
            EXPECT_FALSE(Cell(row, column).empty()) << std::string{char(column >> 24), char(column >> 16), char(column >> 8), char(column)};
          // Rounding to five decimals moves the date by up to 0.000005 day, which the limit allows
          // for.
          EXPECT_NEAR(std::stod(Cell(row, 'JDay')), r.jd, 1e-5);
          // The row's own situation, at the row's date. The object is asked for its places,
          // magnitude and distance through it, not through the sky view, which stays at kStart.
          TSituation* at = row.GetSituation();
          ASSERT_NE(at, nullptr);
          // Fills the cached place that the next line reads, so it has to come first.
          row.ComputeAltAz();
          const TPolar& altAz = row.GetCachedAltAz();
          // Refraction models part near the horizon, and below it PyEphem goes on refracting.
          if (r.altitude > 0.0) {
            EXPECT_NEAR(altAz.theta * kDegreesPerRadian, r.altitude, r.altitude > 5.0 ? 0.05 : 0.3);
          }
          // The program's angle runs against the compass, hence 2 pi minus phi: a phi of 270
          // degrees is azimuth 90. The same error on the sky spans more azimuth higher up, so the
          // limit is divided by the cosine of the altitude: 0.05 degrees at the horizon, 0.1 at
          // 60. Close to the zenith azimuth says little and is left out.
          if (std::fabs(r.altitude) < 85.0) {
            EXPECT_NEAR(AngleDifference((2 * M_PI - altAz.phi) * kDegreesPerRadian, r.azimuth), 0.0,
                        0.05 / std::cos(r.altitude / kDegreesPerRadian));
          }
          TPolar ofDate, j2000;
          ASSERT_TRUE(object->GetPlaceIn(at, kJNowCoordinates, ofDate));
          ASSERT_TRUE(object->GetPlaceIn(at, kJ2000Coordinates, j2000));
          const bool moon = std::string(body) == "Moon", star = std::string(body) == "Arcturus";
          // The program's places of date are astrometric, PyEphem's apparent: they part by the
          // annual aberration (up to 20.5"), which the fixture's last two columns take out
          // again. What remains is the theories': the star's catalogue place, proper motion,
          // precession and nutation are PyEphem's and SOFA's to the fixture's 0.04"; VSOP87
          // about 1"; the lunar series about 10".
          const double ofDateLimit = star ? 0.1 : moon ? 10.0 : 1.0;
          // Places are compared as directions and not coordinate by coordinate, so neither the
          // jump of right ascension at 0h nor its crowding towards the poles distorts the
          // difference.
          ExpectDirectionNear(DirectionFromRaDec(ofDate.phi, ofDate.theta),
                              DirectionFromRaDec(r.raAstrometric / kDegreesPerRadian, r.decAstrometric / kDegreesPerRadian),
                              Arcseconds(ofDateLimit));
          // With the aberration in, the star stands 11" to 16" from PyEphem's apparent place.
          if (star) {
            // A lower bound on purpose: it shows that the aberration really is absent from the
            // program's place. Were it put in, the two places would fall together and this check
            // would fail along with the one above.
            EXPECT_GT(InArcseconds(SeparationAngle(DirectionFromRaDec(ofDate.phi, ofDate.theta),
                                                   DirectionFromRaDec(r.ra / kDegreesPerRadian, r.dec / kDegreesPerRadian))),
                      10.0);
          }
          // The program's J2000 places are seen from the Earth's centre, PyEphem's astrometric
          // ones from the place: they part by the parallax, 8.8" at 1 AU (the Moon's a degree).
          if (!moon) {
            // The parallax shrinks with distance: at 0.8 AU it is 8.794 / 0.8 = 11.0", so a planet
            // may be off by 12.0" in all. The star's is set to 0 without dividing by its distance.
            const double parallax = star ? 0.0 : 8.794 / r.distance;
            ExpectDirectionNear(DirectionFromRaDec(j2000.phi, j2000.theta),
                                DirectionFromRaDec(r.ra2000 / kDegreesPerRadian, r.dec2000 / kDegreesPerRadian),
                                Arcseconds(parallax + ofDateLimit));
          }
          double magnitude = 0.0;
          ASSERT_TRUE(object->GetMagnitude(at, magnitude));
          // The star's from its own catalogue (0.15 against PyEphem's -0.05); the Moon's
          // magnitude models part by magnitudes away from full Moon and are not compared.
          if (!moon) {
            EXPECT_NEAR(magnitude, r.magnitude, star ? 0.25 : 0.15);
          }
          // Rows without a distance skip both this check and the illumination's.
          if (r.distance > 0.0) {
            // Metres; the Moon's from the place, PyEphem's from the Earth's centre.
            constexpr double kMetresPerAU = 149597870700.0;
            // The ratio makes the limit relative, 0.01 percent for the Sun and Mars. The Moon gets
            // 2 percent because an observer can be nearly an Earth's radius nearer to it than the
            // centre is, about 6,378 of 384,400 km or 1.7 percent.
            EXPECT_NEAR(object->GetDistance(at) / kMetresPerAU / r.distance, 1.0, std::string(body) == "Moon" ? 0.02 : 1e-4);
            EXPECT_NEAR(object->GetPercentIllumination(at), r.illumination, 1.0);
          }
          // Run for every row, also those without a rise and set, to see that it copes with them;
          // only the comparison is skipped. The "continue" leaves out the rest of the loop's body,
          // so checks meant for every row belong above it.
          row.ComputeRiseSetTransit();
          if (!r.sets) continue;
          constexpr double kTwoMinutes = 2.0 / 1440.0;
          EXPECT_NEAR(row.GetCachedRise(), r.rise, kTwoMinutes);
          EXPECT_NEAR(row.GetCachedTransit(), r.transit, kTwoMinutes);
          EXPECT_NEAR(row.GetCachedSet(), r.set, kTwoMinutes);
        }
      }
      // Closed before the next object's window opens, so OpenFromMenu finds only the new one, and
      // while the object it tabulates still exists.
      delete window;
    }
  }
  // Shows that every fixture row met one of the combinations above. A misspelt place or body would
  // otherwise be passed over silently.
  EXPECT_EQ(checked, references.size());
}

// The cases stand on both sides of the limit. The check counts dates and the table counts rows, so
// 5001 dates still go ahead without a question and come out as 5000 rows, while 5002 bring up the
// sheet.
TEST_F(EphemerisGenerator, RowsRunFromTheStartToTheLastStepNotAfterTheEndAndStopAtFiveThousand) {
  std::unique_ptr<TSelection> mars = Named("Mars");
  TEphemerisGeneratorWindow* window = OpenFromMenu(*mars);
  ASSERT_NE(window, nullptr);
  struct Case {
    double end;          // days after the start, in steps of an hour
    bool withinLimits;   // the count lets the generation go ahead
    std::size_t rows;
    double endAfter;     // the end date afterwards
  };
  const Case cases[] = {
      {1.5, true, 37, 1.5},                                     // the last row 36 hours in
      {5000 * kHour, true, 5000, 5000 * kHour},                 // 5001 dates: the end stays on the last
      {5000.5 * kHour, true, 5000, 5000 * kHour},               // 5001 dates: the end moves to the 5001st
      {5001 * kHour, false, 0, 5001 * kHour},                   // 5002 dates: asked first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    Span(*window, kStart, kStart + c.end, kHour, kHoursItem);
    const std::size_t before = Rows(*window).size();
    // More than a question: when there are too many dates, this call also raises the sheet, which
    // the check of sAsked below relies on.
    const bool within = window->IsNumberOfRestultsWithinLimits();
    EXPECT_EQ(within, c.withinLimits);
    EXPECT_EQ(sAsked.completion != nullptr, !c.withinLimits);
    if (!within) {
      Answer(UAskUser::kCancelAnswer);
      EXPECT_EQ(Rows(*window).size(), before) << "the table stays as it was";
      // Answering used up the first sheet, so the check is called again to raise another, this
      // time to be accepted.
      EXPECT_TRUE(window->IsNumberOfRestultsWithinLimits() == false);
      Answer(UAskUser::kOKAnswer);
      // The answer itself makes the table; GenerateValues is not called on this path.
      EXPECT_EQ(Rows(*window).size(), 5000u);
      EXPECT_NEAR(window->GetEndDate(), kStart + 5000 * kHour, kStepsDrift);
      continue;
    }
    window->GenerateValues();
    const std::vector<TEphemerisItem*> rows = Rows(*window);
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_NEAR(rows.front()->GetJulianDate(), kStart, kSameDate);
    EXPECT_LE(rows.back()->GetJulianDate(), window->GetEndDate() + kSameDate);
    // The wider limit is for the rounding that builds up when thousands of steps are added one to
    // another.
    EXPECT_NEAR(window->GetEndDate(), kStart + c.endAfter, kStepsDrift);
  }
}

// The expected dates are worked out here hour by hour, independently of the table, and compared
// with the rows that were kept. Each filter is tried alone, then both together.
TEST_F(EphemerisGenerator, TheFiltersKeepDatesOfTheObjectAboveTheMinimumAndTheSunNotUp) {
  std::unique_ptr<TSelection> mars = Named("Mars");
  std::unique_ptr<TSelection> sun = Named("Sun");
  TEphemerisGeneratorWindow* window = OpenFromMenu(*mars);
  ASSERT_NE(window, nullptr);
  // A copy, but its members point to the shared settings, so it shows what the window changes and
  // writing through it reaches the window.
  const TEphemerisPrefs prefs = TEphemerisPrefs::Get();
  Span(*window, kStart, kStart + 2.0, kHour, kHoursItem);
  // Setting the value is followed by the message a click on the control would send, which is what
  // makes the window take it over. The assertion leaves only this lambda, not the test.
  auto control = [&](PaneIDT id, SInt32 value) {
    auto* pane = dynamic_cast<LControl*>(window->FindPaneByID(id));
    ASSERT_NE(pane, nullptr);
    pane->SetValue(value);
    window->ListenToMessage(std::make_unique<TMessage>(id).get());
  };
  // The refracted altitude of each hour, in the window's own way.
  TSituation* calculating = TEphemerisGeneratorWindow::GetCalculatingSituation();
  // The situation is shared with the window, so each call brings it back to the start's place
  // before setting its own date; the date has to come second or it would be overwritten. The
  // refracted altitude serves the object's filter and the plain one the Sun's.
  auto altitudeAt = [&](TSelection& object, double jd, bool refracted) {
    calculating->SynchronizeWith(window->GetStartSituation());
    calculating->GetTime()->SetJulianDate(jd);
    if (!refracted) return object.FindAltitude(calculating, jd);
    TPolar geometric, apparent;
    object.GetPlaceIn(calculating, kLocalCoordinates, geometric);
    calculating->DoAtmosphericRefractionCorrection(kLocalCoordinates, geometric, apparent);
    return apparent.theta;
  };

  control(TEphemerisGeneratorWindow::kAltitudeFilter, 1);
  EXPECT_TRUE(*prefs.minimumAltitudeOn);
  *prefs.minimumAltitude = 10.0;
  auto* minimum = dynamic_cast<TFloatRangeField*>(window->FindPaneByID(TEphemerisGeneratorWindow::kMinimumAltitude));
  ASSERT_NE(minimum, nullptr);
  minimum->SetDoubleValue(10.0);
  window->GenerateValues();
  std::vector<double> kept;
  for (TEphemerisItem* row : Rows(*window)) kept.push_back(row->GetJulianDate());
  std::vector<double> expected;
  // Hours 0 to 48 are 49 dates, the span's two days with both ends. The altitude is in radians, so
  // the 10 degrees are converted to 0.1745.
  for (int hour = 0; hour <= 48; ++hour)
    if (altitudeAt(*mars, kStart + hour * kHour, true) >= 10.0 / kDegreesPerRadian) expected.push_back(kStart + hour * kHour);
  // At least one date must pass and at least one must fail, or the comparison would hold for a
  // filter that does nothing.
  ASSERT_FALSE(expected.empty());
  ASSERT_LT(expected.size(), 49u);
  ASSERT_EQ(kept.size(), expected.size());
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_NEAR(kept[i], expected[i], kSameDate);

  // The altitude filter goes off first, so that only the Sun decides which dates remain.
  control(TEphemerisGeneratorWindow::kAltitudeFilter, 0);
  control(TEphemerisGeneratorWindow::kSunFilter, 1);
  EXPECT_TRUE(*prefs.sunBelowHorizon);
  window->GenerateValues();
  kept.clear();
  for (TEphemerisItem* row : Rows(*window)) kept.push_back(row->GetJulianDate());
  expected.clear();
  // An altitude of exactly 0 counts as not up, so that date is kept.
  for (int hour = 0; hour <= 48; ++hour)
    if (altitudeAt(*sun, kStart + hour * kHour, false) <= 0.0) expected.push_back(kStart + hour * kHour);
  ASSERT_EQ(kept.size(), expected.size());
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_NEAR(kept[i], expected[i], kSameDate);

  // Filters that leave nothing: no status, no export.
  control(TEphemerisGeneratorWindow::kAltitudeFilter, 1);
  // Over Paris an object culminates at about 41 degrees plus its declination, so Mars stays far
  // below 89.
  minimum->SetDoubleValue(89.0);
  window->GenerateValues();
  // The button's state is brought up to date here by hand, as no event loop runs in the test to do
  // it.
  window->UpdateButtons();
  EXPECT_TRUE(Rows(*window).empty());
  LStr255 status;
  window->FindPaneByID(TEphemerisGeneratorWindow::kStatus)->GetDescriptor(status);
  EXPECT_EQ(Text(status), "");
  EXPECT_FALSE(window->FindPaneByID(TEphemerisGeneratorWindow::kExport)->IsEnabled());
}

// The file is written under a locale with a decimal comma where one is installed, then read by
// another program, so both the number format and the layout are checked from outside.
TEST_F(EphemerisGenerator, TheExportIsTabSeparatedUTF8ThatPythonsCsvModuleReadsWhateverTheLocale) {
  std::unique_ptr<TSelection> mars = Named("Mars");
  SwitchOnEveryColumn();
  TEphemerisGeneratorWindow* window = OpenFromMenu(*mars);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Rows(*window).size(), 25u);
  // Copied into a string, because a later setlocale may overwrite the text the pointer leads to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // German is tried first and French only if that fails. With neither installed the locale stays
  // as it was and the test still runs; the flag only words the failure message.
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
  ScriptedFilePanels panels;
  const std::string path = fFiles.PathTo("mars.txt");
  // The choice is queued before the message, because the export asks for its file while the
  // message is handled.
  panels.QueueChoice(path);
  window->ListenToMessage(std::make_unique<TMessage>(TEphemerisGeneratorWindow::kExport).get());
  // Put back before the first check, so a failing assertion cannot leave the changed locale to
  // later tests.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_TRUE(window->IsExported());
  std::ifstream in(path, std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  EXPECT_EQ(whole.str().find('\r'), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this tests what the
  // file begins with.
  EXPECT_EQ(whole.str().rfind("Ephemeris of Mars\n\nLocal Time\tSidereal Time\tUniversal Time\tJulian Date\t", 0), 0u);
  // Python reads it back with every row and column: the title line, an empty line, the
  // titles, then the 25 rows of 17 cells (each cell is followed by a tab).
  const std::string script =
      "import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8',newline=''),delimiter='\\t'))\n"
      "print(len(rows),len(rows[2]),min(len(r) for r in rows[3:]),max(len(r) for r in rows[3:]),rows[3][3],rows[4][1])\n";
  std::string output;
  {
    std::string quoted;
    // The script travels inside double quotes on a shell command line, where these four characters
    // keep a special meaning and need a backslash. The path goes in single quotes instead.
    for (char c : script) {
      if (c == '"' || c == '$' || c == '\\' || c == '`') quoted.push_back('\\');
      quoted.push_back(c);
    }
    FILE* pipe = ::popen(("python3 -c \"" + quoted + "\" '" + path + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // Waits for Python and checks its exit status, so a script that could not start or stopped
    // with an error fails here, before its output is taken apart.
    ASSERT_EQ(::pclose(pipe), 0) << output;
  }
  std::istringstream fields(output);
  std::size_t rows = 0, titles = 0, fewest = 0, most = 0;
  std::string julian, sidereal;
  // The values are split at blanks in the order the script printed them. The Julian date is the
  // fourth cell of the first row of data; the sidereal time is the second cell of the second row,
  // read up to its first blank.
  fields >> rows >> titles >> fewest >> most >> julian >> sidereal;
  EXPECT_EQ(rows, 3u + 25u);
  // The tab after the last cell makes the reader see one more, empty field, so 17 columns count as
  // 18. The fewest and the most being equal shows that no row is ragged.
  EXPECT_EQ(titles, 18u);
  EXPECT_EQ(fewest, 18u);
  EXPECT_EQ(most, 18u);
  EXPECT_EQ(julian, "2461375.50000") << (comma ? "with a comma locale" : "");
  EXPECT_FALSE(sidereal.empty());
}

TEST_F(EphemerisGenerator, ClosingAnUnexportedTableOffersTheExport) {
  std::unique_ptr<TSelection> moon = Named("Moon");
  TEphemerisGeneratorWindow* window = OpenFromMenu(*moon);
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->IsExported());
  window->AttemptClose();
  ASSERT_NE(sAsked.completion, nullptr);
  EXPECT_EQ(Text(sAsked.message), "Export the ephemeris before closing?");
  Answer(UAskUser::kCancelAnswer);
  // The same object opens a second window instead of bringing back the first, so two are expected
  // below.
  ASSERT_NE(OpenFromMenu(*moon), nullptr);
  std::size_t windows = 0;
  for (LWindow* open : LWindow::GetWindowList()) windows += dynamic_cast<TEphemerisGeneratorWindow*>(open) != nullptr;
  EXPECT_EQ(windows, 2u) << "the first stays open";
  window->AttemptClose();
  // The other answer closes without exporting and the window is gone, so from here on its pointer
  // must not be used.
  Answer(UAskUser::kOtherAnswer);
  windows = 0;
  for (LWindow* open : LWindow::GetWindowList()) windows += dynamic_cast<TEphemerisGeneratorWindow*>(open) != nullptr;
  EXPECT_EQ(windows, 1u) << "closed without export";

  // An export dialog cancelled counts as exported: closing does not ask.
  TEphemerisGeneratorWindow* second = OpenFromMenu(*moon);
  ScriptedFilePanels panels;
  panels.QueueCancel();
  second->ExportToText();
  EXPECT_TRUE(second->IsExported());
  second->AttemptClose();
  EXPECT_EQ(sAsked.completion, nullptr);
  // Only the address is compared, since the closed window no longer exists.
  for (LWindow* open : LWindow::GetWindowList()) EXPECT_NE(open, second);
}

TEST_F(EphemerisGenerator, AStartAfterTheEndGeneratesNothingAndIsPutInOrderASecondLater) {
  std::unique_ptr<TSelection> mars = Named("Mars");
  TEphemerisGeneratorWindow* window = OpenFromMenu(*mars);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Rows(*window).size(), 25u);
  // An end before the start is taken as given, since the user may still be about to change the
  // other field. It only arms the trigger, which waits before correcting anything.
  window->SetEndDate(kStart - 2.0);
  EXPECT_TRUE(window->GetFieldTrigger()->IsArmed());
  // False for a different reason than too many rows: there is nothing to generate, so no sheet
  // comes up.
  EXPECT_FALSE(window->IsNumberOfRestultsWithinLimits());
  EXPECT_EQ(sAsked.completion, nullptr);
  window->GenerateValues();
  EXPECT_EQ(Rows(*window).size(), 25u) << "the table keeps its rows";
  const EventRecord idle{};
  // The trigger is driven by hand with an empty event. At 59 ticks the second is not over, and the
  // next tick, the 60th, brings the correction.
  sTicks += 59;
  window->GetFieldTrigger()->SpendTime(idle);
  EXPECT_NEAR(window->GetEndDate(), kStart - 2.0, kSameDate) << "not yet";
  sTicks += 1;
  window->GetFieldTrigger()->SpendTime(idle);
  EXPECT_FALSE(window->GetFieldTrigger()->IsArmed());
  EXPECT_NEAR(window->GetEndDate(), kStart + 1.0, kSameDate) << "a day after the start";
}

// The row's date is carried back to the sky view, which stood at kStart until then.
TEST_F(EphemerisGenerator, ARowsMenuTakesTheSkyViewToItsDate) {
  std::unique_ptr<TSelection> mars = Named("Mars");
  TEphemerisGeneratorWindow* window = OpenFromMenu(*mars);
  ASSERT_NE(window, nullptr);
  // Row 5 counting from 0, which is five hourly steps after the start.
  TEphemerisItem* row = Rows(*window)[5];
  TScene::SwitchActiveScene(fScene);
  TEphemerisItemPopupHelper popup(row, fScene, 0);
  EXPECT_TRUE(popup.DoPopup(TEphemerisItemPopupHelper::kGoToDate));
  // The comparison can be this close because the view's time is stopped and does not run on from
  // the row's date.
  EXPECT_NEAR(fSituation->GetTime()->GetJulianDate(), kStart + 5 * kHour, kSameDate);
  EXPECT_TRUE(popup.DoPopup(TEphemerisItemPopupHelper::kSelect));
  EXPECT_TRUE(fSituation->IsSelected(mars.get()));
}

}  // namespace
