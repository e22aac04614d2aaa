// The information rows of the events panel: the selected event's name, its times in UT and
// in the observer's local time (checked against the tz database's wall clocks, made by
// local_times.py, for places on both sides of a daylight-saving change, one without, and
// events that span the change: each time takes the offset of its own instant),
// a missing time shown alone, and the two place rows with their buttons.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "events/panel/TEventInfoItem.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "framework/UControlAppearance.h"
#include "events/browser/TEventItem.h"
#include "events/panel/TEventsPanel.h"
#include "ui/browser/TColumnInfo.h"
#include "location/TPlanetLocation.h"
#include "tests/events/panel/EventsPanelFixture.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"

namespace eventspaneltest {
namespace {

using scenetest::ScriptedTarget;

// The rows of the information group, in their order.
enum InfoRow : size_t { kName, kStartUT, kEndUT, kStartLocal, kIdealLocal, kEndLocal, kBestPlace, kHome };

class EventInfoRows : public EventsPanelSky {
 protected:
  void Search(double days = 60.0) {
    fView->SetEndDate(fView->GetStartDate() + days);
    const TMessage press(TEventBrowserView::kRefreshPane, 0);
    fView->ListenToMessage(&press);
    fView->FinishSearch();
  }
  std::vector<TEventInfoItem*> InfoRows() {
    std::vector<TEventInfoItem*> rows;
    TDataBrowserItem* group = nullptr;
    fPanel->GetPanelBrowser()->GetItems().FetchItemAt(2, group);
    for (ArrayIndexT i = 1; group != nullptr && i <= ArrayIndexT(group->GetNumberOfChildren()); ++i)
      rows.push_back(dynamic_cast<TEventInfoItem*>(group->GetChild(i)));
    return rows;
  }
  static std::string DateAndTime(double jd) {
    LStr255 date, time;
    TEventItem::GetTimeAsString(jd, date, time);
    return ToStdString(date) + " " + ToStdString(time);
  }
  // A wall-clock date and time, as the rows show it.
  static std::string Wall(SInt32 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute) {
    OstrelDateTimeRec civil;
    civil.year = year;
    civil.month = month;
    civil.day = day;
    civil.hour = hour;
    civil.minute = minute;
    return DateAndTime(UTimeUtilities::Civil2Julian(civil));
  }
  TPlanetLocation* Place() { return dynamic_cast<TPlanetLocation*>(fUser->GetLocation()); }
};

TEST_F(EventInfoRows, LocalTimesAreTheTzDatabasesWallClocksOnBothSidesOfADaylightSavingChange) {
  struct Case {
    const char* zone;
    double ut;           // start of the event, 12h UT
    long standardSeconds;
    bool summerTime;     // as the tz database has it at the event
    SInt16 month, day, hour;  // the wall clock (local_times.py)
  };
  const Case cases[] = {
      {"Europe/Berlin", 2461128.0, 3600, false, 3, 28, 13},
      {"Europe/Berlin", 2461130.0, 3600, true, 3, 30, 14},
      {"Australia/Sydney", 2461134.0, 36000, true, 4, 3, 23},
      {"Australia/Sydney", 2461137.0, 36000, false, 4, 6, 22},
      {"Asia/Tokyo", 2461129.0, 32400, false, 3, 29, 21},
  };
  for (const Case& c : cases) {
    fSearch->fEvents.clear();
    Add(c.zone, c.ut, c.ut + 1.0 / 24.0, c.ut + 2.0 / 24.0);
    ASSERT_NE(Place(), nullptr);
    Place()->SetTimeZoneSeconds(c.standardSeconds);
    Place()->SetTimeZoneName(c.zone);
    // The daylight-saving flag of the present, set against the season of the event: the
    // rows follow the zone's rules at the event, not the flag.
    Place()->SetDST(c.summerTime ? 0 : 1);
    Search();
    ASSERT_NE(Select(c.zone), nullptr) << c.zone;
    EXPECT_EQ(Info(kName), c.zone);
    EXPECT_EQ(Info(kStartUT), DateAndTime(c.ut)) << c.zone;
    EXPECT_EQ(Info(kEndUT), DateAndTime(c.ut + 2.0 / 24.0)) << c.zone;
    EXPECT_EQ(Info(kStartLocal), Wall(2026, c.month, c.day, c.hour, 0)) << c.zone;
    EXPECT_EQ(Info(kIdealLocal), Wall(2026, c.month, c.day, SInt16(c.hour + 1), 0)) << c.zone;
    EXPECT_EQ(Info(kEndLocal), Wall(2026, c.month, c.day, SInt16(c.hour + 2), 0)) << c.zone;
  }
}

TEST_F(EventInfoRows, AnEventThatSpansAChangeOfTheClocksShowsEachTimeWithItsOwnOffset) {
  struct Clock {
    SInt16 month, day, hour, minute;
  };
  struct Case {
    const char* zone;
    long standardSeconds;
    SInt16 month, day, hour, minute;  // the start, UT; the best moment 30 and the end 60 minutes later
    Clock start, ideal, end;          // local_times.py
  };
  const Case cases[] = {
      {"Europe/Paris", 3600, 3, 29, 0, 30, {3, 29, 1, 30}, {3, 29, 3, 0}, {3, 29, 3, 30}},
      {"Europe/Paris", 3600, 10, 25, 0, 30, {10, 25, 2, 30}, {10, 25, 2, 0}, {10, 25, 2, 30}},
      {"America/New_York", -18000, 3, 8, 6, 30, {3, 8, 1, 30}, {3, 8, 3, 0}, {3, 8, 3, 30}},
      {"America/New_York", -18000, 11, 1, 5, 30, {11, 1, 1, 30}, {11, 1, 1, 0}, {11, 1, 1, 30}},
  };
  ASSERT_NE(Place(), nullptr);
  fView->fStartSituation->GetTime()->SetJulianDate(2461072.5);  // 2026 February 1
  for (const bool flag : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.zone) + (flag ? ", flag on" : ", flag off"));
      OstrelDateTimeRec civil;
      civil.year = 2026;
      civil.month = c.month;
      civil.day = c.day;
      civil.hour = c.hour;
      civil.minute = c.minute;
      const double start = UTimeUtilities::Civil2Julian(civil);
      fSearch->fEvents.clear();
      Add(c.zone, start, start + 0.5 / 24.0, start + 1.0 / 24.0);
      Place()->SetTimeZoneSeconds(c.standardSeconds);
      Place()->SetTimeZoneName(c.zone);
      Place()->SetDST(flag ? 1 : 0);
      Search(300.0);  // from February into November
      ASSERT_NE(Select(c.zone), nullptr);
      EXPECT_EQ(Info(kStartLocal), Wall(2026, c.start.month, c.start.day, c.start.hour, c.start.minute));
      EXPECT_EQ(Info(kIdealLocal), Wall(2026, c.ideal.month, c.ideal.day, c.ideal.hour, c.ideal.minute));
      EXPECT_EQ(Info(kEndLocal), Wall(2026, c.end.month, c.end.day, c.end.hour, c.end.minute));
    }
  }
}

