// An OpenGL view inside another in a window with a window context: the window puts the views'
// pictures on screen in the order their drawers were set up, and the view inside must show
// above the one around it (a picture pane in a side panel, a sky beside a panel).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "platform/GLContext.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLView.h"
#include "render/TPaneDrawerHooks.h"
#include "RenderTestFixture.h"

namespace {

// Fills its frame with one colour.
class FilledView : public TOpenGLView {
 public:
  explicit FilledView(TOpenGLColour colour) : fColour(colour) {}
  void DrawSelf() override {
    Rect frame;
    CalcLocalFrameRect(frame);
    GetDrawer().StateSet(TOpenGLDrawer::kOpaque);
    GetDrawer().PaintRect(FRect(frame), fColour);
  }
  TOpenGLColour fColour;
};

TEST(NestedViews, AViewInsideAnotherShowsAboveIt) {
  constexpr int kWidth = 120, kHeight = 80;
  std::string error;
  auto screen = GLContext::OpenOffscreen(kWidth, kHeight, {}, nullptr, &error);
  ASSERT_NE(screen, nullptr) << error;
  TPaneDrawerHooks hooks;
  TOpenGLDrawer::SetHooks(&hooks);
  {
    LWindow window(screen.get());
    window.ResizeFrameTo(kWidth, kHeight, false);
    auto* outer = new FilledView(TOpenGLColour(0.5f, 0.5f, 0.5f, 1.0f));
    outer->PutInside(&window);
    outer->ResizeFrameTo(kWidth, kHeight, false);
    auto* inner = new FilledView(TOpenGLColour(1.0f, 0.0f, 0.0f, 1.0f));
    inner->PutInside(outer);
    inner->PlaceInSuperImageAt(20, 10);
    inner->ResizeFrameTo(40, 30, false);
    window.Show();
    window.Select();
    window.DrawAll();

    ASSERT_TRUE(screen->MakeCurrent());
    std::vector<UInt8> rgba;
    ASSERT_TRUE(ReadPixelsRGBA(0, 0, kWidth, kHeight, rgba));
    auto at = [&](int x, int yFromTop) {
      const std::size_t i = (std::size_t(yFromTop) * kWidth + x) * 4;  // rows come top first
      return std::vector<int>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    EXPECT_EQ(at(40, 25), (std::vector<int>{255, 0, 0})) << "inside the inner view";
    EXPECT_EQ(at(90, 60), (std::vector<int>{128, 128, 128})) << "the outer view around it";
  }
  TOpenGLDrawer::SetHooks(&rendertest::Hooks());
}

TEST(NestedViews, AViewAtTheTopStaysThereWhenTheWindowGrowsTaller) {
  std::string error;
  auto screen = GLContext::OpenOffscreen(120, 100, {}, nullptr, &error);
  ASSERT_NE(screen, nullptr) << error;
  TPaneDrawerHooks hooks;
  TOpenGLDrawer::SetHooks(&hooks);
  {
    LWindow window(screen.get());
    window.ResizeFrameTo(120, 80, false);
    auto* strip = new FilledView(TOpenGLColour(1.0f, 0.0f, 0.0f, 1.0f));
    strip->PutInside(&window);
    strip->ResizeFrameTo(120, 20, false);
    window.Show();
    window.DrawAll();
    // The buffer rectangle counts up from the window's bottom (and its title bar).
    auto bottomOf = [&] {
      SInt32 rect[4];
      strip->GetDrawer().GetContext()->GetBufferRect(rect);
      return rect[1];
    };
    const SInt32 before = bottomOf();
    window.ContentResized(120, 100);
    EXPECT_EQ(bottomOf(), before + 20) << "the strip's rectangle follows the taller window";
  }
  TOpenGLDrawer::SetHooks(&rendertest::Hooks());
}

}  // namespace
