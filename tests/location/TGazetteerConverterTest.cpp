/*
 * Checks the conversion of a comma-separated gazetteer into the tab-separated city list that
 * TCityList reads. Country and province names are first read into value lists; the converter then
 * filters places by rank, looks up their names and takes each time zone from the nearest city of
 * an Earth list. Most tests run on memory streams, which must be rewound after filling, and
 * compare the output byte for byte. The last test goes through real files and loads the result
 * back as a city list.
 */
#include "foundation/strings/LStringBytes.h"
#include "location/TGazetteerConverter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bodies/PlanetTypes.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Handles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace {

// The length is cast to one byte, so text may have at most 255 bytes; 256 would give length 0.
LStr255 Str(const std::string& text) { return LStr255(text.data(), UInt8(text.size())); }


// The length comes from the stream, as the data need not end in a zero byte. A stream without a
// handle reads as empty.
std::string Contents(LHandleStream& stream) {
  Handle h = stream.GetDataHandle();
  return h ? std::string(*h, std::size_t(stream.GetLength())) : std::string();
}

// The marker is put back to the start, since a reader would otherwise begin at the end of the
// bytes just written.
void Fill(LHandleStream& stream, const std::string& bytes) {
  stream.WriteBlock(bytes.data(), SInt32(bytes.size()));
  stream.SetMarker(0, streamFrom_Start);
}

// A missing key and an empty value both come back as "", so this cannot tell them apart.
std::string Lookup(const TValueList& list, const std::string& key) {
  LStr255 value;
  list.Get(Str(key), value);
  return Text(value);
}

// Scratch files, and the Earth with a small city list read from one of them.
class GazetteerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fEarth.SetEnglishName(LStr255("Earth"));
    fEarth.SetRadius(6378.14 * kAUPerKilometre);
  }

  std::string Write(const std::string& name, const std::string& bytes) const { return fFolder.Write(name, bytes); }
  // The Earth's list as the converter sees it: read from a file, never from the folders.
  void LoadEarthCities(TCityList& list, const std::string& lines) const {
    // Lines hold name, country, latitude, longitude and zone in hours, separated by tabs and ended
    // by a carriage return. A second call in one test writes to the same file name.
    LFile file(Write("earth-cities.txt", lines));
    list.LoadCityListFrom(file);
  }

  testsupport::ScratchFolder fFolder{"gazetteer"};
  TStaticPlanet fEarth{kEarthID, kSunID};
};

}  // namespace

TEST(TGazetteerConverter, RemovesDiacriticMarks) {
  // An @ goes together with the character after it, whatever that is, and pairs are taken from the
  // left: in "@@ab" the second @ belongs to the first, which leaves "ab". A final @ goes alone.
  const std::pair<const char*, const char*> cases[] = {
      {"S@~ao Paulo", "Sao Paulo"}, {"Name@", "Name"}, {"@", ""}, {"a@b@c", "a"}, {"@@ab", "ab"}, {"Plain", "Plain"}};
  for (const auto& [in, out] : cases) {
    LStr255 text(in);
    TGazetteerConverter::ConvertDiacritics(text);
    EXPECT_EQ(Text(text), out) << in;
  }
}

