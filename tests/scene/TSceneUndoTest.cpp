// Undo and redo of the view's changes in a real scene, through the situation's undo history:
// a pan and a run of zoom steps, and a change list of gaze, field and lock whose old values
// the scene writes itself.

#include <gtest/gtest.h>

#include <memory>

#include "SceneTestFixture.h"
#include "document/TScrollAction.h"
#include "document/TSituation.h"
#include "document/TZoomAction.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "tests/support/selection/NamedSelection.h"

using testsupport::NamedSelection;

namespace scenetest {
namespace {

// The view as the projector holds it: raw gaze (radians) and field (radians, as set).
struct View {
  double theta = 0.0;
  double phi = 0.0;
  double width = 0.0;
  double height = 0.0;
};

class SceneUndo : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    NamedSelection::Register();
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    // An undo clears the last action kind of the active scene's situation.
    TScene::SwitchActiveScene(fScene);
  }
  void TearDown() override {
    TSelection::RegisterClass(NamedSelection::kClassID, nullptr);
    SceneTest::TearDown();
  }
  View Now() const {
    View view;
    TProjector* projector = fScene->GetProjector();
    view.theta = projector->GetGazeThetaRaw();
    view.phi = projector->GetGazePhiRaw();
    projector->GetFieldOfView(view.width, view.height, false);
    return view;
  }
  // Within a rounding: a pan's action keeps the gaze as altitude and azimuth and turns it
  // back into the orientation's frame; the projector keeps the field as pixels per radian.
  static void ExpectSame(const View& a, const View& b) {
    EXPECT_NEAR(a.theta, b.theta, 1e-15) << "gaze latitude";
    EXPECT_NEAR(a.phi, b.phi, 1e-15) << "gaze longitude";
    EXPECT_NEAR(a.width, b.width, 1e-15) << "field width";
    EXPECT_NEAR(a.height, b.height, 1e-15) << "field height";
  }
  // A pan as the grabber makes one: the action with the view as it was, then the new gaze.
  void Pan(const TPolar& altAz) {
    TProjector* projector = fScene->GetProjector();
    TPolar before;
    projector->GetGazePolarAltAz(before);
    TSelection* locked = fScene->GetLockedSelection();
    fSituation->PostCVAction(new TScrollAction(fScene, before, locked != nullptr ? locked->Clone() : nullptr,
                                               11000, kPanTextItem, true));
    projector->SetGazePolar(kLocalCoordinates, altAz, false);
  }
  CoordinateSystemEnum System() const { return fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation(); }

  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(SceneUndo, APanAndAZoomAreUndoneAndRedoneExactly) {
  TProjector* projector = fScene->GetProjector();
  projector->SetGazePolar(kLocalCoordinates, TPolar(0.7, 0.35, 1.0), false);
  projector->SetFieldOfView(50.0 * kRadiansPerDegree, 37.5 * kRadiansPerDegree, false);
  const View start = Now();

  Pan(TPolar(2.1, 0.9, 1.0));
  const View panned = Now();
  ASSERT_TRUE(fScene->SetUpScreenForZoomEtc());
  for (int step = 0; step < 3; ++step) fScene->ShiftZoom(6100, 1.0);
  const View zoomed = Now();
  ASSERT_LT(zoomed.width, panned.width);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  ExpectSame(Now(), panned);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  ExpectSame(Now(), start);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  ExpectSame(Now(), panned);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  ExpectSame(Now(), zoomed);
}

TEST_F(SceneUndo, APanUndoneRelocksTheSelectionItLeft) {
  fScene->SetLocked(new NamedSelection("Vega"), kZoomStateKeep, false, false);
  // The pan frees the view.
  Pan(TPolar(1.0, 0.2, 1.0));
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  ASSERT_NE(fScene->GetLockedSelection(), nullptr);
  NamedSelection vega("Vega");
  EXPECT_TRUE(vega.AreEqual(fScene->GetLockedSelection()));
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr);
}

TEST_F(SceneUndo, AChangeListOfGazeFieldAndLockIsUndoneFromTheScenesOwnOldValues) {
  TProjector* projector = fScene->GetProjector();
  projector->SetGazePolar(System(), TPolar(0.4, 0.25, 1.0), false);
  projector->SetFieldOfView(60.0 * kRadiansPerDegree, 45.0 * kRadiansPerDegree, false);
  const View start = Now();
  ASSERT_FALSE(fScene->IsLocked());

  TValueList* change = new TValueList(static_cast<unsigned char>(1), 2L);
  change->SetDouble(10086, 2, 30.0, 1, 18, 0);
  change->SetDouble(10086, 3, 200.0, 1, 18, 0);
  change->SetDouble(10086, 4, 20.0, 1, 18, 0);
  NamedSelection("Deneb").WriteToValueList(change, 0);
  fSituation->ExecuteValueListWithUndo(change, LStr255("Redo View"), LStr255("Undo View"));

  const View changed = Now();
  EXPECT_NEAR(changed.theta, 30.0 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(changed.phi, 200.0 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(changed.width, 20.0 * kRadiansPerDegree, 1e-12);
  // Without a vertical field it follows the pane's shape (400 by 300), as the flat
  // projection keeps it.
  EXPECT_NEAR(changed.height, 15.0 * kRadiansPerDegree, 0.002 * changed.height);
  ASSERT_TRUE(fScene->IsLocked());

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  // Degrees in the list: back within rounding of the conversion.
  const View undone = Now();
  EXPECT_NEAR(undone.theta, start.theta, 1e-14);
  EXPECT_NEAR(undone.phi, start.phi, 1e-14);
  EXPECT_NEAR(undone.width, start.width, 1e-14);
  EXPECT_NEAR(undone.height, start.height, 1e-14);
  EXPECT_FALSE(fScene->IsLocked()) << "the lock the change made is released";

  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  EXPECT_NEAR(Now().width, changed.width, 1e-14);
  ASSERT_TRUE(fScene->IsLocked());
  EXPECT_TRUE(NamedSelection("Deneb").AreEqual(fScene->GetLockedSelection()));
}

}  // namespace
}  // namespace scenetest
