// The Messier data builder: its table (the ten fixed rows as they stand, the others against
// OpenNGC's positions, tests/fixtures/images/messier_openngc.tsv, written by
// data/messier/make_openngc_positions.py), and the file command 9004 writes, read back by the
// image handler.

#include "layers/images/TMessierData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"

namespace messier_data {

// Turns right ascension and declination in degrees into a unit vector: 90 and 0 give (0, 1, 0), up
// to rounding.
TCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * M_PI / 180.0, dec = decDegrees * M_PI / 180.0;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

// The angle in radians from the cross and dot products. Both scale with the vectors' lengths, so
// the inputs need not be unit vectors. An arc cosine would fail for tiny angles: at 1e-8 the
// cosine differs from 1 by about 5e-17, less than a double can show.
double Separation(const TCartesian& a, const TCartesian& b) {
  TCartesian cross;
  cross.AssignCrossProduct(a, b);
  return std::atan2(cross.GetLength(), a * b);
}

// An hour is 15 degrees. The declination's minutes carry their own sign, because 0 degrees cannot:
// M2's 0 and -49 give -0.8167, and M8's -24 and -23 give -24.383.
TCartesian RowDirection(const MessierRow& row) {
  return Direction((row.raHours + row.raMinutes / 60.0) * 15.0, row.decDegrees + row.decMinutes / 60.0);
}

// Compares with exact equality, doubles included, so even a small correction to one of these ten
// rows has to be made here as well.
TEST(TMessierData, TheFixedRowsStandAsGiven) {
  struct Row {
    short n;
    const char* other;
    int constellation;
    double rah, ram, decd, decm, mag, a, b;
    int type;
    double distance;
  } const fixed[] = {
      {1, "1952", 78, 5, 34.5, 22, 1, 9, 6, 4, 0, 6},          {2, "7089", 3, 21, 33.5, 0, -49, 7.5, 12.9, 12.9, 1, 50},
      {8, "6523", 71, 18, 3.8, -24, -23, 5, 60, 35, 4, 6.5},   {25, "I4725", 71, 18, 31.6, -19, -15, 4.9, 40, 40, 2, 2},
      {31, "224", 0, 0, 42.7, 41, 16, 4.5, 178, 178, 7, 2200}, {40, "none", 83, 12, 22.4, 58, 5, 9, 0.8, 0.8, 8, 0},
      {42, "1976", 59, 5, 35.4, -5, -27, 5, 85, 60, 5, 1.6},   {45, "1432", 78, 3, 47, 24, 7, 1.4, 110, 110, 2, 0.4},
      {57, "6720", 51, 18, 53.6, 33, 2, 9.5, 1.4, 1, 6, 4.1},  {110, "205", 0, 0, 40.4, 41, 41, 10, 17, 10, 7, 2200},
  };
  for (const Row& f : fixed) {
    const MessierRow& row = TMessierData::kTable[std::size_t(f.n - 1)];
    SCOPED_TRACE(f.n);
    EXPECT_EQ(row.number, f.n);
    EXPECT_STREQ(row.otherName, f.other);
    EXPECT_EQ(row.constellation, f.constellation);
    EXPECT_EQ(row.raHours, f.rah);
    EXPECT_EQ(row.raMinutes, f.ram);
    EXPECT_EQ(row.decDegrees, f.decd);
    EXPECT_EQ(row.decMinutes, f.decm);
    EXPECT_EQ(row.magnitude, f.mag);
    EXPECT_EQ(row.sizeA, f.a);
    EXPECT_EQ(row.sizeB, f.b);
    EXPECT_EQ(row.type, f.type);
    EXPECT_EQ(row.distance, f.distance);
  }
}

// Positions are compared only for rows outside the fixed ten that the fixture file lists. The
// numbering and the type counts cover the whole table.
TEST(TMessierData, TheOtherRowsAgreeWithOpenNGCWithinAnArcminute) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/images/messier_openngc.tsv");
  ASSERT_TRUE(in);
  std::map<int, TCartesian> openngc;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int n = 0;
    double ra = 0, dec = 0;
    fields >> n >> ra >> dec;
    openngc[n] = Direction(ra, dec);
  }
  ASSERT_GE(openngc.size(), 100u);
  const std::set<int> fixed = {1, 2, 8, 25, 31, 40, 42, 45, 57, 110};
  int compared = 0;
  for (const MessierRow& row : TMessierData::kTable) {
    // The row's index is worked out from its address, so the loop must bind by reference: a copy
    // would not lie inside the table. Row 0 must hold number 1, which the lookups by number - 1
    // depend on.
    EXPECT_EQ(row.number, &row - TMessierData::kTable.data() + 1);
    // Missing numbers are skipped before openngc[...] is used, since that operator would insert a
    // default vector and compare against it.
    if (fixed.count(row.number) != 0 || openngc.count(row.number) == 0) continue;
    EXPECT_LE(Separation(RowDirection(row), openngc[row.number]), kArcminute) << "M" << row.number;
    EXPECT_GT(row.sizeA, 0.0) << "M" << row.number;
    ++compared;
  }
  // 110 rows less the 10 fixed ones leave 100, so at most one may be absent from the fixture file.
  // This keeps the test from passing on a nearly empty comparison.
  EXPECT_GE(compared, 99);
  // The type positions as the catalogue has them: 40 galaxies, 29 globular clusters, 27 open
  // clusters, 5 clusters with nebulosity, 4 planetary and 3 diffuse nebulae, a remnant and a
  // double star.
  std::map<int, int> types;
  for (const MessierRow& row : TMessierData::kTable) ++types[row.type];
  // The counts add up to 110. Comparing whole maps also rejects a type not listed here, such as 3.
  EXPECT_EQ(types, (std::map<int, int>{{0, 1}, {1, 29}, {2, 27}, {4, 5}, {5, 3}, {6, 4}, {7, 40}, {8, 1}}));
}

