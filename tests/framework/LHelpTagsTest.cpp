// The help tags: a pane's help text shows in a small tag after the pointer has rested on it
// for a second, and goes when the pointer moves, on a click or a key. The pointer and the
// clock are scripted (ticks of 1/60 s), so nothing waits for real time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LCarbonApp.h"
#include "framework/LHelpTagAttachment.h"
#include "framework/LHelpTagPane.h"
#include "framework/LHelpTags.h"
#include "framework/LPushButton.h"
#include "framework/LStaticText.h"
#include "framework/UThemeDrawing.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "tests/support/render/ViewReadBack.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;

SPaneInfo Info(SInt32 left, SInt32 top, SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.width = width;
  info.height = height;
  info.visible = info.enabled = 1;
  info.left = left;
  info.top = top;
  return info;
}

// A pane whose help depends on the moment, told through the system's tooltip.
class CountingPane : public LPane {
 public:
  explicit CountingPane(const SPaneInfo& info) : LPane(info) {}
  void DoHelpTag(Point) override {
    ++fAsked;
    gOS.ShowTooltip(LStr255("Asked"), Rect{});
  }
  int fAsked = 0;
};

class HelpTags : public ::testing::Test {
 protected:
  void SetUp() override {
    LWindow::sMakeSystemWindows = false;
    fApp = std::make_unique<LCarbonApp>();
    fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(SInt16(kWidth), SInt16(kHeight), false);
    fContent = new TOpenGLView;
    fContent->PutInside(fWindow);
    fContent->ResizeFrameTo(SInt16(kWidth), SInt16(kHeight), false);
    fContent->Show();
    // A group with help around a button with its own, a label without any, and beside them
    // a label that nothing gives help.
    SViewInfo image;
    image.imageWidth = 120;
    image.imageHeight = 60;
    fGroup = new LView(Info(10, 10, 120, 60), image);
    fGroup->PutInside(fContent);
    fButton = new LPushButton(Info(10, 10, 60, 20), 1, LStr255("Go"));
    fButton->PutInside(fGroup);
    fLabel = new LStaticText(Info(10, 34, 60, 20), LStr255("Label"));
    fLabel->PutInside(fGroup);
    fBare = new LStaticText(Info(150, 10, 60, 20), LStr255("Bare"));
    fBare->PutInside(fContent);
    fDynamic = new CountingPane(Info(150, 40, 60, 20));
    fDynamic->PutInside(fContent);
    LHelpTagAttachment::SetHelpText(fGroup, LStr255("The group"));
    LHelpTagAttachment::SetHelpText(fButton, LStr255("Press to go"));
    fContent->FinishCreate();
    fWindow->Show();
    Tags().MouseMoved(nullptr, Point{}, 0);  // the program-wide tags start from nothing
  }
  void TearDown() override {
    Tags().Hide();
    delete fWindow;
    fApp.reset();
  }

  static LHelpTags& Tags() { return LHelpTags::Get(); }
  // The centre of a pane, in port coordinates.
  static Point CentreOf(const LPane* pane) {
    Rect frame{};
    pane->CalcPortFrameRect(frame);
    return Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  }
  void RestOn(const LPane* pane, UInt32 from) {
    Tags().MouseMoved(fWindow, CentreOf(pane), from);
    Tags().Idle(from + LHelpTags::kRestTicks);
  }

  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  TOpenGLView* fContent = nullptr;
  LView* fGroup = nullptr;
  LPane* fButton = nullptr;
  LPane* fLabel = nullptr;
  LPane* fBare = nullptr;
  CountingPane* fDynamic = nullptr;
};

TEST_F(HelpTags, ShowAfterASecondsRestAndNotBefore) {
  Tags().MouseMoved(fWindow, CentreOf(fButton), 1000);
  Tags().Idle(1000 + LHelpTags::kRestTicks - 1);
  EXPECT_FALSE(Tags().IsShown());
  // The event loop repeats the pointer's place now and then: that is no movement.
  Tags().MouseMoved(fWindow, CentreOf(fButton), 1030);
  Tags().Idle(1000 + LHelpTags::kRestTicks);
  ASSERT_TRUE(Tags().IsShown());
  EXPECT_EQ(Tags().GetText(), LStr255("Press to go"));
  EXPECT_EQ(Tags().GetHelpPane(), fButton);
}

TEST_F(HelpTags, TheNearestViewWithHelpSpeaksForAPaneWithout) {
  RestOn(fLabel, 0);
  ASSERT_TRUE(Tags().IsShown());
  EXPECT_EQ(Tags().GetText(), LStr255("The group"));
  EXPECT_EQ(Tags().GetHelpPane(), fGroup);
  RestOn(fBare, 200);
  EXPECT_FALSE(Tags().IsShown()) << "no help anywhere around the pane: no tag";
}

