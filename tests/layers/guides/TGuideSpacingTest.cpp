// The guides' spacing lists: how a field of view chooses the number of grid lines, and what
// the grid resolution of the options makes of it.

#include <gtest/gtest.h>

#include <numbers>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/guides/TGridSpaceInfo.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "layers/guides/TLocalLayer.h"

namespace {

TEST(GuideSpacing, AnEntryCountsTheLinesOfItsSpacingAroundTheCircle) {
  struct Case {
    const char* text;
    double field;  // degrees
    SInt32 lines;
  };
  // trunc(360 / spacing + 0.2): the 0.2 saves spacings that do not divide exactly from
  // rounding down a line.
  constexpr Case kCases[] = {{"0deg, 20deg", 0.0, 18},   {"40deg, 10deg", 40.0, 36}, {"10deg, 0h20m", 10.0, 72},
                             {"3deg, 30'", 3.0, 720},   {"120deg, 2h", 120.0, 12},  {"1deg, 7deg", 1.0, 51}};
  for (const Case& c : kCases) {
    TGridSpaceInfo info;
    info.Assign(LStr255(c.text));
    EXPECT_NEAR(info.fField, c.field * kRadiansPerDegree, 1e-9) << c.text;
    EXPECT_EQ(info.fNumLines, c.lines) << c.text;
  }
}

TEST(GuideSpacing, TheFirstEntryBelowTheFieldWins) {
  TGuidesLayerBase::SpacingList list;
  for (const char* text : {"40deg, 30deg", "10deg, 10deg", "0deg, 1deg"}) {
    TGridSpaceInfo info;
    info.Assign(LStr255(text));
    list.push_back(info);
  }
  EXPECT_EQ(TGuidesLayerBase::FieldToNumGridLines(&list, 90.0 * kRadiansPerDegree), 12);
  EXPECT_EQ(TGuidesLayerBase::FieldToNumGridLines(&list, 20.0 * kRadiansPerDegree), 36);
  EXPECT_EQ(TGuidesLayerBase::FieldToNumGridLines(&list, 10.0 * kRadiansPerDegree), 360) << "strictly below";
  EXPECT_EQ(TGuidesLayerBase::FieldToNumGridLines(&list, 0.0), 36) << "no entry: 36";

  std::unique_ptr<TGuidesLayerBase::SpacingList> none;
  TGuidesLayerBase::LoadGuideSpacing(none, 32000);  // a string list that does not exist
  ASSERT_EQ(none->size(), 1u);
  EXPECT_EQ(TGuidesLayerBase::FieldToNumGridLines(none.get(), 1e-6), 18);
}

TEST(GuideSpacing, TheResolutionTriplesOrHalvesTheCounts) {
  struct Case {
    int resolution;
    long longitudes, latitudes;  // from 18 by 9, and from 19 by 9
    long oddLongitudes;
  };
  constexpr Case kCases[] = {{0, 18, 9, 19}, {1, 18, 9, 19}, {4, 18, 9, 19}, {2, 54, 27, 57},
                             {3, 54, 27, 57}, {6, 54, 27, 57}, {5, 9, 4, 9},   {7, 9, 4, 9},
                             {8, 18, 9, 19}};
  for (const Case& c : kCases) {
    long longitudes = 18, latitudes = 9;
    TGuidesLayerBase::ApplyGridResolution(c.resolution, longitudes, latitudes);
    EXPECT_EQ(longitudes, c.longitudes) << c.resolution;
    EXPECT_EQ(latitudes, c.latitudes) << c.resolution;
    long odd = 19, unused = 9;
    TGuidesLayerBase::ApplyGridResolution(c.resolution, odd, unused);
    EXPECT_EQ(odd, c.oddLongitudes) << c.resolution;
  }
}

}  // namespace

namespace {

TEST(HorizonGuide, MeridianLabelsFoldTheirLatitudeIntoAnAltitude) {
  struct Case {
    double latitude, altitude;  // degrees
  };
  // Round the meridian through the zenith (90) and the nadir (270), back up to the horizon
  // it started from.
  constexpr Case kCases[] = {{0, 0}, {40, 40}, {90, 90}, {100, 80}, {180, 0}, {190, -10}, {270, -90}, {280, -80}, {350, -10}};
  for (const Case& c : kCases) EXPECT_DOUBLE_EQ(TLocalLayer::FoldAltitude(c.latitude), c.altitude) << c.latitude;
}

}  // namespace
