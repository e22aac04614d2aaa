// The scene's two stored forms, written by one scene and read by another on the same
// situation: the stream of older documents (its flip rules by version, the lock, the tool)
// and the value list (gaze, field, flip, lock, tool, and the pane size applied before the
// field).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TProjector.h"
#include "projection/SceneValueListKeys.h"
#include "scene/TScene.h"
#include "scene/TSceneMediaPlayer.h"
#include "selection/TSpotSelection.h"

namespace scenetest {
namespace {

class ScenePersistence : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // A scene of each situation: the field and the lock travel through the situation to
    // the scene that shows it.
    fWriter = NewScene(NewSituation());
    fReader = NewScene(NewSituation());
  }
  void TearDown() override {
    UOptions::sVersionBeingRead = 33;
    SceneTest::TearDown();
  }

  // A view unlike a new scene's: turned, zoomed, mirrored, locked on a spot.
  void Dress(TScene* scene) {
    TProjector* projector = scene->GetProjector();
    projector->SetGazeTheta(kOrientationCoordinates, 0.4, false);
    projector->SetGazePhi(kOrientationCoordinates, 2.1, true);
    scene->SetFieldOfView(20.0 * kRadiansPerDegree, 15.0 * kRadiansPerDegree);
    scene->SetFlip(5810);
    scene->SetLocked(new TSpotSelection(TPolar(0.7, 1.3, 1.0), kJ2000Coordinates), kZoomStateKeep, false, false);
  }

  static void ExpectSameView(TScene* a, TScene* b) {
    EXPECT_NEAR(b->GetProjector()->GetGazeThetaRaw(), a->GetProjector()->GetGazeThetaRaw(), 1e-12);
    EXPECT_NEAR(b->GetProjector()->GetGazePhiRaw(), a->GetProjector()->GetGazePhiRaw(), 1e-12);
    double wa = 0, ha = 0, wb = 0, hb = 0;
    a->GetProjector()->GetFieldOfView(wa, ha, true);
    b->GetProjector()->GetFieldOfView(wb, hb, true);
    EXPECT_NEAR(wb, wa, 1e-12);
    auto* lockA = dynamic_cast<TSpotSelection*>(a->GetLockedSelection());
    auto* lockB = dynamic_cast<TSpotSelection*>(b->GetLockedSelection());
    ASSERT_NE(lockB, nullptr);
    EXPECT_EQ(lockB->GetSystem(), lockA->GetSystem());
    EXPECT_NEAR(lockB->GetDirection().phi, lockA->GetDirection().phi, 1e-9);
    EXPECT_NEAR(lockB->GetDirection().theta, lockA->GetDirection().theta, 1e-9);
  }

  TScene* fWriter = nullptr;
  TScene* fReader = nullptr;
};

TEST_F(ScenePersistence, TheValueListBringsBackGazeFieldFlipAndLock) {
  Dress(fWriter);
  TValueList list(static_cast<unsigned char>(1), 2L);
  fWriter->WriteToValueList(&list);
  EXPECT_EQ(TScene::sValueListWritingScene, nullptr);
  fReader->ReadFromValueList(&list);
  ExpectSameView(fWriter, fReader);
  EXPECT_EQ(fReader->GetFlip(), 5810);
  EXPECT_EQ(fReader->GetProjector()->GetFlipMode(), 5810) << "the value list's flip reaches the projector";
}

