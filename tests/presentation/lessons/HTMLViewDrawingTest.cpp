// A lesson page drawn in its view and read back: a link of several words is underlined in
// one line from its first letter to its last, not word by word.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/files/LStream.h"
#include "presentation/lessons/THTMLView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "tests/support/render/OffscreenGLWindow.h"
#include "tests/support/render/ViewReadBack.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 120;

class HTMLViewDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    fGL = std::make_unique<testsupport::OffscreenGLWindow>(kWidth, kHeight);
    fWindow = fGL->Window();
    fContent = fGL->Content();
  }
  void TearDown() override {
    fGL.reset();
  }

  // Whether the pixel at (x, y), y from the top, is off the page's white.
  bool Inked(int x, int y) const {
    const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
    return std::abs(fPixels[i] - 255) + std::abs(fPixels[i + 1] - 255) + std::abs(fPixels[i + 2] - 255) > 60;
  }

  std::unique_ptr<testsupport::OffscreenGLWindow> fGL;
  LWindow* fWindow = nullptr;
  TOpenGLView* fContent = nullptr;
  std::vector<unsigned char> fPixels;
};

TEST_F(HTMLViewDrawing, ALinkOfSeveralWordsHasOneUnbrokenUnderline) {
  SPaneInfo pane;
  pane.width = kWidth;
  pane.height = kHeight;
  pane.visible = pane.enabled = 1;
  SViewInfo image;
  image.imageWidth = kWidth;
  image.imageHeight = kHeight;
  auto* view = new THTMLView(pane, image);
  view->PutInside(fContent);
  fContent->FinishCreate();
  // No descenders, so the underline is the widest inked row of the page.
  view->LoadHTMLCodeAtBaseURL("<p><a href=\"next.html\">meet more stars around</a></p>", "/tmp/page.html");
  if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, fPixels, {1.0f, 1.0f, 1.0f}, 2))
    GTEST_SKIP() << "no OpenGL";

  int underline = -1, widest = 0;
  for (int y = 0; y < kHeight; ++y) {
    int inked = 0;
    for (int x = 0; x < kWidth; ++x) inked += Inked(x, y) ? 1 : 0;
    if (inked > widest) widest = inked, underline = y;
  }
  ASSERT_GE(underline, 0) << "nothing drawn";
  int first = -1, last = -1;
  for (int x = 0; x < kWidth; ++x)
    if (Inked(x, underline)) {
      if (first < 0) first = x;
      last = x;
    }
  EXPECT_GT(last - first, 60) << "the underline is shorter than the link's three words";
  int gaps = 0;
  for (int x = first; x <= last; ++x) gaps += Inked(x, underline) ? 0 : 1;
  EXPECT_EQ(gaps, 0) << "the underline breaks between the link's words";
}

}  // namespace
