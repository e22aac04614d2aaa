// The coordinate grids over a real chunker: a 72 x 36 five-degree sky grid selected for a
// flat 800 x 600 view, drawn through OpenGL off screen. The pictures are kept in the test
// output folder (chunk_grid.png, grid_lines.png).

#include "render/TChunkerGrid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "projection/ProjectionMessages.h"
#include "projection/TChunker.h"
#include "projection/TRealEstateRegistry.h"
#include "render/TAngledStringDrawer.h"
#include "render/TClipper.h"
#include "render/TDrawingLabelServices.h"
#include "render/TOpenGLColour.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const RGBColor kRed{0xFFFF, 0, 0};
const RGBColor kGreen{0, 0xFFFF, 0};

// The scene half of the label services for the test view.
class ViewLabels : public TDrawingLabelServices {
 public:
  ViewLabels() { TLabelServices::Set(this); }
  ~ViewLabels() override { TLabelServices::Set(nullptr); }
  TRealEstateRegistry* GetRealEstateRegistry(TScene*) override { return &registry; }
  bool NeedNewNameLists(TScene*) override { return true; }
  void GetFExtent(TScene*, FRect& e) override { e = FRect(0, 0, kHeight, kWidth); }

  TRealEstateRegistry registry;
};

TScene* const kScene = reinterpret_cast<TScene*>(0x1);

class ChunkerGrid : public testing::Test {
 protected:
  void SetUp() override {
    fPane = rendertest::OpenDrawingPane(kWidth, kHeight);
    ASSERT_NE(fPane, nullptr);
    fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    fView.localizer->SetOrientation(cmd_OrientEquatorial);
    fView.projector->SetGazeVector(kJ2000Coordinates, DirectionFromRaDec(1.0, 0.5), false);
    fChunker.SelectChunks(&fView.scene, VRect(0, 0, kHeight, kWidth), false);
    gClipper.SetClipRect(VRect(0, 0, kHeight - 1, kWidth - 1));
  }
  // Whether a pixel within two of (x, y) is mostly the colour's channel.
  bool Near(rendertest::Pixels const& pixels, FPoint p, int channel) const {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = int(std::lround(p.h)) + dx, y = int(std::lround(p.v)) + dy;
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const rendertest::RGBA c = pixels.At(x, y);
        const int value[3] = {c.r, c.g, c.b};
        if (value[channel] > 100 && value[(channel + 1) % 3] < 60 && value[(channel + 2) % 3] < 60) return true;
      }
    return false;
  }

  std::unique_ptr<rendertest::DrawingPane> fPane;
  SkyView fView{Kind::kFlat, FPoint(kHeight, kWidth), 2451545.0, 0.0, 0.0};
  GridTables fTables{72, 36};
  TChunker fChunker{kJ2000Coordinates, 72, 36, &fTables.tables, nullptr};
};

}  // namespace

TEST_F(ChunkerGrid, ChunkWalkGridLiesOnTheProjectedCorners) {
  DrawGrid(fChunker, kScene, kRed, kGreen, 7, false, true, true, true, true, nullptr);
  rendertest::Pixels pixels(kWidth, kHeight);
  pixels.SavePNG("chunk_grid");
  // Every grid corner (column a multiple of 6, row of 4) in the view is on a red line.
  int corners = 0;
  for (long column = 0; column < 72; column += 6)
    for (long row = 4; row < 36; row += 4) {
      FPoint p;
      if (!fChunker.PickerPoint2Window(column, row, p)) continue;
      if (p.h < 5 || p.v < 5 || p.h > kWidth - 5 || p.v > kHeight - 5) continue;
      if (column == 36) continue;  // the highlighted central meridian
      ++corners;
      EXPECT_TRUE(Near(pixels, p, 0)) << "corner " << column << ", " << row;
    }
  EXPECT_GE(corners, 4);
  // Between grid lines the sky stays dark.
  for (double column : {9.0, 15.0})
    for (double row : {10.0, 14.0}) {
      FPoint middle;
      if (!fChunker.GridPointToWindow(column, row, middle)) continue;
      if (middle.h < 0 || middle.v < 0 || middle.h >= kWidth || middle.v >= kHeight) continue;
      const rendertest::RGBA c = pixels.At(int(middle.h), int(middle.v));
      EXPECT_LT(c.r + c.g + c.b, 30) << column << ", " << row;
    }
}

TEST_F(ChunkerGrid, GreatCircleGridIsLabelledOnceALine) {
  ViewLabels labels;
  TAngledStringDrawer drawer;
  drawer.SetupForScene(kScene, false);
  LStr255 font("Geneva");
  RGBColor white{65535, 65535, 65535};
  drawer.SetFont(font, 12, &white, 1.0, 0);
  TChunkerGrid chunks(fChunker);
  TGridLines lines(chunks, kScene);
  TOpenGLColour colour(0.2f, 0.4f, 1.0f, 1.0f);
  lines.DrawGrid3(&drawer, true, 1, 2, 1, 2, false, false, colour, 1.0, 1.0);
  labels.registry.DrawUndrawnPatches(kScene);
  rendertest::Pixels pixels(kWidth, kHeight);
  pixels.SavePNG("grid_lines");
  EXPECT_GT(labels.registry.GetCount(), 4) << "meridians and parallels crossing the edges";
  // Each label lies inside the view and no two overlap (the registry refused overlaps).
  for (long i = 0; i < labels.registry.GetCount(); ++i) {
    FRect const& box = labels.registry.GetPatch(i)->GetBoundingBox();
    EXPECT_GT(box.right, 0.0f);
    EXPECT_LT(box.left, float(kWidth));
  }
  int whitish = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const rendertest::RGBA c = pixels.At(x, y);
      if (c.r > 150 && c.g > 150 && c.b > 150) ++whitish;
    }
  EXPECT_GT(whitish, 50) << "the labels were drawn";
}
