// Sliders inside views inside views of an OpenGL view (a toolbar's group, a
// dialog's panel) draw where those views put them, not at the OpenGL view's top-left.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "SlidersTestFixture.h"
#include "render/LView.h"
#include "ui/sliders/TNeoSlider.h"

namespace slidertest {
namespace {

// The pane at (6, 8) inside a view at (140, 100) belongs at (146, 108) to (296, 168), which still
// fits the 320 x 200 OpenGL view.
constexpr SInt16 kOuterLeft = 140, kOuterTop = 100;
constexpr SInt16 kPaneLeft = 6, kPaneTop = 8, kPaneWidth = 150, kPaneHeight = 60;

struct Kind {
  const char* name;
  std::function<LPane*(const SPaneInfo&)> make;
};

class NestedSliderDrawing : public DrawingFixture, public ::testing::WithParamInterface<Kind> {
 protected:
  // Pixels other than the clear colour (51, 102, 153) inside [left, right) x [top, bottom).
  int DrawnIn(int left, int top, int right, int bottom) const {
    int drawn = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const RGB p = PixelAt(x, y);
        // The three channel differences are added, so rounding in the read-back is tolerated: (55,
        // 106, 157) sums to 12 and still counts as background.
        if (std::abs(p.r - 51) + std::abs(p.g - 102) + std::abs(p.b - 153) > 12) ++drawn;
      }
    return drawn;
  }
  // Makes the fixture concrete; the class that TEST_P generates overrides this with the real test.
  void TestBody() override {}
};

TEST_P(NestedSliderDrawing, APaneTwoViewsDeepDrawsWhereItsViewsPutIt) {
  SViewInfo image;
  image.imageWidth = 170;
  image.imageHeight = 90;
  auto* outer = new LView(PaneAt(0, kOuterLeft, kOuterTop, 170, 90), image);
  outer->PutInside(fContent);
  // The inner view adds no offset of its own, so the expected place is the sum of the outer view's
  // and the pane's.
  auto* inner = new LView(PaneAt(0, 0, 0, 170, 90), image);
  inner->PutInside(outer);
  LPane* pane = GetParam().make(PaneAt(77, kPaneLeft, kPaneTop, kPaneWidth, kPaneHeight));
  pane->PutInside(inner);
  pane->FinishCreate();
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";

  const int left = kOuterLeft + kPaneLeft, top = kOuterTop + kPaneTop;
  EXPECT_GT(DrawnIn(left, top, left + kPaneWidth, top + kPaneHeight), 0) << "nothing drawn where the pane is";
  // With the outer offset lost, the pane would cover (6, 8) to (156, 68), and its columns 6 to 139
  // would fall in this rectangle.
  EXPECT_EQ(DrawnIn(0, 0, kOuterLeft, kOuterTop), 0) << "drawn without the offset of the views around it";
}

INSTANTIATE_TEST_SUITE_P(
    Sliders, NestedSliderDrawing,
    ::testing::Values(Kind{"NeoSlider",
                           [](const SPaneInfo& info) -> LPane* {
                             TNeoSlider::SSliderInfo slider;
                             slider.minimum = 0.0;
                             slider.maximum = 100.0;
                             slider.rightValue = 40.0;
                             SPaneInfo bar = info;
                             // The bar takes the top 24 of the 60 rows searched, which is enough
                             // for a test that asks for more than zero pixels.
                             bar.height = 24;
                             return new TNeoSlider(bar, slider);
                           }}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slidertest
