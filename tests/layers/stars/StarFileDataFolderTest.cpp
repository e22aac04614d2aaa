// The star file and the Hipparcos location file of the built data folder, read as the
// program reads them and checked against independent positions: d3-celestial's Hipparcos
// positions and PyEphem's bright stars (tests/fixtures/stars). Skipped when the data
// folder has not been built (the corvantis_data target).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTStar.h"
#include "platform/Folders.h"
#include "tests/support/BuildFolders.h"

namespace {

using testsupport::BuiltDataFolder;

// Checks the built star file and the Hipparcos location file for counts, order, names and
// positions. For each test the fixture reads the star file anew, records its chunks and indexes
// the stars by Hipparcos number; the tests then look stars up in those maps. Positions are
// compared as angles between direction vectors, so the wrap at 360 degrees and the poles need no
// special cases. The maps hold pointers into metachunks loaded by the data interface, so they are
// usable only while that interface keeps them in memory.
TCartesian Direction(double raDegrees, double decDegrees) {
  const double c = std::cos(decDegrees * kRadiansPerDegree);
  return TCartesian(c * std::cos(raDegrees * kRadiansPerDegree), c * std::sin(raDegrees * kRadiansPerDegree),
                    std::sin(decDegrees * kRadiansPerDegree));
}

// Returns radians from the cross product's length (the sine) and the dot product (the cosine); the
// vectors' lengths cancel in atan2. This stays precise for tiny angles: at 0.05 arcseconds the
// cosine differs from 1 by about 3e-14, while the sine is 2.4e-7.
double Separation(TCartesian const& a, TCartesian const& b) {
  TCartesian c;
  c.AssignCrossProduct(a, b);
  return std::atan2(c.GetLength(), a.GetDotProduct(b));
}

// Sorts its own copy, so the caller's order is kept. The index is truncated: of 101 values, p =
// 0.75 takes index 75 and p = 1 the largest. The list must not be empty, since size() - 1 would
// wrap around; the callers assert a minimum count first.
double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * (values.size() - 1))];
}

// Right ascension and declination are in degrees. The motions and the name stay zero and empty for
// a file read without motion.
struct Reference {
  long hip;
  double ra, dec, pmRA, pmDec;
  std::string name;
};

// A fixture that cannot be opened gives an empty list and no error here; the callers notice it by
// their minimum counts.
std::vector<Reference> ReadReferences(const char* file, bool withMotion) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/stars/" + file);
  std::vector<Reference> references;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Reference r{};
    fields >> r.hip >> r.ra >> r.dec;
    // The motions are not compared by the tests, but they have to be read to reach the name behind
    // them.
    if (withMotion) fields >> r.pmRA >> r.pmDec >> r.name;
    references.push_back(r);
  }
  return references;
}

