/*
 * Checks how angles in radians become text: hours or degrees with minutes and seconds, decimal
 * forms, compass points, labels and templates. Hours and Degrees turn readable units into radians,
 * a UStrings call writes into an LStr255, and Text makes the result comparable. The coordinate
 * methods choose their form from format numbers in the global gXApplication, so tests that use
 * them hold a Formats object, which restores the numbers at the end of its scope. Tests that skip
 * this would leak their formats into later ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TApplicationBase.h"
#include "tests/support/Text.h"

namespace {

// Texts are Mac Roman; the degree sign is 0xA1.
const std::string D = "\xa1";

// An hour is 15 degrees, so Hours(6) is a quarter turn.
double Hours(double h, double m = 0, double s = 0) { return (h + m / 60 + s / 3600) * 15 * kRadiansPerDegree; }
// The three parts are simply added, so a negative angle with minutes needs its minus outside the
// call: -Degrees(12, 30) is -12.5 degrees, but Degrees(-12, 30) would be -11.5.
double Degrees(double d, double m = 0, double s = 0) { return (d + m / 60 + s / 3600) * kRadiansPerDegree; }

// Sets the coordinate formats for one scope and puts the previous ones back.
class Formats {
 public:
  // The member initialiser reads the old formats before the body overwrites them; saving inside
  // the body after Set would keep the new ones.
  Formats(SInt32 ra, SInt32 dec, SInt32 alt, SInt32 az)
      : fSaved{gXApplication->fRAFormat, gXApplication->fDecFormat, gXApplication->fAltFormat,
               gXApplication->fAzimuthFormat} {
    Set(ra, dec, alt, az);
  }
  // Objects in one scope are destroyed in reverse order, so nested Formats unwind correctly: the
  // inner one restores the outer one's numbers first.
  ~Formats() { Set(fSaved[0], fSaved[1], fSaved[2], fSaved[3]); }

 private:
  static void Set(SInt32 ra, SInt32 dec, SInt32 alt, SInt32 az) {
    gXApplication->fRAFormat = ra;
    gXApplication->fDecFormat = dec;
    gXApplication->fAltFormat = alt;
    gXApplication->fAzimuthFormat = az;
  }
  SInt32 fSaved[4];
};

}  // namespace

TEST(UStringsAngles, HoursMinutesSeconds) {
  struct Case {
    double angle;
    bool compact;
    const char* text;
  };
  // The compact form drops zero parts from the end and the tenths of a second, but keeps the space
  // after the last part, as in "6h 30m ". A zero in the middle stays: 6 hours and 5 seconds give
  // "6h 00m 05s".
  const Case cases[] = {
      {0, false, "0h 00m 00.0s"},
      {0, true, "0h "},
      {Hours(1, 2, 3.4), false, "1h 02m 03.4s"},
      {Hours(1, 2, 3.4), true, "1h 02m 03s"},
      {Hours(6, 30), true, "6h 30m "},
      {Hours(6, 0, 5), true, "6h 00m 05s"},
      {Hours(23, 59, 59.9), false, "23h 59m 59.9s"},
      {-Hours(1), false, "23h 00m 00.0s"},  // reduced to a full circle
  };
  for (const auto& c : cases) {
    LStr255 out;
    UStrings::Float2HH_MM_SS(c.angle, out, c.compact);
    EXPECT_EQ(Text(out), c.text) << c.angle;
  }
  LStr255 out;
  // Hour angles are reduced to one turn as well, so -2 hours shows as 22.
  UStrings::HourAngle2String(-Hours(2), out, true);
  EXPECT_EQ(Text(out), "22h ");
}

TEST(UStringsAngles, DegreesMinutesSeconds) {
  struct Case {
    double angle;
    bool compact;
    std::string text;
  };
  // The sign has to come from the whole angle, since the degrees of -0.5 are 0 and a plain integer
  // would lose it; hence "-0". Unlike hours, degrees are not reduced to a full circle, and seconds
  // are cut, so 30.4 shows as 30.
  const Case cases[] = {
      {Degrees(-0.5), false, "-0" + D + " 30' 00\""},
      {Degrees(-1.5), false, "-1" + D + " 30' 00\""},
      {Degrees(12, 34, 56), false, "12" + D + " 34' 56\""},
      {Degrees(12), true, "12" + D + " "},
      {Degrees(12, 0, 30.4), true, "12" + D + " 00' 30\""},
      {-Degrees(0, 0, 20), false, "-0" + D + " 00' 20\""},
  };
  for (const auto& c : cases) {
    LStr255 out;
    UStrings::Float2DD_MM_SS(c.angle, out, c.compact);
    EXPECT_EQ(Text(out), c.text) << c.angle;
  }
}

TEST(UStringsAngles, DecimalMinutes) {
  LStr255 out;
  UStrings::Float2HH_MM_MMM(Hours(6, 30.5), out, false);
  EXPECT_EQ(Text(out), "6h 30.500m");
  UStrings::Float2HH_MM_MMM(Hours(6, 30.5), out, true);
  EXPECT_EQ(Text(out), "6h 30.5m");
  UStrings::Float2HH_MM_MMM(Hours(6), out, true);
  EXPECT_EQ(Text(out), "6h ");
  // Decimal minutes are not padded to two digits, and compact removes trailing zeros from the
  // decimals: 0.250 becomes 0.25.
  UStrings::Float2HH_MM_MMM(Hours(6, 0.25), out, true);
  EXPECT_EQ(Text(out), "6h 0.25m");

  struct Case {
    double angle;
    bool compact;
    short places;
    std::string text;
  };
  // The places argument fixes the decimals in the full form and caps them in the compact one. For
  // 12.345 degrees the minutes are 0.345 * 60 = 20.7; for 12.3456789 they are 20.7407, shown as
  // 20.74 with two places.
  const Case cases[] = {
      {Degrees(12.5), true, 3, "12" + D + " 30'"},  // k = 30000: no decimals
      {Degrees(12.5), false, 3, "12" + D + " 30.000'"},
      {Degrees(-12.5), false, 2, "-12" + D + " 30.00'"},
      {Degrees(-0.25), false, 3, "-0" + D + " 15.000'"},
      {Degrees(12.345), true, 3, "12" + D + " 20.7'"},
      {Degrees(12.3456789), true, 2, "12" + D + " 20.74'"},  // at most the places
      {Degrees(12), true, 3, "12" + D + " "},
      // 12 degrees through radians lands a hair below 12; no "-0.000" minutes.
      {12 * kRadiansPerDegree, false, 3, "12" + D + " 0.000'"},
      {-12 * kRadiansPerDegree, false, 3, "-12" + D + " 0.000'"},
  };
  for (const auto& c : cases) {
    LStr255 out2;
    UStrings::Float2DD_MM_MMM(c.angle, out2, c.compact, c.places);
    EXPECT_EQ(Text(out2), c.text) << c.angle;
  }
}

TEST(UStringsAngles, DecimalForms) {
  LStr255 out;
  // Half a turn is 12 hours, and the last argument gives the number of decimals.
  UStrings::Float2DecimalHoursString(kPi, out, 4);
  EXPECT_EQ(Text(out), "12.0000h");
  UStrings::Float2DegreesString(kPi / 4, out, 2);
  EXPECT_EQ(Text(out), "45.00" + D);
  // With no decimals the point goes too.
  UStrings::Float2DegreesString(-kPi / 4, out, 0);
  EXPECT_EQ(Text(out), "-45" + D);
}

TEST(UStringsAngles, CoordinatesFollowThePreferences) {
  LStr255 out;
  {
    // Format 1 gives whole units with minutes and seconds, 2 gives decimal minutes and 3 gives
    // decimal hours or degrees. Azimuth formats 1 to 3 are in hours, unlike altitude and
    // declination.
    Formats f(1, 1, 1, 1);
    UStrings::RA2String(Hours(5, 35, 17.3), out, false);
    EXPECT_EQ(Text(out), "5h 35m 17.3s");
    UStrings::Dec2String(-Degrees(5, 23, 28.5), out, false);
    EXPECT_EQ(Text(out), "-5" + D + " 23' 28\"");
    UStrings::Altitude2String(Degrees(30), out, true, 1);
    EXPECT_EQ(Text(out), "30" + D + " ");
    UStrings::Azimuth2String(Hours(6), out, true);
    EXPECT_EQ(Text(out), "6h ");
  }
  {
    Formats f(2, 2, 2, 2);  // the factory formats, but azimuth in hours
    UStrings::RA2String(Hours(5, 35.25), out, false);
    EXPECT_EQ(Text(out), "5h 35.250m");
    UStrings::Dec2String(-Degrees(5, 23.5), out, false);
    EXPECT_EQ(Text(out), "-5" + D + " 23.500'");
    // The decimal minutes form ends right after the m, while the compact seconds form would leave
    // a space there.
    UStrings::Azimuth2String(Hours(6, 30), out, true);
    EXPECT_EQ(Text(out), "6h 30m");
  }
  {
    Formats f(3, 3, 3, 3);
    UStrings::RA2String(Hours(5, 30), out, false);
    EXPECT_EQ(Text(out), "5.5000h");
    UStrings::Dec2String(Degrees(-5.5), out, false);
    EXPECT_EQ(Text(out), "-5.5000" + D);
    // Altitude takes its decimals from the caller, so 45.26 rounds to 45.3; right ascension and
    // declination show four decimals in this format.
    UStrings::Altitude2String(Degrees(45.26), out, false, 1);
    EXPECT_EQ(Text(out), "45.3" + D);
    UStrings::Azimuth2String(Hours(2), out, false);
    EXPECT_EQ(Text(out), "2.0000h");
  }
  {
    Formats f(0, 0, 0, 4);  // unknown formats leave the text alone
    out = "kept";
    UStrings::RA2String(1, out, false);
    UStrings::Dec2String(1, out, false);
    UStrings::Altitude2String(1, out, false, 2);
    UStrings::Azimuth2String(1, out, false);
    EXPECT_EQ(Text(out), "kept");
    // The second object is made while the first is alive, and changes just the azimuth format.
    // Numbers 4 and 7 lie between the groups for hours, for degrees from north and for degrees
    // from south, and neither writes anything.
    Formats g(0, 0, 0, 7);
    UStrings::Azimuth2String(1, out, false);
    EXPECT_EQ(Text(out), "kept");
  }
}

TEST(UStringsAngles, AzimuthFromNorthAndFromSouth) {
  struct Case {
    SInt32 format;
    double azimuth;
    std::string text;
  };
  // Formats 5 and 6 count from north, 8 and 9 from south by adding half a turn and reducing to one
  // circle: 270 + 180 - 360 = 90, and 200 + 180 - 360 = 20.
  const Case cases[] = {
      {5, Degrees(90.5), "90" + D + " 30.000'"},
      {6, Degrees(90.5), "90.5000" + D},
      {8, Degrees(0), "180" + D + " 0.000'"},
      {8, Degrees(270), "90" + D + " 0.000'"},
      {9, Degrees(200), "20.0000" + D},
  };
  for (const auto& c : cases) {
    // Made inside the loop, so each case's format is undone before the next one is set.
    Formats f(2, 2, 2, c.format);
    LStr255 out;
    UStrings::Azimuth2String(c.azimuth, out, false);
    EXPECT_EQ(Text(out), c.text) << c.format;
  }
}

TEST(UStringsAngles, LongitudeAndLatitudeSuffixes) {
  LStr255 out;
  // West is positive here, so a negative longitude gets an E; the suffix replaces the minus sign.
  UStrings::Longitude2String(Degrees(-10.5), out, false, 1);
  EXPECT_EQ(Text(out), "10" + D + " 30.0' E");
  UStrings::Longitude2String(Degrees(71.25), out, true, 2);
  EXPECT_EQ(Text(out), "71" + D + " 15' W");
  UStrings::Latitude2String(Degrees(-33.5), out, false, 1);
  EXPECT_EQ(Text(out), "33" + D + " 30.0' S");
  // Zero counts as north. The compact "0 degrees" text already ends in a space and the suffix
  // brings its own, which makes two before the N.
  UStrings::Latitude2String(0, out, true, 1);
  EXPECT_EQ(Text(out), "0" + D + "  N");
}

TEST(UStringsAngles, LargestUnitOnly) {
  struct Case {
    double angle;
    bool symbols;
    std::string text;
  };
  // The angle is shown in the largest unit of which it holds at least one. Singular words go with
  // exactly 1 or -1. Below one arcsecond the text is "<1" with the plural word, but an exact zero
  // is told apart and shown in degrees.
  const Case cases[] = {
      {Degrees(1), false, "1 degree"},
      {Degrees(-1), false, "-1 degree"},
      {Degrees(3), false, "3 degrees"},
      {Degrees(3), true, "3" + D},
      {Degrees(0, 12), false, "12 arcminutes"},
      {Degrees(0, 1), false, "1 arcminute"},
      {Degrees(0, 12), true, "12'"},
      {Degrees(0, 0, 1), false, "1 arcsecond"},
      {Degrees(0, 0, 0.1), true, "<1\""},
      {Degrees(0, 0, 0.1), false, "<1 arcseconds"},
      {0, true, "0" + D},
      {0, false, "0 degrees"},
  };
  for (const auto& c : cases) {
    LStr255 out;
    UStrings::Angle2String(c.angle, out, c.symbols);
    EXPECT_EQ(Text(out), c.text) << c.angle;
  }
}

TEST(UStringsAngles, AccurateAngleAlwaysUsesThePluralWord) {
  struct Case {
    double angle;
    long places;
    bool symbols;
    std::string text;
  };
  // Decimals shrink as the number grows: two places give 1.0 for 1 degree but 123 for 123.456, and
  // three places give 2.25 for 2.25 arcseconds. Zero is shown in arcseconds here, where
  // Angle2String uses degrees.
  const Case cases[] = {
      {Degrees(1), 2, false, "1.0 degrees"},
      {Degrees(1), 2, true, "1.0" + D},
      {Degrees(0, 1.5), 2, true, "1.5'"},
      {Degrees(0, 0, 2.25), 3, false, "2.25 arcseconds"},
      {2 * kPi - 1e-9, 0, true, "0\""},  // within 1e-8 of a full turn counts as 0
      {Degrees(123.456), 2, true, "123" + D},
  };
  for (const auto& c : cases) {
    LStr255 out;
    UStrings::Angle2StringAccurate(c.angle, out, c.places, c.symbols);
    EXPECT_EQ(Text(out), c.text) << c.angle;
  }
}

TEST(UStringsAngles, Labels) {
  Formats f(2, 2, 1, 5);
  LStr255 out("x");
  // The first argument picks the kind of label. Kind 0 clears the text, so the old "x" must be
  // gone, whereas the unknown kind 24 at the end leaves it alone.
  UStrings::Angle2Label(0, 1, out, true);
  EXPECT_EQ(Text(out), "");
  // Kinds 1 to 3 follow the right ascension, declination and altitude formats set above; the texts
  // after them ignore the angle.
  UStrings::Angle2Label(1, Hours(6), out, true);
  EXPECT_EQ(Text(out), "6h ");
  UStrings::Angle2Label(2, Degrees(-20), out, true);
  EXPECT_EQ(Text(out), "-20" + D + " ");
  UStrings::Angle2Label(3, Degrees(20, 30), out, false);  // altitude format 1
  EXPECT_EQ(Text(out), "20" + D + " 30' 00\"");
  UStrings::Angle2Label(5, 0, out, true);
  EXPECT_EQ(Text(out), "Equator");                // list 10014 item 21
  // The list item is not a fixed distance from the kind: 5 leads to item 21, 16 further on, but 15
  // leads to 32 and 21 to 38, both 17 further on. One offset for all kinds would pick wrong texts.
  UStrings::Angle2Label(15, 0, out, true);
  EXPECT_EQ(Text(out), "Lower Altitude Limit");   // item 32
  UStrings::Angle2Label(21, 0, out, true);
  EXPECT_EQ(Text(out), "Circumpolar Boundary");   // item 38
  UStrings::Angle2Label(23, -Hours(1), out, true);
  EXPECT_EQ(Text(out), "23h 00m 00.0s");          // never compact
  out = "kept";
  UStrings::Angle2Label(24, 1, out, true);
  EXPECT_EQ(Text(out), "kept");
}

TEST(UStringsAngles, CompassDirections) {
  struct Case {
    double degrees;
    bool short10128;
    const char* text;
  };
  // Each of the eight directions covers 45 degrees centred on its point, so north runs from 337.5
  // up to 22.5: 22.4 is still N and 23 is NE. Negative angles wrap, which makes -45 northwest. The
  // flag chooses between letters and full words.
  const Case cases[] = {{337.5, true, "N"}, {22.4, true, "N"},  {23, true, "NE"},
                        {90, true, "E"},    {-45, true, "NW"},  {23, false, "Northeast"},
                        {180, false, "South"}};
  for (const auto& c : cases) {
    LStr255 out;
    UStrings::AzimuthToCompassDirection(c.degrees * kRadiansPerDegree, out, c.short10128);
    EXPECT_EQ(Text(out), c.text) << c.degrees;
  }
}

TEST(UStringsAngles, AltAzTemplate) {
  LStr255 out;
  // The azimuth argument runs against the compass: 2 pi - 90 degrees is east.
  UStrings::AltAzTemplate2String(2 * kPi - Degrees(90), Degrees(30), LStr255("@1 @2 alt @3 (@4)"), out);
  EXPECT_EQ(Text(out), "E 90" + D + " alt 30" + D + " (30" + D + ")");
  // A template need not use every placeholder; the values it does not ask for are dropped.
  UStrings::AltAzTemplate2String(0, Degrees(10), LStr255("to @1, no more"), out);
  EXPECT_EQ(Text(out), "to N, no more");
}

TEST(UStringsAngles, WidestTexts) {
  LStr255 out;
  {
    // These texts use zeros for digits and include a minus sign, with the layout chosen by the
    // format number: 1 for seconds, 2 for decimal minutes, 3 for four decimals.
    Formats f(1, 1, 2, 5);
    UStrings::RA2StringMax(out);
    EXPECT_EQ(Text(out), "-00h 00m 00.0s");
    UStrings::Dec2StringMax(out);
    EXPECT_EQ(Text(out), "-00" + D + " 00m 00.0s");
  }
  {
    // Different numbers for the two coordinates show that each method reads its own format.
    Formats f(2, 3, 2, 5);
    UStrings::RA2StringMax(out);
    EXPECT_EQ(Text(out), "-00h 00.000m ");
    UStrings::Dec2StringMax(out);
    EXPECT_EQ(Text(out), "-00.0000" + D + " ");
  }
  {
    Formats f(9, 9, 2, 5);
    out = "kept";
    UStrings::RA2StringMax(out);
    UStrings::Dec2StringMax(out);
    EXPECT_EQ(Text(out), "kept");
  }
}

// A count that rounds up to its unit's full size is carried into the next unit, and a
// negative angle that rounds to zero shows no sign.
TEST(UStringsAngles, RoundingCarriesIntoTheNextUnit) {
  const std::string M = "'", S = "\"";
  struct Case {
    // Names the method to call in the loop below. Places matters for "dm" and "accurate" alone,
    // and "accurate" takes no compact flag.
    const char* form;
    double angle;
    bool compact;
    short places;
    std::string text;
  };
  // The carry depends on the precision shown. With three places 59.9996 minutes round to 60.000
  // and move into the hour, while 59.9994 stay 59.999. In degrees, 12 and 59.994 minutes become 13
  // and 0.0 at one place but stay as they are at three. Hours wrap from 24 to 0; degrees go on to
  // 360. The sign is decided after rounding: -0.0001 degrees is 0.006 minutes, so it shows no
  // minus at one place and keeps it at three.
  const Case cases[] = {
      // hours, minutes, seconds and tenths; the angle is reduced to one turn
      {"hms", Degrees(359.99999), false, 0, "0h 00m 00.0s"},
      {"hms", Degrees(359.99999), true, 0, "0h "},
      {"hms", Degrees(360 - 1e-12), false, 0, "0h 00m 00.0s"},
      {"hms", Degrees(29.99999), false, 0, "2h 00m 00.0s"},
      {"hms", Hours(23, 59, 59.95), false, 0, "23h 59m 59.9s"},  // tenths are cut, not rounded
      {"hms", Hours(5, 59, 59.995), false, 0, "6h 00m 00.0s"},
      {"hms", -Degrees(0.00001), false, 0, "0h 00m 00.0s"},
      // hours and decimal minutes
      {"hm", Degrees(359.99999), false, 0, "0h 0.000m"},
      {"hm", Degrees(360 - 1e-9), false, 0, "0h 0.000m"},
      {"hm", Degrees(359.9999), false, 0, "0h 0.000m"},
      {"hm", Hours(1, 59.9996), true, 0, "2h "},
      {"hm", Hours(1, 59.9994), false, 0, "1h 59.999m"},
      // degrees and decimal minutes, either sign, at several places
      {"dm", Degrees(12, 59.994), false, 1, "13" + D + " 0.0" + M},
      {"dm", Degrees(12, 59.994), false, 3, "12" + D + " 59.994" + M},
      {"dm", Degrees(359, 59.96), false, 1, "360" + D + " 0.0" + M},
      {"dm", -Degrees(12, 59.96), false, 1, "-13" + D + " 0.0" + M},
      {"dm", -Degrees(0, 59.96), false, 1, "-1" + D + " 0.0" + M},
      {"dm", -Degrees(0, 59.96), true, 1, "-1" + D + " "},
      {"dm", -Degrees(1e-7), false, 3, "0" + D + " 0.000" + M},
      {"dm", -Degrees(1e-7), true, 3, "0" + D + " "},
      {"dm", -Degrees(0.0001), false, 1, "0" + D + " 0.0" + M},
      {"dm", -Degrees(0.0001), false, 3, "-0" + D + " 0.006" + M},
      // degrees, minutes and whole seconds: cut, so never 60
      {"dms", Degrees(0, 59, 59.99), false, 0, "0" + D + " 59" + M + " 59" + S},
      {"dms", -Degrees(0, 0, 0.5), false, 0, "0" + D + " 00" + M + " 00" + S},
      {"dms", -Degrees(0, 0, 59.99), false, 0, "-0" + D + " 00" + M + " 59" + S},
      // one unit with its decimals
      {"accurate", Degrees(0, 0, 59.7), false, 0, "1" + M},
      {"accurate", -Degrees(0, 0, 59.7), false, 0, "-1" + M},
      {"accurate", Degrees(0, 59, 59.7), false, 0, "1" + D},
      {"accurate", Degrees(0, 0, 59.4), false, 0, "59" + S},
      {"accurate", -Degrees(0, 0, 0.4), false, 0, "0" + S},
      {"accurate", -Degrees(0, 0, 0.4), false, 2, "-0.40" + S},
  };
  for (const auto& c : cases) {
    LStr255 out;
    // A std::string makes the comparisons below compare characters; two char pointers would
    // compare addresses.
    const std::string form = c.form;
    if (form == "hms") UStrings::Float2HH_MM_SS(c.angle, out, c.compact);
    if (form == "hm") UStrings::Float2HH_MM_MMM(c.angle, out, c.compact);
    if (form == "dm") UStrings::Float2DD_MM_MMM(c.angle, out, c.compact, c.places);
    if (form == "dms") UStrings::Float2DD_MM_SS(c.angle, out, c.compact);
    if (form == "accurate") UStrings::Angle2StringAccurate(c.angle, out, c.places, true);
    EXPECT_EQ(Text(out), c.text) << form << " " << c.angle / kRadiansPerDegree << " degrees";
  }
}
