// The class library's own panes drawn inside views inside views of an OpenGL view (a
// dialog's panels, a tab's page): each must land where its views put it, not at the OpenGL
// view's top-left as if the views between had no offset.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LStream.h"
#include "framework/LCheckBox.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/LPushButton.h"
#include "framework/LStaticText.h"
#include "framework/LStdRadioButton.h"
#include "foundation/strings/LString.h"  // LStr255
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "tests/support/render/OffscreenGLWindow.h"
#include "tests/support/render/ViewReadBack.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;
// The outer view's place in the OpenGL view, and the pane's in the inner view.
constexpr int kOuterLeft = 120, kOuterTop = 90;
constexpr int kPaneLeft = 6, kPaneTop = 8;
constexpr int kPaneWidth = 90, kPaneHeight = 22;

SPaneInfo Info(SInt32 left, SInt32 top, SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.width = width;
  info.height = height;
  info.visible = info.enabled = 1;
  info.left = left;
  info.top = top;
  return info;
}

struct PaneKind {
  const char* name;
  std::function<LPane*(const SPaneInfo&)> make;
};

class NestedPaneDrawing : public ::testing::TestWithParam<PaneKind> {
 protected:
  void SetUp() override {
    fGL = std::make_unique<testsupport::OffscreenGLWindow>(kWidth, kHeight);
    fWindow = fGL->Window();
    fContent = fGL->Content();
  }
  void TearDown() override {
    fGL.reset();
  }

  // How many pixels differ from the grey background inside [left, right) x [top, bottom).
  int LitIn(int left, int top, int right, int bottom) const {
    int lit = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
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

TEST_P(NestedPaneDrawing, APaneTwoViewsDeepDrawsWhereItsViewsPutIt) {
  SViewInfo image;
  image.imageWidth = 110;
  image.imageHeight = 60;
  auto* outer = new LView(Info(kOuterLeft, kOuterTop, 110, 60), image);
  outer->PutInside(fContent);
  auto* inner = new LView(Info(0, 0, 110, 60), image);
  inner->PutInside(outer);
  LPane* pane = GetParam().make(Info(kPaneLeft, kPaneTop, kPaneWidth, kPaneHeight));
  pane->PutInside(inner);
  fContent->FinishCreate();
  if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, fPixels, {0.5f, 0.5f, 0.5f}, 2))
    GTEST_SKIP() << "no OpenGL";

  const int left = kOuterLeft + kPaneLeft, top = kOuterTop + kPaneTop;
  EXPECT_GT(LitIn(left, top, left + kPaneWidth, top + kPaneHeight), 0) << "nothing drawn where the pane is";
  EXPECT_EQ(LitIn(0, 0, kOuterLeft, kOuterTop), 0) << "drawn without the offset of the views around it";
}

INSTANTIATE_TEST_SUITE_P(
    ClassLibraryPanes, NestedPaneDrawing,
    ::testing::Values(
        PaneKind{"StaticText", [](const SPaneInfo& i) -> LPane* { return new LStaticText(i, LStr255("Offset")); }},
        PaneKind{"PushButton", [](const SPaneInfo& i) -> LPane* { return new LPushButton(i, 1, LStr255("OK")); }},
        PaneKind{"CheckBox", [](const SPaneInfo& i) -> LPane* { return new LCheckBox(i, 2, 1, LStr255("On")); }},
        PaneKind{"RadioButton", [](const SPaneInfo& i) -> LPane* { return new LStdRadioButton(i, 4, 1, LStr255("All")); }},
        PaneKind{"EditText", [](const SPaneInfo& i) -> LPane* { return new LEditText(i, nullptr, LStr255("12.5"), 31); }},
        PaneKind{"PopupButton", [](const SPaneInfo& i) -> LPane* { return new LPopupButton(i, 3, 0); }}),
    [](const ::testing::TestParamInfo<PaneKind>& info) { return std::string(info.param.name); });


// A radio button's face is round, a check box's square: the corner of the 12-pixel face
// stays the background for the one and is painted for the other, and both faces are drawn
// along the middle of their left side.
class ControlFaceShape : public NestedPaneDrawing {};

TEST_P(ControlFaceShape, TheFaceCornerIsPaintedOnlyForASquareFace) {
  const bool round = std::string(GetParam().name) == "RadioButton";
  LPane* pane = GetParam().make(Info(kOuterLeft, kOuterTop, kPaneWidth, kPaneHeight));
  pane->PutInside(fContent);
  fContent->FinishCreate();
  if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, fPixels, {0.5f, 0.5f, 0.5f}, 2))
    GTEST_SKIP() << "no OpenGL";
  // The face: 12 pixels square, one in from the pane's left, centred in its height.
  const int faceLeft = kOuterLeft + 1, faceTop = kOuterTop + (kPaneHeight - 12) / 2;
  EXPECT_GT(LitIn(faceLeft, faceTop + 4, faceLeft + 2, faceTop + 8), 0) << "no face drawn";
  const int corner = LitIn(faceLeft, faceTop, faceLeft + 2, faceTop + 2);
  if (round)
    EXPECT_EQ(corner, 0) << "the radio button's face fills its corner: it is square";
  else
    EXPECT_GT(corner, 0) << "the check box's face leaves its corner empty";
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ControlFaceShape,
    ::testing::Values(
        PaneKind{"CheckBox", [](const SPaneInfo& i) -> LPane* { return new LCheckBox(i, 2, 0, LStr255("On")); }},
        PaneKind{"RadioButton", [](const SPaneInfo& i) -> LPane* { return new LStdRadioButton(i, 4, 0, LStr255("All")); }}),
    [](const ::testing::TestParamInfo<PaneKind>& info) { return std::string(info.param.name); });

}  // namespace
