/*
 * Runs a body's list of places against real files in scratch folders. Built-in places come from
 * the data folder and the user's from the preferences folder; loading joins them in that order,
 * and queries load the list when nobody has yet. Adding or removing a place sends a message to the
 * body's listeners and marks the built-in or the user's file as changed, and WriteChangedFiles
 * then rewrites it. The tests therefore write files first, work on the list, and compare messages,
 * flags and the bytes on disk.
 */
#include "bodies/TCityList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityMessage.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfacePlace.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LListener.h"
#include "platform/LException.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"

namespace fs = std::filesystem;

namespace {

// Distances scale with this radius, so the expected kilometres between London and Paris below hold
// for this value.
constexpr double kEarthRadiusKm = 6378.14;

// Takes latitude first, as the files do, and swaps the two for TPolar, which wants the longitude
// first.
TPolar Degrees(double latitude, double longitude) {
  return TPolar(longitude * kRadiansPerDegree, latitude * kRadiansPerDegree, 1.0);
}


// Records each city message with the name of its place, read while the message is
// delivered (the place must still exist then).
class CityMessageRecorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    const auto* cityMessage = dynamic_cast<const TCityMessage*>(message);
    // A body can send messages of other kinds to its listeners; those are left out of the record.
    if (cityMessage == nullptr) return;
    fCodes.push_back(cityMessage->GetMessage());
    fNames.push_back(cityMessage->fCity ? cityMessage->fCity->fName : "");
    fPlanets.push_back(cityMessage->fPlanet);
  }
  // The three vectors grow together, so one index describes one message. A message without a place
  // adds an empty name to keep them in step.
  std::vector<SInt32> fCodes;
  std::vector<std::string> fNames;
  std::vector<TStaticPlanet*> fPlanets;
};

// Stands in for the observer's place when a city is added: the new city takes its position and
// zone from here, and the body tells whether the place belongs to the list at all. The body is not
// owned and must outlive the place.
class FakePlace : public TSurfacePlace {
 public:
  FakePlace(TStaticPlanet* body, TPolar position, SInt32 zone) : fBody(body), fPosition(position), fZone(zone) {}
  TStaticPlanet* GetStaticPlanet() const override { return fBody; }
  TPolar GetSurfacePosition() const override { return fPosition; }
  SInt32 GetTimeZoneSeconds() const override { return fZone; }

 private:
  TStaticPlanet* fBody;
  TPolar fPosition;
  SInt32 fZone;
};

// A data folder and a preferences folder of our own for each test, and two bodies.
class CityListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The English name has to be set before a list looks for its files, because the file name is
    // made from it. The radius is stored in astronomical units.
    fEarth.SetEnglishName(LStr255("Earth"));
    fEarth.SetRadius(kEarthRadiusKm * kAUPerKilometre);
    fMars.SetEnglishName(LStr255("Mars"));
    fMars.SetRadius(3396.19 * kAUPerKilometre);
  }

  fs::path BuiltInFile(const std::string& body) const { return fFolders.DataPath("Locations/" + body + ".txt"); }
  fs::path UserFile(const std::string& body) const { return fFolders.PreferencesPath("Locations/" + body + ".txt"); }
  static void Write(const fs::path& path, const std::string& bytes) { testsupport::WriteFileBytes(path, bytes); }
  static std::string Read(const fs::path& path) { return testsupport::ReadFileBytes(path); }
  static std::vector<std::string> Names(const TCityList& list) {
    std::vector<std::string> names;
    for (const TCityItem* city : list.GetCities()) names.push_back(city->fName);
    return names;
  }

  // Declared before the bodies and so destroyed after them: a body that owns a list writes the
  // user's places when it goes away, and the folders must still be there then.
  testsupport::ScopedFolders fFolders{"cities"};
  TStaticPlanet fEarth{kEarthID, kSunID};
  TStaticPlanet fMars{499, kSunID};
};

}  // namespace

