// Captions wrap: a line wider than its frame goes on below at the last space that fits, as far
// as the frame reaches (the alerts' questions are captions), while carriage returns still part
// lines and a word wider than the frame stays whole.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/LStaticText.h"
#include "framework/UControlAppearance.h"
#include "platform/QuickDraw.h"
#include "render/TOstrelGDI.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "tests/support/render/OffscreenGLWindow.h"
#include "tests/support/render/ViewReadBack.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 120;
const char* const kQuestion =
    "You have 2 documents with unsaved changes. Do you want to review these changes before quitting?";

class CaptionWrap : public ::testing::Test {
 protected:
  void SetUp() override {
    fGL = std::make_unique<testsupport::OffscreenGLWindow>(kWidth, kHeight);
    fWindow = fGL->Window();
    fContent = fGL->Content();
  }
  void TearDown() override {
    fGL.reset();
  }
  // Pixels that differ from the grey background in the band of rows [top, bottom).
  int LitRows(int top, int bottom) const {
    int lit = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
        if (std::abs(fPixels[i] - 128) + std::abs(fPixels[i + 1] - 128) + std::abs(fPixels[i + 2] - 128) > 12) ++lit;
      }
    return lit;
  }

  std::unique_ptr<testsupport::OffscreenGLWindow> fGL;
  LWindow* fWindow = nullptr;
  TOpenGLView* fContent = nullptr;
  std::vector<unsigned char> fPixels;
};

TEST_F(CaptionWrap, ALongQuestionGoesOnBelowInsideItsFrame) {
  SPaneInfo info;
  info.width = 200;
  info.height = 64;
  info.visible = info.enabled = 1;
  info.left = 10;
  info.top = 10;
  auto* caption = new LStaticText(info, LStr255(kQuestion));
  caption->PutInside(fContent);
  fContent->FinishCreate();
  if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, fPixels, {0.5f, 0.5f, 0.5f}, 2))
    GTEST_SKIP() << "no OpenGL";
  // Lines of 16 pixels from the frame's top: the first, the second and the third have text.
  EXPECT_GT(LitRows(12, 26), 20);
  EXPECT_GT(LitRows(28, 42), 20) << "the question goes on in a second line";
  EXPECT_GT(LitRows(44, 58), 0);
  EXPECT_EQ(LitRows(78, kHeight), 0) << "nothing below the frame";
}

TEST_F(CaptionWrap, LinesBreakAtSpacesWithinTheWidth) {
  const float width = 200.0f;
  const std::vector<std::string> lines = UControlAppearance::WrapLines(LStr255(kQuestion), width);
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(UControlAppearance::TextWidth(LStr255(line.c_str())), width) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, kQuestion) << "no word is lost";

  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Short", {"Short"}},
      {"One\rTwo", {"One", "Two"}},
      {"Incomprehensibilities", {"Incomprehensibilities"}},  // wider than the width, kept whole
  };
  for (const Case& c : cases) EXPECT_EQ(UControlAppearance::WrapLines(LStr255(c.text), 60.0f), c.lines) << c.text;
}

TEST_F(CaptionWrap, ControlTextIsPlainWhateverFaceWasLeftBehind) {
  GrafPtr port = nullptr;
  GetPort(&port);
  ASSERT_NE(port, nullptr);
  const LStr255 caption("Move:");
  const SInt16 plain = UControlAppearance::TextWidth(caption);
  gGDI.TextFace(Style(italic | bold));  // as a sky label leaves it
  UControlAppearance::SetTextStyle(true);
  EXPECT_EQ(GetPortTextFace(port), Style(0));
  gGDI.TextFace(Style(bold));
  EXPECT_EQ(UControlAppearance::TextWidth(caption), plain);
}

}  // namespace
