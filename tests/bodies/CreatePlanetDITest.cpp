// The builder of the solar-system data file of the built-in bodies.

#include "bodies/CreatePlanetDI.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bodies/PlanetRecords.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/VSOP87DSource.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Big-endian. The bytes are widened to unsigned before the shift, so a first byte of 0x80 or more
// does not overflow a signed int; 00 00 00 29 gives 41.
SInt32 Int32At(const UInt8* p) { return SInt32((UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3]); }
// The cast to 16 bits restores the sign: FF FE is 65534 as an int and becomes -2.
SInt16 Int16At(const UInt8* p) { return SInt16((p[0] << 8) | p[1]); }
double DoubleAt(const UInt8* p) {
  UInt64 bits = 0;
  // Gathers the bits with the most significant byte first, so the result does not depend on the
  // byte order of the machine.
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[i];
  return std::bit_cast<double>(bits);
}

// Small series for the eight planets: planet k has k + 1 terms in L0, one in B1 and two
// in R0.
void SmallSeries(VSOP87DSeriesSet (&planets)[kVSOP87Planets]) {
  // Planet k gets k + 4 terms in all, 4 for the first and 11 for the last, so a planet pointed at
  // another one's series shows up as a wrong length.
  for (int k = 0; k < kVSOP87Planets; ++k) {
    planets[k] = VSOP87DSeriesSet();
    for (int t = 0; t <= k; ++t) planets[k].fSeries[0][0].push_back({1.0 / (t + 1), 0.1 * t, 100.0 * t});
    planets[k].fSeries[1][1].push_back({1e-4, 1.0, 2.0});
    planets[k].fSeries[2][0].push_back({1.0 + k, 0.0, 0.0});
    planets[k].fSeries[2][0].push_back({1e-3, 0.5, 50.0});
  }
}

// Builds the whole file in memory anew for each test. Its layout, as the tests read it: one byte,
// a 4-byte number, the data length n at offset 5, n bytes of data from 9, the record count at 9 +
// n and the records from 13 + n. The data holds the VSOP87 terms, then Pluto's block, then the
// Moon's.
class BuiltFile : public ::testing::Test {
 protected:
  void SetUp() override {
    VSOP87DSeriesSet planets[kVSOP87Planets];
    SmallSeries(planets);
    // Must run before the file is written, as it fills both the index table and the terms that the
    // writer takes.
    MakeVSOP87Inputs(planets, fIndices, fTerms);
    LHandleStream stream;
    WritePlanetDataFile(&stream, fIndices, fTerms.data(), SInt32(fTerms.size()));
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*stream.GetDataHandle());
    // The stream ends with SetUp, so the tests need their own copy of its bytes.
    fFile.assign(bytes, bytes + stream.GetLength());
  }

  // Length of the VSOP87 terms in bytes; Pluto's block starts at 9 + S() and the Moon's 2322 bytes
  // later.
  long S() const { return long(fTerms.size()); }
  // The offset is not checked here, so a caller must know that it lies within the file.
  const UInt8* At(long offset) const { return fFile.data() + offset; }

  PlanetIndicies fIndices;
  std::vector<UInt8> fTerms;
  std::vector<UInt8> fFile;
};