TEST_F(HelpTags, APanesOwnTagComesBeforeItsAttachmentAndIsAskedOnceARest) {
  LHelpTagAttachment::SetHelpText(fDynamic, LStr255("Fixed"));
  RestOn(fDynamic, 0);
  ASSERT_TRUE(Tags().IsShown());
  EXPECT_EQ(Tags().GetText(), LStr255("Asked"));
  Tags().Idle(500);
  EXPECT_EQ(fDynamic->fAsked, 1);
}

TEST_F(HelpTags, MovementClicksAndKeysHideTheTag) {
  RestOn(fButton, 0);
  ASSERT_TRUE(Tags().IsShown());
  Point moved = CentreOf(fButton);
  ++moved.h;
  Tags().MouseMoved(fWindow, moved, 100);
  EXPECT_FALSE(Tags().IsShown());
  EXPECT_EQ(Tags().GetTagPane(), nullptr);
  Tags().Idle(100 + LHelpTags::kRestTicks);
  ASSERT_TRUE(Tags().IsShown()) << "a new rest shows it again";

  // A click or a key: gone, and not back while the pointer stays where it is.
  Tags().Dismiss();
  EXPECT_FALSE(Tags().IsShown());
  Tags().Idle(10000);
  EXPECT_FALSE(Tags().IsShown());
  Tags().MouseMoved(fWindow, CentreOf(fButton), 10000);
  Tags().Idle(10000 + LHelpTags::kRestTicks);
  EXPECT_TRUE(Tags().IsShown());
}

TEST_F(HelpTags, TheTagLiesBesideThePointerInsideTheViewThatDrawsThePane) {
  RestOn(fButton, 0);
  ASSERT_TRUE(Tags().IsShown());
  LHelpTagPane* tag = Tags().GetTagPane();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetSuperView(), fContent);
  EXPECT_EQ(fContent->GetSubPanes().back(), tag) << "drawn last, over the other panes";
  Rect frame{};
  tag->CalcPortFrameRect(frame);
  const Point pointer = CentreOf(fButton);
  EXPECT_EQ(frame.top, pointer.v + LHelpTags::kPointerGap);
  EXPECT_EQ(frame.left, pointer.h);
  // Wide enough for the whole text inside the text box's margins.
  LStr255 shown(Tags().GetText());
  UThemeDrawing::TruncateToWidth(
      shown, frame.right - frame.left - 2 * (LHelpTagPane::kTextInset + LHelpTagPane::kTextMargin),
      UThemeDrawing::kTruncateEnd);
  EXPECT_EQ(shown, Tags().GetText());

  // Near the bottom-right corner it goes above the pointer and stays inside.
  Tags().MouseMoved(fWindow, Point{SInt16(kHeight - 4), SInt16(kWidth - 4)}, 100);
  LHelpTagAttachment::SetHelpText(fContent, LStr255("The whole content"));
  Tags().Idle(100 + LHelpTags::kRestTicks);
  ASSERT_TRUE(Tags().IsShown());
  Tags().GetTagPane()->CalcPortFrameRect(frame);
  EXPECT_LT(frame.bottom, kHeight - 4);
  EXPECT_LE(frame.right, kWidth);
  EXPECT_GE(frame.left, 0);
}

TEST_F(HelpTags, ATagWhoseViewGoesIsForgotten) {
  RestOn(fButton, 0);
  ASSERT_TRUE(Tags().IsShown());
  delete fWindow;
  fWindow = nullptr;
  EXPECT_FALSE(Tags().IsShown());
  Tags().Idle(1000);  // the window it rested on is gone
  EXPECT_FALSE(Tags().IsShown());
}

TEST_F(HelpTags, TheTagDrawsPaleYellowBelowThePointer) {
  RestOn(fButton, 0);
  ASSERT_TRUE(Tags().IsShown());
  std::vector<unsigned char> pixels;
  if (!testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, pixels, {0.0f, 0.0f, 0.5f}, 2))
    GTEST_SKIP() << "no OpenGL";
  Rect frame{};
  Tags().GetTagPane()->CalcPortFrameRect(frame);
  // A point inside the tag clear of its text's first letters: the pale yellow fill.
  const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, frame.right - 3, frame.top + 3);
  EXPECT_GT(pixels[i], 230);
  EXPECT_GT(pixels[i + 1], 230);
  EXPECT_LT(pixels[i + 2], 230);
  EXPECT_GT(pixels[i + 2], 150);
}

}  // namespace
