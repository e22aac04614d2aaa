// Finding stars by what users type, over the built data folder's star file and Hipparcos
// location file (skipped when corvantis_data has not been built), and over small finder
// files made here: Hipparcos numbers, Tycho and guide-star numbers, Bayer and Flamsteed
// designations, proper names; malformed queries find nothing, and finder files that are
// too short are never read past their end. The information rows of Sirius and Polaris are
// checked against PyEphem's catalogue (tests/fixtures/stars/star_info_reference.txt, made
// by make_star_info_fixture.py), and the spectral types of bright stars against their
// classes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/UOptions.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/THTStarConverter.h"
#include "layers/stars/THTStarsDI.h"
#include "layers/stars/THipparcosFinderHelper.h"
#include "layers/stars/THipparcosSpectralTypes.h"
#include "layers/stars/THubbleFinderHelper.h"
#include "selection/TInfoAtom.h"
#include "selection/TSearchQuery.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"

namespace fs = std::filesystem;

namespace {


LStr255 Str(const std::string& s) {
  LStr255 out;
  out.Assign(s.c_str());
  return out;
}

long HipOf(const TSelection* selection) {
  auto* star = dynamic_cast<const THTSelection*>(selection);
  if (star == nullptr) return -1;
  long hip = 0, tyc1 = 0, tyc2 = 0, tyc3 = 0;
  star->GetRecord().GetCatalogueNumbers(star->GetAuxText(), hip, tyc1, tyc2, tyc3);
  return hip;
}

struct Results {
  std::vector<TSelection*> items;
  ~Results() {
    for (TSelection* s : items) delete s;
  }
  std::vector<long> Hips() const {
    std::vector<long> hips;
    for (TSelection* s : items) hips.push_back(HipOf(s));
    return hips;
  }
  bool Has(long hip) const {
    for (long h : Hips())
      if (h == hip) return true;
    return false;
  }
};

// The finder helpers keep their files for the run; each test starts them afresh over its
// own data folder.
void ForgetFinderFiles() {
  THipparcosFinderHelper::fHipToLocation.Reset();
  THubbleFinderHelper::fHubbleRegions.Reset();
  THipparcosSpectralTypes::fFile.Reset();
}

class FinderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetFinderFiles();
    fFolders = std::make_unique<testsupport::ScopedFolders>("star-search");
  }
  void TearDown() override {
    ForgetFinderFiles();
    fDI.reset();
    UOptions::ForgetFolders();
  }
  void WriteData(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream out(fFolders->DataPath(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void OpenStarFile(const std::string& name) {
    auto stream = std::make_unique<LFileStream>(LFile(fFolders->DataPath(name)));
    stream->OpenDataFork(fsRdPerm);
    THTHeader header(stream.get());
    fDI = std::make_unique<THTStarsDI>(stream.release(), &header);
  }
  // Both searches of the catalogue, as the star layer runs them for the find panel.
  void Find(const std::string& typed, Results& results, SearchModeT mode = kSearchBeginsWith) {
    TSearchQuery query(Str(typed), mode, kSearchStarDatabase);
    fDI->SearchForCatalogue(nullptr, query, &results.items, nullptr);
    fDI->SearchFor(nullptr, query, &results.items, nullptr);
  }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  std::unique_ptr<THTStarsDI> fDI;
};

// ---------------------------------------------------------------- the real star file

class RealStarSearch : public FinderFiles {
 protected:
  void SetUp() override {
    FinderFiles::SetUp();
    if (!fFolders->TakeBuiltDataFile("Stars.cvdata") || !fFolders->TakeBuiltDataFile("HIP Locations.dat"))
      GTEST_SKIP() << "the data folder is not built";
    fHasSpectralTypes = fFolders->TakeBuiltDataFile(Text(LStr255(10065, 15)));
    ASSERT_TRUE(UOptions::CacheFolders());
    OpenStarFile("Stars.cvdata");
  }
  bool fHasSpectralTypes = false;
};

TEST_F(RealStarSearch, WhatUsersTypeFindsTheStar) {
  struct Case {
    const char* typed;
    long hip;
    const char* name;  // the name the found selection takes ("" any)
  };
  const Case cases[] = {
      {"HIP 32349", 32349, "HIP 32349"},
      {"hip 32349", 32349, "HIP 32349"},
      {"32349", 32349, "HIP 32349"},
      {"HIP 11767", 11767, "HIP 11767"},
      {"alpha CMa", 32349, "Alpha Canis Majoris"},
      {"Alpha Canis Majoris", 32349, "Alpha Canis Majoris"},
      {"\xCE\xB1 CMa", 32349, "Alpha Canis Majoris"},  // α in UTF-8
      {"Alp CMa", 32349, "Alpha Canis Majoris"},
      {"ALP CMA", 32349, "Alpha Canis Majoris"},
      {"9 CMa", 32349, "9 Canis Majoris"},
      {"Sirius", 32349, "Sirius"},
      {"sirius", 32349, "Sirius"},
      {"SIRIUS", 32349, "Sirius"},
      {"Polaris", 11767, "Polaris"},
      {"alpha UMi", 11767, ""},
      {"Betelgeuse", 27989, ""},
      {"58 Ori", 27989, ""},
      {"Vega", 91262, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Results results;
    Find(c.typed, results);
    ASSERT_TRUE(results.Has(c.hip)) << "found " << results.items.size();
    if (c.name[0] == '\0') continue;
    for (TSelection* s : results.items) {
      if (HipOf(s) != c.hip) continue;
      LStr255 name;
      s->GetName(name, nullptr);
      EXPECT_EQ(Text(name), c.name);
      break;
    }
  }
}

TEST_F(RealStarSearch, AHipparcosNumberBeginsTheNumbersItFindsInOrder) {
  Results results;
  TSearchQuery query(Str("HIP 3234"), kSearchBeginsWith, kSearchStarDatabase);
  query.fMaxResults = 8;
  fDI->SearchForCatalogue(nullptr, query, &results.items, nullptr);
  ASSERT_FALSE(results.items.empty());
  EXPECT_LE(results.items.size(), 8u);
  long last = 0;
  for (long hip : results.Hips()) {
    EXPECT_EQ(std::to_string(hip).rfind("3234", 0), 0u) << hip;
    EXPECT_GT(hip, last);
    last = hip;
  }
  Results exact;
  TSearchQuery equals(Str("HIP 3234"), kSearchEquals, kSearchStarDatabase);
  fDI->SearchForCatalogue(nullptr, equals, &exact.items, nullptr);
  EXPECT_EQ(exact.Hips(), std::vector<long>{3234});
}

TEST_F(RealStarSearch, MalformedQueriesFindNothing) {
  for (const char* typed : {"", " ", "HIP", "HIP 12a", "HIP -5", "HIP 0", "HIP 120500", "HIP 999999999999",
                            "HIP 32349x", "123456789012", "0", "TYC 12x-3-1", "TYC 4800-1234-1", "TYC 1234",
                            "GSC -1-1", "zzzqqq", "Alpha Xyz", "\xCE\xB1"}) {
    SCOPED_TRACE(typed);
    Results results;
    TSearchQuery query(Str(typed), kSearchEquals, kSearchStarDatabase);
    fDI->SearchForCatalogue(nullptr, query, &results.items, nullptr);
    // An empty name is no name search: the search by criteria then lists every named star.
    if (query.fQueryString.Length() > 0) fDI->SearchFor(nullptr, query, &results.items, nullptr);
    EXPECT_TRUE(results.items.empty()) << "found " << results.items.size();
  }
}

TEST_F(RealStarSearch, ASearchStopsAtTheQuerysMaximum) {
  Results results;
  TSearchQuery query(Str("alpha"), kSearchBeginsWith, kSearchStarDatabase);
  query.fMaxResults = 5;
  fDI->SearchForCatalogue(nullptr, query, &results.items, nullptr);
  EXPECT_EQ(results.items.size(), 5u);
  // Already full: nothing more is added.
  fDI->SearchForCatalogue(nullptr, query, &results.items, nullptr);
  fDI->SearchFor(nullptr, query, &results.items, nullptr);
  EXPECT_EQ(results.items.size(), 5u);
}

// The rows of a selection by id.
std::map<UInt32, std::string> RowsOf(THTSelection& selection) {
  auto* atoms = new TArray<TInfoAtom*>;
  selection.MakeInfoAtoms(nullptr, atoms);
  std::map<UInt32, std::string> rows;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(atoms->GetCount()); ++i) {
    TInfoAtom* atom = nullptr;
    atoms->FetchItemAt(i, atom);
    LStr255 value;
    if (atom->GetHasDynamicDescriptor())
      selection.GetAtomDescriptor(atom->GetType(), nullptr, value, atom, true);
    else
      atom->GetDescriptorString(value, nullptr, true);
    rows[atom->GetType()] = Text(value);
    delete atom;
  }
  delete atoms;
  return rows;
}

double FirstNumberIn(const std::string& text) {
  const std::size_t at = text.find_first_of("-0123456789");
  return at == std::string::npos ? NAN : std::stod(text.substr(at));
}

TEST_F(RealStarSearch, TheRowsOfSiriusAndPolarisAgreeWithTheCatalogues) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/stars/star_info_reference.txt");
  int checked = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, constellation, spectral;
    long hip = 0;
    double v = 0, pmRA = 0, pmDec = 0, parallax = 0, bv = 0, lightYears = 0;
    fields >> name >> hip >> constellation >> v >> pmRA >> pmDec >> spectral >> parallax >> bv >> lightYears;
    SCOPED_TRACE(name);
    Results results;
    TSearchQuery query(Str("HIP " + std::to_string(hip)), kSearchEquals, kSearchStarDatabase);
    fDI->SearchForCatalogue(nullptr, query, &results.items, nullptr);
    ASSERT_EQ(results.items.size(), 1u);
    auto* star = dynamic_cast<THTSelection*>(results.items[0]);
    star->SetName(nullptr);  // the name the search gave it aside: the star's own
    const auto rows = RowsOf(*star);

    EXPECT_EQ(rows.at(100), name);
    EXPECT_EQ(rows.at(160), std::to_string(hip));
    EXPECT_EQ(rows.at(135), "HIP " + std::to_string(hip));
    // The constellation row names the constellation as for every object, from the sky's
    // boundaries in the viewer's situation; without one it stays empty (never the
    // designation's genitive).
    EXPECT_EQ(rows.at(400), "");
    // Magnitudes are stored in steps of 0.03125; the catalogues differ by a few hundredths.
    EXPECT_NEAR(std::stod(rows.at(2705)), v, 0.05);
    EXPECT_NEAR(std::stod(rows.at(2740)), bv, 0.02);
    // Proper motions are stored in 0.4 mas a year and shown to 0.0001"/yr.
    EXPECT_NEAR(FirstNumberIn(rows.at(1320)), pmRA, 0.0004);
    EXPECT_NEAR(FirstNumberIn(rows.at(1325)), pmDec, 0.0004);
    // The spectral type (the catalogued one, else the class from B-V and the luminosity): its
    // letter is the catalogue's.
    ASSERT_FALSE(rows.at(2720).empty());
    EXPECT_EQ(rows.at(2720)[0], spectral[0]) << rows.at(2720);
    // Distance from the parallax (the file keeps it in 0.05 mas).
    const std::string distance = rows.at(1301);
    EXPECT_NE(distance.find("ly"), std::string::npos) << distance;
    EXPECT_NEAR(FirstNumberIn(distance), lightYears, lightYears * 0.01 + 0.5) << distance;
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

// The spectral types the built spectral-type file gives bright stars: the class letter is
// PyEphem's (ephem.stars), the luminosity class the star's in the Morgan-Keenan system.
TEST_F(RealStarSearch, BrightStarsShowTheirCataloguedSpectralTypes) {
  if (!fHasSpectralTypes) GTEST_SKIP() << "the data folder has no spectral-type file";
  struct Case {
    const char* name;
    long hip;
    char letter;
    const char* luminosityClass;
  };
  const Case cases[] = {{"Betelgeuse", 27989, 'M', "Ia"}, {"Rigel", 24436, 'B', "Ia"},
                        {"Sirius", 32349, 'A', "V"},      {"Vega", 91262, 'A', "V"},
                        {"Antares", 80763, 'M', "Iab"},   {"Polaris", 11767, 'F', "Ib"},
                        {"Aldebaran", 21421, 'K', "III"}, {"Arcturus", 69673, 'K', "III"},
                        {"Procyon", 37279, 'F', "IV"},    {"Regulus", 49669, 'B', "IV"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Results results;
    TSearchQuery query(Str("HIP " + std::to_string(c.hip)), kSearchEquals, kSearchStarDatabase);
    fDI->SearchForCatalogue(nullptr, query, &results.items, nullptr);
    ASSERT_EQ(results.items.size(), 1u);
    const std::string type = RowsOf(*dynamic_cast<THTSelection*>(results.items[0])).at(2720);
    ASSERT_FALSE(type.empty());
    EXPECT_EQ(type[0], c.letter) << type;
    EXPECT_NE(type.find(c.luminosityClass), std::string::npos) << type;
  }
}

// ---------------------------------------------------------------- finder files made here

std::vector<unsigned char> LocationFile(long records) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(records) * 16, 0);
  auto put = [&](long n, float ra, float dec, float distance) {
    for (int k = 0; k < 3; ++k) {
      const float value = k == 0 ? ra : k == 1 ? dec : distance;
      UInt32 bits;
      std::memcpy(&bits, &value, 4);
      PutBigEndianU32(bytes.data() + n * 16 + 4 + 4 * k, bits);
    }
  };
  for (long n = 0; n < records; ++n) put(n, 10.0f + n * 0.01f, 20.0f, n == 7 ? -999.0f : 5.0f);
  return bytes;
}

TEST_F(FinderFiles, ALocationRecordIsReadOnlyWhenItLiesWhollyInsideTheFile) {
  // 100 records and half of the next one.
  std::vector<unsigned char> bytes = LocationFile(101);
  bytes.resize(100 * 16 + 8);
  WriteData("HIP Locations.dat", bytes);
  ASSERT_TRUE(UOptions::CacheFolders());
  TCartesian direction;
  double distance = 0.0;
  EXPECT_TRUE(THipparcosFinderHelper::GetLocationFromHIP(99, direction, distance));
  EXPECT_NEAR(direction.GetLength(), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(distance, 5.0);
  struct Case {
    long number;
    const char* why;
  };
  for (const Case c : {Case{100, "a half record"}, Case{5000, "past the end"}, Case{7, "no entry (-999)"},
                       Case{0, "record 0 holds no star"}, Case{-3, "negative"}, Case{120500, "past the catalogue"}}) {
    EXPECT_FALSE(THipparcosFinderHelper::GetLocationFromHIP(c.number, direction, distance)) << c.why;
    EXPECT_EQ(distance, 0.0) << c.why;
    EXPECT_EQ(direction.GetLength(), 0.0) << c.why;
  }
}

TEST_F(FinderFiles, AMissingFinderFileFindsNothingAndIsNotLookedForAgain) {
  ASSERT_TRUE(UOptions::CacheFolders());
  TCartesian direction;
  double distance = 0.0;
  EXPECT_FALSE(THipparcosFinderHelper::GetLocationFromHIP(5, direction, distance));
  // The file appears afterwards: the attempt is not repeated during the run.
  WriteData("HIP Locations.dat", LocationFile(10));
  EXPECT_FALSE(THipparcosFinderHelper::GetLocationFromHIP(5, direction, distance));
  double a, b, c, d;
  EXPECT_FALSE(THubbleFinderHelper::GetBoundsOfHubbleRegion(5, a, b, c, d));
}

TEST(HipparcosNumbers, CandidatesBeginWithTheNumberInAscendingOrder) {
  struct Case {
    long number;
    UInt8 mode;
    long room;
    std::vector<long> expected;
  };
  const Case cases[] = {
      {1, kSearchBeginsWith, 13, {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 100, 101}},
      {1, kSearchContains, 3, {1, 10, 11}},
      {1, kSearchEquals, 13, {1}},
      {1, kSearchEndsWith, 13, {}},
      {1, kSearchBeginsWith, 0, {}},
      {0, kSearchBeginsWith, 5, {}},
      {120500, kSearchBeginsWith, 5, {}},
      {12049, kSearchBeginsWith, 100, {12049, 120490, 120491, 120492, 120493, 120494, 120495, 120496, 120497,
                                        120498, 120499}},
  };
  for (const Case& c : cases) {
    std::vector<long> list;
    const long count = THipparcosFinderHelper::GetAllHipNumbersForCriteria(c.number, c.mode, list, c.room);
    EXPECT_EQ(list, c.expected) << c.number << " mode " << int(c.mode);
    EXPECT_EQ(count, static_cast<long>(c.expected.size()));
  }
}

TEST(GuideStarNumbers, ACatalogueNumberSplitsIntoRegionNumberAndComponent) {
  struct Case {
    const char* text;
    bool found;
    long region, number, component;
  };
  const Case cases[] = {
      {"4800-1234-1", true, 4800, 1234, 1},
      {"4800-1234-2", true, 4800, 1234, 2},
      {"4800-1234", true, 4800, 1234, 1},
      {" 12 - 3 ", true, 12, 3, 1},
      {"12", false, 12, 0, 1},
      {"9537", false, 9537, 0, 1},
      {"9538", false, 0, 0, 1},
      {"12345", false, 0, 0, 1},
      {"-12-3", false, 0, 12, 3},
      {"12a-3-1", false, 0, 3, 1},
      {"12-3b", false, 12, 0, 1},
      {"12-", false, 12, 0, 1},
      {"", false, 0, 0, 1},
      {"99999999999-1", false, 0, 1, 1},
  };
  for (const Case& c : cases) {
    long region = -1, number = -1, component = -1;
    EXPECT_EQ(THubbleFinderHelper::GetHubbleNumbersFromString(Str(c.text), region, number, component), c.found)
        << c.text;
    EXPECT_EQ(region, c.region) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
    EXPECT_EQ(component, c.component) << c.text;
  }
}

// A small star file with Tycho numbers, and a region file whose region 12 covers it.
class TychoSearch : public FinderFiles {
 protected:
  void SetUp() override {
    FinderFiles::SetUp();
    // dec, ra, V, B-V, parallax, pmRA, pmDec, HIP, TYC1-3, variability, multiplicity
    static const std::string source =
        "10.0\t30.0\t6.0\t0.5\t\t0\t0\t0\t12\t345\t1\t0\t0\n"
        "10.1\t30.1\t6.5\t0.5\t\t0\t0\t0\t12\t345\t2\t0\t0\n"
        "10.2\t30.2\t7.0\t0.5\t\t0\t0\t0\t12\t346\t1\t0\t0\n"
        "-40.0\t200.0\t7.5\t0.5\t\t0\t0\t0\t12\t347\t1\t0\t0\n";
    THTStarConverter converter(new LDataStream(const_cast<char*>(source.data()), static_cast<SInt32>(source.size())),
                               4, 5.0, 500.0);
    LFile output(fFolders->DataPath("Tycho.cvdata"));
    converter.DoConversion(&output);
    // Region records: f32 at 0 bottom declination, 4 last longitude, 8 top declination,
    // 12 first longitude (radians).
    std::vector<unsigned char> regions(20 * 16, 0);
    const float bounds[4] = {static_cast<float>(5.0 * M_PI / 180), static_cast<float>(35.0 * M_PI / 180),
                             static_cast<float>(15.0 * M_PI / 180), static_cast<float>(25.0 * M_PI / 180)};
    for (int k = 0; k < 4; ++k) {
      UInt32 bits;
      std::memcpy(&bits, &bounds[k], 4);
      PutBigEndianU32(regions.data() + 12 * 16 + 4 * k, bits);
    }
    WriteData("GSC Regions.dat", regions);
    ASSERT_TRUE(UOptions::CacheFolders());
    OpenStarFile("Tycho.cvdata");
  }
};

TEST_F(TychoSearch, ATychoNumberFindsItsComponentWithinTheRegionsChunks) {
  struct Case {
    const char* typed;
    long tyc2, tyc3;  // 0: nothing found
  };
  const Case cases[] = {
      {"TYC 12-345-1", 345, 1}, {"TYC 12-345-2", 345, 2}, {"TYC 12-345", 345, 1}, {"GSC 12-346", 346, 1},
      {"tyc 12-346-1", 346, 1}, {"TYC 12-345-3", 0, 0},   {"TYC 12-999-1", 0, 0}, {"TYC 13-345-1", 0, 0},
      {"TYC 12", 0, 0},         {"TYC 12-347-1", 0, 0},  // outside the region's rectangle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Results results;
    TSearchQuery query(Str(c.typed), kSearchEquals, kSearchStarDatabase);
    fDI->SearchForCatalogue(nullptr, query, &results.items, nullptr);
    if (c.tyc2 == 0) {
      EXPECT_TRUE(results.items.empty());
      continue;
    }
    ASSERT_EQ(results.items.size(), 1u);
    auto* star = dynamic_cast<THTSelection*>(results.items[0]);
    long hip, tyc1, tyc2, tyc3;
    star->GetRecord().GetCatalogueNumbers(star->GetAuxText(), hip, tyc1, tyc2, tyc3);
    EXPECT_EQ(tyc1, 12);
    EXPECT_EQ(tyc2, c.tyc2);
    EXPECT_EQ(tyc3, c.tyc3);
    LStr255 name;
    star->GetName(name, nullptr);
    EXPECT_EQ(Text(name), "TYC 12-" + std::to_string(c.tyc2) + "-" + std::to_string(c.tyc3));
  }
  double a, b, cc, d;
  EXPECT_FALSE(THubbleFinderHelper::GetBoundsOfHubbleRegion(9538, a, b, cc, d));
  EXPECT_FALSE(THubbleFinderHelper::GetBoundsOfHubbleRegion(30, a, b, cc, d)) << "past the file's end";
}

}  // namespace

namespace {

// A name record whose head points outside its chunk, or at no chunk, is skipped: the search
// never reads a star record from where the head says without checking it.
TEST_F(FinderFiles, NameRecordsPointingOutsideTheirChunkAreSkipped) {
  static const std::string source =
      "-16.716116\t101.287155\t-1.45\t0.0\t379.21\t-546.01\t-1223.07\t32349\t0\t0\t0\t0\t1\tSirius\ta\t9\tCMa\n"
      "38.783692\t279.234735\t0.03\t0.0\t130.23\t200.94\t286.23\t91262\t0\t0\t0\t1\t2\tVega\ta\t3\tLyr\n";
  THTStarConverter converter(new LDataStream(const_cast<char*>(source.data()), static_cast<SInt32>(source.size())), 2,
                             5.0, 500.0);
  LFile output(fFolders->DataPath("Named.cvdata"));
  converter.DoConversion(&output);
  ASSERT_TRUE(UOptions::CacheFolders());
  OpenStarFile("Named.cvdata");
  {
    Results sound;
    Find("Sirius", sound, kSearchEquals);
    ASSERT_EQ(sound.Hips(), std::vector<long>{32349});
  }
  fDI.reset();

  // The first record's head: offset (i32), RA chunk, strip (u16 each).
  std::fstream file(fFolders->DataPath("Named.cvdata"), std::ios::in | std::ios::out | std::ios::binary);
  unsigned char header[112];
  file.read(reinterpret_cast<char*>(header), sizeof header);
  const long auxOffset = GetBigEndianS32(header + 108);
  struct Damage {
    const char* what;
    long at;  // within the head
    std::vector<unsigned char> bytes;
  };
  const Damage damages[] = {
      {"an offset past the chunk", 0, {0x00, 0x10, 0x00, 0x00}},
      {"an offset that is no whole record", 0, {0x00, 0x00, 0x00, 0x05}},
      {"a negative offset", 0, {0xFF, 0xFF, 0xFF, 0xE4}},
      {"a strip past the grid", 6, {0xFF, 0xFF}},
      {"an RA chunk past the grid", 4, {0x7F, 0xFF}},
  };
  std::vector<unsigned char> original(10);
  file.seekg(auxOffset);
  file.read(reinterpret_cast<char*>(original.data()), 10);
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    file.seekp(auxOffset);
    file.write(reinterpret_cast<const char*>(original.data()), 10);
    file.seekp(auxOffset + d.at);
    file.write(reinterpret_cast<const char*>(d.bytes.data()), static_cast<std::streamsize>(d.bytes.size()));
    file.flush();
    OpenStarFile("Named.cvdata");
    Results results;
    Find("Sirius", results, kSearchEquals);
    Find("alpha CMa", results, kSearchEquals);
    Find("9 CMa", results, kSearchEquals);
    EXPECT_TRUE(results.items.empty());
    // The other name record is still found.
    Results vega;
    Find("Vega", vega, kSearchEquals);
    EXPECT_EQ(vega.Hips(), std::vector<long>{91262});
    fDI.reset();
  }
}

}  // namespace

namespace {

// A star found by its name reads its description from the data folder's description files
// through the program's own folder model, as the Info panel asks for it.
TEST_F(RealStarSearch, AStarsDescriptionIsReadFromTheShippedFile) {
  const std::string text = "Vega is the brightest star of Lyra.";
  fFolders->Write(fFolders->DataPath(Text(LStr255(5001, 14)) + "/Vega" + Text(LStr255(5001, 2))), text);
  Results results;
  TSearchQuery query(Str("Vega"), kSearchEquals, kSearchStarDatabase);
  fDI->SearchFor(nullptr, query, &results.items, nullptr);
  ASSERT_FALSE(results.items.empty());
  UInt16* units = nullptr;
  UInt32 length = 0;
  results.items[0]->GetTextDescriptionUnicode(nullptr, units, length, true);
  ASSERT_GE(length, text.size());
  EXPECT_EQ(std::string(units, units + text.size()), text);
}

}  // namespace
