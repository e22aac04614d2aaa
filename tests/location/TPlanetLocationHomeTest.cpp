// The home location, the time zone of a place and the civil time at a place. Civil times
// are checked against the system's tz database: for each instant the zone and the daylight
// saving state that localtime_r reports are given to the location, which must then show the
// same wall-clock time and convert it back to the same instant.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "LocationTestFixture.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "platform/LException.h"
#include "time/OstrelDateTimeRec.h"

namespace {

constexpr double kRadiansPerDegreeTest = 0.017453292519943295;
constexpr double kUnixEpochJD = 2440587.5;

class HomeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TPlanetLocation::DisposeHomeLocation();
  }
};

// The Earth's list of places for the tests.

}  // namespace

TEST_F(HomeTest, TheLongitudeRuleGivesWholeHoursShiftedBySevenDegrees) {
  struct Case {
    double degrees;
    SInt32 seconds;
  };
  const Case cases[] = {
      {7.9, 0}, {8.0, 3600}, {-7.9, 0}, {-8.0, -3600}, {22.9, 3600}, {23.0, 7200},
      {180.0, -43200},  // wrapped to -180
      {-179.5, -43200}, {172.6, 39600}, {173.0, 43200}, {0.0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TPlanetLocation::LatLong2Timezone(TPolar(c.degrees * kRadiansPerDegreeTest, 0.3, 1.0)), c.seconds)
        << c.degrees;
  }
}

TEST_F(HomeTest, AListedCityWithinEightHundredKilometresGivesItsZone) {
  ScopedServices services;
  StaticTree tree;
  ScopedFolders folders;
  folders.Write(folders.DataPath("cities.txt"), "Ocean City\tNowhere\t0\t0\t-5\r");
  TCityList& cities = *tree.Find(kEarthID)->GetCityList();
  LFile file(folders.DataPath("cities.txt"));
  cities.LoadCityListFrom(file);
  ASSERT_EQ(cities.GetCities().size(), 1u);

  const double kmPerRadian = tree.Find(kEarthID)->GetRealRadius() * 149597870.66;
  const TPolar at700(700.0 / kmPerRadian, 0.0, 1.0);
  const TPolar at900(900.0 / kmPerRadian, 0.0, 1.0);
  EXPECT_EQ(TPlanetLocation::LatLong2Timezone(at700), 0);  // no home location: longitude only
  TPlanetLocation home(kEarthID);
  TPlanetLocation::SetHomeLocation(&home);
  EXPECT_EQ(TPlanetLocation::LatLong2Timezone(at700), -18000);
  EXPECT_EQ(TPlanetLocation::LatLong2Timezone(at900), 3600);  // 8.08 degrees east

  // Listed places without a zone of their own take it from the same rule.
  TPlanetLocation::InstallTimeZoneRule();
  EXPECT_EQ(TCityItem::DeriveTimeZone(at700), -18000);
  TCityItem::SetTimeZoneRule(nullptr);
}

TEST_F(HomeTest, TheLocalDeltaCountsTheZoneAndDaylightSavingOnlyOnTheEarth) {
  ScopedServices services;
  StaticTree tree;
  TPlanetLocation earth(kEarthID);
  earth.SetTimeZoneSeconds(-18000);
  earth.SetDST(1);
  EXPECT_DOUBLE_EQ(earth.GetLocalDelta(), -14400.0 / 86400.0);
  unsigned char dst = 0;
  EXPECT_TRUE(earth.HasLocalTime(&dst));
  EXPECT_EQ(dst, 1);
  TPlanetLocation mars(6);
  mars.SetTimeZoneSeconds(-18000);
  mars.SetDST(1);
  EXPECT_EQ(mars.GetLocalDelta(), 0.0);
  EXPECT_FALSE(mars.HasLocalTime(nullptr));
}