TEST_F(EventInfoRows, AMissingTimeIsShownAloneAndNoSelectionShowsNothing) {
  Add("Full moon", kStart + 2.0, kStart + 2.0, kNoEventTime, kEventMoonPhase);
  Search();
  // Nothing selected yet: empty values, the static texts.
  fList->SelectItem(nullptr);
  for (InfoRow row : {kName, kStartUT, kEndUT, kStartLocal, kIdealLocal, kEndLocal, kBestPlace})
    EXPECT_EQ(Info(row), "") << row;
  EXPECT_EQ(Info(kHome), ToStdString(LStr255(10224, 7)));
  ASSERT_NE(Select("Full moon"), nullptr);
  // A missing time or place reads as a blank mark, never as a length of time ("All day"):
  // a moon phase is an instant and has no best place of its own.
  const std::string none = ToStdString(LStr255(kEventRowStrings, 1));
  EXPECT_EQ(none, "--");
  EXPECT_EQ(Info(kEndUT), none);
  EXPECT_EQ(Info(kEndLocal), none);
  EXPECT_EQ(Info(kBestPlace), none);
  EXPECT_EQ(Info(kStartUT), DateAndTime(kStart + 2.0));
}

// A time cell too narrow for the whole time shows it to the minute, then on the 24-hour clock,
// rather than cutting off its hour or AM/PM; a wider panel shows the seconds again.
TEST_F(EventInfoRows, ATimeTooWideForItsCellIsShownToTheMinute) {
  const double start = kStart + 1.0 + 37.0 / 86400.0, end = kStart + 1.6;  // the end after noon
  Add("Occultation", start, kStart + 1.01, end);
  Search();
  ASSERT_NE(Select("Occultation"), nullptr);
  TEventsPanelBrowser* browser = fPanel->GetPanelBrowser();
  // What the row draws in its value cell at the panel's width (as the browser draws it).
  auto shown = [&](InfoRow which, SInt16 panelWidth) {
    fPanel->ResizeFrameTo(panelWidth, 690, false);
    TEventInfoItem* row = InfoRows()[which];
    const SInt16 width = browser->FindColumn(TEventsPanelBrowser::kValueColumn)->GetCurrentWidth();
    FRect cell(0.0f, 0.0f, 18.0f, float(width));
    row->ColumnRect2TextRect(TEventsPanelBrowser::kValueColumn, 1, cell);
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    row->GetItemDescriptor(TEventsPanelBrowser::kValueColumn, text, font, truncation, cell, justification);
    EXPECT_LE(UControlAppearance::TextWidth(text), SInt32(cell.right - cell.left) - 4) << ToStdString(text);
    return ToStdString(text);
  };
  auto toTheMinute = [](double jd) {
    LStr255 date, time;
    TEventItem::GetTimeAsString(jd, date, time, false);
    return ToStdString(date) + " " + ToStdString(time);
  };
  auto twentyFourHour = [](double jd) {
    LStr255 date, time;
    TEventItem::GetTimeAsString(jd, date, time, false);
    OstrelDateTimeRec civil;
    UTimeUtilities::Julian2Civil(jd, civil);
    char hhmm[8];
    std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", int(civil.hour), int(civil.minute));
    return ToStdString(date) + " " + hhmm;
  };
  // The side panels' width (280, less the panel's scroll bar), a wider one, a wide one.
  EXPECT_EQ(shown(kStartUT, 280), twentyFourHour(start));
  EXPECT_EQ(shown(kEndUT, 280), twentyFourHour(end));
  EXPECT_NE(shown(kEndUT, 280).find(" 20:24"), std::string::npos) << "20:24 UT, no AM or PM";
  EXPECT_EQ(shown(kStartUT, 320), toTheMinute(start));
  EXPECT_EQ(shown(kStartUT, 420), DateAndTime(start));
  // Every label of the group stays whole at the side panels' width.
  fPanel->ResizeFrameTo(280, 690, false);
  const SInt16 labels = browser->FindColumn(TEventsPanelBrowser::kLabelColumn)->GetCurrentWidth();
  for (TEventInfoItem* row : InfoRows()) {
    FRect cell(0.0f, 0.0f, 18.0f, float(labels));
    row->ColumnRect2TextRect(TEventsPanelBrowser::kLabelColumn, 1, cell);
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    row->GetItemDescriptor(TEventsPanelBrowser::kLabelColumn, text, font, truncation, cell, justification);
    EXPECT_LE(UControlAppearance::TextWidth(text), SInt32(cell.right - cell.left) - 4) << ToStdString(text);
  }
}