TEST_F(BuiltFile, HeaderAndDataBlocks) {
  ASSERT_GT(fFile.size(), 9u);
  EXPECT_EQ(fFile[0], 2);
  EXPECT_EQ(Int32At(At(1)), 1);
  const long n = Int32At(At(5));
  // Pluto has 43 rows of 6 bytes of arguments and 48 of coefficients, 2322 in all. The Moon has 60
  // rows of 24 bytes and 60 of 16, 2400 in all.
  EXPECT_EQ(n, S() + 4722);  // 2322 for Pluto, 2400 for the Moon
  EXPECT_TRUE(std::equal(fTerms.begin(), fTerms.end(), fFile.begin() + 9));

  // Pluto's rows: arguments (0,0,1), (0,0,2), (0,0,3) ... (3,0,0), then the coefficients.
  const UInt8* pluto = At(9 + S());
  const SInt16 firstArguments[3][3] = {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Int16At(pluto + 6 * row + 2 * i), firstArguments[row][i]);
  // Row 42 is the last of the 43.
  EXPECT_EQ(Int16At(pluto + 6 * 42), 3);
  EXPECT_EQ(Int16At(pluto + 6 * 42 + 2), 0);
  EXPECT_EQ(Int16At(pluto + 6 * 42 + 4), 0);
  const double firstCoefficients[6] = {-19798886, 19848454, -5453098, -14974876, 66867334, 68955876};
  // The coefficients start after all the arguments, at 43 x 6 = 258, with six doubles for each
  // row.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(DoubleAt(pluto + 258 + 8 * i), firstCoefficients[i]);

  // The Moon's first rows (Meeus tables 47.A and 47.B): M' with 6288774 and -20905355,
  // F with 5128122; longitude and latitude sums turned into radians.
  const UInt8* moon = At(9 + S() + 2322);
  const SInt16 firstMultipliers[4] = {0, 0, 1, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Int16At(moon + 2 * i), firstMultipliers[i]);
  // The expected value is a product, so a few units in the last place are allowed. The distance
  // coefficient below is not converted and must match exactly.
  EXPECT_DOUBLE_EQ(DoubleAt(moon + 8), 6288774 * kRadiansPerDegree);
  EXPECT_EQ(DoubleAt(moon + 16), -20905355.0);
  // The latitude rows follow 60 rows of 24 bytes. They are 16 bytes long, since they carry one
  // coefficient instead of two.
  const UInt8* latitude = moon + 1440;
  EXPECT_EQ(Int16At(latitude + 6), 1);
  EXPECT_DOUBLE_EQ(DoubleAt(latitude + 8), 5128122 * kRadiansPerDegree);
}

TEST_F(BuiltFile, FortyOneFramedRecordsEndTheFile) {
  const long n = Int32At(At(5));
  ASSERT_EQ(Int32At(At(9 + n)), 41);
  const SInt8 expectedTags[41] = {1, 7, 7, 7, 6, 7, 0, 0, 7, 8, 8, 8, 8, 2, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0, 3, 0, 0, 0, 0, 0, 4, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0};
  // Skips the 9 bytes of the header, the data and the 4 bytes of the record count.
  long at = 13 + n;
  for (int record = 0; record < 41; ++record) {
    // The tag and the length, 1 + 4 bytes, must lie within the file before they are read.
    ASSERT_LE(at + 5, long(fFile.size())) << record;
    EXPECT_EQ(SInt8(fFile[at]), expectedTags[record]) << "record " << record + 1;
    const long length = Int32At(At(at + 1));
    // A length of zero or less would send the walk astray, so the test stops here.
    ASSERT_GT(length, 0);
    at += 5 + length;
  }
  // Landing exactly on the end shows that the lengths add up and that nothing follows the last
  // record.
  EXPECT_EQ(at, long(fFile.size()));
}