// The star file read whole, as the program's data interface hands it out.
class BuiltStarFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = BuiltDataFolder() + "/Stars.cvdata";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not built";
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    fHeader = THTHeader(stream.get());
    // Kept before the release on the next line, which leaves the unique_ptr empty.
    fStream = stream.get();
    fDI = std::make_unique<TMetaChunkedDI>(stream.release(), &fHeader);
    fAux = std::make_unique<TAuxillaryData>(fHeader.fAuxSize, fHeader.fAuxOffset, fStream, 2);
    for (long ra = 0; ra < fDI->GetNumberOfRAChunks(); ++ra) {
      for (long strip = 0; strip < fDI->GetNumberOfStrips(); ++strip) {
        // The first and last strips are taken at ra 0 only; the total of 603,418 stars expected
        // below rests on this rule.
        if ((strip == 0 || strip == fDI->GetNumberOfStrips() - 1) && ra != 0) continue;
        long offset = 0, length = 0;
        short magnitude = 0;
        fDI->GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
        char* data = fDI->LoadMetaChunk(fDI->WhichMetaChunk(ra, strip), nullptr);
        // A fatal failure in SetUp also keeps the test's body from running, so no test works on a
        // half-filled index.
        ASSERT_NE(data, nullptr);
        fChunks.push_back({magnitude, reinterpret_cast<unsigned char*>(data) + offset, length});
      }
    }
    for (Chunk const& chunk : fChunks) {
      for (long at = 0; at < chunk.length; at += THTStar::kLength) {
        THTStar const& star = THTStar::At(chunk.records + at);
        LStr255 text;
        star.GetAuxillaryRecord(text, fAux.get());
        long hip, tyc1, tyc2, tyc3;
        star.GetCatalogueNumbers(text, hip, tyc1, tyc2, tyc3);
        ++fStars;
        // Zero means that the star has no Hipparcos number: it counts in fStars but enters neither
        // map.
        if (hip == 0) continue;
        fComponents[hip].push_back(&star);
        auto known = fByHip.find(hip);
        // A smaller magnitude is brighter: of two components at 450 and 620, the one at 450 stands
        // for the number. On a tie the first one walked stays.
        if (known == fByHip.end() || star.GetMagnitude() < known->second->GetMagnitude()) fByHip[hip] = &star;
      }
    }
  }

  // Throws if the number is not in the index, so the position tests assert its presence before
  // they call this.
  TCartesian DirectionOf(long hip) const {
    TCartesian v;
    fByHip.at(hip)->GetXYZFloat(v);
    v.Normalize();
    return v;
  }

  // One chunk as the index describes it: the magnitude comes from the index, the length is in
  // bytes, and the records are not owned.
  struct Chunk {
    short magnitude;
    unsigned char const* records;
    long length;
  };
  THTHeader fHeader;
  // Not owned here: the stream was handed to fDI, and this pointer must not be used after fDI is
  // gone.
  LStream* fStream = nullptr;
  std::unique_ptr<TMetaChunkedDI> fDI;
  // Declared after fDI and therefore destroyed before it, while the stream it was given still
  // exists.
  std::unique_ptr<TAuxillaryData> fAux;
  std::vector<Chunk> fChunks;
  std::map<long, THTStar const*> fByHip;                    // the brightest star of each number
  std::map<long, std::vector<THTStar const*>> fComponents;  // all of them
  long fStars = 0;
};

TEST_F(BuiltStarFile, HoldsEveryStarOfTheSourceBrightestFirstInEveryChunk) {
  EXPECT_EQ(fHeader.fFileType, 10);
  EXPECT_EQ(fStars, 603418);
  // Distinct numbers, so components that share one count once here but separately in fStars.
  EXPECT_EQ(fByHip.size(), 118215u);
  const auto bytes = std::filesystem::file_size(BuiltDataFolder() + "/Stars.cvdata");
  // At 28 bytes a record, the step used for the blocks below, 603,418 stars take 16,895,704 bytes,
  // which leaves about 3 million for the rest of the file.
  EXPECT_GT(bytes, 16'000'000u);
  EXPECT_LT(bytes, 20'000'000u);
  for (Chunk const& chunk : fChunks) {
    // A whole number of records guarantees that the loop does not read a last record beyond the
    // chunk's end.
    ASSERT_EQ(chunk.length % THTStar::kLength, 0);
    for (long at = 0; at < chunk.length; at += THTStar::kLength) {
      const SInt16 magnitude = THTStar::At(chunk.records + at).GetMagnitude();
      if (at == 0) {
        EXPECT_LE(chunk.magnitude, magnitude);  // the index's magnitude bounds the chunk
      } else {
        // Compares neighbours, so equal magnitudes are allowed and only a brighter star after a
        // fainter one fails.
        ASSERT_LE(THTStar::At(chunk.records + at - THTStar::kLength).GetMagnitude(), magnitude);
      }
    }
  }
  // The 3D and fast-star blocks are brightest first too.
  for (auto [offset, size] : {std::pair{fHeader.f3DOffset, fHeader.f3DSize},
                              std::pair{fHeader.fHighProperMotionOffset, fHeader.fHighProperMotionSize}}) {
    ASSERT_GT(size, 0);
    std::vector<unsigned char> block(static_cast<std::size_t>(size));
    // The data interface uses this same stream, so its position is set explicitly before each
    // block is read.
    fStream->SetMarker(offset, streamFrom_Start);
    fStream->ReadBlock(block.data(), size);
    // Starts at the second record, since each step looks 28 bytes back; a block with a single
    // record has nothing to compare.
    for (SInt32 at = 28; at < size; at += 28) {
      ASSERT_LE(THTStar::At(block.data() + at - 28).GetMagnitude(), THTStar::At(block.data() + at).GetMagnitude());
    }
  }
}

