// The sky view's orientation and mirroring as the user changes them in the running program:
// View ▸ Orientation turns the view onto the local horizon, the equator, the ecliptic, the
// galactic or the supergalactic plane, keeping the direction it looks at, marking the chosen
// item and leaving one undo step that names the change and brings the old orientation back;
// turning away from the local horizon ends the editing of the horizon's scenery. View ▸
// Mirroring flips the view and marks the flip in use.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "horizon/T3DHorizonDrawer.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

double Separation(const TCartesian& a, const TCartesian& b) {
  TCartesian c;
  c.AssignCrossProduct(a, b);
  return std::atan2(c.GetLength(), a.GetDotProduct(b));
}

class SkyOrientation : public ApplicationTest {
 protected:
  SkyOrientation() : ApplicationTest("sky-orientation") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAsTheProgramDoes();
    ASSERT_NE(fScene, nullptr);
    LCommander::SwitchTarget(fScene);
    fSituation = fScene->GetSituation();
  }

  static UInt16 Mark(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    LCommander::GetTarget()->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    return enabled ? mark : 0;
  }

  TCartesian GazeJ2000() {
    TCartesian gaze;
    fScene->GetProjector()->GetGazeVector(kJ2000Coordinates, gaze);
    return gaze;
  }

  std::string UndoText() {
    TMultiUndoer* undoer = fSituation->GetUndoer();
    if (undoer == nullptr || undoer->GetAction() == nullptr) return "(none)";
    LStr255 redo, undo;
    undoer->GetAction()->GetDescription(redo, undo);
    return ToStdString(undo);
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
};

TEST_F(SkyOrientation, EachOrientationKeepsTheGazeIsMarkedAndIsOneUndoStep) {
  if (!StartedUp()) GTEST_SKIP();
  ASSERT_EQ(fSituation->GetLocalizer()->GetOrientation(), cmd_OrientLocal);
  TMultiUndoer* undoer = fSituation->GetUndoer();
  ASSERT_NE(undoer, nullptr);
  const TCartesian looking = GazeJ2000();

  constexpr SInt32 kOrientations[] = {cmd_OrientEquatorial, cmd_OrientEcliptic, cmd_OrientGalactic,
                                      cmd_OrientSuperGalactic, cmd_OrientLocal};
  SInt32 before = cmd_OrientLocal;
  for (SInt32 orientation : kOrientations) {
    SCOPED_TRACE(orientation);
    const SInt32 steps = undoer->GetPosition();
    ASSERT_TRUE(testsupport::ChooseMenuItem(orientation)) << "an enabled item of View ▸ Orientation";
    EXPECT_EQ(fSituation->GetLocalizer()->GetOrientation(), orientation);
    for (SInt32 other : kOrientations) EXPECT_EQ(Mark(other), other == orientation ? checkMark : 0) << other;
    EXPECT_LT(Separation(GazeJ2000(), looking), 1e-9) << "the view keeps looking where it looked";
    EXPECT_EQ(undoer->GetPosition(), steps + 1) << "one step";
    EXPECT_EQ(UndoText(), "Undo Orientation Change");

    ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
    EXPECT_EQ(fSituation->GetLocalizer()->GetOrientation(), before);
    EXPECT_LT(Separation(GazeJ2000(), looking), 1e-9);
    ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
    EXPECT_EQ(fSituation->GetLocalizer()->GetOrientation(), orientation);
    before = orientation;
  }
}

TEST_F(SkyOrientation, TurningAwayFromTheLocalHorizonEndsHorizonEditing) {
  if (!StartedUp()) GTEST_SKIP();
  T3DHorizonDrawer::SetEditMode(fSituation, true);
  ASSERT_TRUE(testsupport::ChooseMenuItem(cmd_OrientLocal) || Mark(cmd_OrientLocal) == checkMark);
  EXPECT_TRUE(T3DHorizonDrawer::sIsEditing) << "the local horizon keeps it";
  ASSERT_TRUE(testsupport::ChooseMenuItem(cmd_OrientEcliptic));
  EXPECT_FALSE(T3DHorizonDrawer::sIsEditing);
  ASSERT_TRUE(testsupport::ChooseMenuItem(cmd_OrientLocal));
  EXPECT_FALSE(T3DHorizonDrawer::sIsEditing) << "and coming back does not turn it on again";
}

TEST_F(SkyOrientation, MirroringFlipsTheViewAndMarksTheFlip) {
  if (!StartedUp()) GTEST_SKIP();
  constexpr SInt32 kFlips[] = {cmd_FlipHorizontal, cmd_FlipVertical, cmd_FlipBoth, cmd_FlipNone};
  for (SInt32 flip : kFlips) {
    SCOPED_TRACE(flip);
    ASSERT_TRUE(testsupport::ChooseMenuItem(flip)) << "an enabled item of View ▸ Mirroring";
    EXPECT_EQ(fScene->GetFlip(), flip);
    for (SInt32 other : kFlips) EXPECT_EQ(Mark(other), other == flip ? checkMark : 0) << other;
    // Mirrored top to bottom, the projection centre sits in the middle of the view.
    FPoint centre;
    fScene->GetProjector()->GetGeometryCentre(centre);
    Rect frame;
    fScene->CalcLocalFrameRect(frame);
    if (flip == cmd_FlipVertical || flip == cmd_FlipBoth) EXPECT_NEAR(centre.v, (frame.bottom - frame.top) / 2.0, 0.5);
  }
}

}  // namespace
