// The star-brightness preview drawn off screen (no OpenGL drawer: the star painter plots into
// the preview's own world): eleven columns of magnitudes 0 to 10 at x = 20 + j step, five rows
// of B-V -0.5, 0.099, 0.7, 1.3 and 1.9 at y = 20 + 20 i, each star as large as the star
// colours' magnitude curve makes it at the active sky view's limiting magnitude; nothing at
// all without an active sky view.

#include <gtest/gtest.h>

#include "document/TSituation.h"
#include "layers/stars/TStarColours.h"
#include "panels/preferences/TStarBrightnessDisplay.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TScreenEnvironment.h"
#include "tests/scene/SceneTestFixture.h"

namespace {

class StarBrightnessPreview : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
    fScene = NewScene(NewSituation(), 200, 100);
  }
  void TearDown() override {
    TScene::SwitchActiveScene(nullptr);
    SceneTest::TearDown();
  }
  TStarBrightnessDisplay* MakePreview(SInt16 width, SInt16 height) {
    SPaneInfo info;
    info.paneID = 'Demo';
    info.width = width;
    info.height = height;
    info.visible = info.enabled = true;
    auto* preview = new TStarBrightnessDisplay(info, SViewInfo());
    preview->PutInside(fWindow.get());
    preview->PlaceInSuperImageAt(300, 300);
    return preview;
  }
  // The preview's pixel (from its frame's top-left) as 0xRRGGBB.
  static unsigned long Pixel(TStarBrightnessDisplay* preview, short x, short y) {
    TScreenEnvironment* world = preview->GetScreenEnvironment();
    if (world == nullptr) return 0;
    world->StartDrawing();
    unsigned char* address = nullptr;
    const unsigned long pixel = world->PBGetPixel(x, y, address) & 0xFFFFFF;
    world->StopDrawing();
    return pixel;
  }
  static double Diameter(int row, int column, double limit) {
    TStarColours& colours = TStarColours::Current();
    return colours.Magnitude2PixelDiameter(nullptr, colours.BV2Colour(TStarBrightnessDisplay::RowColourIndex(row), false),
                                           double(column), limit);
  }

  TScene* fScene = nullptr;
};

TEST_F(StarBrightnessPreview, TheGridFollowsTheFrameWidthAndTheRowsTheirColourIndex) {
  struct Case {
    SInt16 width, step;
  };
  for (const Case& c : {Case{240, 20}, Case{45, 0}, Case{40, 0}, Case{539, 49}})
    EXPECT_EQ(TStarBrightnessDisplay::ColumnStep(c.width), c.step) << c.width;
  const SInt32 rows[] = {-500, 99, 700, 1300, 1900};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TStarBrightnessDisplay::RowColourIndex(i), rows[i]) << i;
}

TEST_F(StarBrightnessPreview, WithoutAnActiveSkyViewNothingIsDrawn) {
  TScene::SwitchActiveScene(nullptr);
  TStarBrightnessDisplay* preview = MakePreview(240, 120);
  preview->DrawSelf();
  EXPECT_EQ(preview->GetScreenEnvironment(), nullptr) << "not even the black field";
}

TEST_F(StarBrightnessPreview, EachStarSitsOnTheGridAtTheCurvesSize) {
  TScene::SwitchActiveScene(fScene);
  const double limit = fScene->GetProjector()->GetDefaultMagnitude() / 100.0;
  TStarBrightnessDisplay* preview = MakePreview(240, 120);
  preview->DrawSelf();
  ASSERT_NE(preview->GetScreenEnvironment(), nullptr);
  for (int row = 0; row < 5; ++row) {
    const short y = short(20 + 20 * row);
    for (int column = 0; column <= 10; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
      const short x = short(20 + 20 * column);
      const double d = Diameter(row, column, limit);
      if (d >= 2.0) {
        EXPECT_NE(Pixel(preview, x, y), 0u);
      }
      if (d <= 0.0) {
        EXPECT_EQ(Pixel(preview, x, y), 0u);
      }
      // Between the columns and the rows the field stays black.
      if (d < 18.0) {
        EXPECT_EQ(Pixel(preview, short(x + 10), y), 0u);
        EXPECT_EQ(Pixel(preview, x, short(y + 10)), 0u);
      }
    }
  }
  // The field is black to its corners.
  EXPECT_EQ(Pixel(preview, 0, 0), 0u);
  EXPECT_EQ(Pixel(preview, 239, 119), 0u);
}

TEST_F(StarBrightnessPreview, BrightStarsAreLargerAndTakeTheirRowsColour) {
  TScene::SwitchActiveScene(fScene);
  const double limit = fScene->GetProjector()->GetDefaultMagnitude() / 100.0;
  ASSERT_GT(Diameter(0, 0, limit), Diameter(0, 6, limit)) << "magnitude 0 is drawn larger than 6";
  TStarBrightnessDisplay* preview = MakePreview(240, 120);
  preview->DrawSelf();
  // The widths of the lit runs through the centres of magnitude 0 and magnitude 6.
  auto litWidth = [&](short x, short y) {
    int width = 0;
    for (short h = short(x - 9); h <= x + 9; ++h) width += Pixel(preview, h, y) != 0 ? 1 : 0;
    return width;
  };
  EXPECT_GT(litWidth(20, 20), litWidth(140, 20));
  // A magnitude-0 star of B-V -0.5 is blue-white, one of 1.9 orange-red.
  if (Diameter(0, 0, limit) >= 2.0 && Diameter(4, 0, limit) >= 2.0 && Diameter(0, 0, limit) <= 20.0) {
    const unsigned long blue = Pixel(preview, 20, 20), red = Pixel(preview, 20, 100);
    EXPECT_GT(blue & 0xFF, blue >> 16) << std::hex << blue;
    EXPECT_GT(red >> 16, red & 0xFF) << std::hex << red;
  }
}

TEST_F(StarBrightnessPreview, ANarrowFrameDrawsEveryColumnAtTheFirst) {
  TScene::SwitchActiveScene(fScene);
  const double limit = fScene->GetProjector()->GetDefaultMagnitude() / 100.0;
  TStarBrightnessDisplay* preview = MakePreview(45, 120);
  preview->DrawSelf();
  EXPECT_NE(Pixel(preview, 20, 20), 0u);
  if (Diameter(0, 0, limit) < 20.0) {
    EXPECT_EQ(Pixel(preview, 40, 20), 0u);
  }
}

}  // namespace