TEST_F(BuiltFile, RecordsReadBackAsTheBodyTable) {
  const long n = Int32At(At(5));
  LDataStream stream(fFile.data(), SInt32(fFile.size()));
  // The marker goes to the record count, not to the first record, because ReadPlanetRecords reads
  // the count itself.
  stream.SetMarker(9 + n, streamFrom_Start);
  std::vector<TPlanetRecordProblem> problems;
  std::vector<TStaticPlanet*> bodies = ReadPlanetRecords(&stream, nullptr, &problems);
  // Each body read gets its own owner, unlike the tree of the fixture that goes with the Sun. The
  // owners are made before the assertions, so a failed one still frees the bodies.
  std::vector<std::unique_ptr<TStaticPlanet>> owned(bodies.begin(), bodies.end());
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(bodies.size(), 41u);

  const char* names[41] = {"Sun",      "Mercury",  "Venus",    "Earth",   "Moon",     "Mars",      "Phobos",
                           "Deimos",   "Jupiter",  "Io",       "Europa",  "Ganymede", "Callisto",  "Saturn",
                           "Mimas",    "Enceladus", "Tethys",  "Dione",   "Rhea",     "Titan",     "Hyperion",
                           "Iapetus",  "Phoebe",   "Uranus",   "Miranda", "Ariel",    "Umbriel",   "Titania",
                           "Oberon",   "Neptune",  "Triton",   "Nereid",  "Pluto",    "Charon",    "Nix",
                           "Hydra",    "Ceres",    "Eris",     "Dysnomia", "Haumea",  "Makemake"};
  for (int i = 0; i < 41; ++i) EXPECT_EQ(bodies[i]->GetEnglishName(), LStr255(names[i])) << i;

  // The VSOP87 planets point at their own series within the term data.
  const int vsopRecords[8] = {1, 2, 3, 5, 8, 13, 23, 29};
  for (int k = 0; k < 8; ++k) {
    auto* planet = dynamic_cast<TStaticVSOP87Planet*>(bodies[vsopRecords[k]]);
    ASSERT_NE(planet, nullptr) << names[vsopRecords[k]];
    // The index table counts the planets from 1, so Mercury, k = 0, is planet 1 and Neptune is
    // planet 8.
    const long first = fIndices.First(k + 1, 0, 0);
    EXPECT_EQ(planet->fDataOffset, 9 + 24 * first) << names[vsopRecords[k]];
    // The terms of L0, B1 and R0 at 24 bytes each: the Earth, k = 2, has 3 + 1 + 2 = 6 terms and
    // 144 bytes.
    EXPECT_EQ(planet->fDataLength, 24 * (k + 1 + 1 + 2));
    EXPECT_EQ(planet->fSeriesIndex[0][0][1], k + 1);
    EXPECT_EQ(planet->fSeriesIndex[1][1][0], k + 1);  // after L0, counted from the body's first term
    EXPECT_EQ(planet->fSeriesIndex[2][0][1], 2);
    // The last level of every span keeps the whole series.
    for (int span = 0; span < 3; ++span) EXPECT_EQ(planet->fStopTerms[0][span][4][0], k + 1);
  }
}

TEST_F(BuiltFile, IndexTablePointingOutsideTheTermsIsRefused) {
  PlanetIndicies bad = fIndices;
  // This is the high byte of a two-byte count, in the block of 72 bytes for planet 8. The count
  // goes from 8 to 0x7F08 = 32520 terms, far beyond the end of the term data.
  bad.fBytes[72 * 8 + 2] = 0x7F;  // Neptune's L0 count
  LHandleStream stream;
  try {
    WritePlanetDataFile(&stream, bad, fTerms.data(), SInt32(fTerms.size()));
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_BadPlanetRecord);
  }
}

