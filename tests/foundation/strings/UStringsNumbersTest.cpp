/*
 * Checks how plain quantities become text and back: decimal places, round numbers, zoom factors,
 * distances, speeds, masses and elapsed time. Most tests run a table of values through one
 * UStrings method and compare the text, and for distances the returned unit too. Distances are in
 * metres, and the automatic unit depends on the size, the wanted places and the parsecs preference
 * in gXApplication. ParsecsPreference sets that shared flag for one test and restores it on
 * leaving.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TApplicationBase.h"
#include "tests/support/Text.h"

namespace {



// Puts the parsecs preference back when a test ends.
class ParsecsPreference {
 public:
  // The old value is saved in the initialiser, before the body changes the flag.
  explicit ParsecsPreference(bool on) : fSaved(gXApplication->fUseParsecs) { gXApplication->fUseParsecs = on; }
  ~ParsecsPreference() { gXApplication->fUseParsecs = fSaved; }

 private:
  UInt8 fSaved;
};

}  // namespace

TEST(UStringsNumbers, NumberOfDecimalPlaces) {
  struct Case {
    double value;
    long base;
    long places;
  };
  // With base 2, each power of ten below 10 adds a decimal: 5 gives 1, 0.5 gives 2, 0.05 gives 3.
  // Larger values stop at 0 instead of going negative, the sign is ignored, and zero is treated
  // like 5; a base of -1 comes back as -1.
  const Case cases[] = {{0, 2, 1}, {0, -1, -1}, {0.005, 2, 4}, {0.05, 2, 3}, {0.5, 2, 2},
                        {5, 2, 1},  {50, 2, 0},   {150, 2, 0},   {-0.005, 2, 4}, {1500, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(UStrings::GetNumberOfDecimalPlaces(c.value, c.base), c.places) << c.value;
}

TEST(UStringsNumbers, NiceNum) {
  // Results are 1, 2, 5 or 10 times a power of ten with the sign put back. True steps down, so 4.9
  // becomes 2; false takes a near one, so 3.4 thousandths become 5 and 7.3 hundreds become 10.
  EXPECT_DOUBLE_EQ(NiceNum(0.0034, false), 0.005);
  EXPECT_DOUBLE_EQ(NiceNum(73, true), 50);
  EXPECT_DOUBLE_EQ(NiceNum(-730, false), -1000);
  EXPECT_DOUBLE_EQ(NiceNum(0, false), 0);
  EXPECT_DOUBLE_EQ(NiceNum(1.4, false), 1);
  EXPECT_DOUBLE_EQ(NiceNum(2.9, false), 2);
  EXPECT_DOUBLE_EQ(NiceNum(1.9, true), 1);
  EXPECT_DOUBLE_EQ(NiceNum(4.9, true), 2);
}

TEST(UStringsNumbers, ZoomFactor) {
  LStr255 out;
  // The decimals follow from the factor itself: 2.5 shows one, 0.005 shows four, 150 none. The 99
  // has no effect on them.
  UStrings::Float2ZoomFactor(2.5, out, 99);
  EXPECT_EQ(Text(out), "2.5x");
  UStrings::Float2ZoomFactor(0.005, out, 0);
  EXPECT_EQ(Text(out), "0.0050x");
  UStrings::Float2ZoomFactor(150, out, 0);
  EXPECT_EQ(Text(out), "150x");
}

TEST(UStringsNumbers, DistanceInTheUnitThatSuitsIt) {
  // The light year cases below hold only with parsecs switched off.
  ParsecsPreference lightYears(false);
  struct Case {
    double metres;
    long places;
    DistanceUnitT unit;
    const char* text;
  };
  // More places make the astronomical unit start earlier: 1.2e9 m stays in kilometres with two
  // places but becomes 0.0080 AU with four. Large numbers lose decimals: three places give 5.200
  // but 150.0. Metres are cut, so 5000.7 shows 5000.
  const Case cases[] = {
      {5000.7, 2, 1, "5000 m"},
      {20000, 3, 2, "20.0 km"},  // kilometres keep one decimal whatever the places
      {-20000, 3, 2, "-20.0 km"},
      {1.5e9, 2, 9, "0.01 AU"},  // threshold 1.4959787066e9 m
      {1.2e9, 2, 2, "1200000.0 km"},
      {1.2e9, 4, 9, "0.0080 AU"},  // threshold 1e9 m
      {5.2 * kMetresPerAU, 3, 9, "5.200 AU"},
      {150 * kMetresPerAU, 3, 9, "150.0 AU"},
      {1495978706600000.0, 3, 7, "0.158 ly"},  // exactly 10000 AU
      {4.37 * kMetresPerLightYear, 2, 7, "4.37 ly"},
      {100000 * kMetresPerLightYear, 2, 7, "100000 ly"},
      {2.5e6 * kMetresPerLightYear, 2, 8, "2.50 Mly"},
  };
  for (const auto& c : cases) {
    LStr255 out;
    EXPECT_EQ(UStrings::Distance2String(c.metres, c.places, out, kAutomaticDistanceUnit, true), c.unit) << c.metres;
    EXPECT_EQ(Text(out), c.text) << c.metres;
  }
  LStr255 out;
  // Without the suffix the unit is still returned, so a caller can tell what the number means.
  EXPECT_EQ(UStrings::Distance2String(20000, 3, out, kAutomaticDistanceUnit, false), 2);
  EXPECT_EQ(Text(out), "20.0");
}

TEST(UStringsNumbers, DistanceInParsecsWhenPreferred) {
  ParsecsPreference parsecs(true);
  LStr255 out;
  EXPECT_EQ(UStrings::Distance2String(1.3 * kMetresPerParsec, 2, out, kAutomaticDistanceUnit, true), 5);
  EXPECT_EQ(Text(out), "1.30 pc");
  EXPECT_EQ(UStrings::Distance2String(0.78e6 * kMetresPerParsec, 3, out, kAutomaticDistanceUnit, true), 6);
  EXPECT_EQ(Text(out), "0.780 Mpc");
}

TEST(UStringsNumbers, DistanceInAGivenUnit) {
  LStr255 out;
  // A given unit is returned as passed, even the unknown 42, whose text is empty. Miles show no
  // decimals here: 5000 m is about 3.107.
  EXPECT_EQ(UStrings::Distance2String(5000, 2, out, 4, true), 4);
  EXPECT_EQ(Text(out), "3 mi");
  EXPECT_EQ(UStrings::Distance2String(-5000, 2, out, 3, true), 3);
  EXPECT_EQ(Text(out), "-");  // feet are read, never written
  EXPECT_EQ(UStrings::Distance2String(5000, 2, out, 42, true), 42);
  EXPECT_EQ(Text(out), "");
}

TEST(UStringsNumbers, String2Distance) {
  struct Case {
    const char* text;
    DistanceUnitT defaultUnit;
    double metres;
    bool success;
  };
  // A unit in the text wins over the default, so "250 m" stays 250 although the default is
  // kilometres, while a bare "250" becomes 250000.
  const Case cases[] = {
      {"3 kilometers", 1, 3000, true},
      {"3 km", 1, 3000, true},
      {"10 ft", 1, 3.048, true},
      {"2 miles", 1, 3218.688, true},
      {"1 pc", 1, kMetresPerParsec, true},
      {"1.5 ly", 1, 1.5 * kMetresPerLightYear, true},
      {"2 AU", 1, 2 * kMetresPerAU, true},
      {"250 m", 2, 250, true},
      {"250", 2, 250000, true},  // the default unit
      {"12", 6, 0, true},        // no default for megaparsecs: 0 and the flag left set
      {"far", 1, 0, false},
  };
  for (const auto& c : cases) {
    // The flag starts as the opposite of the expected value, so a call that forgot to set it would
    // fail.
    unsigned char success = !c.success;
    EXPECT_DOUBLE_EQ(UStrings::String2Distance(LStr255(c.text), success, c.defaultUnit), c.metres) << c.text;
    EXPECT_EQ(bool(success), c.success) << c.text;
  }
}

TEST(UStringsNumbers, Speed) {
  struct Case {
    double auPerHour;
    long places;
    const char* text;
  };
  // The input is AU per hour: 0.00001 is about 1495979 m in 3600 s, or 415.5 m/s. The factors of
  // 3600 turn it into AU per second, and the division by light years per AU into light years. The
  // decimals are used as given, whatever the size.
  const Case cases[] = {
      {0.00001, 1, "415.5 m/s"},
      {0.001, 2, "41.55 km/s"},
      {72.14359735740139, 2, "10.00 c"},
      {3600 * 500.0, 0, "500 AU/s"},
      {3600 * 5e5 / 1.581284301127236e-05, 1, "500000.0 ly/s"},
      {3600 * 5e6 / 1.581284301127236e-05, 1, "5.0 million ly/s"},
  };
  for (const auto& c : cases) {
    LStr255 out;
    UStrings::Speed2String(c.auPerHour, out, c.places);
    EXPECT_EQ(Text(out), c.text) << c.auPerHour;
  }
}

TEST(UStringsNumbers, Mass) {
  struct Case {
    double kilograms;
    long places;
    MassUnitT unit;
    const char* text;
  };
  // Places also move the step to millions: 10000 solar masses are 0.010 million with three places
  // but stay 10000.00 with four. A given unit is kept even when the result rounds to 0.00.
  const Case cases[] = {
      {1.989e30, 3, kAutomaticMassUnit, "1.000 solar masses"},
      {5.9742e24, 2, kAutomaticMassUnit, "1.00 Earth masses"},
      {1.9e27 * 317.8 / 317.8 * 2, 2, kAutomaticMassUnit, "2.00 Jupiter masses"},
      {7.3477e22, 3, kAutomaticMassUnit, "0.012 Earth masses"},
      {1e21, 5, kAutomaticMassUnit, "0.00017 Earth masses"},  // the unit of label 5
      {1.989e42, 2, kAutomaticMassUnit, "1000000 million solar masses"},
      {1.989e37, 3, kAutomaticMassUnit, "10.00 million solar masses"},
      {1.989e34, 3, kAutomaticMassUnit, "0.010 million solar masses"},  // threshold for 3 places
      {1.989e34, 4, kAutomaticMassUnit, "10000.00 solar masses"},
      {5.9742e24, 2, 3, "0.00 solar masses"},
  };
  for (const auto& c : cases) {
    LStr255 out;
    UStrings::Mass2String(c.kilograms, c.places, out, c.unit);
    EXPECT_EQ(Text(out), c.text) << c.kilograms;
  }
  LStr255 out("old");
  // Zero falls through to kilograms in exponent form; unit 0 below empties the text.
  UStrings::Mass2String(0, 3, out, kAutomaticMassUnit);
  EXPECT_EQ(Text(out), "0.00e+0 kg");
  UStrings::Mass2String(1e3, 3, out, 0);
  EXPECT_EQ(Text(out), "");
}

TEST(UStringsNumbers, MissionElapsedTime) {
  constexpr double kSecondsPerCentury = 3155760000.0;
  // The span is in Julian centuries of 36525 days, so readable parts are summed in seconds and
  // divided by 3155760000.
  auto centuries = [&](double days, double hours, double minutes, double seconds) {
    return (days * 86400 + hours * 3600 + minutes * 60 + seconds) / kSecondsPerCentury;
  };
  struct Case {
    double span;
    const char* text;
  };
  // Days appear from 14 on; below that they are counted as hours, so 13 days and 2 hours give 314.
  // Years have 365 days, so 385 days are 1y 20d. Zero gets a plus sign.
  const Case cases[] = {
      {centuries(13, 2, 0, 0), "+314:00:00"},
      {centuries(14, 0, 0, 0), "+14d 000:00:00"},
      {centuries(0, 1, 2, 3), "+001:02:03"},
      {-centuries(0, 1, 2, 3), "-001:02:03"},
      {centuries(365 + 20, 5, 6, 7), "+1y 20d 005:06:07"},
      {0, "+000:00:00"},
  };
  for (const auto& c : cases) {
    LStr255 out;
    UStrings::Float2NasaElapsedTime(c.span, out);
    EXPECT_EQ(Text(out), c.text);
  }
}
