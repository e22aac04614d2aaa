// Two-line element text: the columns and checksums of lines written from an element set,
// published sets read and written again, and the first complete pair found in pasted text.
// Published sets: the ISS set of CelesTrak's documentation and Vallado's SGP4 set (object
// 00005, "Revisiting Spacetrack Report #3", 2006).

#include "analysis/orbit_editor/UTwoLineElementText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "time/UTimeUtilities.h"
#include "time/orbits/TSimpleSingleStageElements.h"

namespace {

constexpr double kEarthMass = 3.0030358117424573e-06;  // solar masses
// Both lengths are in kilometres, so the quotient is the Earth's radius in astronomical units,
// about 4.26e-5.
constexpr double kEarthRadiusAu = 6378.14 / 149597870.66;
// One revolution per day is 2π radians times the 36525 days of a Julian century.
constexpr double kRevolutionsPerDay = 229493.3433447344;  // radians per century

struct PublishedSet {
  const char* name;
  const char* line1;
  const char* line2;
};
// The epoch years are 08, 00 and 06, all below ten, so every set exercises the blank that the
// writer puts before a one-digit year.
constexpr PublishedSet kPublished[] = {
    {"ISS", "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927",
     "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"},
    {"Vallado 00005", "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753",
     "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667"},
    {"Vallado 28057", "1 28057U 03049A   06177.78615833  .00000060  00000-0  35940-4 0  1836",
     "2 28057  98.4283 247.6961 0000884  88.1964 272.0326 14.34716743139980"},
};

TSimpleSingleStageElements Read(const std::string& line1, const std::string& line2) {
  TSimpleSingleStageElements elements;
  elements.ReadNASATwoLines(LStr255(line1.c_str()), LStr255(line2.c_str()), kEarthRadiusAu, 1.0, kEarthMass);
  return elements;
}

// Columns count from 1 and both ends are included, as the format is usually described: columns 19
// to 20 become substr(18, 2). A line that ends before the first column makes substr throw, which
// is why the tests of fixed columns assert the length first.
std::string Columns(const std::string& line, int first, int last) {
  return line.substr(std::size_t(first - 1), std::size_t(last - first + 1));
}

// std::stod skips leading blanks, so a right-aligned field such as "  5.50000000" reads as 5.5. A
// field without a number throws and fails the test.
double Number(const std::string& line, int first, int last) { return std::stod(Columns(line, first, last)); }

std::pair<std::string, std::string> Written(TSimpleSingleStageElements& elements) {
  LStr255 line1, line2;
  UTwoLineElementText::FillInNASATwoLines(elements, line1, line2);
  return {ToStdString(line1), ToStdString(line2)};
}

TEST(UTwoLineElementText, ChecksumCountsDigitsAndMinusSigns) {
  struct Case {
    std::string line;
    char checksum;
  };
  std::string onesTwosThrees = "123--" + std::string(63, ' ');  // 1+2+3+1+1
  const Case cases[] = {
      {onesTwosThrees, '8'},
      {std::string(kPublished[0].line1).substr(0, 68), '7'},
      {std::string(kPublished[0].line2).substr(0, 68), '7'},
      {std::string(kPublished[1].line1).substr(0, 68), '3'},
      {std::string(kPublished[1].line2).substr(0, 68), '7'},
      // A wrong checksum is replaced.
      {std::string(kPublished[0].line2).substr(0, 68) + "1", '7'},
  };
  for (const Case& c : cases) {
    LStr255 line(c.line.c_str());
    UTwoLineElementText::AddCheckSumToNASALine(line);
    const std::string text = ToStdString(line);
    ASSERT_EQ(text.size(), 69u) << c.line;
    EXPECT_EQ(text[68], c.checksum) << c.line;
  }
}

TEST(UTwoLineElementText, WritesTheFieldsInTheirColumns) {
  TSimpleSingleStageElements elements;
  elements.SetCatalogNumber(12345);
  elements.SetElementSet(17);
  elements.SetEpochRevolutionNumber(4321);
  // The argument is the year times 1000 plus the day of the year, so 2005005.5 is noon on 5
  // January 2005. It comes back as year " 5" and day "  5.50000000".
  elements.SetEpochDate(UTimeUtilities::NASAEpochToJulian(2005005.5));
  elements.SetInclination(51.5 * kRadiansPerDegree);
  elements.SetAscendingNode(7.5 * kRadiansPerDegree);
  elements.SetEccentricity(0.0001234, 0.0);
  elements.SetArgumentOfPerihelion(130.536 * kRadiansPerDegree);
  elements.SetMeanAnomaly(325.0288 * kRadiansPerDegree);
  elements.SetMeanMotionNASA(15.72125391 * kRevolutionsPerDay, kEarthMass, kEarthRadiusAu, 1.0);
  // The factor is kRevolutionsPerDay times another 36525, because a rate per day squared becomes
  // one per century squared. The written field must show 0.00002182 again.
  elements.SetDecayRate(0.00002182 * 8382244365.666424);
  const auto [line1, line2] = Written(elements);
  ASSERT_EQ(line1.size(), 69u);
  ASSERT_EQ(line2.size(), 69u);
  // The international designator, columns 10 to 17, is filled with x characters, and column 8, the
  // classification, stays blank.
  EXPECT_EQ(line1.substr(0, 18), "1 12345  xxxxxxxx ");
  EXPECT_EQ(Columns(line1, 19, 20), " 5");
  EXPECT_EQ(Columns(line1, 21, 32), "  5.50000000");
  EXPECT_EQ(Columns(line1, 34, 43), "0.00002182");
  EXPECT_EQ(Columns(line1, 44, 63), " xxxxxxxx xxxxxxxx 0");
  EXPECT_EQ(Columns(line1, 64, 68), "   17");
  EXPECT_EQ(Columns(line2, 1, 8), "2 12345 ");
  // Angles fill all eight columns, so the number of decimals depends on the size: 51.5 gets five,
  // 7.5 gets six and 130.536 gets four.
  EXPECT_EQ(Columns(line2, 9, 16), "51.50000");
  EXPECT_EQ(Columns(line2, 18, 25), "7.500000");
  // The format leaves out the leading zero and the decimal point: 0.0001234 is written as its
  // seven decimals.
  EXPECT_EQ(Columns(line2, 27, 33), "0001234");
  EXPECT_EQ(Columns(line2, 35, 42), "130.5360");
  EXPECT_EQ(Columns(line2, 44, 51), "325.0288");
  EXPECT_EQ(Columns(line2, 53, 63), "15.72125391");
  EXPECT_EQ(Columns(line2, 64, 68), " 4321");
  // The element set takes its own lines back, placeholders and the blank before the year
  // included.
  TSimpleSingleStageElements again = Read(line1, line2);
  EXPECT_EQ(again.GetCatalogNumber(), 12345);
  // The tolerance is one unit of the eighth decimal, the last digit of the day that the line can
  // hold.
  EXPECT_NEAR(again.GetEpochDate(), elements.GetEpochDate(), 1e-8);
  EXPECT_NEAR(again.GetEccentricity(again.GetEpoch()), 0.0001234, 1e-12);
}

TEST(UTwoLineElementText, PublishedSetsComeBackWithTheirValuesAndWriteTheSameLinesAgain) {
  for (const PublishedSet& set : kPublished) {
    SCOPED_TRACE(set.name);
    TSimpleSingleStageElements elements = Read(set.line1, set.line2);
    const auto [line1, line2] = Written(elements);
    const std::string published1 = set.line1, published2 = set.line2;
    // Every number of line 2 comes back with its published digits.
    for (auto [first, last] : {std::pair{9, 16}, {18, 25}, {35, 42}, {44, 51}, {53, 63}})
      EXPECT_DOUBLE_EQ(Number(line2, first, last), Number(published2, first, last)) << line2;
    // Numbers are compared by value, because published angles are padded with blanks where the
    // writer adds decimals: 19.3264 against 19.32640. Here std::stol reads in base ten, so the
    // leading zeros of "0006703" do no harm.
    EXPECT_EQ(std::stol(Columns(line2, 27, 33)), std::stol(Columns(published2, 27, 33))) << line2;
    EXPECT_EQ(std::stol(Columns(line2, 64, 68)), std::stol(Columns(published2, 64, 68)));
    EXPECT_EQ(std::stol(Columns(line2, 3, 7)), std::stol(Columns(published2, 3, 7)));
    // Line 1: the epoch to the published eighth decimal of the day (a year below 10 with a
    // blank before it), the decay rate's size.
    EXPECT_EQ(std::stol(Columns(line1, 19, 20)), std::stol(Columns(published1, 19, 20))) << line1;
    EXPECT_EQ(Columns(line1, 21, 32), Columns(published1, 21, 32)) << line1;
    EXPECT_DOUBLE_EQ(Number(line1, 34, 43), std::fabs(Number(published1, 34, 43)));
    // Column 69 stays out of the range: it holds the checksum, which differs from the published
    // one once placeholders replace fields.
    EXPECT_EQ(std::stol(Columns(line1, 65, 68)), std::stol(Columns(published1, 65, 68)));
    // Once written the lines are a fixed point: read and written again they come out the
    // same, checksums included.
    TSimpleSingleStageElements again = Read(line1, line2);
    // The comparison is between two written versions, not with the published text, whose
    // designator and drag fields the writer does not reproduce.
    const auto [again1, again2] = Written(again);
    EXPECT_EQ(again1, line1);
    EXPECT_EQ(again2, line2);
  }
}

TEST(UTwoLineElementText, TakesTheFirstCompletePairOfPastedText) {
  const std::string l1 = kPublished[0].line1, l2 = kPublished[0].line2;
  const std::string o1 = kPublished[1].line1, o2 = kPublished[1].line2;
  struct Case {
    const char* what;
    std::string text;
    bool found;
    std::string line1, line2;
  };
  const Case cases[] = {
      {"bare pair", l1 + "\n" + l2, true, l1, l2},
      {"title, CR LF", "ISS (ZARYA)\r\n" + l1 + "\r\n" + l2 + "\r\n", true, l1, l2},
      {"indented, trailing blanks and NULs", "   " + l1 + "   \r  " + l2 + std::string("  \0\0", 4), true, l1, l2},
      {"LF CR", l1 + "\n\r" + l2, true, l1, l2},
      {"first pair wins", l1 + "\n" + l2 + "\n" + o1 + "\n" + o2, true, l1, l2},
      {"line 2 before line 1", l2 + "\n" + l1, false, "", ""},
      {"line 2 before a pair", o2 + "\n" + l1 + "\n" + l2, true, l1, l2},
      {"68 characters", l1.substr(0, 68) + "\n" + l2.substr(0, 68), false, "", ""},
      {"short line 1, later whole", l1.substr(0, 68) + "\n" + o1 + "\n" + l2, true, o1, l2},
      {"no line 2", l1 + "\n", false, "", ""},
      {"empty", "", false, "", ""},
  };
  for (const Case& c : cases) {
    // The preset texts show whether a failed search leaves its outputs alone: both must still be
    // there when nothing is found.
    LStr255 line1("before 1"), line2("before 2");
    EXPECT_EQ(UTwoLineElementText::FindTwoLinesInText(c.text, line1, line2), c.found) << c.what;
    EXPECT_EQ(ToStdString(line1), c.found ? c.line1 : std::string("before 1")) << c.what;
    EXPECT_EQ(ToStdString(line2), c.found ? c.line2 : std::string("before 2")) << c.what;
  }
}

}  // namespace
