// The graph's preferences: their factory values, their value-list form both ways, and a
// missing key leaving its member as it is.

#include <gtest/gtest.h>

#include "analysis/graph/TConjunctionPrefs.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// Checks TConjunctionPrefs in two ways: a newly made object against literal values, and a trip
// through a TValueList into a second object. Colours are compared here channel by channel, as
// 16-bit values where 65535 is full strength.
bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

TEST(ConjunctionPrefs, FactoryValues) {
  const TConjunctionPrefs prefs;
  LStr255 font;
  prefs.GetFontName(font);
  EXPECT_EQ(ToStdString(font), "Verdana");
  EXPECT_EQ(prefs.GetFontSize(), 10);
  EXPECT_EQ(prefs.fBrightness, 400);
  EXPECT_TRUE(prefs.fShowLabels);
  EXPECT_FALSE(prefs.fDimLabels);
  // An exact comparison is sound here, as 0.5 has an exact binary form.
  EXPECT_EQ(prefs.fDimFactor, 0.5);
  EXPECT_TRUE(prefs.fShowGrid && prefs.fDarkBackground && prefs.fShowSizes && prefs.fFillUnderMaxima &&
              prefs.fShowDaylight);
  EXPECT_TRUE(Same(prefs.fGridColour, {0x3333, 0x4444, 0x9999}));
  EXPECT_TRUE(Same(prefs.fFillColour, {0x1111, 0x2222, 0x5555}));
  EXPECT_EQ(prefs.fGraphMode, kGraphAltitude);
  EXPECT_EQ(prefs.fVerticalScale, 1);
  struct Curve {
    int entry;
    RGBColor colour;
  };
  // The entry number is added to a failure's message, since the loop would otherwise not tell
  // which curve colour differs.
  for (const Curve& c : {Curve{0, {65535, 65535, 65535}}, Curve{1, {65535, 0, 0}}, Curve{2, {0, 65535, 0}},
                         Curve{3, {0, 0, 65535}}, Curve{4, {0, 65535, 65535}}, Curve{5, {65535, 65535, 0}},
                         Curve{6, {37000, 37000, 37000}}, Curve{7, {49152, 49152, 49152}},
                         Curve{8, {65535, 52428, 39321}}, Curve{9, {26214, 13107, 0}}, Curve{10, {0, 0, 0}}})
    EXPECT_TRUE(Same(prefs.fCurveColours[c.entry], c.colour)) << c.entry;
}

// The values set differ from the factory ones, for example a brightness of 123 against 400, so a
// member that is not carried over keeps its factory value in the second object and fails.
TEST(ConjunctionPrefs, TheValueListFormReadsBackWhatWasWrittenAndMissingKeysChangeNothing) {
  TConjunctionPrefs written;
  written.SetFontName(LStr255("Courier"));
  written.SetFontSize(14);
  written.fBrightness = 123;
  written.fShowLabels = false;
  written.fDimLabels = true;
  // Has more digits than a double can hold, so a stored form that rounds to a float or to a few
  // decimals fails the check below.
  written.fDimFactor = 0.123456789012345678;
  written.fShowGrid = false;
  written.fDarkBackground = false;
  written.fGridColour = {1, 2, 3};
  written.fFillColour = {4, 5, 6};
  written.fShowSizes = false;
  written.fFillUnderMaxima = false;
  written.fShowDaylight = false;
  written.fGraphMode = kGraphElongation;
  written.fVerticalScale = 2;
  TValueList list(static_cast<unsigned char>(1), 2L);
  written.WriteToValueList(list);

  TConjunctionPrefs read;
  read.ReadFromValueList(list);
  LStr255 font;
  read.GetFontName(font);
  EXPECT_EQ(ToStdString(font), "Courier");
  EXPECT_EQ(read.GetFontSize(), 14);
  EXPECT_EQ(read.fBrightness, 123);
  EXPECT_FALSE(read.fShowLabels);
  EXPECT_TRUE(read.fDimLabels);
  EXPECT_DOUBLE_EQ(read.fDimFactor, 0.123456789012345678);
  // Each of the five flags starts out true, so one that is not read back makes the whole
  // expression true.
  EXPECT_FALSE(read.fShowGrid || read.fDarkBackground || read.fShowSizes || read.fFillUnderMaxima ||
               read.fShowDaylight);
  EXPECT_TRUE(Same(read.fGridColour, {1, 2, 3}));
  EXPECT_TRUE(Same(read.fFillColour, {4, 5, 6}));
  EXPECT_EQ(read.fGraphMode, kGraphElongation);
  EXPECT_EQ(read.fVerticalScale, 2);

  // The list read here has had nothing written to it. The graph mode is first moved off its
  // factory value, so that a reader resetting absent keys to the defaults would be caught; the
  // brightness shows that they are not zeroed either.
  TConjunctionPrefs untouched;
  untouched.fGraphMode = kGraphDistance;
  untouched.ReadFromValueList(TValueList(static_cast<unsigned char>(1), 2L));
  EXPECT_EQ(untouched.fGraphMode, kGraphDistance);
  EXPECT_EQ(untouched.fBrightness, 400);
}

}  // namespace