TEST_F(EventInfoRows, TheBestPlaceRowIsAButtonOnlyWhereTheEventHasABestPlace) {
  ScriptedTarget sky("Sky");
  Add("here", kStart + 1.0, kStart + 1.0, kStart + 1.1, kEventAppulse, &sky);
  TInterestingEvent far(kStart + 2.0, kStart + 2.0, kStart + 2.1, kEventTotalSolarEclipse, &sky);
  far.SetDescriptor(LStr255("far"));
  far.fBestViewPlanet = kEarthID;
  far.fBestViewLatitude = -0.5;
  far.fBestViewLongitude = 1.0;
  fSearch->fEvents.push_back(far);
  Search();
  auto* best = dynamic_cast<TEventInfoOtherLocationItem*>(InfoRows()[kBestPlace]);
  ASSERT_NE(best, nullptr);
  fList->SelectItem(nullptr);
  EXPECT_TRUE(best->ShowsButton());  // an empty button
  TEventItem* row = Select("far");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(best->ShowsButton());
  LStr255 place;
  row->GetOtherLocationName(place);
  EXPECT_EQ(Info(kBestPlace), ToStdString(place));
  Select("here");
  EXPECT_FALSE(best->ShowsButton());

  // Its button goes to the best place; from here keeps the observer's place.
  Select("far");
  const scenetest::UserView before = View();
  best->ButtonWasPressed();
  EXPECT_NE(View().latitude, before.latitude);
}