TEST_F(HomeTest, TheDeltaAtAnInstantIsTheZonesThenWhateverTheDaylightSavingFlag) {
  ScopedServices services;
  StaticTree tree;
  constexpr double kJuly = 2461222.5, kJanuary = 2461041.5;  // 2026
  const auto place = [](double latitude, double longitude, SInt32 standard, bool flag) {
    auto* location = new TPlanetLocation(kEarthID);
    location->SetLatitude(latitude * kRadiansPerDegreeTest, true, false);
    location->SetLongitude(longitude * kRadiansPerDegreeTest, false, true, false);
    location->SetTimeZoneSeconds(standard);
    location->SetDST(flag ? 1 : 0);
    return location;
  };
  struct Case {
    const char* what;
    double latitude, longitude;
    SInt32 standard;
    bool flag;
    const char* name;  // a zone name given to the place, or null
    long july, january;  // seconds east
  };
  const Case cases[] = {
      {"Paris, flag off", 48.86, 2.35, 3600, false, nullptr, 7200, 3600},
      {"Paris, flag on", 48.86, 2.35, 3600, true, nullptr, 7200, 3600},
      {"New York", 40.71, -74.01, -18000, false, nullptr, -14400, -18000},
      {"Sydney", -33.87, 151.21, 36000, true, nullptr, 36000, 39600},
      {"Phoenix: no daylight saving", 33.45, -112.07, -25200, true, nullptr, -25200, -25200},
      {"near Paris, named Berlin", 48.86, 2.35, 3600, false, "Europe/Berlin", 7200, 3600},
      // A name whose standard offset is not the place's gives way to the place's zone.
      {"Paris named New York", 48.86, 2.35, 3600, false, "America/New_York", 7200, 3600},
      // Far from every zone of its offset: the flag, as before.
      {"the South Pacific, flag on", -45.0, -130.0, -36000, true, nullptr, -32400, -32400},
  };
  for (const Case& c : cases) {
    TPlanetLocation* location = place(c.latitude, c.longitude, c.standard, c.flag);
    if (c.name != nullptr) location->SetTimeZoneName(c.name);
    EXPECT_DOUBLE_EQ(location->GetLocalDeltaAt(kJuly), c.july / 86400.0) << c.what;
    EXPECT_DOUBLE_EQ(location->GetLocalDeltaAt(kJanuary), c.january / 86400.0) << c.what;
    // The delta of the situation's present still follows the flag.
    EXPECT_DOUBLE_EQ(location->GetLocalDelta(), (c.standard + (c.flag ? 3600 : 0)) / 86400.0) << c.what;
    double jd = kJuly;
    location->AdjustTimeToLocalAt(jd);
    EXPECT_DOUBLE_EQ(jd, kJuly + c.july / 86400.0) << c.what;
    location->Release();
  }
  // Off the Earth there is no local time at any instant.
  TPlanetLocation mars(6);
  mars.SetTimeZoneSeconds(3600);
  EXPECT_EQ(mars.GetLocalDeltaAt(kJuly), 0.0);
}

TEST_F(HomeTest, AZoneNameIsKeptOnlyWhileThePlaceStays) {
  TPlanetLocation earth(kEarthID);
  earth.SetTimeZoneName("Europe/Paris");
  EXPECT_EQ(earth.GetTimeZoneName(), "Europe/Paris");
  TPlanetLocation copy(earth);
  EXPECT_EQ(copy.GetTimeZoneName(), "Europe/Paris");
  earth.SetLatitude(0.3, true, false);
  EXPECT_EQ(earth.GetTimeZoneName(), "");
  copy.SetLongitude(0.3, false, true, false);
  EXPECT_EQ(copy.GetTimeZoneName(), "");
  copy.SetTimeZoneName("../../etc/passwd");
  EXPECT_EQ(copy.GetTimeZoneName(), "");
}

TEST_F(HomeTest, SettingTheSameDaylightSavingStateSendsNothing) {
  TPlanetLocation earth(kEarthID);
  MessageRecorder recorder;
  earth.AddListener(&recorder);
  earth.SetDST(0);
  EXPECT_EQ(recorder.Count(msg_LocationDSTChanged), 0);
  earth.SetDST(1);
  earth.SetDST(1);
  EXPECT_EQ(recorder.Count(msg_LocationDSTChanged), 1);
}