TEST_F(CityListTest, RecordFilesAreNamedAfterTheBody) {
  TCityList list(fMars);
  LFile file;
  // The second argument chooses the user's file (true) or the built-in one (false). A missing file
  // gives fnfErr, yet the LFile is still filled in, so its path can be checked next.
  EXPECT_EQ(list.GetCityRecordFile(file, false), fnfErr);
  std::string path;
  ASSERT_TRUE(file.GetFileSystemPath(path));
  EXPECT_EQ(fs::path(path), BuiltInFile("Mars"));

  // Only the existence of the file matters here; its content is never parsed.
  Write(BuiltInFile("Mars"), "x");
  EXPECT_EQ(list.GetCityRecordFile(file, false), noErr);
  // The user's lookup makes the folder, so that the file can be written later.
  EXPECT_EQ(list.GetCityRecordFile(file, true), fnfErr);
  EXPECT_TRUE(fs::is_directory(UserFile("Mars").parent_path()));
}

TEST_F(CityListTest, BodyNamesStayInsideTheirFolder) {
  TStaticPlanet odd(77, kSunID);
  odd.SetEnglishName(LStr255("../../escape"));
  TCityList list(odd);
  LFile file;
  // The result is ignored because no such file exists. What counts is the path, which must lie
  // directly in the Locations folder although the name contains separators and parent steps.
  list.GetCityRecordFile(file, false);
  std::string path;
  ASSERT_TRUE(file.GetFileSystemPath(path));
  EXPECT_EQ(fs::path(path).parent_path(), BuiltInFile("x").parent_path());
}

TEST_F(CityListTest, LoadsBuiltInPlacesThenTheUsersWithEveryLineEnd) {
  // The five lines end in CR, CR LF, LF CR, LF and nothing at all. A pair has to count as one end,
  // and the last line must be kept without any.
  Write(BuiltInFile("Earth"), "Oslo\tNorway\t59.91\t10.75\t1.0\r"
                              "Bergen\tNorway\t60.39\t5.32\t1.0\r\n"
                              "Tromso\tNorway\t69.65\t18.96\t1.0\n\r"
                              "Bodo\tNorway\t67.28\t14.40\t1.0\n"
                              "Alta\tNorway\t69.97\t23.27\t1.0");
  Write(UserFile("Earth"), "Home\tNorway\t60.0\t11.0\t1.0\tViken\t\t0\tGarden\r");
  TCityList list(fEarth);
  EXPECT_FALSE(list.IsLoaded());
  list.LoadCityList();
  EXPECT_TRUE(list.IsLoaded());
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Oslo", "Bergen", "Tromso", "Bodo", "Alta", "Home"}));
  EXPECT_EQ(list.GetCities().front()->fIsUserCity, 0);
  EXPECT_EQ(list.GetCities().back()->fIsUserCity, 1);
  EXPECT_EQ(list.GetCities().back()->fPanorama, "Garden");
  EXPECT_EQ(list.GetSkippedLineCount(), 0);

  list.LoadCityList();  // reading again replaces, never duplicates
  EXPECT_EQ(list.GetCities().size(), 6u);
}

TEST_F(CityListTest, MalformedLinesAreSkippedAndCounted) {
  // The first four columns of this line hold a valid place, so cutting it to 255 bytes would load
  // it. It has to be skipped whole, while the line of exactly 255 bytes, 19 of prefix and 236 of
  // filling, still fits an LStr255.
  const std::string tooLong = "Long\tLand\t1\t2\t" + std::string(300, 'x');
  const std::string exactPrefix = "Exact\tLand\t3\t4\t1.0\t";
  const std::string exactly255 = exactPrefix + std::string(255 - exactPrefix.size(), 'p');
  ASSERT_EQ(exactly255.size(), 255u);
  Write(BuiltInFile("Earth"), "First\tLand\t10\t20\t1.0\r"
                              "\r"  // blank lines are no error
                              "garbage line without columns\r"
                              "Bad\tLand\tnorth\t20\r" +
                                  tooLong + "\r" + exactly255 + "\r" +
                                  "Last\tLand\t30\t40\t1.0\r");
  TCityList list(fEarth);
  list.LoadCityList();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"First", "Exact", "Last"}));
  // The three are the line without columns, the latitude that is not a number and the line that is
  // too long.
  EXPECT_EQ(list.GetSkippedLineCount(), 3);
}