// The lunar theory of Meeus, Astronomical Algorithms (2nd ed.), chapter 47, evaluated from
// the Moon's block as written: geocentric longitude, latitude (degrees) and distance (km).
void MoonFromBlock(const UInt8* block, double jde, double& lambda, double& beta, double& delta) {
  // Julian centuries from J2000.0, negative for earlier dates.
  const double T = (jde - 2451545.0) / 36525.0;
  auto poly = [T](double a, double b, double c, double d, double e) {
    // Nested multiplication avoids powers of T; the sum is in degrees and is returned in radians.
    return (a + T * (b + T * (c + T * (d + T * e)))) * kRadiansPerDegree;
  };
  const double Lp = poly(218.3164477, 481267.88123421, -0.0015786, 1.0 / 538841, -1.0 / 65194000);
  const double D = poly(297.8501921, 445267.1114034, -0.0018819, 1.0 / 545868, -1.0 / 113065000);
  const double M = poly(357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000, 0);
  const double Mp = poly(134.9633964, 477198.8675055, 0.0087414, 1.0 / 69699, -1.0 / 14712000);
  const double F = poly(93.2720950, 483202.0175233, -0.0036539, -1.0 / 3526000, 1.0 / 863310000);
  const double A1 = (119.75 + 131.849 * T) * kRadiansPerDegree, A2 = (53.09 + 479264.290 * T) * kRadiansPerDegree,
               A3 = (313.45 + 481266.484 * T) * kRadiansPerDegree;
  // Scales the terms that contain the Sun's anomaly M, once for each multiple of M. The sign of
  // the multiple does not matter, hence the absolute value below.
  const double E = 1 - 0.002516 * T - 0.0000074 * T * T;
  double sl = 0, sr = 0, sb = 0;  // radians x 1e6, km x 1e3, radians x 1e6
  for (int row = 0; row < 60; ++row) {
    // A row is four 2-byte multipliers of D, M, M' and F, then the sine coefficient for the
    // longitude and the cosine coefficient for the distance.
    const UInt8* r = block + 24 * row;
    const int d = Int16At(r), m = Int16At(r + 2), mp = Int16At(r + 4), f = Int16At(r + 6);
    const double e = std::pow(E, std::abs(m));
    sl += DoubleAt(r + 8) * e * std::sin(d * D + m * M + mp * Mp + f * F);
    sr += DoubleAt(r + 16) * e * std::cos(d * D + m * M + mp * Mp + f * F);
  }
  for (int row = 0; row < 60; ++row) {
    const UInt8* r = block + 1440 + 16 * row;
    const int d = Int16At(r), m = Int16At(r + 2), mp = Int16At(r + 4), f = Int16At(r + 6);
    sb += DoubleAt(r + 8) * std::pow(E, std::abs(m)) * std::sin(d * D + m * M + mp * Mp + f * F);
  }
  // These additive terms are not rows of the block. They are converted to radians here because the
  // coefficients in the block already are.
  sl += (3958 * std::sin(A1) + 1962 * std::sin(Lp - F) + 318 * std::sin(A2)) * kRadiansPerDegree;
  sb += (-2235 * std::sin(Lp) + 382 * std::sin(A3) + 175 * std::sin(A1 - F) + 175 * std::sin(A1 + F) +
         127 * std::sin(Lp - Mp) - 115 * std::sin(Lp + Mp)) *
        kRadiansPerDegree;
  lambda = std::fmod((Lp + sl * 1e-6) / kRadiansPerDegree, 360.0);
  // The remainder keeps the sign of the dividend. For the date of the example the sum is about
  // -36946.84 degrees, which leaves -226.84 and becomes 133.16.
  if (lambda < 0.0) lambda += 360.0;
  beta = sb * 1e-6 / kRadiansPerDegree;
  delta = 385000.56 + sr / 1000.0;
}

TEST_F(BuiltFile, MoonBlockGivesMeeusExample47a) {
  // Meeus, Astronomical Algorithms (2nd ed.), example 47.a: 1992 April 12, 0h TD
  // (JDE 2448724.5): lambda = 133.162655 degrees, beta = -3.229126, Delta = 368409.7 km.
  double lambda, beta, delta;
  MoonFromBlock(At(9 + S() + 2322), 2448724.5, lambda, beta, delta);
  EXPECT_NEAR(lambda, 133.162655, 2e-6);
  EXPECT_NEAR(beta, -3.229126, 2e-6);
  EXPECT_NEAR(delta, 368409.7, 0.1);
}