TEST_F(HomeTest, CivilTimesAgreeWithTheTzDatabaseAcrossDaylightSavingAndTheDateLine) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  struct Case {
    const char* zone;
    long long unix;  // seconds since 1970, UT
  };
  const Case cases[] = {
      {"America/New_York", 1710053970},  // 2024-03-10 06:59:30 UT: 01:59:30 EST
      {"America/New_York", 1710054030},  // 07:00:30 UT: 03:00:30 EDT
      {"America/New_York", 1730613570},  // 2024-11-03 05:59:30 UT: 01:59:30 EDT
      {"America/New_York", 1730613630},  // 06:00:30 UT: 01:00:30 EST, the hour again
      {"Pacific/Auckland", 1711807230},  // 2024-03-30 14:00:30 UT: 03:00:30 NZDT
      {"Pacific/Auckland", 1712412030},  // 2024-04-06 14:00:30 UT, after the change
      {"Pacific/Kiritimati", 1704018630},  // 2023-12-31 10:30:30 UT: 2024-01-01 00:30:30
      {"Pacific/Pago_Pago", 1704018630},   // the same instant: 2023-12-30 23:30:30
      {"Asia/Kathmandu", 1718000030},      // +05:45
      {"America/St_Johns", 1718000030},    // -02:30 in summer
      {"Australia/Lord_Howe", 1704018630},  // a half-hour daylight saving
      {"Europe/London", 1711846830},       // 2024-03-31 00:00:30 UT, just before BST
  };
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.zone);
    const std::time_t when = static_cast<std::time_t>(c.unix);
    std::tm local{};
    ASSERT_NE(localtime_r(&when, &local), nullptr);
    long seconds = 0;
    bool dst = false;
    LStr255 name;
    TPlanetLocation::GetOperatingSystemTimeZoneAt(c.unix, seconds, dst, name);
    EXPECT_EQ(seconds, local.tm_gmtoff);
    EXPECT_EQ(dst, local.tm_isdst > 0);

    auto location = new TPlanetLocation(kEarthID);
    location->SetTimeZoneSeconds(dst ? seconds - 3600 : seconds);
    location->SetDST(dst ? 1 : 0);
    situation.TakeLocation(location);
    const double jd = static_cast<double>(c.unix) / 86400.0 + kUnixEpochJD;
    situation.fTime.SetJulianDate(jd);

    OstrelDateTimeRec civil;
    location->GetCivilDate(civil);
    EXPECT_EQ(civil.year, local.tm_year + 1900) << c.zone << " " << c.unix;
    EXPECT_EQ(civil.month, local.tm_mon + 1) << c.zone << " " << c.unix;
    EXPECT_EQ(civil.day, local.tm_mday) << c.zone << " " << c.unix;
    EXPECT_EQ(civil.hour, local.tm_hour) << c.zone << " " << c.unix;
    EXPECT_EQ(civil.minute, local.tm_min) << c.zone << " " << c.unix;
    EXPECT_EQ(civil.second, local.tm_sec) << c.zone << " " << c.unix;
    EXPECT_NEAR(location->GetLocalTime() - jd, local.tm_gmtoff / 86400.0, 1e-9);
    // Back from the wall clock to the instant (the calendar works to 0.00001 day).
    EXPECT_NEAR(location->Civil2Julian(civil), jd, 1.1e-5) << c.zone << " " << c.unix;
  }
}