TEST(TGazetteerConverter, TakesPlacesByTheirRanks) {
  struct Case {
    const char* country;
    long a, b, c, d;
    bool taken;
  };
  // Many rows sit at a limit. A takes a place from 3 and B from 20. With B at 0, C takes it from
  // 3, and D does at 3 but not at 0 or 5. With B at 19, C = 9 and D = 1 do not help. The "us" row
  // shows that the country code is case-sensitive.
  const Case cases[] = {
      {"CA", 0, 0, 0, 0, true},  {"US", 0, -1, 9, 9, false}, {"FR", 2, 0, 2, 5, false}, {"FR", 2, 0, 2, 3, true},
      {"FR", 2, 0, 3, 0, true},  {"FR", 3, 0, 0, 0, true},   {"FR", 2, 0, 2, 0, false}, {"FR", 0, 20, 0, 0, true},
      {"FR", 3, 19, 0, 0, true}, {"FR", 2, 19, 9, 1, false}, {"FR", 3, -4, 0, 0, true}, {"us", 0, 0, 0, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TGazetteerConverter::IsPlaceTaken(LStr255(c.country), c.a, c.b, c.c, c.d), c.taken)
        << c.country << " " << c.a << " " << c.b << " " << c.c << " " << c.d;
}

TEST(TGazetteerConverter, ReadsCountryAndProvinceNames) {
  LHandleStream countryFile, provinceFile;
  // One text mixes the three line endings, CR, LF and CR LF, and has blanks and quotes around a
  // name that must be stripped.
  Fill(countryFile, "XX, \"Exland\" \rYY,Old name\nYY,New name\r\nZZ,C@'ote\r");
  Fill(provinceFile, "1,North@ Province,07,XX\r2,Short line,3\r3,Lone,7,YY\r");
  TValueList countries("countries"), provinces("provinces");
  TGazetteerConverter::ReadCountryNames(countryFile, countries);
  TGazetteerConverter::ReadProvinceNames(provinceFile, provinces);
  EXPECT_EQ(Lookup(countries, "XX"), "Exland");
  EXPECT_EQ(Lookup(countries, "YY"), "New name");  // the later line wins
  EXPECT_EQ(Lookup(countries, "ZZ"), "Cote");
  // The key is the country code followed by the division as written, so 07 keeps its zero. The
  // space is lost because it follows the @.
  EXPECT_EQ(Lookup(provinces, "XX07"), "NorthProvince");
  EXPECT_EQ(Lookup(provinces, "YY7"), "Lone");
  EXPECT_EQ(Lookup(provinces, "3"), "");  // the three-field line was passed over
}

TEST_F(GazetteerTest, ConvertsTakenPlacesWithNamesAndZones) {
  TCityList earth(fEarth);
  LoadEarthCities(earth, "Paris\tFrance\t48.85\t2.35\t1.0\r"
                         "New York\tUSA\t40.71\t-74.0\t-5.0\r");
  TValueList countries("countries"), provinces("provinces");
  LHandleStream countryFile, provinceFile, gazetteer, output;
  Fill(countryFile, "FR,France\rUS,United States\rCA,Canada\r");
  Fill(provinceFile, "1,@'Ile-de-France,11,FR\r2,New York,NY,US\r3,Qu@'ebec,10,CA\r4,Alsace,07,FR\r");
  TGazetteerConverter::ReadCountryNames(countryFile, countries);
  TGazetteerConverter::ReadProvinceNames(provinceFile, provinces);
  Fill(gazetteer,
       "1,Paris,5,FR,11,0,2,0,0,P,2.3488,48.85341\r"
       "2,Petit Village,2,FR,11,0,0,2,5,P,2.5,48.5\r"        // dropped: A and C too small, D > 3
       "3,Hameau,2,FR,7,0,0,2,3,P,7.5,48.0\r"                // taken by D; division 7 is FR07
       "4,\"Albany, NY\",0,US,NY,0,1,0,0,P,-73.75,42.65\r"   // the comma splits: every field moves
       "5,Albany,0,US,NY,0,1,0,0,P,73.75W,42.65\r"           // a hemisphere letter
       "6,Tiny@ Town,0,CA,,0,0,0,0,P,-71.2,46.8\r");         // no division: no province
  const TGazetteerConverter::Counts counts =
      TGazetteerConverter::ConvertCIALocations(gazetteer, countries, provinces, earth, output);
  // Places rejected by rank count as read but not as skipped: six read, four taken, none skipped.
  EXPECT_EQ(counts.placesRead, 6);
  EXPECT_EQ(counts.placesTaken, 4);
  EXPECT_EQ(counts.linesSkipped, 0);
  // Latitude is written before longitude, the reverse of the input. Plain coordinates keep their
  // text, while 73.75W is rewritten as a signed number. Hameau gets zone 1.0 from Paris, and
  // TinyTown gets -5.0 from New York, the nearer of the two cities.
  EXPECT_EQ(Contents(output),
            "Paris\tFrance\t48.85341\t2.3488\t1.0\tIle-de-France\t2\t\r"
            "Hameau\tFrance\t48.0\t7.5\t1.0\tAlsace\t0\t\r"
            "Albany\tUnited States\t42.65\t-73.75000000\t-5.0\tNew York\t1\t\r"
            "TinyTown\tCanada\t46.8\t-71.2\t-5.0\t\t0\t\r");
}

TEST_F(GazetteerTest, AnEmptyEarthListGivesZoneZero) {
  TCityList earth(fEarth);
  LoadEarthCities(earth, "");
  TValueList countries("countries"), provinces("provinces");
  LHandleStream gazetteer, output;
  Fill(gazetteer, "1,Lonely,0,CA,,0,0,0,0,P,-100,60\r");
  TGazetteerConverter::ConvertCIALocations(gazetteer, countries, provinces, earth, output);
  // With no city to take a zone from, the zone is 0.0. The country column stays empty, because the
  // code CA has no entry in the list and is not written in its place.
  EXPECT_EQ(Contents(output), "Lonely\t\t60\t-100\t0.0\t\t0\t\r");
}

TEST_F(GazetteerTest, BadLinesAreSkippedAndCountedAndTheRestConverted) {
  TCityList earth(fEarth);
  LoadEarthCities(earth, "");
  TValueList countries("countries"), provinces("provinces");
  LHandleStream gazetteer, output;
  // Every line is Canadian, which passes the rank test even with zero ranks, so the three bad
  // lines fail for their content: a 300-character name, a longitude that is no number and a
  // latitude beyond 90. Good lines on both sides show that reading goes on after a failure.
  Fill(gazetteer, "1,Before,0,CA,,0,0,0,0,P,-100,60\r"
                  "2," + std::string(300, 'x') + ",0,CA,,0,0,0,0,P,-100,60\r"
                  "3,Nowhere,0,CA,,0,0,0,0,P,west,60\r"
                  "4,Beyond the pole,0,CA,,0,0,0,0,P,10,95\r"
                  "5,After,0,CA,,0,0,0,0,P,-101,61\r");
  const TGazetteerConverter::Counts counts =
      TGazetteerConverter::ConvertCIALocations(gazetteer, countries, provinces, earth, output);
  EXPECT_EQ(counts.placesTaken, 2);
  EXPECT_EQ(counts.linesSkipped, 3);
  EXPECT_EQ(Contents(output), "Before\t\t60\t-100\t0.0\t\t0\t\rAfter\t\t61\t-101\t0.0\t\t0\t\r");
}

TEST_F(GazetteerTest, ConvertedFileReadsBackAsTheEarthsList) {
  TCityList earth(fEarth);
  LoadEarthCities(earth, "Quito\tEcuador\t-0.22\t-78.5\t-5.0\r");
  LFile countryFile(Write("countries.txt", "EC,Ecuador\r"));
  LFile provinceFile(Write("provinces.txt", "1,Pichincha,18,EC\r"));
  LFile gazetteerFile(Write("gazetteer.txt", "1,Cayambe,3,EC,18,0,3,0,0,P,-78.14,0.04\r"));
  // An older, longer file in the way: its tail must not survive.
  const std::string outputPath = Write(TGazetteerConverter::kDefaultOutputName, std::string(500, 'z'));
  LFile outputFile(outputPath);
  // The loaders hand over ownership of the lists, and the test stops at the assertion below if
  // either is null.
  std::unique_ptr<TValueList> countries(TGazetteerConverter::LoadCountryNames(countryFile));
  std::unique_ptr<TValueList> provinces(TGazetteerConverter::LoadProvinceNames(provinceFile));
  ASSERT_TRUE(countries && provinces);
  TGazetteerConverter::ConvertCIALocations(gazetteerFile, *countries, *provinces, earth, outputFile);
  EXPECT_EQ(testsupport::ReadFileBytes(outputPath), "Cayambe\tEcuador\t0.04\t-78.14\t-5.0\tPichincha\t3\t\r");

  TCityList converted(fEarth);
  converted.LoadCityListFrom(outputFile);
  // With exactly one city in the list, the nearest-city query below can only find the converted
  // one.
  ASSERT_EQ(converted.GetCities().size(), 1u);
  EXPECT_EQ(converted.GetSkippedLineCount(), 0);
  LStr255 name, country, panorama;
  double distance = 0, direction = 0, zone = 0;
  TCartesian vector;
  // The place is in radians, longitude first: -1.36 is about -77.9 degrees, close to Cayambe at
  // -78.14.
  ASSERT_TRUE(converted.GetNearestCity(TPolar(-1.36, 0.0, 1.0), name, country, distance, direction, zone, vector,
                                       panorama));
  EXPECT_EQ(Text(name), "Cayambe");
  // The file holds the zone in hours and the list returns seconds: -5.0 times 3600 is -18000.
  EXPECT_EQ(zone, -18000.0);
}
