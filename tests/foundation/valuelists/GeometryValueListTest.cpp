// The geometry types in value lists: vectors, fixed-point vectors and matrices as
// comma-delimited numbers, under text keys and under string-list keys.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Resources.h"

namespace {

// Compares element by element in row order, so a failure names its place: element 5 is m12. A
// tolerance of 0 demands equal values.
void ExpectMatrixNear(TMatrix const& a, TMatrix const& b, double tolerance) {
  double const ea[] = {a.m00, a.m01, a.m02, a.m10, a.m11, a.m12, a.m20, a.m21, a.m22};
  double const eb[] = {b.m00, b.m01, b.m02, b.m10, b.m11, b.m12, b.m20, b.m21, b.m22};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(ea[k], eb[k], tolerance) << "element " << k;
}

TEST(TCartesianValueList, WritesThreeNumbersAndReadsThemBack) {
  TValueList list(1, 2);
  TCartesian const v(1.5, -2.0, 0.123456789012345678);
  LStr255 const key("Gaze");
  v.WriteToValueList(&list, key);

  LStr255 text;
  ASSERT_TRUE(list.Get(key, text));
  std::string const s = ToStdString(text);
  // Three numbers need exactly two commas; the next check wants a blank after at least one of
  // them.
  ASSERT_EQ(std::count(s.begin(), s.end(), ','), 2) << s;
  EXPECT_NE(s.find(", "), std::string::npos) << s;

  // The starting values differ from the written ones, so a coordinate that was not read would
  // show.
  TCartesian back(9, 9, 9);
  EXPECT_TRUE(back.ReadFromValueList(&list, key));
  // 1.5 and -2 are exact both in binary and in short decimal text, so they must come back equal; z
  // has more digits than the text keeps.
  EXPECT_EQ(back.x, 1.5);
  EXPECT_EQ(back.y, -2.0);
  EXPECT_NEAR(back.z, v.z, 1e-15);  // 15 significant digits
}

TEST(TCartesianValueList, ShortOrMissingEntries) {
  TValueList list(1, 2);
  LStr255 const key("Partial");
  // Two fields for three coordinates: x and y are assigned before the shortage is reported, so a
  // false result does not mean an unchanged vector.
  list.Set(key, LStr255("1, 2"), false);
  TCartesian v(7, 8, 9);
  EXPECT_FALSE(v.ReadFromValueList(&list, key));
  EXPECT_EQ(v.x, 1.0);
  EXPECT_EQ(v.y, 2.0);
  EXPECT_EQ(v.z, 9.0);  // untouched

  TCartesian w(7, 8, 9);
  EXPECT_FALSE(w.ReadFromValueList(&list, LStr255("Missing")));
  EXPECT_EQ(w.x, 7.0);
}

TEST(TIntegerCartesianValueList, DecimalTextWithoutBlanks) {
  TValueList list(1, 2);
  LStr255 const key("Direction");
  // The largest 32-bit value and its negative must pass through the text without loss, which the
  // exact string below also pins down to commas without blanks.
  TIntegerCartesian const i(2147483647, -2147483647, 1073741823);
  i.WriteToValueList(&list, key);
  LStr255 text;
  ASSERT_TRUE(list.Get(key, text));
  EXPECT_TRUE(text == LStr255("2147483647,-2147483647,1073741823"));
  TIntegerCartesian back;
  EXPECT_TRUE(back.ReadFromValueList(&list, key));
  EXPECT_EQ(back.x, i.x);
  EXPECT_EQ(back.y, i.y);
  EXPECT_EQ(back.z, i.z);

  // With a single field only x changes; y keeps the value from the read before.
  list.Set(key, LStr255("5"), false);
  EXPECT_FALSE(back.ReadFromValueList(&list, key));
  EXPECT_EQ(back.x, 5);
  EXPECT_EQ(back.y, -2147483647);
}

// A resources folder holding string list 30999, whose items name the value-list entries.
class StringListKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    folder = std::filesystem::temp_directory_path() / ("geometry_keys_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "strings");
    // One item per line, counted from 1: item 1 is the matrix's key and item 2 the vector's.
    std::ofstream(folder / "strings" / "30999.txt") << "Orientation Matrix\nGaze Vector\n";
    SetResourcesFolder(folder.string());
  }
  void TearDown() override {
    SetResourcesFolder("");
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_F(StringListKeys, MatrixRoundTripWithTwelveDigits) {
  TValueList list(1, 2);
  TMatrix const m(TCartesian(0.3, -1, 0.2), 0.4);
  m.WriteToValueList(&list, 30999, 1);
  LStr255 text;
  ASSERT_TRUE(list.Get(LStr255("Orientation Matrix"), text));
  std::string const s = ToStdString(text);
  // Nine elements are parted by eight commas.
  EXPECT_EQ(std::count(s.begin(), s.end(), ','), 8) << s;

  // Starting from zeros shows that the elements came from the text and not from the object's
  // earlier state.
  TMatrix back(0, 0, 0, 0, 0, 0, 0, 0, 0);
  back.ReadFromValueList(&list, 30999, 1);
  // The text holds a limited number of digits, so the elements are compared within 1e-11 and not
  // for equality.
  ExpectMatrixNear(back, m, 1e-11);
}

TEST_F(StringListKeys, MatrixElementsWithoutFieldsKeepTheirValues) {
  TValueList list(1, 2);
  list.Set(LStr255("Orientation Matrix"), LStr255("1, 2, 3, 4"), false);
  TMatrix m(9, 9, 9, 9, 9, 9, 9, 9, 9);
  m.ReadFromValueList(&list, 30999, 1);
  // Four fields fill the first four elements in the order the constructor takes them, and the
  // other five keep their 9.
  ExpectMatrixNear(m, TMatrix(1, 2, 3, 4, 9, 9, 9, 9, 9), 0);
  TMatrix untouched(9, 9, 9, 9, 9, 9, 9, 9, 9);
  // Item 2 does name a key, but this list has no entry under it, so not one element may change.
  untouched.ReadFromValueList(&list, 30999, 2);  // no entry
  ExpectMatrixNear(untouched, TMatrix(9, 9, 9, 9, 9, 9, 9, 9, 9), 0);
}

TEST_F(StringListKeys, VectorUnderAStringListKey) {
  TValueList list(1, 2);
  // These fractions are exact in binary and short in decimal, which allows comparing for equality
  // after the round trip.
  TCartesian const v(0.25, 0.5, -0.75);
  v.WriteToValueList(&list, 30999, 2);
  TCartesian back;
  // Written by list and item number, read by the item's text: both ways must lead to the same
  // entry.
  EXPECT_TRUE(back.ReadFromValueList(&list, LStr255("Gaze Vector")));
  EXPECT_EQ(back.z, -0.75);
  TCartesian again;
  EXPECT_TRUE(again.ReadFromValueList(&list, 30999, 2));
  EXPECT_EQ(again.y, 0.5);
}

}  // namespace
