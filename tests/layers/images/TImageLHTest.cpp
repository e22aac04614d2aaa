// Placed images without a GL context: the map from image pixels to the sky, and the
// placement file of an image folder, which is outside input.

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/images/TImageLH.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/images/TImageObject.h"
#include "tests/support/ScratchFolder.h"

namespace {

TCartesian Direction(double raDegrees, double decDegrees) {
  return TCartesian(std::cos(decDegrees * kRadiansPerDegree) * std::cos(raDegrees * kRadiansPerDegree),
                    std::cos(decDegrees * kRadiansPerDegree) * std::sin(raDegrees * kRadiansPerDegree), std::sin(decDegrees * kRadiansPerDegree));
}

double AngleBetween(const TCartesian& a, const TCartesian& b) {
  const double dot = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.GetLength() * b.GetLength());
  return std::acos(std::clamp(dot, -1.0, 1.0));
}

// Orion's picture of the western sky culture: its pixels and the places of its anchor stars
// (chi1 Ori, Saiph, pi3 Ori; Hipparcos, J2000).
const std::array<TImageObject::Anchor, 3> kOrion = {{{59, 11, Direction(88.5957, 20.2762)},
                                                     {329, 477, Direction(86.9391, -9.6696)},
                                                     {421, 91, Direction(72.4600, 6.9613)}}};

TEST(TImageObject, EachAnchorPixelShowsItsStarAndTheImageBetweenLiesBetween) {
  TImageObject image;
  image.SetImageFile("orion.png", 512, 512);
  ASSERT_TRUE(image.SetPlacement(kOrion));
  for (const auto& anchor : kOrion)
    EXPECT_LT(AngleBetween(image.DirectionOfPixel(anchor.x, anchor.y), anchor.direction), 1e-12);
  // The middle of the first two anchors' pixels lies on the great circle between their
  // stars, near its middle (the map is linear before each point is normalised).
  const TCartesian middle = image.DirectionOfPixel((59 + 329) / 2.0, (11 + 477) / 2.0);
  const double toFirst = AngleBetween(middle, kOrion[0].direction);
  const double toSecond = AngleBetween(middle, kOrion[1].direction);
  EXPECT_NEAR(toFirst + toSecond, AngleBetween(kOrion[0].direction, kOrion[1].direction), 1e-9);
  EXPECT_NEAR(toFirst, toSecond, 0.01 * kRadiansPerDegree);
}

TEST(TImageObject, AnchorsOnOneLineOrWithoutADirectionPlaceNothing) {
  TImageObject image;
  auto anchors = kOrion;
  anchors[2].x = 2 * 329 - 59;  // on the line through the first two
  anchors[2].y = 2 * 477 - 11;
  EXPECT_FALSE(image.SetPlacement(anchors));
  EXPECT_FALSE(image.IsPlaced());
  anchors = kOrion;
  anchors[1].direction = TCartesian(0, 0, 0);
  EXPECT_FALSE(image.SetPlacement(anchors));
}

TEST(TImageLH, ThePlacementFileKeepsGoodLinesAndDropsBadOnes) {
  testsupport::ScratchFolder folder("images");
  folder.Write("Western/Placement.txt",
               "# a comment\n"
               "60 orion.png 512 512  59 11 88.5957 20.2762  329 477 86.9391 -9.6696  421 91 72.4600 6.9613\n"
               "61 ../pavo.png 512 512  59 11 88.5957 20.2762  329 477 86.9391 -9.6696  421 91 72.4600 6.9613\n"
               "62 pegasus.png 512 512  59 11 88.5957 20.2762  329 477\n"
               "63 perseus.png 512 512  0 0 10 10  10 10 20 20  20 20 30 30\n"
               "0 phoenix.png 512 512  59 11 88.5957 20.2762  329 477 86.9391 -9.6696  421 91 72.4600 6.9613\n"
               "64 pictor.png 0 512  59 11 88.5957 20.2762  329 477 86.9391 -9.6696  421 91 72.4600 6.9613\n"
               "65 pisces.png 512 512  59 11 88.5957 20.2762  329 477 86.9391 -9.6696  421 91 72.4600 6.9613\n");
  TValueList description(1, 1);
  description.Set(LStr255(TImageLH::kDescriptionKeys, 1), std::string("Image"), 1);
  TImageLH handler(&description, LFile(folder.PathTo("Western")), LStr255("Western"));
  EXPECT_EQ(handler.CountImageObjects(), 2);
  ASSERT_NE(handler.FindImageObject(60), nullptr);
  EXPECT_EQ(handler.FindImageObject(60)->GetImagePath(), folder.PathTo("Western") + "/orion.png");
  for (long dropped : {0L, 61L, 62L, 63L, 64L}) EXPECT_EQ(handler.FindImageObject(dropped), nullptr) << dropped;
  EXPECT_NE(handler.FindImageObject(65), nullptr);
  // Indices beyond the ends come to the nearest end; one within the range finds its own.
  EXPECT_EQ(handler.GetImageObject(1), handler.FindImageObject(60));
  EXPECT_EQ(handler.GetImageObject(100), handler.FindImageObject(65));
  EXPECT_EQ(handler.GetImageObject(62), nullptr);
  LStr255 name;
  handler.GetImageSubfolderName(name);
  EXPECT_EQ(ToStdString(name), "Western");
}

TEST(TImageLH, AFolderWithoutAPlacementFileHoldsNoImages) {
  testsupport::ScratchFolder folder("images");
  TImageLH handler(nullptr, LFile(folder.String()), LStr255("Empty"));
  EXPECT_EQ(handler.CountImageObjects(), 0);
  EXPECT_EQ(handler.GetImageObject(1), nullptr);
}

}  // namespace
