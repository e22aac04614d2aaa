// The city lists of the data folder, as the build makes them (tools/build_city_lists):
// read through the program's own lookup and checked against published positions. Skipped
// when the data folder has not been built.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bodies/PlanetTypes.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/Folders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace fs = std::filesystem;

namespace {

TPolar Degrees(double latitude, double longitude) {
  return TPolar(longitude * kRadiansPerDegree, latitude * kRadiansPerDegree, 1.0);
}


class CityListDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = GetDataFolderPath();
    if (data.empty() || !fs::exists(fs::path(data) / "Locations" / "Moon.txt") ||
        !fs::exists(fs::path(data) / "Locations" / "Earth.txt"))
      GTEST_SKIP() << "the data folder's city lists are not built";
  }

  // Keep the developer's own places out of the lists.
  testsupport::ScratchFolder fConfig{"citydata"};
  testsupport::ScopedEnv fConfigVariable{"XDG_CONFIG_HOME", fConfig.String()};
};

}  // namespace

// Features whose positions are well known, as published by the IAU/USGS Gazetteer of
// Planetary Nomenclature and the features' Wikipedia articles (latitude, and longitude as
// published, east or west). A body whose source counted longitudes the other way would
// put each of these on the far side of its meridian.
TEST_F(CityListDataFolderTest, SurfaceFeaturesLieWherePublished) {
  struct Reference {
    const char* body;
    PlanetID id;
    const char* feature;
    double latitude;
    double longitudeEast;
  };
  const Reference references[] = {
      {"Moon", kMoonID, "Tycho", -43.31, -11.36},            // 43.31 S 11.36 W
      {"Moon", kMoonID, "Copernicus", 9.62, -20.08},         // 9.62 N 20.08 W
      {"Moon", kMoonID, "Mare Tranquillitatis", 8.35, 30.83},
      {"Mars", 499, "Olympus Mons", 18.65, 226.2},           // 18.65 N 226.2 E
      {"Mars", 499, "Gusev", -14.5, 175.4},
      {"Venus", 299, "Maxwell Montes", 65.2, 3.3},
      {"Io", 501, "Loki Patera", 13.0, -308.8},              // 308.8 W
      {"Europa", 502, "Pwyll", -25.2, -271.4},               // 271.4 W
      {"Callisto", 504, "Valhalla", 14.7, -56.0},            // 56 W
      {"Mimas", 601, "Herschel", -1.4, -111.8},              // 111.8 W
      {"Titan", 606, "Kraken Mare", 68.0, -310.0},           // 310 W
      {"Ceres", 2000001, "Occator", 19.82, 239.33},
  };
  for (const Reference& ref : references) {
    TStaticPlanet body(ref.id, kSunID);
    body.SetEnglishName(LStr255(ref.body));
    TCityList list(body);
    list.LoadCityList();
    EXPECT_EQ(list.GetSkippedLineCount(), 0) << ref.body;
    const TCityItem* found = nullptr;
    for (const TCityItem* city : list.GetCities())
      if (city->fName == ref.feature) found = city;
    ASSERT_NE(found, nullptr) << ref.body << " " << ref.feature;
    const double angle = TCartesian::AngleBetweenPoints2(TCartesian(found->fPosition),
                                                         TCartesian(Degrees(ref.latitude, ref.longitudeEast)));
    EXPECT_LT(angle * kDegreesPerRadian, 0.5) << ref.body << " " << ref.feature;
    EXPECT_EQ(found->fType, found->fCountry);
  }
}

TEST_F(CityListDataFolderTest, EarthListReadsWholeAndGivesLocalZones) {
  TStaticPlanet earth(kEarthID, kSunID);
  earth.SetEnglishName(LStr255("Earth"));
  earth.SetRadius(6378.14 * kAUPerKilometre);
  TCityList list(earth);
  list.LoadCityList();
  EXPECT_EQ(list.GetSkippedLineCount(), 0);
  EXPECT_GT(list.GetCities().size(), 30000u);

  // Standard-time zones of the places, from the time-zone database (no daylight saving).
  struct Case {
    double latitude, longitude;
    const char* name;
    double zoneHours;
  };
  const Case cases[] = {
      {48.8566, 2.3522, "Paris", 1.0},       {35.6895, 139.6917, "Tokyo", 9.0},
      {27.7017, 85.3206, "Kathmandu", 5.75}, {-33.8679, 151.2073, "Sydney", 10.0},
      {-23.5475, -46.6361, "S\x8Bo Paulo", -3.0},  // Mac Roman a-tilde
  };
  for (const Case& c : cases) {
    LStr255 name, country, panorama;
    double distance = 0, direction = 0, zone = 0;
    TCartesian vector;
    ASSERT_TRUE(list.GetNearestCity(Degrees(c.latitude, c.longitude), name, country, distance, direction, zone,
                                    vector, panorama))
        << c.name;
    EXPECT_EQ(Text(name), c.name);
    EXPECT_LT(distance, 5.0) << c.name;
    EXPECT_EQ(zone, c.zoneHours * 3600.0) << c.name;
  }
}
