// The zoom icons: a press on the scripted clock makes its steps at the times the toolbar's
// repetition asks (the click's one step on release, the first repeat after 15 ticks, then
// one every 2), draws the first step in full and the others fast, records one undoable
// change per press, and pauses while the mouse is off the button.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TZoomIcon.h"
#include "projection/TProjector.h"
#include "scene/TGazeZoomGoal.h"
#include "selection/TSpotSelection.h"
#include "tests/panels/toolbar/ZoomControlsFixture.h"

namespace zoomtest {
namespace {

using ZoomIcons = ZoomControlsTest;

TEST_F(ZoomIcons, APressStepsAtTheRepeatTimesAndIsOneUndoableChange) {
  struct Case {
    UInt32 ticks;    // how long the button is held
    SInt16 repeats;  // steps made while held
  };
  // Held N ticks, the loop runs tick actions at ticks 1 to N - 1: repeats at 15, 17, 19 ...
  const Case kCases[] = {{1, 0}, {15, 0}, {16, 1}, {17, 1}, {18, 2}, {61, 23}};
  TZoomIcon* icon = NewZoomIcon(true);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ticks);
    fScene->GetProjector()->SetFieldOfView(60.0 * kRadiansPerDegree, 45.0 * kRadiansPerDegree, false);
    fCounting->fDraws.clear();
    const double before = FieldH();
    const SInt32 undos = UndoCount();
    Press(icon, c.ticks);
    EXPECT_EQ(icon->GetActionCount(), c.repeats);
    std::vector<int> expected;
    for (SInt16 i = 0; i < c.repeats; ++i) expected.push_back(i == 0 ? 1 : 2);
    EXPECT_EQ(fCounting->fDraws, expected) << "the first step in full, the others fast, nothing more at once";
    EXPECT_LT(FieldH(), before) << "zoomed in";
    EXPECT_EQ(UndoCount(), undos + 1) << "one undo action per press";
  }
}

// The benchmark's press: five seconds held (300 ticks) make 143 steps and one undo action.
TEST_F(ZoomIcons, AFiveSecondHoldIsOneUndoAction) {
  TZoomIcon* icon = NewZoomIcon(true);
  fScene->GetProjector()->SetFieldOfView(100.0 * kRadiansPerDegree, 75.0 * kRadiansPerDegree, false);
  const double startH = FieldH();
  const SInt32 undos = UndoCount();
  Press(icon, 300);
  EXPECT_EQ(icon->GetActionCount(), 143);
  EXPECT_EQ(UndoCount(), undos + 1);
  Undo();
  EXPECT_NEAR(FieldH(), startH, 1e-9);
}

TEST_F(ZoomIcons, UndoAfterAPressRestoresTheFieldAtThePress) {
  TZoomIcon* out = NewZoomIcon(false);
  fScene->GetProjector()->SetFieldOfView(20.0 * kRadiansPerDegree, 15.0 * kRadiansPerDegree, false);
  const double startH = FieldH(), startV = FieldV();
  Press(out, 40);
  EXPECT_GT(FieldH(), startH * 1.01);
  Undo();
  EXPECT_NEAR(FieldH(), startH, 1e-9);
  EXPECT_NEAR(FieldV(), startV, 1e-9);
}

TEST_F(ZoomIcons, TheMouseOffTheButtonPausesTheSteps) {
  TZoomIcon* icon = NewZoomIcon(true);
  // Inside for ticks 1-19 (repeats at 15, 17, 19), outside for 20-39, back from 40 (repeats
  // at 40, 42, 44).
  Press(icon, {{Inside(icon), 20}, {Outside(), 20}, {Inside(icon), 6}});
  EXPECT_EQ(icon->GetActionCount(), 6);
}

TEST_F(ZoomIcons, TheFieldDisplayBesideFollowsEveryStep) {
  TFOVDisplay* display = NewFOVDisplay();
  TZoomIcon* icon = NewZoomIcon(false);
  ASSERT_EQ(icon->GetFOVDisplay(), display);
  fScene->GetProjector()->SetFieldOfView(10.0 * kRadiansPerDegree, 7.5 * kRadiansPerDegree, false);
  display->UpdateFOV();
  LStr255 before = display->GetText();
  Press(icon, 30);
  LStr255 expected;
  ASSERT_TRUE(display->GetFOVText(expected));
  EXPECT_EQ(display->GetText(), expected);
  EXPECT_NE(display->GetText(), before);
}