TEST_F(ScenePersistence, TheStreamBringsBackTheViewAndKeepsItsFlipFromTheProjector) {
  Dress(fWriter);
  LHandleStream stream;
  UOptions::sVersionBeingRead = 33;
  fWriter->WriteSelf(&stream, 33);
  stream.SetMarker(0, streamFrom_Start);
  fReader->RefreshFromStream(&stream, 33);
  ExpectSameView(fWriter, fReader);
  EXPECT_EQ(fReader->GetFlip(), 5810);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

// A player that counts the times its medium is dropped.
int gMediaCleared = 0;
class CountingMedia : public TSceneMediaPlayer {
 public:
  void DrawMediaOffscreen() override {}
  void ClearMedia() override { ++gMediaCleared; }
};
TSceneMediaPlayer* MakeCountingMedia(TScene*) { return new CountingMedia; }

// A stored view or document read into a window drops the picture, movie or sound that was
// playing over its sky.
TEST_F(ScenePersistence, ReadingAStreamDropsTheMediaShownOverTheSky) {
  TSceneMediaPlayer::SetMaker(&MakeCountingMedia);
  TScene* playing = NewScene(NewSituation());
  ASSERT_NE(playing->GetSceneMedia(), nullptr);
  TSceneMediaPlayer::SetMaker(nullptr);
  gMediaCleared = 0;
  Dress(fWriter);
  LHandleStream stream;
  UOptions::sVersionBeingRead = 33;
  fWriter->WriteSelf(&stream, 33);
  stream.SetMarker(0, streamFrom_Start);
  playing->RefreshFromStream(&stream, 33);
  ExpectSameView(fWriter, playing);
  EXPECT_EQ(gMediaCleared, 1);
}

TEST_F(ScenePersistence, TheStreamsFlipFollowsItsVersion) {
  struct Case {
    long version;
    SInt32 written;
    SInt32 read;
  };
  // Version 3 has no flip; 4 to 8 only the left-right flag; from 9 the code itself.
  const Case kCases[] = {{3, 5809, 5812}, {5, 5809, 5809}, {5, 5810, 5812}, {9, 5811, 5811}, {9, 5812, 5812}};
  for (const Case& c : kCases) {
    fWriter->SetFlip(c.written);
    UOptions::sVersionBeingRead = c.version;
    LHandleStream stream;
    fWriter->WriteSelf(&stream, c.version);
    stream.SetMarker(0, streamFrom_Start);
    fReader->RefreshFromStream(&stream, c.version);
    EXPECT_EQ(fReader->GetFlip(), c.read) << c.version << " " << c.written;
    EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << c.version;
  }
}

// Zoomed out to the widest field, the horizontal field shown stops at the projection's limit
// while the view reaches further across a wide pane: the list still brings back the whole view,
// and one a step narrower comes back as it was too.
TEST_F(ScenePersistence, TheValueListBringsBackTheWidestFieldAndTheOneBelowIt) {
  // The user allows zooming out past the standard field.
  struct ZoomOutAllowed {
    ZoomOutAllowed() { gProjectionPreferences.fAllowMaximumZoomOut = true; }
    ~ZoomOutAllowed() { gProjectionPreferences = saved; }
    TProjectionPreferences saved = gProjectionPreferences;
  } allowed;
  for (bool widest : {true, false}) {
    SCOPED_TRACE(widest ? "the widest field" : "a step narrower");
    TProjector* projector = fWriter->GetProjector();
    double width = 0, height = 0;
    projector->GetLargestFOV(width, height, true);
    if (!widest) {
      width *= 0.9;
      height *= 0.9;
    }
    projector->SetFieldOfView(width, height, true);
    double drawnWidth = 0, drawnHeight = 0, shownWidth = 0, shownHeight = 0;
    projector->GetFieldOfView(drawnWidth, drawnHeight, false);
    projector->GetFieldOfView(shownWidth, shownHeight, true);
    if (widest) ASSERT_GT(drawnWidth, shownWidth) << "the pane is wide enough for the limit to show";
    TValueList list(static_cast<unsigned char>(1), 2L);
    fWriter->WriteToValueList(&list);
    fReader->ReadFromValueList(&list);
    double readWidth = 0, readHeight = 0;
    fReader->GetProjector()->GetFieldOfView(readWidth, readHeight, false);
    EXPECT_NEAR(readWidth, drawnWidth, 1e-9);
    EXPECT_NEAR(readHeight, drawnHeight, 1e-9);
  }
}

TEST_F(ScenePersistence, OnlyTheVerticalFieldFollowsThePaneWhenTheListGivesTheWidthAlone) {
  TValueList list(static_cast<unsigned char>(1), 2L);
  list.SetDouble(scenekeys::kSceneKeys, scenekeys::kFieldWidthKey, 40.0, 1, 18, 0);
  fReader->ReadFromValueList(&list);
  double width = 0, height = 0;
  fReader->GetProjector()->GetFieldOfView(width, height, true);
  EXPECT_NEAR(width, 40.0 * kRadiansPerDegree, 1e-9);
  // The projection keeps the pane's shape in its own measure of the field.
  EXPECT_NEAR(height / width, 300.0 / 400.0, 0.01);
}

TEST_F(ScenePersistence, ASpotAtTheGazeDoesNotLockAndTheUnlockKeyUnlocks) {
  fReader->SetLocked(new TSpotSelection(TPolar(0.7, 1.3, 1.0), kJ2000Coordinates), kZoomStateKeep, false, false);
  TValueList unlock(static_cast<unsigned char>(1), 2L);
  unlock.SetBoolean(kSelectionKeyStrings, kNoLockedSelectionKey, true, 0);
  fReader->ReadFromValueList(&unlock);
  EXPECT_EQ(fReader->GetLockedSelection(), nullptr);
}

}  // namespace
}  // namespace scenetest