// Points the data location at a scratch folder for each test. The folder is a member, so it exists
// before SetUp and outlives TearDown, which resets the location.
class MessierFileTest : public ::testing::Test {
 protected:
  void SetUp() override { TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fData.String())); }
  void TearDown() override { TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile()); }
  testsupport::ScratchFolder fData{"messier"};
  ScriptedFilePanels fPanels;
};

TEST_F(MessierFileTest, TheCommandWritesAListTheHandlerReads) {
  const std::string path = fData.PathTo("Messier.cvdata");
  fPanels.QueueChoice(path);
  TMessierData::TurnTextFileIntoMessierData();
  const std::string bytes = fData.Read("Messier.cvdata");
  ASSERT_GT(bytes.size(), 561u);
  EXPECT_EQ(bytes[0], 6);
  // M1's record: its length field, 60 bytes of vectors, 22 of fixed fields, "M1", the empty
  // common name and "1952".
  const std::size_t first = 561;
  // The length is stored with its high byte first. The UInt8 casts keep bytes from 0x80 up from
  // being sign-extended and spoiling the bits above them.
  const UInt32 length = (UInt8(bytes[first]) << 24) | (UInt8(bytes[first + 1]) << 16) | (UInt8(bytes[first + 2]) << 8) |
                        UInt8(bytes[first + 3]);
  // The 4 is the length field itself. The strings each have a length byte, so they take 3, 1 and 5
  // bytes: 60 + 22 + 9 = 91.
  EXPECT_EQ(length, 4u + 91u);

  auto* stream = new LFileStream(LFile(path));
  stream->OpenDataFork(fsRdPerm);
  // The leading byte, the 6 checked above, is consumed here because the handler is given the
  // stream positioned behind it.
  stream->ReadUInt8();
  TImageLH handler(stream);
  ASSERT_EQ(handler.CountImageObjects(), 110);
  EXPECT_EQ(handler.GetHandlerID(), TImageLH::kMessierLayerID);
  const TImageObject* m2 = handler.GetImageObject(2);
  // Dividing by the length makes this work for a centre that is not a unit vector. The expected
  // value is -49 / 60.
  const double dec = std::asin(m2->GetCentre().z / m2->GetCentre().GetLength()) * 180.0 / M_PI;
  EXPECT_NEAR(dec, -0.816667, 1e-5);
  const TImageObject* m40 = handler.GetImageObject(40);
  EXPECT_EQ(m40->GetDistance(), 0.0);
  EXPECT_EQ(ToStdString(m40->GetOtherName()), "none");
  // The asterism M73 has no distance either: 0, not -1, so its info shows none.
  EXPECT_EQ(handler.GetImageObject(73)->GetDistance(), 0.0);
  const TImageObject* m42 = handler.GetImageObject(42);
  EXPECT_EQ(ToStdString(m42->GetCatalogName()), "M42");
  // Magnitudes come back in hundredths, so the table's 5 reads as 500. The distance below is
  // scaled too, from 1.6 to 1600.
  EXPECT_EQ(m42->GetMagnitude(), 500);
  EXPECT_EQ(m42->GetConstellation(), 59);
  EXPECT_NEAR(m42->GetDistance(), 1600.0, 1e-3);
  for (long n = 1; n <= 110; ++n) {
    const TImageObject* image = handler.GetImageObject(n);
    EXPECT_EQ(image->GetNumber(), n);
    // The bound is in radians, about 0.002 arcseconds, so the file must keep the positions far
    // more finely than the table's tenths of a minute.
    EXPECT_LE(Separation(image->GetCentre(), RowDirection(TMessierData::kTable[std::size_t(n - 1)])), 1e-8);
  }
}

TEST_F(MessierFileTest, CancellingTheSavePanelWritesNothing) {
  fPanels.QueueCancel();
  TMessierData::TurnTextFileIntoMessierData();
  // The whole folder is checked, so a partial or temporary file left there would fail as well.
  EXPECT_TRUE(std::filesystem::is_empty(fData.Path()));
}

}  // namespace messier_data
