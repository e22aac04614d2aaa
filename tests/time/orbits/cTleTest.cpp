// Two-line element sets: the fields cut from the lines, their values and units, and the
// checks that let a reader drop one bad set and keep the others.

#include "time/orbits/cTle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "time/orbits/cEci.h"
#include "time/orbits/cOrbit.h"

namespace {

// CelesTrak's two-line format example: the ISS on 2008 September 20.
const std::string kLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

std::string Edit(std::string line, size_t first, const std::string& text, bool fixSum = true) {
  line.replace(first - 1, text.size(), text);
  if (fixSum) line[68] = char('0' + cTle::CheckSum(line));
  return line;
}

std::string Text(const cTle& tle, cTle::eField field, bool withUnits = false) {
  std::string text;
  EXPECT_EQ(tle.getField(field, cTle::kUnitsNative, &text, withUnits), 0.0);
  return text;
}

TEST(cTle, FieldsOfAWellFormedSet) {
  const cTle tle("ISS (ZARYA)", kLine1, kLine2);
  EXPECT_TRUE(tle.IsValid()) << tle.GetErrorText();
  EXPECT_EQ(tle.getName(), "ISS (ZARYA)");
  EXPECT_EQ(Text(tle, cTle::kFieldCatalogNumber), "25544");
  EXPECT_EQ(Text(tle, cTle::kFieldDesignator), "98067A  ");
  EXPECT_EQ(Text(tle, cTle::kFieldElementSet), "292");
  EXPECT_EQ(Text(tle, cTle::kFieldEpochYear), "08");
  EXPECT_EQ(Text(tle, cTle::kFieldEpochDay), "264.51782528");
  EXPECT_EQ(Text(tle, cTle::kFieldRevolutionNumber), "56353");
  EXPECT_EQ(Text(tle, cTle::kFieldInclination), "51.6416");
  EXPECT_EQ(Text(tle, cTle::kFieldEccentricity), "0.0006703");
  EXPECT_EQ(Text(tle, cTle::kFieldMeanMotion, true), "15.72125391 revs / day");
  EXPECT_EQ(Text(tle, cTle::kFieldNode, true), "247.4627 degrees");
  // The sign of column 34, then columns 35-44 with the blank of column 44.
  EXPECT_EQ(Text(tle, cTle::kFieldMeanMotionDt), "-0.00002182 ");
  EXPECT_EQ(Text(tle, cTle::kFieldMeanMotionDt2), "0.000000000");
  EXPECT_EQ(Text(tle, cTle::kFieldDrag), "-0.000011606");
  EXPECT_EQ(Text(tle, cTle::kFieldEphemerisType), "0");

  const double degree = std::acos(-1.0) / 180.0;
  EXPECT_DOUBLE_EQ(tle.getField(cTle::kFieldInclination, cTle::kUnitsRadians), 51.6416 * degree);
  EXPECT_DOUBLE_EQ(tle.getField(cTle::kFieldInclination, cTle::kUnitsDegrees), 51.6416);
  EXPECT_DOUBLE_EQ(tle.getField(cTle::kFieldInclination), 51.6416);
  // Radians change only the four angles.
  EXPECT_DOUBLE_EQ(tle.getField(cTle::kFieldMeanMotion, cTle::kUnitsRadians), 15.72125391);
  EXPECT_DOUBLE_EQ(tle.getField(cTle::kFieldEccentricity), 0.0006703);
  EXPECT_DOUBLE_EQ(tle.getField(cTle::kFieldMeanMotionDt), -0.00002182);
  EXPECT_DOUBLE_EQ(tle.getField(cTle::kFieldDrag), -0.000011606);
  EXPECT_EQ(cTle::getUnits(cTle::kFieldEccentricity), "");

  // A copy has the same lines and values.
  const cTle copy(tle);
  EXPECT_EQ(copy.getLine2(), kLine2);
  EXPECT_DOUBLE_EQ(copy.getField(cTle::kFieldMeanAnomaly, cTle::kUnitsRadians),
                   325.0288 * degree);
}

TEST(cTle, AlphaFiveCatalogueNumbersAreAccepted) {
  // Numbers above 99999 are written with a leading letter (B1234 is 111234).
  const cTle tle("", Edit(kLine1, 3, "B1234"), Edit(kLine2, 3, "B1234"));
  EXPECT_TRUE(tle.IsValid()) << tle.GetErrorText();
  const cTle bad("", Edit(kLine1, 3, "I1234"), kLine2);
  EXPECT_EQ(bad.GetError(), cTle::kErrorFieldFormat);
}

TEST(cTle, EccentricityHasAnImpliedLeadingPoint) {
  const cTle tle("", kLine1, Edit(kLine2, 27, "0001234"));
  EXPECT_DOUBLE_EQ(tle.getField(cTle::kFieldEccentricity), 0.0001234);
}

TEST(cTle, ExponentFields) {
  struct Case {
    const char* field;
    const char* decimal;
  };
  const Case cases[] = {
      {" 12345-3", "0.000123450"}, {"-11606-4", "-0.000011606"}, {" 00000-0", "0.000000000"},
      {" 00000+0", "0.000000000"}, {" 50000+1", "5.000000000"},   {"+12345-1", "0.012345000"},
      // The five digits sit behind an implied point: a leading zero is a digit of them.
      {" 01234-3", "0.000012340"},
  };
  for (const Case& c : cases) EXPECT_EQ(cTle::ExpToDecimal(c.field), c.decimal) << c.field;
}

TEST(cTle, CheckSum) {
  EXPECT_EQ(cTle::CheckSum(kLine1), 7);
  EXPECT_EQ(cTle::CheckSum(kLine2), 7);
  // Digits 1, 2 and 3 and two '-': 1 + 2 + 3 + 1 + 1 = 8.
  EXPECT_EQ(cTle::CheckSum("12-3-"), 8);
}

// Every kind of bad set is reported with its place; parsing never throws.
TEST(cTle, BadSetsAreReportedOneByOne) {
  struct Case {
    std::string line1, line2;
    cTle::eError error;
    const char* message;
  };
  const Case cases[] = {
      {kLine1.substr(0, 68), kLine2, cTle::kErrorLineLength, "line 1 has 68 characters"},
      {kLine1, kLine2 + " ", cTle::kErrorLineLength, "line 2 has 70 characters"},
      {kLine2, kLine1, cTle::kErrorLineNumber, "line 1 does not begin with \"1 \""},
      {kLine1, Edit(kLine2, 1, "3"), cTle::kErrorLineNumber, "line 2 does not begin"},
      {Edit(kLine1, 69, "3", false), kLine2, cTle::kErrorChecksum,
       "line 1: checksum 7 expected in column 69, found '3'"},
      {kLine1, Edit(kLine2, 69, "x", false), cTle::kErrorChecksum, "line 2: checksum"},
      {kLine1, Edit(kLine2, 9, " 5x.6416"), cTle::kErrorFieldFormat,
       "line 2, columns 9-16 (inclination): \" 5x.6416\" is not a number"},
      // Columns shifted one to the right.
      {kLine1, Edit(kLine2, 9, "  51.6416 247.462"), cTle::kErrorFieldFormat,
       "line 2, column 17: a blank expected between fields, found '6'"},
      {Edit(kLine1, 54, "-11606 4"), kLine2, cTle::kErrorFieldFormat, "(drag term)"},
      {Edit(kLine1, 19, "0x"), kLine2, cTle::kErrorFieldFormat, "(epoch year)"},
      {kLine1, Edit(kLine2, 27, "00067 3"), cTle::kErrorFieldFormat, "(eccentricity)"},
      {kLine1, Edit(kLine2, 9, "181.6416"), cTle::kErrorValueRange,
       "line 2, columns 9-16 (inclination): 181.6416 is outside [0 to 180]"},
      {kLine1, Edit(kLine2, 44, "365.0288"), cTle::kErrorValueRange, "(mean anomaly)"},
      {kLine1, Edit(kLine2, 53, " 0.00000000"), cTle::kErrorValueRange,
       "(mean motion): 0.00000000 is outside (0 to"},
      {Edit(kLine1, 21, "000.51782528"), kLine2, cTle::kErrorValueRange, "(epoch day)"},
      {"", "", cTle::kErrorLineLength, "line 1 has 0 characters"},
      {"1 25544U", "2", cTle::kErrorLineLength, "line 1 has 8 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const cTle tle("", c.line1, c.line2);
    EXPECT_FALSE(tle.IsValid());
    EXPECT_EQ(tle.GetError(), c.error);
    EXPECT_NE(tle.GetErrorText().find(c.message), std::string::npos) << tle.GetErrorText();
  }
  // A short line leaves the fields it lacks empty and their values 0.
  const cTle stub("", "1 25544U", "2");
  EXPECT_EQ(stub.getField(cTle::kFieldCatalogNumber), 25544.0);
  EXPECT_EQ(stub.getField(cTle::kFieldMeanMotion), 0.0);
  EXPECT_EQ(Text(stub, cTle::kFieldInclination), "");
}

TEST(cTle, AFileWithBadSetsStillYieldsItsGoodOnes) {
  // Three sets between two good ones: a wrong checksum, a short second line, and a
  // mean motion that is not a number. Each is reported on its own; the good sets after
  // them are read and give positions.
  std::istringstream file(
      "ISS\n" + kLine1 + "\n" + kLine2 + "\n" +
      "BAD SUM\n" + Edit(kLine1, 69, "0", false) + "\n" + kLine2 + "\n" +
      "SHORT\n" + kLine1 + "\n" + kLine2.substr(0, 40) + "\n" +
      "GARBLED\n" + kLine1 + "\n" + Edit(kLine2, 53, "15.7x125391") + "\n" +
      "ISS AGAIN\n" + kLine1 + "\n" + kLine2 + "\n");
  std::vector<std::string> errors, good;
  std::string name, line1, line2;
  while (std::getline(file, name) && std::getline(file, line1) && std::getline(file, line2)) {
    const cTle tle(name, line1, line2);
    if (!tle.IsValid()) {
      errors.push_back(name + ": " + tle.GetErrorText());
      continue;
    }
    cOrbit orbit(tle);
    cEci eci;
    ASSERT_TRUE(orbit.getPosition(10.0, &eci)) << name;
    good.push_back(name);
  }
  EXPECT_EQ(good, (std::vector<std::string>{"ISS", "ISS AGAIN"}));
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "BAD SUM: line 1: checksum 7 expected in column 69, found '0'");
  EXPECT_EQ(errors[1], "SHORT: line 2 has 40 characters, 69 expected");
  EXPECT_EQ(errors[2],
            "GARBLED: line 2, columns 53-63 (mean motion): \"15.7x125391\" is not a number");
}

}  // namespace
