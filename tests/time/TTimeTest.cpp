/*
 * Checks the object that holds a Julian date: its limits and broadcasts, its delta T, the
 * precession and nutation derived from the date, and its way through streams, value lists and info
 * lines. Each test first installs ScopedServices, so that clocks and situations come from the
 * fakes. Tests of the date range add ScopedEdition, which narrows the allowed dates for as long as
 * it lives. Keywords and local times in value lists also need a situation in services->beingRead,
 * and local ones a location in that situation. The delta T mode and the international settings are
 * shared by the whole program, so tests that change them save them first and put them back.
 */
#include "time/TTime.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "TimeTestFakes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "foundation/valuelists/TValueList.h"
#include "time/TTimeServices.h"
#include "time/TUnit.h"
#include "time/UTimeFormatting.h"

using namespace timefakes;

namespace {

// An edition that allows only the years 1900 to 2100.
class NarrowEdition : public TProduct {
 public:
  // This is 0h on 1 January 1900. The upper limit is 0h on 1 January 2100, 73049 days later.
  double GetMinJulianDate() const override { return 2415020.5; }
  double GetMaxJulianDate() const override { return 2488069.5; }
};

// The product is global. Resetting it in the destructor keeps the narrow range out of later tests,
// even when an assertion leaves a test early.
struct ScopedEdition {
  ScopedEdition() { TProduct::SetProduct(new NarrowEdition); }
  ~ScopedEdition() { TProduct::SetProduct(nullptr); }
};

// Sees the cache's dates.
class CacheWatchingTime : public TTime {
 public:
  // Reading the field directly shows which date the cached orientation belongs to, without asking
  // for a matrix and so changing the cache.
  double ObliquityDate() const { return fObliquityDate; }
};

LStr255 Name(short item) { return LStr255(kTimeValueListNames, item); }

// Plays both receivers of DisplayInfo: the layer that supplies templates and draws lines, and the
// collector of rows. Each call is copied into a vector, so the tests don't depend on the caller's
// buffers.
class RecordingInfo : public TTimeInfoLayer, public TTimeInfoAtoms {
 public:
  void GetDateTemplate(LStr255& out) const override { out = "DD MNT YYYY hh:mm:ss pp"; }
  void GetJulianDateTemplate(LStr255& out) const override { out = "JD @1, delta T @2 s"; }
  void DrawLine(unsigned char* text) override { lines.push_back(Text(LStr255(ConstStringPtr(text)))); }
  void AppendSceneAtom(UInt32 type, UInt32 order, const LStr255& title) override {
    atoms.push_back({type, order, Text(title)});
  }
  struct Atom { UInt32 type, order; std::string title; };
  std::vector<std::string> lines;
  std::vector<Atom> atoms;
};

}  // namespace

TEST(TTime, ANewTimeStandsAtJ2000) {
  ScopedServices services;
  TTime time;
  EXPECT_EQ(time.GetJulianDate(), 2451545.0);
  EXPECT_EQ(time.GetDecimalCenturies(), 0.0);
  EXPECT_EQ(time.GetClassID(), OSType('Time'));
  // Delta T is set with the date (Espenak-Meeus for 2000: about 63.9 s).
  EXPECT_NEAR(time.GetDeltaT() * 86400.0, 63.87, 0.05);
  // At J2000 the centuries in UT are 0, so only delta T remains: 63.87 s / 86400 / 36525 is about
  // 2.02e-8. The tolerance is wider than the spacing of doubles near 2451545, which is about 5e-10
  // day.
  EXPECT_NEAR(time.GetDynamicDecimalCenturies(), time.GetDeltaT() / 36525.0, 1e-13);
}

TEST(TTime, SettingTheDateLimitsItAndBroadcastsTwice) {
  ScopedServices services;
  ScopedEdition edition;
  TTime time;
  MessageLog log;
  time.AddListener(&log);

  // The result tells whether the date had to be limited: true here, false below for a date within
  // the range.
  EXPECT_TRUE(time.SetJulianDate(2000000.0));
  EXPECT_EQ(time.GetJulianDate(), 2415020.5);
  EXPECT_EQ(log.numbers, (std::vector<SInt32>{9700, 9701}));

  EXPECT_FALSE(time.SetJulianDate(2451545.0));
  EXPECT_EQ(time.GetJulianDate(), 2451545.0);

  // The second SetJulianDate has added its own messages, which would spoil the next comparison.
  log.Clear();
  time.SetJulianDirect(2000000.0, true);  // no limit
  EXPECT_EQ(time.GetJulianDate(), 2000000.0);
  EXPECT_EQ(log.numbers, (std::vector<SInt32>{9700, 9701}));
  // The log was declared after the time and is destroyed before it, so it is taken off the list
  // while both still exist.
  time.RemoveListener(&log);
}