TEST_F(HomeTest, TheSystemZoneOfAMoment) {
  struct Case {
    const char* zone;
    long long unix;
    long seconds;
    bool dst;
    const char* name;
  };
  const Case cases[] = {
      {"America/New_York", 1704067200, -18000, false, "EST"},  // 2024-01-01
      {"America/New_York", 1719792000, -14400, true, "EDT"},   // 2024-07-01
      {"Asia/Kathmandu", 1719792000, 20700, false, "+0545"},
      {"UTC", 1719792000, 0, false, "UTC"},
  };
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.zone);
    long seconds = 1;
    bool dst = true;
    LStr255 name;
    TPlanetLocation::GetOperatingSystemTimeZoneAt(c.unix, seconds, dst, name);
    EXPECT_EQ(seconds, c.seconds) << c.zone;
    EXPECT_EQ(dst, c.dst) << c.zone;
    EXPECT_EQ(Text(name), c.name) << c.zone;
  }
}

TEST_F(HomeTest, TheDefaultHomeLocationIsThePlaceOfTheComputersZone) {
  ScopedServices services;
  StaticTree tree;
  {
    ScopedTimeZone zone("America/New_York");  // zone.tab: +404251-0740023
    TPlanetLocation* home = TPlanetLocation::CreateDefaultHomeLocationFromSystem();
    EXPECT_TRUE(home->IsEarth());
    EXPECT_NEAR(home->GetLatitude() / kRadiansPerDegreeTest, 40.0 + 42.0 / 60.0 + 51.0 / 3600.0, 1e-9);
    EXPECT_NEAR(home->GetLongitude() / kRadiansPerDegreeTest, -(74.0 + 0.0 / 60.0 + 23.0 / 3600.0), 1e-9);
    EXPECT_EQ(home->GetTimeZoneSeconds(), -18000);  // standard time, whatever the season
    EXPECT_EQ(home->GetCustomLocationName().Length(), 0);
    EXPECT_EQ(home->GetTimeZoneName(), "America/New_York");  // and the zone's rules
    home->Release();
  }
  // Zones that name no place stand at Greenwich's latitude (51 deg 28' 40" N) on the
  // meridian of their offset: UTC at Greenwich itself, on land rather than in the ocean.
  struct Unlisted {
    const char* zone;
    double longitudeDegrees;
    long seconds;
  };
  for (const Unlisted& c : {Unlisted{"Etc/GMT-3", 45.0, 10800}, Unlisted{"UTC", 0.0, 0}, Unlisted{"Etc/UTC", 0.0, 0}}) {
    ScopedTimeZone zone(c.zone);
    TPlanetLocation* home = TPlanetLocation::CreateDefaultHomeLocationFromSystem();
    EXPECT_NEAR(home->GetLatitude() / kRadiansPerDegreeTest, 51.0 + 28.0 / 60.0 + 40.0 / 3600.0, 1e-9) << c.zone;
    EXPECT_NEAR(home->GetLongitude() / kRadiansPerDegreeTest, c.longitudeDegrees, 1e-9) << c.zone;
    EXPECT_EQ(home->GetTimeZoneSeconds(), c.seconds) << c.zone;
    home->Release();
  }
}