TEST_F(BuiltStarFile, HipparcosPositionsAgreeWithCelestial) {
  std::vector<double> separations;
  for (Reference const& r : ReadReferences("celestial_positions.txt", false)) {
    ASSERT_TRUE(fByHip.count(r.hip)) << "HIP " << r.hip;
    // Dividing by kArcsecond turns radians into arcseconds, the unit of the limits below.
    separations.push_back(Separation(DirectionOf(r.hip), Direction(r.ra, r.dec)) / kArcsecond);
  }
  ASSERT_GT(separations.size(), 1000u);
  // d3-celestial gives degrees to 4 decimals (0.36 arcseconds).
  std::printf("d3-celestial: %zu stars, median %.3f\", 99%% %.3f\", largest %.3f\"\n", separations.size(),
              Percentile(separations, 0.5), Percentile(separations, 0.99), Percentile(separations, 1.0));
  // Rounding to 4 decimals shifts each coordinate by up to 0.18 arcseconds, about 0.25 for both
  // together, so the median has to lie well inside that. The largest value is printed but has no
  // limit.
  EXPECT_LT(Percentile(separations, 0.5), 0.15);
  EXPECT_LT(Percentile(separations, 0.99), 0.5);
}

TEST_F(BuiltStarFile, BrightStarsAgreeWithPyEphemAtJ2000) {
  std::vector<double> separations;
  for (Reference const& r : ReadReferences("ephem_stars.txt", true)) {
    ASSERT_TRUE(fByHip.count(r.hip)) << r.name;
    separations.push_back(Separation(DirectionOf(r.hip), Direction(r.ra, r.dec)) / kArcsecond);
  }
  ASSERT_GT(separations.size(), 100u);
  std::printf("PyEphem: %zu stars, median %.3f\", 75%% %.3f\", largest %.3f\"\n", separations.size(),
              Percentile(separations, 0.5), Percentile(separations, 0.75), Percentile(separations, 1.0));
  // Most of PyEphem's stars are Hipparcos positions; a few of its entries come from older
  // catalogues (arcseconds off), and one name of d3-celestial belongs to another star.
  EXPECT_LT(Percentile(separations, 0.5), 0.05);
  // The upper quarter has no limit, which leaves room for the entries from older catalogues.
  EXPECT_LT(Percentile(separations, 0.75), 0.1);
}

TEST_F(BuiltStarFile, NamedStarsCarryTheirNames) {
  LStr255 text;
  fByHip.at(32349)->GetAuxillaryRecord(text, fAux.get());
  // Fields are separated by tabs, and the closing tab makes the match exact: a number such as 91
  // would not pass for 9.
  EXPECT_TRUE(text.BeginsWith(LStr255("Sirius\ta\t9\t")));
  fByHip.at(11767)->GetAuxillaryRecord(text, fAux.get());
  EXPECT_TRUE(text.BeginsWith(LStr255("Polaris\ta\t1\t")));
}