TEST(TTime, DeltaTFollowsTheApplicationsPreference) {
  ScopedServices services;
  const UInt8 savedMode = gXApplication->fDeltaTMode;
  // The mode has to be set before the date, because delta T is worked out when the date is set.
  gXApplication->fDeltaTMode = 1;
  TTime time;
  // A date in the 1580s is far from the present, so a delta T that followed the date would not
  // match the user's fixed value.
  time.SetJulianDate(2300000.0);
  EXPECT_DOUBLE_EQ(time.GetDeltaT() * 86400.0, gXApplication->fUserDeltaT);
  gXApplication->fDeltaTMode = savedMode;
}

TEST(TTime, DynamicCenturiesTakeDeltaTAtTheDynamicalDate) {
  ScopedServices services;
  TTime time;
  const double T = 0.08;  // 2008
  // 0.08 x 36525 = 2922 days after J2000, which is 2454467.0 in dynamical time.
  const double dynamical = T * 36525.0 + 2451545.0;
  TTime reference;
  reference.SetJulianDate(dynamical);
  // The method turns dynamical time into UT by subtracting delta T and returns the date it has
  // set. Delta T is taken at the dynamical date itself, without repeating the step for the
  // resulting UT date, and the reference object does the same.
  const double aimed = time.SetDynamicCenturies(T);
  EXPECT_DOUBLE_EQ(aimed, dynamical - reference.GetDeltaT());
  EXPECT_DOUBLE_EQ(time.GetJulianDate(), aimed);
}

// The true-of-date matrix against IAU SOFA's iauPnm80 (IAU 1976 precession and IAU 1980
// nutation), computed with python3-erfa: erfa.pnm80(jd, 0.0). TTime runs its series on UT.
TEST(TTime, PrecessionAndNutationMatchSofa) {
  ScopedServices services;
  struct Case { double jd; double m[3][3]; };
  // The second date is J2000, where precession is nil, so its matrix shows nutation alone. The
  // first combines both.
  const Case cases[] = {
      {2455000.5,
       {{0.9999971809578186, -0.0021777779850862718, -0.0009462343596747408},
        {0.00217775764015958, 0.9999976284292013, -2.2530742459292055e-05},
        {0.0009462811825678801, 2.0470009838076035e-05, 0.9999995520663508}}},
      {2451545.0,
       {{0.9999999977217079, 6.19323109890795e-05, 2.6850942970991024e-05},
        {-6.193306258211379e-05, 0.9999999976903892, 2.799138089948361e-05},
        {-2.6849209338068913e-05, -2.7993043796858963e-05, 0.9999999992477547}}},
  };
  for (const Case& c : cases) {
    TTime time;
    time.SetJulianDirect(c.jd, true);
    TMatrix toDate;
    time.GetPrecessMatrixFloat(toDate, false);
    const double got[3][3] = {{toDate.m00, toDate.m01, toDate.m02},
                              {toDate.m10, toDate.m11, toDate.m12},
                              {toDate.m20, toDate.m21, toDate.m22}};
    // 2e-9 radian is about 0.0004 arcsecond.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(got[i][j], c.m[i][j], 2e-9) << c.jd << " " << i << j;

    TMatrix back;
    time.GetPrecessMatrixFloat(back, true);
    // The flag asks for the opposite rotation, whose matrix is the transpose. The elements must
    // match exactly, not just closely.
    EXPECT_EQ(back.m01, toDate.m10);
    EXPECT_EQ(back.m20, toDate.m02);
  }
  // erfa.obl80(2455000.5, 0) and erfa.nut80(2455000.5, 0).
  TTime time;
  time.SetJulianDirect(2455000.5, true);
  // Angles are in radians: this obliquity is about 23.438 degrees, and the nutation in longitude
  // below is about 14 arcseconds.
  EXPECT_NEAR(time.GetMeanObliquity(), 0.4090713318052382, 1e-12);
  EXPECT_NEAR(time.GetNutationInLongitude(), 6.774639582326654e-05, 1e-9);
  EXPECT_NEAR(time.GetNutationInObliquity(), 2.1500325141890267e-05, 1e-9);
}

