// The star colours: B-V to temperature, the black body's chromaticity against the published
// Planckian locus, the whole table against an independent computation
// (tests/fixtures/stars/star_colours.txt, made by make_star_colour_reference.py from
// colord's full CIE 1931 functions and the CODATA radiation constants), the table look-up
// and the preference entries.

#include "layers/stars/TStarColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/BuildFolders.h"

namespace {

double Chromaticity(double a, double b, double c) { return a / (a + b + c); }

TEST(TStarColours, ReedsRelationWithItsLimits) {
  struct Case {
    double bv, kelvin, tolerance;
  };
  const Case cases[] = {
      {-1.2, 88057.7, 0.1}, {-0.9, 88057.7, 0.1}, {-0.5, 88057.7, 0.1}, {-0.375, 88057.7, 0.1},
      {3.5, 1366.0, 0.05},  {3.0, 1366.0, 0.05},
  };
  for (const auto& c : cases) EXPECT_NEAR(TStarColours::BVToKelvin(c.bv), c.kelvin, c.tolerance) << c.bv;
  // The Sun: B-V 0.65 (Ramirez et al. 2012, ApJ 752, 5) and 5772 K (IAU 2015 Resolution B3).
  EXPECT_NEAR(TStarColours::BVToKelvin(0.65) / 5772.0, 1.0, 0.03);
  // The two branches meet at -0.0413234 within a tenth of a per cent.
  EXPECT_NEAR(TStarColours::BVToKelvin(-0.04132341) / TStarColours::BVToKelvin(-0.0413233), 1.0, 1e-3);
  // Cooler as B-V grows.
  for (double bv = -0.35; bv < 3.0; bv += 0.05)
    EXPECT_LT(TStarColours::BVToKelvin(bv + 0.05), TStarColours::BVToKelvin(bv)) << bv;
}

TEST(TStarColours, TheBlackBodyLiesOnThePlanckianLocus) {
  // CIE 1931 (x, y) of the Planckian radiator, as published in the colorimetry tables
  // (e.g. Wyszecki and Stiles, Color Science, 1982): the table's rounded functions and
  // truncated range keep within 0.001.
  struct Case {
    double kelvin, x, y;
  };
  const Case cases[] = {{1500, 0.5857, 0.3931}, {2000, 0.5267, 0.4133}, {3000, 0.4369, 0.4041},
                        {4000, 0.3805, 0.3768}, {5000, 0.3451, 0.3516}, {6500, 0.3135, 0.3237},
                        {10000, 0.2807, 0.2884}};
  for (const auto& c : cases) {
    double X = 0, Y = 0, Z = 0;
    TStarColours::BlackBodyToXYZ(c.kelvin, X, Y, Z);
    EXPECT_EQ(std::max({X, Y, Z}), 1.0);
    EXPECT_NEAR(Chromaticity(X, Y, Z), c.x, 0.001) << c.kelvin;
    EXPECT_NEAR(Chromaticity(Y, X, Z), c.y, 0.001) << c.kelvin;
  }
}

TEST(TStarColours, ThePrimariesThemselvesGiveOneChannelEach) {
  const double primaries[3][3] = {{0.64, 0.33, 0.03}, {0.29, 0.60, 0.11}, {0.15, 0.06, 0.79}};
  for (int p = 0; p < 3; ++p) {
    double rgb[3];
    TStarColours::XYZToRGB(0.64, 0.33, 0.03, 0.29, 0.60, 0.11, 0.15, 0.06, 0.79, primaries[p][0], primaries[p][1],
                           primaries[p][2], rgb[0], rgb[1], rgb[2]);
    for (int c = 0; c < 3; ++c) {
      if (c == p)
        EXPECT_GT(rgb[c], 0.0);
      else
        EXPECT_NEAR(rgb[c], 0.0, 1e-12) << p << " " << c;
    }
  }
  // Out of gamut: negative values become 0.
  double R, G, B;
  TStarColours::XYZToRGB(0.64, 0.33, 0.03, 0.29, 0.60, 0.11, 0.15, 0.06, 0.79, 0.1, 0.8, 0.1, R, G, B);
  EXPECT_EQ(R, 0.0);
  EXPECT_EQ(B, 0.0);
  EXPECT_GT(G, 0.0);
}

struct Reference {
  int index;
  double bv, kelvin, x, y, rgb[3];
  int half[3], full[3];
};

std::vector<Reference> ReadReference() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/stars/star_colours.txt");
  std::vector<Reference> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Reference r{};
    fields >> r.index >> r.bv >> r.kelvin >> r.x >> r.y >> r.rgb[0] >> r.rgb[1] >> r.rgb[2] >> r.half[0] >>
        r.half[1] >> r.half[2] >> r.full[0] >> r.full[1] >> r.full[2];
    rows.push_back(r);
  }
  return rows;
}

