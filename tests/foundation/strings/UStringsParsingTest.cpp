/*
 * Checks how numbers, delimited fields and angles are read out of typed or column-based text.
 * Positions count from 1, and the field readers move a position forward on each call, so
 * successive calls walk through a line. Angles come back in radians, and readers that can fail
 * report it through a flag. The longitude and latitude cases add a compass suffix that decides the
 * sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "tests/support/Text.h"

namespace {

// The degree sign in Mac Roman.
const std::string kDegreeSign = "\xa1";

}  // namespace

TEST(UStringsParsing, FindAnyNumberCollectsEveryDigit) {
  long n = -1;
  EXPECT_TRUE(UStrings::FindAnyNumber(LStr255("NGC 7000 b"), n));
  EXPECT_EQ(n, 7000);
  // Digits are joined across whatever stands between them, so "1-2" reads as 12, not as 1 or -1.
  EXPECT_TRUE(UStrings::FindAnyNumber(LStr255("1-2"), n));
  EXPECT_EQ(n, 12);
  n = 5;
  EXPECT_FALSE(UStrings::FindAnyNumber(LStr255("none"), n));
  // This form returns 0 when there are no digits, which looks the same as a real 0; the form with
  // a result flag tells them apart.
  EXPECT_EQ(UStrings::FindAnyNumber(LStr255("none")), 0);
  EXPECT_EQ(UStrings::FindAnyNumber(LStr255("HD 123")), 123);
}

TEST(UStringsParsing, FindDouble) {
  struct Case {
    const char* text;
    double value;
    bool found;
  };
  // A minus counts before the number but not after it. Commas, a second point and letters are
  // skipped while digits keep being collected, so "10.5.3" is 10.53 and "-3.5e2" is -3.52; an
  // exponent is not understood.
  const Case cases[] = {
      {"x-5", -5, true},        {"5-", 5, true},     {".5", 0.5, true},
      {"1,234.5", 1234.5, true}, {"-3.5e2", -3.52, true}, {"10.5.3", 10.53, true},
      {"abc", 0, false},         {"", 0, false},      {"-", 0, false},
      {".", 0, false},
  };
  for (const auto& c : cases) {
    // Starting from the opposite value proves that the call sets the flag both ways.
    unsigned char found = !c.found;
    EXPECT_DOUBLE_EQ(UStrings::FindDouble(LStr255(c.text), found), c.value) << c.text;
    EXPECT_EQ(bool(found), c.found) << c.text;
  }
}

TEST(UStringsParsing, ReadDoubleFromSubstringTrimsTheColumns) {
  const LStr255 line("ab  12.5  cd");
  LStr255 work;
  double value = -1;
  // Column 3 with length 8 covers "  12.5  ", and the spaces at both ends are trimmed before the
  // number is read.
  UStrings::ReadDoubleFromSubstring(work, line, 3, 8, &value);
  EXPECT_EQ(Text(work), "12.5");
  EXPECT_DOUBLE_EQ(value, 12.5);
  value = -1;
  UStrings::ReadDoubleFromSubstring(work, line, 3, 2, &value);  // only spaces
  EXPECT_EQ(Text(work), "");
  EXPECT_DOUBLE_EQ(value, -1);  // an empty column leaves the value alone
  // The columns hold "ab", so text that is no number gives NaN, unlike an empty column.
  UStrings::ReadDoubleFromSubstring(work, line, 1, 2, &value);
  EXPECT_TRUE(std::isnan(value));
  // A null value pointer must be accepted; the call has nothing to store and just has to return.
  UStrings::ReadDoubleFromSubstring(work, line, 3, 8, nullptr);
}

TEST(UStringsParsing, ExtractCommaDelimitedFields) {
  const LStr255 text("a, b,,c");
  long position = 1;
  LStr255 field;
  const char* expected[] = {"a", "b", "", "c"};
  for (const char* e : expected) {
    UStrings::ExtractCommaDelimitedField(text, position, field, true);
    EXPECT_EQ(Text(field), e);
  }
  // The text has 7 characters, so the position ends at 9, as if a comma stood at 8. That value
  // marks the end: further calls give an empty field and do not move it.
  EXPECT_EQ(position, text.Length() + 2);
  UStrings::ExtractCommaDelimitedField(text, position, field, true);  // past the end
  EXPECT_EQ(Text(field), "");
  EXPECT_EQ(position, text.Length() + 2);

  position = 1;
  UStrings::ExtractCommaDelimitedField(text, position, field, false);
  UStrings::ExtractCommaDelimitedField(text, position, field, false);
  EXPECT_EQ(Text(field), " b");  // untrimmed
}

TEST(UStringsParsing, PositionPastAFullLineDoesNotStartOver) {
  // 255 characters, the last field without a delimiter: the next position is 257, whose
  // low 8 bits would point at the start of the line again.
  LStr255 line("x,");
  while (line.Length() < 255) line.Append('y');
  // The field starts after "x," and runs from 3 to 255, which makes 253 characters.
  long position = 3;
  LStr255 field;
  UStrings::ExtractCommaDelimitedField(line, position, field, false);
  EXPECT_EQ(field.Length(), 253);
  EXPECT_EQ(position, 257);
  UStrings::ExtractCommaDelimitedField(line, position, field, false);
  EXPECT_EQ(Text(field), "");
  EXPECT_EQ(position, 257);
}

TEST(UStringsParsing, TabFieldsAndTheNthField) {
  const LStr255 text("a\tbc");
  LStr255 field;
  long start = 0, span = 0;
  // Fields are numbered from 0 but the start counts from 1. The span includes the delimiter, even
  // the absent one after the last field, so "bc" has 3 and start plus span is the next field's
  // start.
  EXPECT_TRUE(UStrings::GetNthDelimitedField(text, 1, field, start, span));
  EXPECT_EQ(Text(field), "bc");
  EXPECT_EQ(start, 3);
  EXPECT_EQ(span, 3);
  EXPECT_TRUE(UStrings::GetNthDelimitedField(text, 0, field, start, span));
  EXPECT_EQ(start, 1);
  EXPECT_EQ(span, 2);
  EXPECT_FALSE(UStrings::GetNthDelimitedField(text, -1, field, start, span));
  EXPECT_FALSE(UStrings::GetNthDelimitedField(text, 256, field, start, span));

  LStr255 a, b, c, d;
  // All four outputs are written: the fields are trimmed, and a missing fourth one becomes empty.
  UStrings::ParseStringForCommaSeparatedArgs(LStr255(" 1 , two,3 "), a, b, c, d);
  EXPECT_EQ(Text(a), "1");
  EXPECT_EQ(Text(b), "two");
  EXPECT_EQ(Text(c), "3");
  EXPECT_EQ(Text(d), "");
}

TEST(UStringsParsing, String2AngleForms) {
  struct Case {
    std::string text;
    bool degrees;
    double expectedDegrees;
  };
  // Letters outrank the flag, so "5h 30m 0s" is 5.5 * 15 = 82.5 degrees even when degrees are
  // expected. Without letters the flag decides: 12.5 is degrees or, times 15, 187.5. For "2m 30s"
  // it chooses between arcminutes and minutes of time.
  const Case cases[] = {
      {"12 30 0", true, 12.5},
      {"12 30 0", false, 187.5},  // hours when degrees are not expected
      {"  12   30  ", true, 12.5},
      {"-0 30", true, -0.5},      // the sign comes from the "-" although the degrees are 0
      {"12" + kDegreeSign + "+30'", true, 12.5},
      {"12" + kDegreeSign + " 30' 36\"", true, 12.51},
      {"-45" + kDegreeSign + " 30'", true, -45.5},
      {"5h 30m 0s", true, 82.5},   // the hours letter decides the form
      {"5H30M", false, 82.5},
      {"10d 30m", true, 10.5},
      {"10 D 15 M 36 S", true, 10.26},
      {"2m 30s", false, 0.625},   // minutes of time when degrees are not expected
      {"2m 30s", true, 2.5 / 60},
      {"33.25", true, 33.25},
  };
  for (const auto& c : cases) {
    unsigned char success = false;
    const double angle = UStrings::String2Angle(LStr255(c.text.c_str()), success, c.degrees);
    EXPECT_NEAR(angle, c.expectedDegrees * kRadiansPerDegree, 1e-12) << c.text;
    EXPECT_TRUE(success) << c.text;
  }
  // The flag starts true so that the failure has to clear it; the angle returned is then 0, which
  // by itself would look like a valid one.
  unsigned char success = true;
  EXPECT_EQ(UStrings::String2Angle(LStr255("abc"), success, true), 0.0);
  EXPECT_FALSE(success);
}

TEST(UStringsParsing, LongitudeIsPositiveWestwardsAndLatitudeNorthwards) {
  struct Case {
    const char* text;
    bool longitude;
    double expectedDegrees;
  };
  // Suffixes work in either case, as a letter or a word, with or without a space. In "33 52 S" the
  // S means south, not seconds, so the result is negative.
  const Case cases[] = {
      {"10.5", true, -10.5},  // no suffix: east
      {"10.5", false, 10.5},  // no suffix: north
      {"10.5 W", true, 10.5},
      {"10.5w", true, 10.5},
      {"10.5 East", true, -10.5},
      {"10.5 west", true, 10.5},
      {"33 52 S", false, -(33 + 52 / 60.0)},
      {"33 52 north", false, 33 + 52 / 60.0},
      {" 48 51.4 N ", false, 48 + 51.4 / 60.0},
  };
  for (const auto& c : cases) {
    unsigned char success = false;
    const LStr255 text(c.text);
    const double angle = c.longitude ? UStrings::String2Longitude(text, success) : UStrings::String2Latitude(text, success);
    EXPECT_NEAR(angle, c.expectedDegrees * kRadiansPerDegree, 1e-12) << c.text;
    EXPECT_TRUE(success) << c.text;
  }
}