TEST(TTime, TheOrientationIsRecomputedOnlyAfterTheDateMovesMoreThanAFewHours) {
  ScopedServices services;
  CacheWatchingTime time;
  TMatrix m;
  time.SetJulianDirect(2455000.5, true);
  // 1e12 is so far from any date used here that the first request for a matrix has to compute it.
  EXPECT_EQ(time.ObliquityDate(), 1e12);  // setting the date computes nothing
  time.GetEclipticMatrixFloat(m);
  EXPECT_EQ(time.ObliquityDate(), 2455000.5);
  // A move of 0.04 day, about 58 minutes, still uses the cached orientation.
  time.SetJulianDirect(2455000.54, true);
  time.GetEclipticMatrixFloat(m);
  EXPECT_EQ(time.ObliquityDate(), 2455000.5);
  // The distance is measured from the date of the cache, not from the last date set: this is only
  // 0.02 day after the previous date but 0.06 day after the cached one, and so it is computed
  // anew.
  time.SetJulianDirect(2455000.56, true);
  time.GetEclipticMatrixFloat(m);
  EXPECT_EQ(time.ObliquityDate(), 2455000.56);
}

TEST(TTime, StreamsHoldTheClassAndTheDate) {
  ScopedServices services;
  TTime time;
  time.SetJulianDirect(2454593.75, true);
  // Four bytes hold the class code and eight hold the date.
  unsigned char buffer[12] = {};
  LDataStream out(buffer, sizeof buffer);
  time.WriteSelf(&out, 30);
  EXPECT_EQ(std::memcmp(buffer, "Time", 4), 0);
  // Big-endian IEEE double: struct.pack('>d', 2454593.75) is 41 42 ba 20 e0 00 00 00.
  const unsigned char date[8] = {0x41, 0x42, 0xBA, 0x20, 0xE0, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(buffer + 4, date, 8), 0);

  // The constructor reads only the date, so its stream starts behind the class code.
  LDataStream in(buffer + 4, 8);
  TTime read(&in);
  EXPECT_EQ(read.GetJulianDate(), 2454593.75);
  LDataStream again(buffer + 4, 8);
  TTime refreshed;
  MessageLog log;
  refreshed.AddListener(&log);
  // Refreshing an existing time sends the same two messages as setting its date, so listeners
  // learn of the change.
  refreshed.RefreshFromStream(&again, 30);
  EXPECT_EQ(refreshed.GetJulianDate(), 2454593.75);
  EXPECT_EQ(log.numbers, (std::vector<SInt32>{9700, 9701}));
  refreshed.RemoveListener(&log);
}

TEST(TTime, ValueListsCarryTheDateOrTheKeywords) {
  ScopedServices services;
  TFlowingTime time;
  time.SetJulianDirect(2451545.0, true);

  TValueList written(true, 2);
  // The qualified call runs TTime's own writer, even if TFlowingTime overrides it.
  time.TTime::WriteToValueList(&written);
  TTime copy;
  copy.ReadFromValueList(&written);
  EXPECT_EQ(copy.GetJulianDate(), 2451545.0);

  // "now, 0.5" is a keyword only while a situation is being read.
  TValueList now(true, 2);
  // The number after the comma is an offset in days from the moment that the keyword names.
  now.Set(Name(kJulianDateName), GetTimeListItem(kValueListKeywords, kNowKeyword) + LStr255(", 0.5"),
          false);
  time.ReadFromValueList(&now);
  EXPECT_EQ(time.GetJulianDate(), 2451545.0);

  FakeSituation situation(&time);
  services->beingRead = &situation;
  time.ReadFromValueList(&now);
  // The fake clock stands at 2454594.25, so the result is 2454594.75.
  EXPECT_DOUBLE_EQ(time.GetJulianDate(), services->computerJulian + 0.5);

  // Today: local noon of the present civil day, three hours ahead of UT.
  FakeLocation location(&time, 3.0);
  situation.location = &location;
  TValueList today(true, 2);
  today.Set(Name(kJulianDateName), GetTimeListItem(kValueListKeywords, kTodayKeyword), false);
  time.ReadFromValueList(&today);
  // The computer's clock decides the day, not the date held. The clock gives 2454594.375 in local
  // time, whose noon is 2454594.0; the date held, 2454594.75, would have led to 2454595.0.
  EXPECT_NEAR(time.GetJulianDate(), 2454594.0 - 3.0 / 24.0, 1e-9);  // 2008 May 8, 09:00 UT
}

// A date read from a value list (a change the situation executes, a document) is kept
// within the edition's range, as a date set directly is.
TEST(TTime, ValueListDatesAreKeptWithinTheEditionsRange) {
  ScopedServices services;
  ScopedEdition edition;
  // No situation is being read here, so the limits don't depend on one.
  TFlowingTime time;
  struct Case {
    double given, expected;
  };
  const Case cases[] = {{3000000.0, 2488069.5}, {2000000.0, 2415020.5}, {2451545.0, 2451545.0}};
  for (const Case& c : cases) {
    TValueList list(true, 2);
    list.SetDouble(Name(kJulianDateName), c.given, 1, 18, false);
    time.ReadFromValueList(&list);
    EXPECT_EQ(time.GetJulianDate(), c.expected) << c.given;
  }
}