TEST_F(HomeTest, LoadingTakesAnEarthLocationAndOtherwiseAsksOrKeepsWhatThereIs) {
  ScopedServices services;
  ScopedFolders folders;  // loading makes the user's places folder: never the real one
  StaticTree tree;
  ScopedTimeZone zone("Asia/Kathmandu");

  TValueList onEarth(1, 2);
  TPlanetLocation source(kEarthID);
  source.SetLatitude(0.5, true, true);
  source.SetLongitude(1.5, false, true, true);
  source.SetTimeZoneSeconds(19800);
  source.WriteToValueList(&onEarth);
  TPlanetLocation::LoadHomeLocationFromValueList(&onEarth, false);
  ASSERT_NE(TPlanetLocation::GetHomeLocation(), nullptr);
  EXPECT_NEAR(TPlanetLocation::GetHomeLocation()->GetLatitude(), 0.5, 1e-15);
  EXPECT_EQ(TPlanetLocation::GetHomeLocation()->GetTimeZoneSeconds(), 19800);
  EXPECT_FALSE(TPlanetLocation::sHomeLocationChanged);

  // With the preference to take the zone from the computer, the system's zone wins.
  services->fZoneFromComputer = true;
  TPlanetLocation::LoadHomeLocationFromValueList(&onEarth, false);
  EXPECT_EQ(TPlanetLocation::GetHomeLocation()->GetTimeZoneSeconds(), 20700);
  services->fZoneFromComputer = false;

  // A stored location elsewhere is ignored: without asking the home stays as it was.
  TValueList onMars(1, 2);
  TPlanetLocation mars(6);
  mars.WriteToValueList(&onMars);
  TPlanetLocation* before = TPlanetLocation::GetHomeLocation();
  TPlanetLocation::LoadHomeLocationFromValueList(&onMars, false);
  EXPECT_EQ(TPlanetLocation::GetHomeLocation(), before);

  TPlanetLocation::DisposeHomeLocation();
  TPlanetLocation::LoadHomeLocationFromValueList(&onMars, false);
  EXPECT_EQ(TPlanetLocation::GetHomeLocation(), nullptr);
  TPlanetLocation::LoadHomeLocationFromValueList(&onMars, true);  // asking: made from the system
  ASSERT_NE(TPlanetLocation::GetHomeLocation(), nullptr);
  EXPECT_EQ(TPlanetLocation::GetHomeLocation()->GetTimeZoneSeconds(), 20700);
  EXPECT_EQ(services->fHomeDialogs, 0);
  services->fAskForHome = true;
  TValueList empty(1, 2);
  TPlanetLocation::LoadHomeLocationFromValueList(&empty, true);
  EXPECT_EQ(services->fHomeDialogs, 1);
}

TEST_F(HomeTest, TheHomeLocationIsSavedOnlyOnceChangedAndTellsWhoNeedsToKnow) {
  ScopedServices services;
  ScopedFolders folders;  // loading makes the user's places folder: never the real one
  StaticTree tree;
  TPlanetLocation::LoadHomeLocationFromValueList(nullptr, true);
  TValueList prefs(1, 2);
  TPlanetLocation::SaveHomeLocationToValueList(&prefs);
  EXPECT_EQ(prefs.GetNumberOfEntries(), 0);

  TPlanetLocation place(kEarthID);
  place.SetLatitude(-0.3, true, true);
  services->fDriftmark = true;
  TPlanetLocation::SetHomeLocation(&place);
  EXPECT_NE(TPlanetLocation::GetHomeLocation(), &place);  // a copy is kept
  EXPECT_EQ(services->fPlugInCalls, 1);
  EXPECT_EQ(services->fRenderMachineSends, 1);
  TPlanetLocation::SaveHomeLocationToValueList(&prefs);
  double latitude = 0.0;
  ASSERT_TRUE(prefs.GetDouble(LocationKey(kKeyLatitude), latitude));
  EXPECT_NEAR(latitude * kRadiansPerDegreeTest, -0.3, 1e-15);

  // New Earth locations take the home location's daylight-saving state.
  TPlanetLocation summer(kEarthID);
  summer.SetDST(1);
  TPlanetLocation::SetHomeLocation(&summer);
  TPlanetLocation fresh(kEarthID);
  EXPECT_TRUE(fresh.GetDST());
  TPlanetLocation elsewhere(6);
  EXPECT_FALSE(elsewhere.GetDST());

  TPlanetLocation* copy = TPlanetLocation::CloneSystemLocation();
  EXPECT_TRUE(copy->CompareLocationTo(TPlanetLocation::GetHomeLocation()));
  copy->Release();

  TPlanetLocation* kept = TPlanetLocation::GetHomeLocation();
  TPlanetLocation::SetHomeLocation(nullptr);  // nothing to copy: the home stays
  EXPECT_EQ(TPlanetLocation::GetHomeLocation(), kept);
}

TEST_F(HomeTest, CloningWithoutAHomeLocationThrows) {
  try {
    TPlanetLocation::CloneSystemLocation();
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), ExceptionCode('nilP'));
  }
}
