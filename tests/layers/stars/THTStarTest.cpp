// The 28-byte Hipparcos/Tycho record: its fields and catalogue numbers, and its arithmetic
// (proper motion checked against ERFA's pmsafe, the view from an observer, photometry).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/stars/THTStar.h"
#include "tests/layers/stars/StarRecord.h"
#include "tests/support/BuildFolders.h"

namespace {

TCartesian Direction(double raDegrees, double decDegrees) {
  const double c = std::cos(decDegrees * kRadiansPerDegree);
  return TCartesian(c * std::cos(raDegrees * kRadiansPerDegree), c * std::sin(raDegrees * kRadiansPerDegree),
                    std::sin(decDegrees * kRadiansPerDegree));
}

StarRecord Star(double ra, double dec, long magnitude = 500, SInt16 pmRA = 0, SInt16 pmDec = 0, UInt16 flags = 0) {
  StarRecord r;
  r.star().SetXYZ(Direction(ra, dec));
  r.star().SetPackedWord(THubbleStar::CodeFromMagnitude(magnitude));
  r.star().SetProperMotion(pmRA, pmDec);
  r.star().SetFlagsAndParallax(flags);
  return r;
}

double Separation(TCartesian const& a, TCartesian const& b) {
  TCartesian c;
  c.AssignCrossProduct(a, b);
  return std::atan2(c.GetLength(), a.GetDotProduct(b));
}

TEST(THTStar, FieldsAndCatalogueNumbers) {
  StarRecord r = Star(10, 20);
  r.star().SetPackedWord(r.star().GetPackedWord() | THTStar::kMultipleBit | (2u << 11) | (1234u << 14));
  r.star().SetBVWord(THTStar::kUnknownBV);
  bool known = true;
  EXPECT_EQ(r.star().GetBMinusV(known), 0.0);
  EXPECT_FALSE(known);
  r.star().SetBVWord(0);
  r.star().GetBMinusV(known);
  EXPECT_TRUE(known);  // 0 is a known index
  EXPECT_EQ(r.star().GetVariability(), 2);
  EXPECT_TRUE(r.star().IsMultiple());
  EXPECT_FALSE(r.star().HasSecondMultiplicity());

  // Without an auxiliary record: TYC1 and HIP from the catalogue word, TYC3 from bit 31.
  r.star().SetCatalogueWord(4321u | (32349u << 14) | 0x80000000u);
  long hip, tyc1, tyc2, tyc3;
  r.star().GetCatalogueNumbers(LStr255(), hip, tyc1, tyc2, tyc3);
  EXPECT_EQ(hip, 32349);
  EXPECT_EQ(tyc1, 4321);
  EXPECT_EQ(tyc2, 1234);
  EXPECT_EQ(tyc3, 2);
  r.star().SetCatalogueWord(4321u);
  r.star().GetCatalogueNumbers(LStr255(), hip, tyc1, tyc2, tyc3);
  EXPECT_EQ(tyc3, 1);

  // With one: from the text's trailer, or all 0 but TYC2 for an empty text.
  r.star().SetFlagsAndParallax(THTStar::kAuxRecordBit);
  r.star().GetCatalogueNumbers(LStr255(), hip, tyc1, tyc2, tyc3);
  EXPECT_EQ(hip + tyc1 + tyc3, 0);
  EXPECT_EQ(tyc2, 1234);
  unsigned char trailer[8] = {};
  PutBigEndianU32(trailer, 17u | (91262u << 14));
  trailer[7] = 3;
  LStr255 text("Vega\ta\t3\tn\t");
  text.Append(trailer, 8);
  r.star().GetCatalogueNumbers(text, hip, tyc1, tyc2, tyc3);
  EXPECT_EQ(hip, 91262);
  EXPECT_EQ(tyc1, 17);
  EXPECT_EQ(tyc3, 3);
}

TEST(THTStar, Photometry) {
  StarRecord r = Star(0, 0, 300, 0, 0, static_cast<UInt16>(THTStar::kParallaxKnownBit | 2000));  // 100 mas
  double absolute = 0;
  ASSERT_TRUE(r.star().GetAbsoluteMagnitude(absolute));
  EXPECT_NEAR(absolute, r.star().GetMagnitude() * 0.01 + 5.0 * std::log10(100.0) - 10.0, 1e-12);
  r.star().SetFlagsAndParallax(2000);  // parallax not marked known
  EXPECT_FALSE(r.star().GetAbsoluteMagnitude(absolute));
  r.star().SetFlagsAndParallax(THTStar::kParallaxKnownBit);  // known, but 0
  EXPECT_FALSE(r.star().GetAbsoluteMagnitude(absolute));
  EXPECT_EQ(absolute, 0.0);
  r.star().SetFlagsAndParallax(THTStar::kParallaxMask);
  EXPECT_DOUBLE_EQ(r.star().GetParallaxRaw() * THTStar::kParallaxUnit, 819.15);  // the largest parallax
}

TEST(THTStar, ProperMotionMovesOnlyAboveTheThreshold) {
  StarRecord r = Star(120, 30, 500, 30, -40);  // sum 70
  TCartesian j2000, moved;
  r.star().GetXYZFloat(j2000);
  j2000.Normalize();
  r.star().GetXYZProperMotion(moved, 70, 20.0);
  EXPECT_EQ(moved.x, j2000.x);  // a sum equal to the threshold keeps the J2000 direction
  EXPECT_EQ(moved.y, j2000.y);
  r.star().GetXYZProperMotion(moved, 69, 20.0);
  EXPECT_NEAR(Separation(moved, j2000) / kArcsecond, 2000.0 * 0.4 * 50.0 / 1000.0, 1e-6);
}

TEST(THTStar, LocalFrameAtThePoles) {
  TCartesian east, north;
  THTStar::GetLocalFrame(TCartesian(0, 0, 1), east, north);
  EXPECT_EQ(east.x, 0.0);
  EXPECT_EQ(east.y, 1.0);
  EXPECT_EQ(north.x, -1.0);
  THTStar::GetLocalFrame(Direction(90, 0), east, north);
  EXPECT_NEAR(east.x, -1.0, 1e-15);
  EXPECT_NEAR(north.z, 1.0, 1e-15);
}

// Proper motion over 2000 years against ERFA's pmsafe (tests/fixtures/stars).
TEST(THTStar, ProperMotionAgreesWithERFAOverTwoThousandYears) {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/stars/erfa_proper_motion.txt");
  ASSERT_TRUE(in);
  int checked = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    double ra, dec, pmRA, pmDec, ra2, dec2;
    std::string name;
    fields >> ra >> dec >> pmRA >> pmDec >> ra2 >> dec2 >> name;
    StarRecord r = Star(ra, dec, 100, static_cast<SInt16>(std::lround(pmRA / 0.4)),
                    static_cast<SInt16>(std::lround(pmDec / 0.4)));
    TCartesian moved;
    r.star().GetXYZProperMotion(moved, 0, 20.0);  // 20 Julian centuries
    // The stored direction is good to 2^-31 (0.1 mas); the motion is exact.
    EXPECT_LT(Separation(moved, Direction(ra2, dec2)) / kArcsecond, 0.002) << name;
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

TEST(THTStar, SeenFromAnObserver) {
  // Raw parallax 200 = 10 mas: 100 parsecs toward +x.
  StarRecord r = Star(0, 0, 500, 0, 0, static_cast<UInt16>(THTStar::kParallaxKnownBit | 200));
  TCartesian direction, position;
  double distance = 0;
  long magnitude = 500;
  r.star().GetXYZWithRespectToObserver(direction, TCartesian(0, 0, 0), 0.0, magnitude, position, distance);
  EXPECT_NEAR(distance, 100.0, 1e-6);  // at the Sun: q = 1, no change
  EXPECT_EQ(magnitude, 500);

  struct Case {
    double observerX;  // parsecs along +x, toward the star
    long change;
  };
  // q = D / d: 0.1 gives -3.50 exactly; above 1.58489319246 the dimming stays 1.00; q = 1.2
  // (an observer 20 pc beyond the Sun, away from the star) gives 39 hundredths.
  const Case kCases[] = {{90.0, -350}, {-100.0, 100}, {-20.0, 39}, {-58.5, 100}};
  for (Case const& c : kCases) {
    magnitude = 500;
    r.star().GetXYZWithRespectToObserver(direction, TCartesian(c.observerX, 0, 0), std::fabs(c.observerX), magnitude,
                                         position, distance);
    EXPECT_EQ(magnitude - 500, c.change) << c.observerX;
  }
  // A star without parallax lies at 20000 parsecs.
  StarRecord far = Star(0, 0);
  far.star().GetXYZWithRespectToObserver(direction, TCartesian(0, 0, 0), 0.0, magnitude, position, distance);
  EXPECT_NEAR(distance, 20000.0, 1e-9);
}

}  // namespace
