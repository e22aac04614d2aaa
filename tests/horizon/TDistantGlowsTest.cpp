// The glows of distant towns: dimmed with height above 300 m and by a bright sky, and
// centred at the source's direction.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/geometry/TPolar.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/TDistantGlows.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaChunk.h"

namespace {

TEST(DistantGlows, DimmedWithHeightAboveThreeHundredMetresAndByABrightSky) {
  struct Case {
    double metres, factor;
  };
  for (const Case& c : {Case{0.0, 1.0}, Case{300.0, 1.0}, Case{1050.0, 0.5}, Case{1800.0, 0.0}, Case{5000.0, 0.0}})
    EXPECT_NEAR(TDistantGlows::HeightFactor(c.metres), c.factor, 1e-12) << c.metres;
  EXPECT_EQ(TDistantGlows::DarknessFactor(0.0), 1.0);
  EXPECT_EQ(TDistantGlows::DarknessFactor(1.0), 0.0);
  EXPECT_NEAR(TDistantGlows::DarknessFactor(0.0625), 0.5, 1e-12);  // (1/16)^(1/4) = 1/2
  // Plotted brightness = offset + the dome's own brightness of 1: intensity x height x dark.
  EXPECT_NEAR(TDistantGlows::BrightnessOffset(1050.0, 0.8, 0.0625) + 1.0, 0.8 * 0.5 * 0.5, 1e-12);
  EXPECT_NEAR(TDistantGlows::BrightnessOffset(100.0, 3.0, 0.0) + 1.0, 1.0, 1e-12);  // intensity clamped to 1
}

TEST(DistantGlows, TheDomeIsCentredAtTheSourcesDirection) {
  TValueList description(static_cast<unsigned char>(0), 1L);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaHorizontalExtentKey), std::string("90"), true);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaCentreLatitudeKey), std::string("15"), true);
  description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaVerticalExtentKey), std::string("30"), true);
  TPanorama dome(&description, LStr255("Light Domes"));
  dome.fChunks.push_back(std::make_unique<TPanoramaChunk>(nullptr, 20.0, 30.0));
  for (double degrees : {0.0, 75.0, -120.0}) {
    dome.SetImageCentreRA(degrees);
    const auto& c = dome.fChunks[0]->fCorners;
    TCartesian middle;
    middle.AssignMidPoint(c[TPanoramaChunk::kTopLeft].fPosition, c[TPanoramaChunk::kTopRight].fPosition);
    EXPECT_NEAR(std::remainder(TPolar(middle).phi - degrees * 0.017453292519943295, 2.0 * M_PI), 0.0, 1e-9) << degrees;
    EXPECT_NEAR(TPolar(c[TPanoramaChunk::kBottomLeft].fPosition).theta, 0.0, 1e-9);  // its foot on the horizon
  }
}

}  // namespace
