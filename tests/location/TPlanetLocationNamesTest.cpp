// The names of surface locations: the nearest listed city with its cache, the wording by
// distance and height, and the info rows and lines.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LocationTestFixture.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/UStrings.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "location/TStationaryLocation.h"
#include "platform/LookupMisses.h"

namespace {

// Places observers on the equator of a test Earth and compares the names they give with texts
// built from the same string-list templates, so a changed wording changes both sides alike. The
// fixture starts with one city, Alpha, at latitude and longitude zero; tests replace or extend
// that list to steer the answer. Observers are handed to one shared situation, so a test finishes
// with one before it asks for the next. The lookup tests add a nearer city after a first call: the
// old answer then shows the cache at work, the new one a fresh search. The later tests cover the
// info rows, the drawn lines and texts that no list holds.
std::string Template(short item) { return Text(GetLocationListItem(kNearestCityStrings, item)); }

// Replaces the first occurrence of the placeholder and returns the text unchanged if there is
// none. A template that lacks an expected placeholder therefore shows up as a failed comparison,
// not as an error here.
std::string Fill(std::string text, const std::string& placeholder, const std::string& value) {
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

// Formats the height through the same helper for every expected name, with the unit chosen
// automatically, so the expectations need not know which unit a given height gets.
std::string Distance(double metres) {
  LStr255 text;
  UStrings::Distance2String(metres, 3, text, kAutomaticDistanceUnit, 1);
  return Text(text);
}

// A situation with its bodies and an Earth whose places are read from a small list file.
class NamesTest : public ::testing::Test {
 protected:
  // The bodies must exist before the Earth can be looked up, and the city list is borrowed from
  // that Earth, so this order matters.
  void SetUp() override {
    fBodies = std::make_unique<TestBodies>(fSituation);
    fCities = TStaticPlanet::FindStaticPlanet(kEarthID)->GetCityList();
    WriteCities("Alpha\tLand\t0\t0\t0\r");
      // The radius is held in astronomical units; times 149597870.66 km it becomes the length of
      // one radian of arc on the surface. Dividing kilometres by it gives the longitude offset at
      // the equator.
      fKmPerRadian = TStaticPlanet::FindStaticPlanet(kEarthID)->GetRealRadius() * 149597870.66;
  }
  // Takes the last observer out of the situation while the bodies and services are still there;
  // the members are destroyed only after this has run.
  void TearDown() override { fSituation.TakeLocation(nullptr); }
  // Goes through a real file, so the tests use the list reader too. Rows end in a carriage return
  // and have tab-separated fields: city, country, latitude and longitude in degrees, then an
  // optional zone. Loading replaces the earlier places, and an empty text leaves none.
  void WriteCities(const std::string& lines) {
    fFolders.Write(fFolders.DataPath("cities.txt"), lines);
    LFile file(fFolders.DataPath("cities.txt"));
    fCities->LoadCityListFrom(file);
  }
  // An observer on the equator, km east of Alpha.
  TPlanetLocation* Observer(double kmEast, double elevation) {
    auto location = new TPlanetLocation(kEarthID);
    fSituation.TakeLocation(location);
    // At latitude zero, arc length and longitude are proportional, so this puts the observer
    // exactly kmEast from Alpha. At any other latitude the same division would give a shorter
    // distance.
    location->SetLongitude(kmEast / fKmPerRadian, false, true, true);
    location->SetLatitude(0.0, true, true);
    location->SetElevation(elevation, 0);
    return location;
  }
  // A place added after the list was read (its direction is taken when it is appended).
  void AddCity(const char* name, const TPolar& position) {
    // The position must be set before the append, because the direction used by the search is
    // worked out at that moment. The angles are radians, longitude first. The cache is not told of
    // the new place, which the cache tests rely on.
    auto city = new TCityItem;
    city->fName = name;
    city->fPosition = position;
    fCities->AppendCity(city);
  }
  std::string Name(TPlanetLocation* location) {
    LStr255 name;
    location->GetLocationName(name, 1);
    return Text(name);
  }

  // Members are destroyed in reverse order, so the bodies go before the situation they were built
  // on, and the services outlast both. Keep this order when adding members.
  ScopedServices fServices;
  ScopedFolders fFolders;
  FakeSituation fSituation;
  std::unique_ptr<TestBodies> fBodies;
  TCityList* fCities = nullptr;  // the Earth's own
  double fKmPerRadian = 0.0;
};

}  // namespace

TEST_F(NamesTest, TheWordingFollowsTheHeightAndTheDistanceToTheCity) {
  LStr255 east;
  // The direction runs from the city to the observer, so an observer east of Alpha reads as an
  // azimuth of a quarter turn.
  UStrings::AzimuthToCompassDirection(kPi / 2.0, east, 1);
  const std::string niceNear = Fill(Fill(Fill(Fill(Template(5), "<city>", "Alpha"), "<country>", "Land"),
                                         "<distance>", "30"), "<direction>", Text(east));
  const std::string niceFar = Fill(Fill(Fill(Fill(Template(6), "<city>", "Alpha"), "<country>", "Land"),
                                        "<distance>", "100"), "<direction>", Text(east));
  struct Case {
    double kmEast, elevation;
    std::string expected;
  };
  // At 2 m the city wording stands alone. At 30 m it is wrapped with the height: 30 km away the
  // short "Alpha, Land" goes inside, 100 km away the full wording with distance and direction
  // does. At 2000 km up the city is dropped and only height and planet remain.
  const Case cases[] = {
      {30.0, 2.0, niceNear},
      {30.0, 30.0, Fill(Fill(Template(12), "<location>", "Alpha, Land"), "<elevation>", Distance(30.0))},
      {100.0, 30.0, Fill(Fill(Template(11), "<location>", niceFar), "<elevation>", Distance(30.0))},
      {30.0, 2000000.0, Fill(Fill(Template(16), "<elevation>", Distance(2000000.0)), "<planet>", "Earth")},
  };
  for (const Case& c : cases) {
    TPlanetLocation* location = Observer(c.kmEast, c.elevation);
    EXPECT_EQ(Name(location), c.expected) << c.kmEast << " km, " << c.elevation << " m";
  }
}

TEST_F(NamesTest, WithoutACityTheNameGivesThePlanetAndThePlace) {
  // With no places listed the nearest-city search has nothing to find, which leads to the planet
  // wordings below.
  WriteCities("");
  TPlanetLocation* low = Observer(30.0, 2.0);
  LStr255 latitude, longitude;
  UStrings::Latitude2String(0.0, latitude, 1, 0);
  // The sign is turned because the location counts east as positive while the text helper counts
  // west as positive.
  UStrings::Longitude2String(-low->GetLongitude(), longitude, 1, 0);
  // East of the prime meridian reads east (the text helpers count westwards).
  ASSERT_GT(low->GetLongitude(), 0.0);
  EXPECT_EQ(Text(longitude).back(), Text(LStr255(10083, 15)).back());
  EXPECT_EQ(Name(low), Fill(Fill(Fill(Template(10), "<planet>", "Earth"), "<latitude>", Text(latitude)),
                            "<longitude>", Text(longitude)));
  // At 300 m the height wording wraps a planet-only text, so the coordinates given at 2 m no
  // longer appear.
  TPlanetLocation* high = Observer(30.0, 300.0);
  EXPECT_EQ(Name(high),
            Fill(Fill(Template(12), "<location>", Fill(Template(8), "<planet>", "Earth")), "<elevation>", Distance(300.0)));
  LStr255 nice;
  // The short city name falls back to the planet's name when no city is found, so callers still
  // get a usable text.
  high->GetNearestCityName(nice, true);
  EXPECT_EQ(Text(nice), "Earth");
}

TEST_F(NamesTest, CustomNamesHoverersAndObserversInsideTheBody) {
  TPlanetLocation* location = Observer(30.0, 2.0);
  location->SetHoverType(kHoverEquatorial);
  location->SetElevation(50000.0, 0);
  const std::string hovering = Name(location);
  // Only the first eight characters are compared, which is enough to tell the hovering wording
  // from the others without tying the test to the rest of the sentence.
  EXPECT_EQ(hovering.find(Fill(Template(17), "<planet>", "Earth").substr(0, 8)), 0u) << hovering;
  EXPECT_EQ(hovering.find("Alpha"), std::string::npos);  // even over a city
  // The location is still hovering here, so this also shows that a custom name wins over the hover
  // wording.
  location->SetCustomLocationName(LStr255("My field"));
  EXPECT_EQ(Name(location), "My field");

  TPlanetLocation* inside = Observer(30.0, 2.0);
  // The special elevation for the centre of the body selects a wording of its own, which leaves
  // out Alpha although it is only 30 km away along the surface.
  inside->SetElevation(kElevationAtCentre, 0);
  EXPECT_EQ(Name(inside), Fill(Template(9), "<planet>", "Earth"));

  TPlanetLocation nowhere(999);  // no such body: the name is left alone
  LStr255 name("unchanged");
  nowhere.GetLocationName(name, 1);
  EXPECT_EQ(Text(name), "unchanged");
}

TEST_F(NamesTest, TheCacheAnswersWithinAStampUnlessForcedOrEveryFortiethCall) {
  TPlanetLocation* location = Observer(30.0, 2.0);
  LStr255 city, country;
  double distance = 0.0, direction = 0.0, height = 0.0;
  ASSERT_TRUE(location->GetNearestCity(city, country, distance, direction, height, true));
  EXPECT_EQ(Text(city), "Alpha");
  EXPECT_NEAR(distance, 30.0, 1e-6);
  EXPECT_NEAR(direction, kPi / 2.0, 1e-9);  // the observer is east of the city
  EXPECT_EQ(height, 2.0);

  // A nearer city appears; within the same stamp the cache still answers.
  AddCity("Beta", TPolar(location->GetLongitude(), 0.0, 1.0));
  while ((TPlanetLocation::GetNearestCityCallCount() + 1) % 40 == 0) {
    location->GetNearestCity(city, country, distance, direction, height, true);
  }
  location->GetNearestCity(city, country, distance, direction, height, true);
  EXPECT_EQ(Text(city), "Alpha");
  location->GetNearestCity(city, country, distance, direction, height, false);  // asks for no cache
  EXPECT_EQ(Text(city), "Beta");
}

TEST_F(NamesTest, EveryFortiethCallLooksAgain) {
  TPlanetLocation* location = Observer(30.0, 2.0);
  LStr255 city, country;
  double distance = 0.0, direction = 0.0, height = 0.0;
  location->GetNearestCity(city, country, distance, direction, height, true);
  AddCity("Beta", TPolar(location->GetLongitude(), 0.0, 1.0));
  // Spends calls until the next one is a multiple of 40. With the count at 12, for example, it
  // makes 27 calls and stops at 39. Each of them must still answer Alpha although Beta is nearer;
  // the call after the loop is the one that searches.
  while ((TPlanetLocation::GetNearestCityCallCount() + 1) % 40 != 0) {
    location->GetNearestCity(city, country, distance, direction, height, true);
    ASSERT_EQ(Text(city), "Alpha");
  }
  location->GetNearestCity(city, country, distance, direction, height, true);
  EXPECT_EQ(Text(city), "Beta");
}

TEST_F(NamesTest, SmallMovesKeepTheCachedCityAndLargerOnesLookAgain) {
  TPlanetLocation* location = Observer(100.0, 2.0);
  LStr255 city, country;
  double distance = 0.0, direction = 0.0, height = 0.0;
  location->GetNearestCity(city, country, distance, direction, height, true);
  ASSERT_EQ(Text(city), "Alpha");
  // A city right where the observer is about to go.
  AddCity("Gamma", TPolar(125.0 / fKmPerRadian, 0.0, 1.0));

  while ((TPlanetLocation::GetNearestCityCallCount() + 2) % 40 == 0 ||
         (TPlanetLocation::GetNearestCityCallCount() + 1) % 40 == 0) {
    location->GetNearestCity(city, country, distance, direction, height, true);
  }
  // At 115 km Gamma is only 10 km away and Alpha 115 km, so Alpha can only be the remembered city.
  // Its distance is still worked out anew from the present position, as the 115 km below shows.
  location->SetLongitude(115.0 / fKmPerRadian, false, true, true);  // 15 km on: within 20 km
  location->GetNearestCity(city, country, distance, direction, height, true);
  EXPECT_EQ(Text(city), "Alpha");
  EXPECT_NEAR(distance, 115.0, 1e-6);
  // The allowance is measured from the place of the last search, not of the last call: this step
  // is 10 km, but the observer is now 25 km from the 100 km mark where the search was made.
  location->SetLongitude(125.0 / fKmPerRadian, false, true, true);  // 25 km from the lookup
  location->GetNearestCity(city, country, distance, direction, height, true);
  EXPECT_EQ(Text(city), "Gamma");
}

TEST_F(NamesTest, OnASpacecraftThePlacesBelowItAreSearched) {
  // Two cities half a turn apart on the equator; the station is above one of them.
  auto station = new TPlanetLocation(50);
  fSituation.TakeLocation(station);
  TPolar below;
  double stationHeight = 0.0;
  // Asks the satellite itself for the point beneath it, so the test follows the orbit whatever the
  // time is. The angles come back in radians, while the list file wants degrees.
  fBodies->fSatellite->CalculateCurrentLatLongOverParent(below, stationHeight);
  const double lon = below.phi * 57.29577951308232;
  WriteCities("Under\tLand\t" + std::to_string(below.theta * 57.29577951308232) + "\t" + std::to_string(lon) +
              "\r" + "Opposite\tLand\t0\t" + std::to_string(lon + 180.0) + "\r");
  LStr255 city, country;
  double distance = 0.0, direction = 0.0, height = 0.0;
  ASSERT_TRUE(station->GetNearestCity(city, country, distance, direction, height, false));
  EXPECT_EQ(Text(city), "Under");
  EXPECT_NEAR(height, stationHeight, 1e-6);
  // The file holds six decimals of a degree, which is about a tenth of a metre on the ground, so
  // rounding cannot push the distance near one kilometre.
  EXPECT_LT(distance, 1.0);
}

TEST_F(NamesTest, NiceNamesFillTheLongDirectionOnlyWhenTheTemplateHasIt) {
  LStr255 text;
  // The distance is rounded to whole kilometres, 12.6 to 13. As the template has the long
  // direction, only that one is filled and the short placeholder stays in the text as it was.
  TPlanetLocation::NearestCityToNiceName(LStr255("Paris"), LStr255("France"), 12.6, 0.0,
                                         LStr255("<distance> <direction>/<directionShort> <city> <country>"), text);
  LStr255 north;
  UStrings::AzimuthToCompassDirection(0.0, north, 1);
  EXPECT_EQ(Text(text), "13 " + Text(north) + "/<directionShort> Paris France");
  // Without the long placeholder the short one is filled, in the abbreviated form that the compass
  // helper gives for a last argument of 0.
  TPlanetLocation::NearestCityToNiceName(LStr255("Paris"), LStr255("France"), 3.0, kPi,
                                         LStr255("<directionShort> of <city>"), text);
  LStr255 south;
  UStrings::AzimuthToCompassDirection(kPi, south, 0);
  EXPECT_EQ(Text(text), Text(south) + " of Paris");

  struct Case {
    double km;
    bool shortForm;
    short item;
  };
  // The upper limits belong to the nearer wording: 10.0 km still takes item 1 and 10.5 takes item
  // 2, 50.0 takes item 2 and 50.1 item 3. The long form has three items of its own, 4 to 6.
  const Case cases[] = {{10.0, true, 1}, {10.5, true, 2}, {50.0, true, 2}, {50.1, true, 3},
                        {0.0, false, 4}, {20.0, false, 5}, {500.0, false, 6}};
  for (const Case& c : cases) {
    LStr255 format;
    TPlanetLocation::DistanceToTemplate(c.km, format, c.shortForm);
    EXPECT_EQ(Text(format), Template(c.item)) << c.km;
  }
  // Two directions at right angles are a quarter turn apart. With a radius of 1 astronomical unit
  // the arc is about 2.35e8 km, which shows that the radius goes in as astronomical units and the
  // result comes out in kilometres.
  EXPECT_NEAR(TPlanetLocation::GetDistanceBetweenLatLongs(TCartesian(1, 0, 0), TCartesian(0, 1, 0), 1.0),
              kPi / 2.0 * 149597870.66, 1e-3);
}

TEST_F(NamesTest, InfoRowsAndLines) {
  TPlanetLocation* location = Observer(30.0, 2.0);
  RecordingAtoms atoms;
  location->MakeInfoAtoms(nullptr, &atoms);
  EXPECT_EQ(atoms.Types(), (std::vector<UInt32>{7000, 6705, 7001, 7002, 6500}));
  // The flag adds seven rows to the five basic ones and leaves the basic ones in the same relative
  // order.
  fServices->fCobalt = true;
  RecordingAtoms advanced;
  location->MakeInfoAtoms(nullptr, &advanced);
  EXPECT_EQ(advanced.Types(),
            (std::vector<UInt32>{7000, 7100, 7110, 7120, 7200, 7210, 7220, 6705, 7001, 7002, 6500, 6765}));
  // The order number is separate from the position in the list: the row at index 7 has order 8 and
  // the one at index 10 has order 7.
  EXPECT_EQ(advanced.fRows[7].order, 8u);
  EXPECT_EQ(advanced.fRows[10].order, 7u);
  EXPECT_EQ(advanced.fRows[10].location, nullptr);  // a fixed row

  LStr255 text, expected;
  location->GetAtomDescriptor(kAtomLatitude, text, false);
  UStrings::Latitude2String(0.0, expected, 1, 3);
  EXPECT_EQ(Text(text), Text(expected));
  location->GetAtomDescriptor(kAtomSiderealTime, text, false);
  UStrings::Float2HH_MM_SS(fBodies->fEarth->GetLST(location->GetTimeAtPlanet(), location->GetLongitude()), expected, 0);
  EXPECT_EQ(Text(text), Text(expected));
  location->GetAtomDescriptor(kAtomLocationName, text, false);
  EXPECT_NE(Text(text).find("Alpha"), std::string::npos);

  RecordingInfoLayer layer;
  layer.fShowDate = true;
  layer.fShowSidereal = true;
  RecordingAtoms shown;
  // Given an atom receiver, the call hands over rows in an order of its own. With a null receiver,
  // as below, it draws text lines on the layer instead.
  location->DisplayInfo(&layer, &shown);
  EXPECT_EQ(shown.Types(), (std::vector<UInt32>{7001, 7002, 7000, 6705, 6765}));
  location->DisplayInfo(&layer, nullptr);
  ASSERT_EQ(layer.fLines.size(), 3u);
  EXPECT_EQ(layer.fLines[0].rfind("At ", 0), 0u) << layer.fLines[0];
  EXPECT_NE(layer.fLines[0].find("Alpha"), std::string::npos);
  // An at sign left in a line would be a placeholder that was never replaced.
  EXPECT_EQ(layer.fLines[0].find('@'), std::string::npos);
  EXPECT_EQ(layer.fLines[2].find('@'), std::string::npos);
  // The layer collects lines over several calls, so it is emptied to make index 0 the first line
  // of the next drawing.
  layer.fLines.clear();
  layer.fShowHigh = true;
  location->SetElevation(150.0, 0);
  location->DisplayInfo(&layer, nullptr);
  EXPECT_EQ(layer.fLines[0].rfind("High ", 0), 0u) << layer.fLines[0];
}

// Every wording a location gives itself and every title of its rows is a text of the
// program's string lists: none is looked for where no list holds it.
TEST_F(NamesTest, EveryWordingAndRowTitleComesFromTheProgramsTexts) {
  // Clears what earlier tests recorded, so the misses checked at the end come from this test's own
  // lookups.
  lookupmisses::Forget();
  WriteCities("Alpha\tLand\t0\t0\t0\r");
  std::vector<std::string> names;
  // Three distances, beginning right on the city, times three heights give nine names and so reach
  // the near, far, raised and very high wordings.
  for (const double km : {0.0, 30.0, 100.0})
    for (const double metres : {2.0, 300.0, 2.0e7}) names.push_back(Name(Observer(km, metres)));
  TPlanetLocation* hovering = Observer(30.0, 2.0);
  hovering->SetHoverType(kHoverEquatorial);
  hovering->SetElevation(50000.0, 0);
  names.push_back(Name(hovering));
  TPlanetLocation* inside = Observer(30.0, 2.0);
  inside->SetElevation(kElevationAtCentre, 0);
  names.push_back(Name(inside));
  // Must come after the names above, which need Alpha in the list; the remaining two use the
  // wordings for a planet without cities.
  WriteCities("");
  for (const double metres : {2.0, 300.0}) names.push_back(Name(Observer(30.0, metres)));
  for (const std::string& name : names) {
    EXPECT_FALSE(name.empty());
    // The templates mark their placeholders with angle brackets, so a leftover one means that a
    // part was not filled in.
    EXPECT_EQ(name.find('<'), std::string::npos) << name;
  }

  fServices->fCobalt = true;
  RecordingAtoms rows;
  Observer(30.0, 2.0)->MakeInfoAtoms(nullptr, &rows);
  ASSERT_EQ(rows.fRows.size(), 12u);
  for (const RecordingAtoms::Row& row : rows.fRows) EXPECT_FALSE(row.title.empty()) << row.type;

  LStr255 name;
  TStationaryLocation point;
  point.GetLocationName(name, 0);
  EXPECT_FALSE(Text(name).empty());
  TSpaceShipLocation ship;
  ship.GetLocationName(name, 0);
  EXPECT_FALSE(Text(name).empty());

  // Misses of the pane kind are allowed; a miss of any other kind fails and is described in the
  // message.
  for (const lookupmisses::Miss& miss : lookupmisses::Misses())
    EXPECT_EQ(miss.kind, lookupmisses::Kind::kPane) << lookupmisses::Describe(miss);
}
