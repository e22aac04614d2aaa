// The sky view's orientation and mirroring as the user changes them in the running program:
// View ▸ Orientation turns the view onto the local horizon, the equator, the ecliptic, the
// galactic or the supergalactic plane, keeping the direction it looks at, marking the chosen
// item and leaving one undo step that names the change and brings the old orientation back;
// turning away from the local horizon ends the editing of the horizon's scenery. View ▸
// Mirroring flips the view and marks the flip in use. The dome editions draw the sky in the
// angular fisheye, which their preferences switch and reshape.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Editions.h"
#include "app/TPreferences.h"
#include "app/TXApplication.h"
#include "document/TMultiUndoer.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/system/TProduct.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "horizon/T3DHorizonDrawer.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "projection/TAngularFisheyeProjector.h"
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

// A dome edition (Driftmark) opens its sky window in the fisheye with the fish-scale effect of
// its preferences; unticking "Start in the fisheye view" turns the window flat at its next
// frame and ticking it turns it back; the Fisheye slider's value reshapes the law.
class DomeFisheye : public ApplicationTest {
 protected:
  DomeFisheye() : ApplicationTest("dome-fisheye") {}
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
  }
  TScene* StartAs(char edition) {
    ReplaceApplicationAs(edition);
    fApp->Initialize();
    fApp->MakeNewDocument();
    return TCorvantisDoc::GetDocuments().empty() ? nullptr : TCorvantisDoc::GetDocuments().back()->GetScene();
  }
  void SetPreferences(bool fisheye, double effect) {
    TPreferences& preferences = fApp->GetPreferences();
    preferences.alternateStartProjection = fisheye;
    preferences.fisheyeValue114 = effect;
    preferences.CopyToSubsystems(*fApp);
  }
};

TEST_F(DomeFisheye, TheDomeWindowIsAFisheyeThatThePreferencesSwitchAndReshape) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('d');
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->GetProjector()->GetProjection(), cmd_ProjectionFisheye);
  scene->Draw(nullptr);
  auto* fisheye = dynamic_cast<TAngularFisheyeProjector*>(scene->GetProjector());
  ASSERT_NE(fisheye, nullptr);
  EXPECT_DOUBLE_EQ(fisheye->GetFishCentreTerm(), 2.5) << "the factory effect 0.5";

  SetPreferences(true, 1.0);
  scene->Draw(nullptr);
  fisheye = dynamic_cast<TAngularFisheyeProjector*>(scene->GetProjector());
  ASSERT_NE(fisheye, nullptr);
  EXPECT_DOUBLE_EQ(fisheye->GetFishCentreTerm(), 0.5) << "the strongest effect";

  SetPreferences(false, 1.0);
  scene->Draw(nullptr);
  EXPECT_EQ(scene->GetProjector()->GetProjection(), cmd_ProjectionFlat);
  SetPreferences(true, 1.0);
  scene->Draw(nullptr);
  EXPECT_EQ(scene->GetProjector()->GetProjection(), cmd_ProjectionFisheye);
}

TEST_F(DomeFisheye, ADesktopWindowStartsFlatUnlessThePreferenceAsksForTheFisheye) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('p');
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetProjector()->GetProjection(), cmd_ProjectionFlat);
  SetPreferences(true, 0.5);
  scene->Draw(nullptr);
  EXPECT_EQ(scene->GetProjector()->GetProjection(), cmd_ProjectionFlat) << "an open desktop window stays flat";
  fApp->MakeNewDocument();
  EXPECT_EQ(TCorvantisDoc::GetDocuments().back()->GetScene()->GetProjector()->GetProjection(), cmd_ProjectionFisheye)
      << "a new one starts in the fisheye";
}

}  // namespace