TEST(TTime, LocalDatesAndTimesOfDayGoThroughTheLocation) {
  ScopedServices services;
  TFlowingTime time;
  time.SetJulianDirect(2454594.25, true);  // 2008 May 7, 18:00 UT; 21:00 local
  FakeSituation situation(&time);
  FakeLocation location(&time, 3.0);
  situation.location = &location;
  services->beingRead = &situation;

  // The local date is applied after the Julian date.
  TValueList both(true, 2);
  both.SetDouble(Name(kJulianDateName), 2451545.0, 1, 18, false);
  both.SetDouble(Name(kLocalJulianDateName), 2454000.5, 1, 18, false);
  time.ReadFromValueList(&both);
  // The local date wins over the 2451545.0 in the same list. Three hours, 0.125 day, are taken off
  // to get UT.
  EXPECT_NEAR(time.GetJulianDate(), 2454000.5 - 0.125, 1e-9);

  time.SetJulianDirect(2454594.25, true);
  TValueList timeOfDay(true, 2);
  // The text gives only hours and minutes; the day comes from the local date that the time already
  // has. 21:30 local is 18:30 UT on the same day.
  timeOfDay.Set(Name(kLocalTimeOfDayName), LStr255("21:30"), false);
  time.ReadFromValueList(&timeOfDay);
  EXPECT_NEAR(time.GetJulianDate(), cal_to_jd(2008, 5, 7, 18, 30, 0), 1e-9);

  TValueList noColon(true, 2);
  noColon.Set(Name(kLocalTimeOfDayName), LStr255("2130"), false);
  time.ReadFromValueList(&noColon);
  // Text without a colon leaves the date where the previous reading put it.
  EXPECT_NEAR(time.GetJulianDate(), cal_to_jd(2008, 5, 7, 18, 30, 0), 1e-9);
}

TEST(TTime, ReadingLimitsTheSituationsDate) {
  ScopedServices services;
  ScopedEdition edition;
  TFlowingTime time;
  FakeSituation situation(&time);
  services->beingRead = &situation;
  TValueList list(true, 2);
  // The time now belongs to the situation being read, and a date far too early is raised to the
  // edition's minimum.
  list.SetDouble(Name(kJulianDateName), 100.0, 1, 18, false);
  time.ReadFromValueList(&list);
  EXPECT_EQ(time.GetJulianDate(), 2415020.5);
}

TEST(TTime, InfoLinesAndRows) {
  ScopedServices services;
  const UInt8 savedMode = gXApplication->fDeltaTMode;
  // A fixed delta T keeps the second info line independent of any model for the date.
  gXApplication->fDeltaTMode = 1;  // 63.8 s
  setenv("LC_ALL", "C", 1);  // English month names
  UInternationalDateAndTime& settings = UInternationalDateAndTime::Get();
  // This is a copy, because the next statement overwrites the shared object through the reference.
  const UInternationalDateAndTime saved(settings);
  settings = UInternationalDateAndTime(nullptr, 0);
  settings.fSecondLeadingZero = 1;
  TTime time;
  time.SetJulianDirect(2454594.25, true);
  RecordingInfo info;
  time.DisplayInfo(&info, true, true, nullptr);
  // The settings go back before the assertion below, which can leave the test.
  settings = saved;
  ASSERT_EQ(info.lines.size(), 2u);
  // The date line is written in Universal Time.
  EXPECT_EQ(info.lines[0], "7 May 2008 18:00:00 " + Text(LStr255(kTimeFormatStrings, kUTMarkerItem)));
  // Placeholder @1 takes the Julian date with five decimals and @2 takes delta T in seconds with
  // one.
  EXPECT_EQ(info.lines[1], "JD 2454594.25000, delta T 63.8 s");

  // With a collector as the last argument, the same call appends rows instead of drawing. The
  // settings are already restored by now, so the checks use only types, order and count, not
  // titles.
  time.DisplayInfo(&info, true, true, &info);
  ASSERT_EQ(info.atoms.size(), 2u);
  EXPECT_EQ(info.atoms[0].type, 6700u);
  EXPECT_EQ(info.atoms[1].type, 6760u);
  EXPECT_EQ(info.atoms[0].order, 8u);
  EXPECT_EQ(info.lines.size(), 2u);  // rows draw nothing
  gXApplication->fDeltaTMode = savedMode;
}

TEST(TTime, TheComputersClockIsAJulianDate) {
  ScopedServices services;
  // The clock is set first and the time must take over its value unchanged.
  services->computerJulian = 2454594.3;
  TTime time;
  time.SetToSystemTime(false);
  EXPECT_EQ(time.GetJulianDate(), 2454594.3);
}