TEST_F(CityListTest, MissingFilesGiveAnEmptyListAndAFolderIsNoFile) {
  TCityList list(fEarth);
  list.LoadCityList();
  EXPECT_TRUE(list.GetCities().empty());
  // A path that exists but is a folder must be treated like a missing file: the load neither
  // throws nor adds places.
  fs::create_directories(BuiltInFile("Earth"));  // a folder where the file should be
  list.LoadCityList();
  EXPECT_TRUE(list.GetCities().empty());
  TPolar where = Degrees(0, 0);
  EXPECT_EQ(list.GetNearestCityInList(where), nullptr);
}

TEST_F(CityListTest, QueriesLoadTheListFirst) {
  Write(BuiltInFile("Earth"), "Oslo\tNorway\t59.91\t10.75\t1.0\r");
  TCityList list(fEarth);
  double latitude = 0, longitude = 0;
  // No LoadCityList comes before this call, so the query itself has to read the file. The position
  // comes back in radians.
  ASSERT_TRUE(list.GetCityLatLong(LStr255("Oslo"), LStr255("Norway"), latitude, longitude));
  EXPECT_DOUBLE_EQ(latitude, 59.91 * kRadiansPerDegree);
  EXPECT_DOUBLE_EQ(longitude, 10.75 * kRadiansPerDegree);
}

TEST_F(CityListTest, NearestPlaceWithDistanceDirectionAndZone) {
  Write(BuiltInFile("Earth"), "London\tUnited Kingdom\t51.5\t-0.1275\t0\tEngland\t2\r"
                              "Paris\tFrance\t48.86666667\t2.33333333\t1.0\tIle-de-France\t2\t0\tEiffel\r");
  TCityList list(fEarth);
  LStr255 name, country, panorama;
  double distance = -1, direction = -1, zone = -1;
  TCartesian vector;
  ASSERT_TRUE(list.GetNearestCity(Degrees(48.9, 2.4), name, country, distance, direction, zone, vector, panorama));
  EXPECT_EQ(Text(name), "Paris");
  EXPECT_EQ(Text(country), "France");
  EXPECT_EQ(Text(panorama), "Eiffel");
  EXPECT_EQ(zone, 3600.0);
  EXPECT_NEAR(vector.GetLength(), 1.0, 1e-12);

  ASSERT_TRUE(list.GetNearestCity(Degrees(51.5, -0.1275), name, country, distance, direction, zone, vector, panorama));
  EXPECT_EQ(Text(name), "London");
  // The query lies on the place itself; the tolerance is one metre, as distances are in
  // kilometres.
  EXPECT_NEAR(distance, 0.0, 1e-3);
  // A zone of 0 in the file is derived from the position: 0 h at London's longitude.
  EXPECT_EQ(zone, 0.0);

  // London seen from Paris. Expected values from the haversine distance and the initial
  // great-circle bearing on a sphere of 6378.14 km (python3, math module): 341.570 km,
  // 330.044 degrees.
  TCityList parisOnly(fEarth);
  // Loaded by hand because front() on an empty list would be undefined.
  parisOnly.LoadCityList();
  parisOnly.RemoveCityFromList(parisOnly.GetCities().front());  // drop London
  ASSERT_TRUE(parisOnly.GetNearestCity(Degrees(51.5, -0.1275), name, country, distance, direction, zone, vector,
                                       panorama));
  EXPECT_NEAR(distance, 341.570, 0.01);
  // The direction is the bearing from the place found to the queried position, clockwise from
  // north and in radians: London lies north-west of Paris, hence 330 degrees and not about 150.
  EXPECT_NEAR(direction * kDegreesPerRadian, 330.044, 0.01);
}

TEST_F(CityListTest, NothingFoundAQuarterCircleAwayAndTiesKeepTheEarlierPlace) {
  Write(BuiltInFile("Earth"), "East\tLand\t0\t10\t1.0\rWest\tLand\t0\t-10\t1.0\r");
  TCityList list(fEarth);
  // Both places 10 degrees from the query: the first one wins.
  EXPECT_EQ(list.GetNearestCityInList(Degrees(0, 0))->fName, "East");

  LStr255 name("stale"), country("stale"), panorama("stale");
  double distance = 5, direction = 7, zone = 9;
  TCartesian vector(1, 2, 3);
  // Longitude 105 is 95 degrees from East and 115 from West, both beyond the quarter circle. On
  // failure the texts, distance and zone are cleared, while direction and vector keep what the
  // caller had in them.
  EXPECT_FALSE(list.GetNearestCity(Degrees(0, 105), name, country, distance, direction, zone, vector, panorama));
  EXPECT_EQ(Text(name), "");
  EXPECT_EQ(Text(country), "");
  EXPECT_EQ(Text(panorama), "");
  EXPECT_EQ(distance, 0.0);
  EXPECT_EQ(zone, 0.0);
  EXPECT_EQ(direction, 7.0);
  EXPECT_EQ(vector.x, 1.0);
}