TEST(TStarColours, TheTableAgreesWithTheIndependentComputation) {
  const std::vector<Reference> rows = ReadReference();
  ASSERT_EQ(rows.size(), 101u);
  TStarColours colours;
  TStarColours saturated;
  saturated.fColourSaturation = 1.0;
  saturated.SetupColourTable();
  for (const auto& r : rows) {
    EXPECT_NEAR(TStarColours::BVToKelvin(r.bv) / r.kelvin, 1.0, 1e-6) << r.index;
    double X = 0, Y = 0, Z = 0;
    TStarColours::BlackBodyToXYZ(r.kelvin, X, Y, Z);
    EXPECT_NEAR(Chromaticity(X, Y, Z), r.x, 0.001) << r.index;
    EXPECT_NEAR(Chromaticity(Y, X, Z), r.y, 0.001) << r.index;
    double rgb[3];
    TStarColours::XYZToRGB(0.64, 0.33, 0.03, 0.29, 0.60, 0.11, 0.15, 0.06, 0.79, X, Y, Z, rgb[0], rgb[1], rgb[2]);
    const double top = std::max({rgb[0], rgb[1], rgb[2]});
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c] / top, r.rgb[c], 0.01) << r.index << " channel " << c;

    // The display colours within 100 of 65535 (the rounded functions move them by up to 29).
    const TOpenGLColour& half = colours.GetTableEntry(r.index);
    const TOpenGLColour& full = saturated.GetTableEntry(r.index);
    const float ours[2][3] = {{half.red, half.green, half.blue}, {full.red, full.green, full.blue}};
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(ours[0][c] * 65535.0, r.half[c], 100) << r.index << " channel " << c;
      EXPECT_NEAR(ours[1][c] * 65535.0, r.full[c], 100) << r.index << " channel " << c;
    }
  }
  // Hot stars blue-white, cool stars orange: blue leads at the hot end, red at the cool end.
  EXPECT_EQ(colours.GetTableEntry(0).blue, 1.0f);
  EXPECT_LT(colours.GetTableEntry(0).red, 1.0f);
  EXPECT_EQ(colours.GetTableEntry(100).red, 1.0f);
  EXPECT_LT(colours.GetTableEntry(100).blue, colours.GetTableEntry(100).green);
}

TEST(TStarColours, TheLookUpClampsToTheTableAndHonoursTheSwitches) {
  TStarColours colours;
  struct Case {
    SInt32 bv;
    int entry;
  };
  const Case cases[] = {{-500, 0}, {-600, 0}, {-32768, 0}, {-499, 0}, {0, 20},   {24, 20},
                        {25, 21},  {1000, 60}, {2000, 100}, {2500, 100}, {32767, 100}};
  for (const auto& c : cases) EXPECT_EQ(colours.BV2Colour(c.bv, false), &colours.GetTableEntry(c.entry)) << c.bv;

  const TOpenGLColour* plain = colours.BV2Colour(500, true);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->red, 0.0f);
  EXPECT_EQ(plain->green, 1.0f);
  EXPECT_EQ(plain->blue, 0.0f);

  colours.fColoursOff = true;
  EXPECT_EQ(colours.BV2Colour(500, false), nullptr);
  EXPECT_EQ(colours.BV2Colour(500, true), nullptr);
}

TEST(TStarColours, SaturationRunsFromWhiteToTheFullColours) {
  TStarColours colours;
  colours.fColourSaturation = 0.0;
  colours.SetupColourTable();
  for (int i = 0; i < TStarColours::kTableSize; ++i) {
    const TOpenGLColour& entry = colours.GetTableEntry(i);
    EXPECT_EQ(entry.red, 1.0f);
    EXPECT_EQ(entry.green, 1.0f);
    EXPECT_EQ(entry.blue, 1.0f);
  }
  // Entries 0 to 5 share the temperature limit, so their colour.
  TStarColours saturated;
  saturated.fColourSaturation = 1.0;
  saturated.SetupColourTable();
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(saturated.GetTableEntry(i).CompareColours(saturated.GetTableEntry(0)));
  EXPECT_FALSE(saturated.GetTableEntry(6).CompareColours(saturated.GetTableEntry(0)));
  // Fuller saturation moves the weaker channels away from white.
  EXPECT_LT(saturated.GetTableEntry(100).blue, TStarColours().GetTableEntry(100).blue);
}

