// The indicator rows drawn off screen: the colour swatch of a row is the indicator's colour
// inside a black frame, 2 pixels in from the cell, and the shown box is drawn at the left of
// the name cell.

#include <gtest/gtest.h>

#include <vector>

#include "IndicatorPanelFixture.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TMessage.h"
#include "layers/background/TTelradLayer.h"
#include "layers/background/TUserIndicator.h"
#include "render/TOpenGLView.h"
#include "tests/support/render/ViewReadBack.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

using namespace indicatorpanel;

TEST_F(IndicatorPanelTest, ARowsSwatchShowsTheIndicatorsColourInABlackFrame) {
  constexpr int kWidth = 1000, kHeight = 640;
  auto* content = new TOpenGLView;
  content->PutInside(fWindow.get());
  content->ResizeFrameTo(kWidth, kHeight, false);
  content->Show();
  MakeChart(content);
  fWindow->Select();
  TUserIndicator* mine = NewCircle("Mine", true);
  mine->SetIndicatorColour(RGBColor{0x0000, 0xFFFF, 0x0000});
  fLayer->GetUserIndicators().push_back(mine);
  fLayer->BroadcastMessage(TMessage(4553));
  TDataBrowserItem* row = FindRow("Mine");
  ASSERT_NE(row, nullptr);
  row->GetParent()->SetContainerOpen(true);

  std::vector<unsigned char> pixels;
  if (!testsupport::DrawViewAndReadBack(content, kWidth, kHeight, pixels, {1.0f, 1.0f, 1.0f}, 2))
    GTEST_SKIP() << "no OpenGL";
  VRect cell;
  ASSERT_TRUE(Browser()->GetColumnRect(row, Browser()->FindColumn('Colo'), cell));
  // The cell's points in the view: the browser's local (image) points through the port.
  const auto inView = [this, content](SInt32 h, SInt32 v) {
    Point p{SInt16(v), SInt16(h)};
    Browser()->LocalToPortPoint(p);
    const SPoint32 at = content->GetPortLocation();
    return Point{SInt16(p.v - at.v), SInt16(p.h - at.h)};
  };
  const auto pixel = [&](Point p) {
    const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, p.h, p.v);
    return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  const Point middle = inView((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  EXPECT_EQ(pixel(middle), (std::vector<int>{0, 255, 0})) << "the indicator's colour";
  // The one-pixel black frame 2 pixels in darkens the swatch's edge (the line falls across
  // pixel boundaries, so it may cover a pixel only partly).
  const std::vector<int> frame = pixel(inView(cell.left + 2, (cell.top + cell.bottom) / 2));
  EXPECT_LE(frame[1], 128) << "the frame, 2 pixels in";
  EXPECT_EQ(frame[0], 0);
  EXPECT_EQ(frame[2], 0);
  const Point outside = inView(cell.left, (cell.top + cell.bottom) / 2);
  EXPECT_NE(pixel(outside), (std::vector<int>{0, 255, 0})) << "nothing painted at the cell's edge";
}