TEST_F(CityListTest, NamesAreComparedByteForByte) {
  Write(BuiltInFile("Earth"), "Oslo\tNorway\t59.91\t10.75\t1.0\r");
  TCityList list(fEarth);
  // Starting values that no place here has, to show that a failed lookup leaves both outputs
  // alone.
  double latitude = 0.5, longitude = 0.25;
  EXPECT_FALSE(list.GetCityLatLong(LStr255("oslo"), LStr255("Norway"), latitude, longitude));
  EXPECT_FALSE(list.GetCityLatLong(LStr255("Oslo"), LStr255("Norge"), latitude, longitude));
  EXPECT_EQ(latitude, 0.5);
  EXPECT_EQ(longitude, 0.25);

  TCityItem key;
  key.fName = "Oslo";
  key.fCountry = "Norway";
  key.fPosition = Degrees(59.91, 10.75);
  // With true the position must match as well as name and country; 0.01 degrees of latitude, about
  // 1.1 km, is enough to tell two places apart. With false the names decide alone.
  EXPECT_NE(list.GetMatchingCityFromList(key, true), nullptr);
  key.fPosition = Degrees(59.92, 10.75);
  EXPECT_EQ(list.GetMatchingCityFromList(key, true), nullptr);
  EXPECT_NE(list.GetMatchingCityFromList(key, false), nullptr);
}

TEST_F(CityListTest, RemovingAPlaceAnnouncesItFirstAndRewritesItsFile) {
  Write(BuiltInFile("Earth"), "Oslo\tNorway\t59.91\t10.75\t1.0\rBergen\tNorway\t60.39\t5.32\t1.0\r");
  CityMessageRecorder recorder;
  fEarth.AddListener(&recorder);
  {
    TCityList list(fEarth);
    list.LoadCityList();
    // The message goes out while the place still exists, since the recorder reads its name during
    // delivery. Afterwards the pointer passed in must not be used again.
    list.RemoveCityFromList(list.GetCities().front());
    EXPECT_EQ(recorder.fCodes, std::vector<SInt32>{msg_CityRemoving});
    EXPECT_EQ(recorder.fNames, std::vector<std::string>{"Oslo"});
    EXPECT_EQ(recorder.fPlanets.front(), &fEarth);
    EXPECT_TRUE(list.HasBuiltInChanges());
    EXPECT_FALSE(list.HasUserChanges());

    // Removal goes by the pointer, so an item that the list does not hold causes no message.
    TCityItem stranger;  // not in the list: nothing happens
    list.RemoveCityFromList(&stranger);
    EXPECT_EQ(recorder.fCodes.size(), 1u);

    list.WriteChangedFiles();
    EXPECT_FALSE(list.HasBuiltInChanges());
  }
  // The recorder is destroyed before fEarth, which belongs to the fixture, so it is taken off the
  // body first.
  fEarth.RemoveListener(&recorder);
  // Rewriting brings old lines to the full form: the five columns read become nine, with eight
  // decimals in the coordinates and empty province, type and panorama.
  EXPECT_EQ(Read(BuiltInFile("Earth")), "Bergen\tNorway\t60.39000000\t5.32000000\t1.0\t\t\t0\t\r");
}

