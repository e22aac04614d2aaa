#include "projection/TRealEstateRegistry.h"

#include <gtest/gtest.h>

#include "LabelTestSupport.h"

namespace {

TEST(TRealEstateRegistry, EmptyRegistryTakesThePatchAndNullsThePointer) {
  TRealEstateRegistry registry;
  TRealEstatePatch* patch = new TRealEstatePatch(0.3f, 40.0f, 10.0f, FPoint(50.0f, 50.0f));
  TRotatedRect blocker(1.0f, 5.0f, 5.0f, FPoint(9.0f, 9.0f));
  EXPECT_TRUE(registry.AddPatch(patch, blocker));
  EXPECT_EQ(patch, nullptr);
  EXPECT_EQ(registry.GetCount(), 1);
  // The blocker is reset to an empty upright rectangle.
  EXPECT_EQ(blocker.fAngle, 0.0f);
  EXPECT_TRUE(blocker.fBoundingBoxValid);
  EXPECT_EQ(blocker.fBoundingBox, FRect());
}

TEST(TRealEstateRegistry, RefusalNamesTheFirstRegisteredPatchMet) {
  TRealEstateRegistry registry;
  TRotatedRect blocker;
  TRealEstatePatch* small = new TRealEstatePatch(FRect(0, 0, 10, 12));
  TRealEstatePatch* large = new TRealEstatePatch(FRect(0, 5, 100, 200));
  ASSERT_TRUE(registry.AddPatch(small, blocker));
  // The small one is in; the large one overlaps it, so it is refused.
  EXPECT_FALSE(registry.AddPatch(large, blocker));
  delete large;

  TRealEstatePatch* wide = new TRealEstatePatch(FRect(20, 0, 40, 200));
  ASSERT_TRUE(registry.AddPatch(wide, blocker));
  // Meets both; the first registered wins even though the overlap with the second is larger.
  TRealEstatePatch* candidate = new TRealEstatePatch(FRect(8, 10, 30, 50));
  EXPECT_FALSE(registry.AddPatch(candidate, blocker));
  ASSERT_NE(candidate, nullptr);  // still the caller's
  EXPECT_EQ(blocker.GetBoundingBox(), FRect(0, 0, 10, 12));
  delete candidate;
}

TEST(TRealEstateRegistry, UprightPatchFromABoxBlocksATurnedOneThroughIt) {
  TRealEstateRegistry registry;
  TRotatedRect blocker;
  TRealEstatePatch* upright = new TRealEstatePatch(FRect(100, 100, 110, 200));
  ASSERT_TRUE(registry.AddPatch(upright, blocker));
  // A turned bar crossing the upright one's middle.
  TRealEstatePatch* turned = new TRealEstatePatch(0.7f, 80.0f, 4.0f, FPoint(105.0f, 150.0f));
  EXPECT_FALSE(registry.AddPatch(turned, blocker));
  delete turned;
}

TEST(TRealEstateRegistry, UndrawnPatchesAreDrawnOnceAFrame) {
  label_test::FakeLabelServices services;
  TRealEstateRegistry registry;
  TRotatedRect blocker;
  FontInfo info;
  // Any non-null drawer: the projection side only hands it back to the services.
  TRealEstatePatch* angled = new TAngledStringPatch(FRect(0, 0, 10, 40), LStr255("RA 12h"),
                                                    reinterpret_cast<TAngledStringDrawer*>(&services),
                                                    FPoint(8, 0), 0.2, 0, info, 1.0);
  TLabelColour colour;
  TLabelFont font;
  TRealEstatePatch* text = new TStringPatch(FRect(50, 0, 60, 40), LStr255("Mars path"), FPoint(58.4f, 0.6f),
                                            colour, &font);
  ASSERT_TRUE(registry.AddPatch(angled, blocker));
  ASSERT_TRUE(registry.AddPatch(text, blocker));

  registry.MarkAsUndrawn();
  registry.DrawUndrawnPatches(nullptr);
  ASSERT_EQ(services.fDrawn.size(), 2u);
  EXPECT_EQ(services.fDrawn[0].text, "RA 12h");
  EXPECT_EQ(services.fDrawn[1].text, "Mars path");
  EXPECT_EQ(services.fDrawn[1].point, FPoint(58.0f, 1.0f));  // rounded to whole pixels
  EXPECT_EQ(services.fDrawn[1].arrowType, 1);

  // The angled patch marked itself drawn; the string patch draws whenever asked.
  services.fDrawn.clear();
  registry.DrawUndrawnPatches(nullptr);
  ASSERT_EQ(services.fDrawn.size(), 1u);
  EXPECT_EQ(services.fDrawn[0].text, "Mars path");
}

}  // namespace
