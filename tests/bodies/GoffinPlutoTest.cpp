// Pluto's series: the worked example of Meeus, Astronomical Algorithms (chapter "Pluto",
// 1992 October 13.0 TD), the constant part, and partial sums.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "EphemerisTestFixture.h"
#include "bodies/ChaprontGoffinTerms.h"
#include "bodies/GoffinPluto.h"

TEST(GoffinPluto, PublishedExample) {
  // JDE 2448908.5: l = 232.74009, b = 14.58769 degrees (J2000 ecliptic), r = 29.711383 AU.
  const std::vector<unsigned char> block = PlutoDataBlock();
  const double T = (2448908.5 - 2451545.0) / 36525.0;
  double sums[3] = {};
  AddGoffinTerms(block.data(), 0, kGoffinTerms, T, sums);
  double l, b, r;
  GoffinMeanPosition(T, l, b, r);
  EXPECT_NEAR(l + sums[0] * 1e-6, 232.74009, 1e-5);
  EXPECT_NEAR(b + sums[1] * 1e-6, 14.58769, 1e-5);
  EXPECT_NEAR(r + sums[2] * 1e-7, 29.711383, 1e-6);
}

TEST(GoffinPluto, MeanPositionAtJ2000) {
  double l, b, r;
  GoffinMeanPosition(0.0, l, b, r);
  EXPECT_DOUBLE_EQ(l, 238.956785);
  EXPECT_DOUBLE_EQ(b, -3.908202);
  EXPECT_DOUBLE_EQ(r, 40.7247248);
}

TEST(GoffinPluto, PartialSumsAddUpToTheWhole) {
  // Terms 0-5 use P only, 6-13 add S, the rest J: summing in the precision levels' pieces
  // (6, 14, 22, 43 terms) gives the full sum.
  const std::vector<unsigned char> block = PlutoDataBlock();
  for (double T : {-1.1, 0.0, 0.37, 0.99}) {
    double whole[3] = {}, pieces[3] = {};
    AddGoffinTerms(block.data(), 0, kGoffinTerms, T, whole);
    const SInt32 cuts[] = {0, 5, 6, 14, 22, 43};
    for (int i = 0; i + 1 < 6; ++i) AddGoffinTerms(block.data(), cuts[i], cuts[i + 1], T, pieces);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(pieces[c], whole[c], 1e-6 * std::max(1.0, std::fabs(whole[c])));
  }
}

TEST(GoffinPluto, StopsBeyondTheTableAndCorruptMultipliersAreHarmless) {
  std::vector<unsigned char> block = PlutoDataBlock();
  double a[3] = {}, b[3] = {};
  AddGoffinTerms(block.data(), 0, 43, 0.2, a);
  AddGoffinTerms(block.data(), -4, 500, 0.2, b);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(a[c], b[c]);

  // A multiplier outside the published range (a damaged data file) is still a valid
  // angle: term 0 with P multiplied by 100 instead of 1.
  const SInt16 big[3] = {0, 0, 100};
  std::memcpy(block.data(), big, sizeof big);
  double one[3] = {};
  AddGoffinTerms(block.data(), 0, 1, 0.0, one);
  const double P = 238.96 * 0.017453292519943295 * 100.0;
  EXPECT_NEAR(one[0], -19798886 * std::sin(P) + 19848454 * std::cos(P), 1e-3);
}