TEST(TStarColours, ThePreferencesKeepTheSixSettingsAndRebuildTheTable) {
  TStarColours colours;
  EXPECT_EQ(colours.fMinPixelDiameter, 0.1);
  EXPECT_EQ(colours.fMaxPixelDiameter, 9.0);
  EXPECT_EQ(colours.fColourSaturation, 0.5);
  colours.fColoursOff = true;
  colours.fColourSaturation = 0.0;
  colours.fMinPixelDiameter = 0.5;
  colours.fMaxPixelDiameter = 12.0;
  colours.fMagnitudeRange = 10.0;
  colours.fCurveWeight = 0.25;
  TValueList list(static_cast<unsigned char>(1), 2L);
  colours.WriteToValueList(&list);
  EXPECT_EQ(list.GetNumberOfEntries(), 6);

  TStarColours read;
  read.ReadFromValueList(&list);
  EXPECT_TRUE(read.fColoursOff);
  EXPECT_EQ(read.fMinPixelDiameter, 0.5);
  EXPECT_EQ(read.fMaxPixelDiameter, 12.0);
  EXPECT_EQ(read.fMagnitudeRange, 10.0);
  EXPECT_EQ(read.fCurveWeight, 0.25);
  read.fColoursOff = false;
  EXPECT_EQ(read.BV2Colour(2000, false)->blue, 1.0f) << "saturation 0 from the list rebuilt the table white";

  list.SetDouble(TStarColours::kPreferenceStrings, TStarColours::kCurveBlendKey, 1.7, 1, 18, false);
  read.ReadFromValueList(&list);
  EXPECT_EQ(read.fCurveWeight, 1.0);
  list.SetDouble(TStarColours::kPreferenceStrings, TStarColours::kCurveBlendKey, -0.3, 1, 18, false);
  read.ReadFromValueList(&list);
  EXPECT_EQ(read.fCurveWeight, 0.0);

  TValueList empty(static_cast<unsigned char>(1), 2L);
  read.ReadFromValueList(&empty);
  EXPECT_EQ(read.fMaxPixelDiameter, 12.0) << "missing keys change nothing";
}

TEST(TStarColours, StoredValuesThatAreNoNumbersOrOutOfRangeGiveAUsableTable) {
  // What a damaged or hand-edited preferences file may hold under the saturation key; an
  // infinite saturation would turn the table's colours into NaN on their way to integers.
  struct Case {
    const char* text;
    double saturation;  // kept within [0, 1]; an infinity leaves it as it was (0.5)
  };
  // The list's reader answers 0 for text that is not a number ("nan").
  constexpr Case kCases[] = {{"inf", 0.5}, {"-inf", 0.5}, {"nan", 0.0}, {"1e400", 0.5},
                             {"7", 1.0},   {"-3", 0.0},   {"0.25", 0.25}};
  for (const Case& c : kCases) {
    TValueList list(static_cast<unsigned char>(1), 2L);
    list.Set(TStarColours::kPreferenceStrings, TStarColours::kSaturationKey, LStr255(c.text), false);
    list.Set(TStarColours::kPreferenceStrings, TStarColours::kMaxDiameterKey, LStr255(c.text), false);
    TStarColours colours;
    colours.ReadFromValueList(&list);
    EXPECT_EQ(colours.fColourSaturation, c.saturation) << c.text;
    EXPECT_TRUE(std::isfinite(colours.fMaxPixelDiameter)) << c.text;
    for (int i = 0; i < TStarColours::kTableSize; ++i) {
      const TOpenGLColour& entry = colours.GetTableEntry(i);
      for (float channel : {entry.red, entry.green, entry.blue})
        ASSERT_TRUE(channel >= 0.0f && channel <= 1.0f) << c.text << " entry " << i;
    }
  }
}

}  // namespace