TEST_F(ZoomIcons, HoldingZoomInToHalfADegreeLocksTheChartCentreUnlessLockedOnAnObject) {
  TZoomIcon* icon = NewZoomIcon(true);
  fScene->GetProjector()->SetFieldOfView(0.6 * kRadiansPerDegree, 0.45 * kRadiansPerDegree, false);
  ASSERT_FALSE(fScene->IsLocked());
  Press(icon, 200);
  ASSERT_LE(FieldH(), 0.5 * kRadiansPerDegree);
  EXPECT_TRUE(fScene->IsLocked()) << "the chart centre";

  // Already locked on something: that lock stays.
  fScene->SetLocked(new TSpotSelection(TPolar(1.0, 0.5, 1.0), kJ2000Coordinates), kZoomStateKeep, false, false);
  TSelection* locked = fScene->GetLockedSelection();
  fScene->GetProjector()->SetFieldOfView(0.6 * kRadiansPerDegree, 0.45 * kRadiansPerDegree, false);
  Press(icon, 200);
  EXPECT_EQ(fScene->GetLockedSelection(), locked);
}

// Notes whether a zoom animation was running when each step was made.
class WatchingZoomIcon : public TZoomIcon {
 public:
  using TZoomIcon::TZoomIcon;
  void ChangeSceneParameters() override {
    fAnimating.push_back(GetScene()->GetGazeZoomGoal().IsZoomOn() || GetScene()->GetLockedZoomSelection() != nullptr);
    TZoomIcon::ChangeSceneParameters();
  }
  std::vector<bool> fAnimating;
};

TEST_F(ZoomIcons, NoZoomAnimationRunsWhileTheButtonSteps) {
  SPaneInfo info;
  info.paneID = TZoomIcon::kZoomInPaneID;
  info.left = 420;
  info.width = 32;
  info.height = 22;
  info.userCon = 1;
  info.visible = info.enabled = 1;
  auto* icon = new WatchingZoomIcon(info, TZoomIcon::kZoomInPaneID, LStr255("ZoomInOverlay.png"));
  icon->PutInside(fWindow.get());
  icon->FinishCreate();
  icon->SetScene(fScene);
  // A running zoom to a field the goal animates towards.
  fScene->SetFieldOfViewViaValueList(5.0 * kRadiansPerDegree, 3.75 * kRadiansPerDegree, FieldH(), FieldV(), 11000, 6);
  ASSERT_TRUE(fScene->GetGazeZoomGoal().IsZoomOn() || fScene->GetLockedZoomSelection() != nullptr);
  Press(icon, 20);
  EXPECT_EQ(icon->fAnimating, (std::vector<bool>{false, false, false}));
}

TEST_F(ZoomIcons, EachIconHearsOnlyItsOwnEnablingMessages) {
  TZoomIcon* in = NewZoomIcon(true);
  TZoomIcon* out = NewZoomIcon(false);
  struct Case {
    SInt32 message;
    bool inEnabled, outEnabled;
  };
  const Case kCases[] = {{TZoomIcon::kDisableZoomOut, true, false}, {TZoomIcon::kEnableZoomOut, true, true},
                         {TZoomIcon::kDisableZoomIn, false, true},  {TZoomIcon::kEnableZoomIn, true, true},
                         {10004, true, true}};
  for (const Case& c : kCases) {
    const TMessage message(c.message);
    in->ListenToMessage(&message);
    out->ListenToMessage(&message);
    EXPECT_EQ(in->IsEnabled(), c.inEnabled) << c.message;
    EXPECT_EQ(out->IsEnabled(), c.outEnabled) << c.message;
  }
}

TEST_F(ZoomIcons, WithoutASceneAPressChangesNothing) {
  TZoomIcon* icon = NewZoomIcon(true);
  icon->SetScene(nullptr);
  const double before = FieldH();
  const SInt32 undos = UndoCount();
  Press(icon, 40);
  EXPECT_EQ(FieldH(), before);
  EXPECT_EQ(UndoCount(), undos);
  EXPECT_TRUE(fCounting->fDraws.empty());
}

}  // namespace
}  // namespace zoomtest