TEST_F(BuiltFile, PlutoBlockGivesMeeusExample37a) {
  // Meeus, Astronomical Algorithms, example 37.a: 1992 October 13.0 TD (JDE 2448908.5),
  // J2000.0 heliocentric l = 232.74009 degrees, b = 14.58782, r = 29.711111 AU (2nd ed.).
  // The table here is the first edition's (with its constants 238.956785, -3.908202,
  // 40.7247248); the second edition's revised fit moves b by 1.3e-4 degrees, r by 3e-4 AU.
  const UInt8* block = At(9 + S());
  const double T = (2448908.5 - 2451545.0) / 36525.0;
  // The angles are in degrees. From here on S hides the fixture's S(), so the block's address has
  // to be taken before this line.
  const double J = 34.35 + 3034.9057 * T, S = 50.08 + 1222.1138 * T, P = 238.96 + 144.96 * T;
  double l = 0, b = 0, r = 0;
  for (int row = 0; row < 43; ++row) {
    const double a = (Int16At(block + 6 * row) * J + Int16At(block + 6 * row + 2) * S + Int16At(block + 6 * row + 4) * P) *
                     kRadiansPerDegree;
    const UInt8* c = block + 258 + 48 * row;
    // The six coefficients of a row are sine and cosine for the longitude, then for the latitude,
    // then for the radius.
    l += DoubleAt(c) * std::sin(a) + DoubleAt(c + 8) * std::cos(a);
    b += DoubleAt(c + 16) * std::sin(a) + DoubleAt(c + 24) * std::cos(a);
    r += DoubleAt(c + 32) * std::sin(a) + DoubleAt(c + 40) * std::cos(a);
  }
  // Longitude and latitude sums are in 1e-6 degrees, the radius sum in 1e-7 AU.
  EXPECT_NEAR(238.956785 + 144.96 * T + l * 1e-6, 232.74009, 1e-5);
  EXPECT_NEAR(-3.908202 + b * 1e-6, 14.58782, 2e-4);
  EXPECT_NEAR(40.7247248 + r * 1e-7, 29.711111, 5e-4);
}

TEST(CreatePlanetDI, WritesTheFileFromTheTwoInputFiles) {
  const testsupport::ScratchFolder folder("createplanetdi");
  VSOP87DSeriesSet planets[kVSOP87Planets];
  SmallSeries(planets);
  PlanetIndicies indices;
  std::vector<UInt8> terms;
  MakeVSOP87Inputs(planets, indices, terms);
  // The file is closed when the lambda returns, so its bytes are on disk before CreatePlanetDI
  // opens it.
  auto write = [&](const std::string& name, const void* bytes, size_t count) {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(static_cast<const char*>(bytes), std::streamsize(count));
  };
  write("index", indices.fBytes, sizeof(indices.fBytes));
  write("terms", terms.data(), terms.size());
  write("Planets.ssd", "old", 3);  // replaced

  CreatePlanetDI(LFile((folder / "index").string()), LFile((folder / "terms").string()),
                 LFile((folder / "Planets.ssd").string()));
  // The same inputs written in memory give the expected bytes, so this test covers the reading and
  // writing of files and leaves the contents to the tests above.
  LHandleStream expected;
  WritePlanetDataFile(&expected, indices, terms.data(), SInt32(terms.size()));
  std::ifstream in(folder / "Planets.ssd", std::ios::binary);
  const std::vector<char> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The sizes must agree first, as the comparison below runs over the length of the written file.
  ASSERT_EQ(long(written.size()), long(expected.GetLength()));
  EXPECT_TRUE(std::equal(written.begin(), written.end(), *expected.GetDataHandle()));

  // An index table without its nine blocks is a short read.
  write("short index", indices.fBytes, 100);
  // 100 bytes end within the second block of 72.
  try {
    CreatePlanetDI(LFile((folder / "short index").string()), LFile((folder / "terms").string()),
                   LFile((folder / "out.ssd").string()));
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), eofErr);
  }
  EXPECT_THROW(CreatePlanetDI(LFile((folder / "missing").string()), LFile((folder / "terms").string()),
                              LFile((folder / "out.ssd").string())),
               LException);
  // Both failing calls name this output, so a failed input must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "out.ssd"));
}

TEST(CalculateUpdateTime, TheLowerBoundGivesAThousandthNotItself) {
  // 0.02 degrees take 0.02 / rate units: at 73 that is still above the bound of
  // 0.0002737850787 units and is the result; at 73.1 it is below, and the result is 0.001.
  EXPECT_NEAR(CalculateUpdateTime(73.0), 0.02 / 73.0, 1e-15);
  // 0.02 / 73.1 is about 0.0002736, just below the bound, so the result jumps up to 0.001 instead
  // of stopping at the bound.
  EXPECT_EQ(CalculateUpdateTime(73.1), 0.001);
  // 0.02 / 1e-9 would be 20 million units; the upper bound holds it at 1.
  EXPECT_EQ(CalculateUpdateTime(1e-9), 1.0);
}

}  // namespace