// The proper names are the IAU's, one a star: d3-celestial's list gave "Nembus" to 48 Per as
// well as to 51 And (the IAU's Nembus), and 21 other names to two stars each.
TEST_F(BuiltStarFile, EachProperNameIsTheIAUsAndBelongsToOneStar) {
  std::map<std::string, long> starOf;
  for (auto const& [hip, star] : fByHip) {
    LStr255 text;
    star->GetAuxillaryRecord(text, fAux.get());
    const std::string record(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
    // The proper name is what stands before the first tab. A star with only a designation has an
    // empty first field and is passed over, as is a record without tabs.
    const std::string proper = record.substr(0, record.find('\t'));
    if (proper.empty() || record.find('\t') == std::string::npos) continue;
    // A question mark would mean that a letter was lost when the name was put into Mac Roman.
    EXPECT_EQ(proper.find('?'), std::string::npos) << "HIP " << hip << " " << proper;
    // emplace leaves an existing entry alone and returns it, so on a duplicate the message can
    // give both stars.
    const auto [at, first] = starOf.emplace(proper, hip);
    EXPECT_TRUE(first) << proper << " names HIP " << at->second << " and HIP " << hip;
  }
  EXPECT_GT(starOf.size(), 300u);
  // Names and their stars by the IAU's Working Group on Star Names.
  struct Case {
    const char* name;
    long hip;          // the IAU's star
    long formerlyAlso;  // a star that d3-celestial also gave the name
  };
  constexpr Case kCases[] = {{"Nembus", 7607, 19343},   {"Menkar", 14135, 13954}, {"Tarazed", 97278, 97804},
                             {"Alnair", 109268, 68002}, {"Bibha", 48711, 0}};
  for (const Case& c : kCases) {
    ASSERT_TRUE(starOf.count(c.name)) << c.name;
    EXPECT_EQ(starOf.at(c.name), c.hip) << c.name;
    // Zero marks a name, such as Bibha, for which there is no second star to check.
    if (c.formerlyAlso == 0) continue;
    LStr255 text;
    fByHip.at(c.formerlyAlso)->GetAuxillaryRecord(text, fAux.get());
    EXPECT_FALSE(text.BeginsWith(LStr255(c.name))) << "HIP " << c.formerlyAlso;
  }
}

TEST_F(BuiltStarFile, TheLocationFileGivesEveryHipparcosNumberItsPosition) {
  const std::string path = BuiltDataFolder() + "/HIP Locations.dat";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One record of 16 bytes for each number from 0 to 120499, so a number is also its record's
  // index.
  ASSERT_EQ(bytes.size(), 120500u * 16);
  // Skips the record's first 4 bytes and reads a big-endian single-precision float: field 0 is
  // right ascension, 1 declination, 2 distance. For HIP 32349 the distance is at 16 * 32349 + 4 +
  // 8 = 517596. The memcpy reinterprets the bits without breaking the aliasing rules.
  auto value = [&](long hip, int field) {
    const UInt32 bits = GetBigEndianU32(bytes.data() + 16 * hip + 4 + 4 * field);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return static_cast<double>(f);
  };
  long located = 0;
  for (long hip = 1; hip < 120500; ++hip) {
    const bool inFile = fByHip.count(hip) != 0;
    // Works both ways: a number in the star file must have a distance, and one that is not must
    // hold the -999 mark. The value is exact in single precision, so comparing with != is sound.
    ASSERT_EQ(value(hip, 2) != -999.0, inFile) << "HIP " << hip;
    if (!inFile) continue;
    ++located;
    // Single-precision degrees (a step of 0.11 arcseconds near 360): within 0.06 arcseconds of
    // a star of that number (components
    // of equal magnitude may stand for the number).
    double nearest = 1e9;
    for (THTStar const* star : fComponents.at(hip)) {
      TCartesian v;
      star->GetXYZFloat(v);
      v.Normalize();
      // Takes the closest component, because the location file may hold another one than the star
      // kept in fByHip.
      nearest = std::min(nearest, Separation(Direction(value(hip, 0), value(hip, 1)), v) / kArcsecond);
    }
    ASSERT_LT(nearest, 0.06) << hip;
  }
  EXPECT_EQ(located, 118215);
  EXPECT_EQ(value(0, 2), -999.0);
  // The distance in parsecs is 1000 divided by the parallax in milliarcseconds, here about 2.637.
  EXPECT_NEAR(value(32349, 2), 1000.0 / 379.21, 1e-4);  // Sirius, parsecs
}

}  // namespace