TEST_F(CityListTest, AddedPlacesJoinTheUsersFileWithoutLosingItsOldPlaces) {
  Write(UserFile("Earth"), "Cabin\tNorway\t61.0\t9.0\t1.0\r");
  CityMessageRecorder recorder;
  fEarth.AddListener(&recorder);
  {
    TCityList list(fEarth);
    // Not loaded yet: the user's file must still keep the cabin when it is rewritten.
    const FakePlace place(&fEarth, Degrees(59.0, 10.0), 3600);
    // Adding reads the files first if need be. Otherwise the list would hold just the boat, and
    // rewriting the user's file from it would drop the cabin.
    list.AddNewCity(LStr255("Boat"), LStr255("Norway"), LStr255("Vestfold"), LStr255("5"), &place);
    EXPECT_EQ(recorder.fCodes, std::vector<SInt32>{msg_CityAdded});
    EXPECT_EQ(recorder.fNames, std::vector<std::string>{"Boat"});
    EXPECT_TRUE(list.HasUserChanges());
    const TCityItem* boat = list.GetCities().back();
    EXPECT_EQ(boat->fIsUserCity, 1);
    EXPECT_EQ(boat->fTimeZone, 3600.0f);
    EXPECT_EQ(boat->fProvince, "Vestfold");

    // A place of another body is not added.
    const FakePlace onMars(&fMars, Degrees(1, 1), 0);
    list.AddNewCity(LStr255("Elsewhere"), LStr255(""), LStr255(""), LStr255(""), &onMars);
    EXPECT_EQ(list.GetCities().size(), 2u);
    list.WriteChangedFiles();
  }
  fEarth.RemoveListener(&recorder);
  EXPECT_EQ(Read(UserFile("Earth")), "Cabin\tNorway\t61.00000000\t9.00000000\t1.0\t\t\t0\t\r"
                                     "Boat\tNorway\t59.00000000\t10.00000000\t1.0\tVestfold\t5\t0\t\r");
}

TEST_F(CityListTest, PlacesAddedOnAnotherBodyReadBackUnchanged) {
  {
    TCityList list(fMars);
    const FakePlace place(&fMars, Degrees(-14.5, 175.4), -7200);
    // On bodies other than the Earth the fourth text, the type, also becomes the country, and the
    // country passed in is dropped. The short form has one column for both, so storing them alike
    // lets the place read back the same.
    list.AddNewCity(LStr255("Spirit"), LStr255("ignored"), LStr255(""), LStr255("Lander"), &place);
    const TCityItem* site = list.GetCities().back();
    EXPECT_EQ(site->fCountry, "Lander");
    EXPECT_EQ(site->fType, "Lander");
    // The zone is kept in memory, but the short form has no column for it, so it does not reach
    // the file.
    EXPECT_EQ(site->fTimeZone, -7200.0f);
    list.WriteChangedFiles();
  }
  TCityList again(fMars);
  again.LoadCityList();
  ASSERT_EQ(again.GetCities().size(), 1u);
  const TCityItem* site = again.GetCities().front();
  EXPECT_EQ(site->fName, "Spirit");
  EXPECT_EQ(site->fType, "Lander");
  EXPECT_EQ(site->fPanorama, "");
  EXPECT_NEAR(site->fPosition.theta * kDegreesPerRadian, -14.5, 1e-8);
}

TEST_F(CityListTest, AFileThatCannotBeWrittenThrows) {
  // A plain file takes the name of the folder, so the folder cannot be made. Loading still passes
  // quietly with nothing found; it is the write that has to report the failure.
  Write(fFolders.DataPath("Locations"), "a file where the folder should be");
  TCityList list(fEarth);
  list.LoadCityList();
  EXPECT_THROW(list.WriteCityEntries(false), LException);
}

// The body owns its list: made once on first use, and the user's new places reach the
// user's file when the body goes away.
TEST_F(CityListTest, TheBodyOwnsItsListAndWritesTheUsersPlacesWhenItGoes) {
  {
    // A body of its own in an inner scope, so that its destructor has run before the file is read.
    // Nothing here calls WriteChangedFiles; the write comes from the body going away.
    TStaticPlanet earth(kEarthID, kSunID);
    earth.SetEnglishName(LStr255("Earth"));
    TCityList* list = earth.GetCityList();
    ASSERT_NE(list, nullptr);
    // A second call must return the same list, or places added through one pointer would be
    // missing from the other.
    EXPECT_EQ(earth.GetCityList(), list);
    const FakePlace place(&earth, Degrees(59.0, 10.0), 3600);
    list->AddNewCity(LStr255("Boat"), LStr255("Norway"), LStr255("Vestfold"), LStr255("5"), &place);
  }
  EXPECT_EQ(Read(UserFile("Earth")), "Boat\tNorway\t59.00000000\t10.00000000\t1.0\tVestfold\t5\t0\t\r");
}