TEST_F(EventInfoRows, TheBestPlaceNamesItsHemispheresAsTheButtonGoesThere) {
  // An eclipse best seen from Egypt is east of Greenwich; the button takes the observer to
  // the same side of the meridian as the row names.
  struct Case {
    const char* name;
    double latitudeDegrees, longitudeDegrees;
    const char* hemispheres;  // the latitude's, then the longitude's
  };
  const Case cases[] = {{"Egypt", 25.22, 33.4, "NE"}, {"Chile", -20.5, -70.2, "SW"}, {"Fiji", -17.8, 178.0, "SE"},
                        {"Alaska", 61.2, -149.9, "NW"}};
  ScriptedTarget sky("Sky");
  double at = kStart + 1.0;
  for (const Case& c : cases) {
    TInterestingEvent eclipse(at, at, at + 0.1, kEventTotalSolarEclipse, &sky);
    eclipse.SetDescriptor(LStr255(c.name));
    eclipse.fBestViewPlanet = kEarthID;
    eclipse.fBestViewLatitude = c.latitudeDegrees * kRadiansPerDegree;
    eclipse.fBestViewLongitude = c.longitudeDegrees * kRadiansPerDegree;
    fSearch->fEvents.push_back(eclipse);
    at += 1.0;
  }
  Search();
  auto* best = dynamic_cast<TEventInfoOtherLocationItem*>(InfoRows()[kBestPlace]);
  ASSERT_NE(best, nullptr);
  for (const Case& c : cases) {
    ASSERT_NE(Select(c.name), nullptr) << c.name;
    const std::string text = Info(kBestPlace);
    const size_t comma = text.find(", ");
    ASSERT_NE(comma, std::string::npos) << text;
    EXPECT_EQ(text[comma - 1], c.hemispheres[0]) << c.name << ": " << text;
    EXPECT_EQ(text.back(), c.hemispheres[1]) << c.name << ": " << text;
    best->ButtonWasPressed();
    EXPECT_NEAR(std::remainder(View().longitude / kRadiansPerDegree - c.longitudeDegrees, 360.0), 0.0, 1e-6) << c.name;
  }
}

TEST_F(EventInfoRows, ViewFromHereKeepsThePlaceAndGoesToTheEventAsOneUndoableChange) {
  ScriptedTarget shower("Shower");
  shower.fVisibleTonight = [](double) { return true; };
  Add("shower", kStart + 1.0, kStart + 1.5, kStart + 2.0, kEventMeteorShower, &shower);
  Search();
  ASSERT_NE(Select("shower"), nullptr);
  auto* home = dynamic_cast<TEventInfoHomeLocationItem*>(InfoRows()[kHome]);
  ASSERT_NE(home, nullptr);
  const scenetest::UserView before = View();
  const size_t undos = fUser->GetUndoer() != nullptr ? size_t(fUser->GetUndoer()->GetCount()) : 0;
  home->ButtonWasPressed();
  const scenetest::UserView after = View();
  EXPECT_NE(after.jd, before.jd);
  EXPECT_GE(after.jd, kStart + 1.0);
  EXPECT_LE(after.jd, kStart + 2.0);
  EXPECT_EQ(after.latitude, before.latitude);
  EXPECT_EQ(after.longitude, before.longitude);
  ASSERT_NE(fUser->GetUndoer(), nullptr);
  EXPECT_EQ(size_t(fUser->GetUndoer()->GetCount()), undos + 1);
  // Nothing selected: nothing happens.
  fList->SelectItem(nullptr);
  home->ButtonWasPressed();
  EXPECT_TRUE(View() == after);
}

}  // namespace
}  // namespace eventspaneltest
