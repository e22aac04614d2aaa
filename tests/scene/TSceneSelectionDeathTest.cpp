// A selection destroyed while the scene locks on it, zooms to it and a list holds it: each
// holder hears its message 10400 and drops it, so that nothing deletes it again or reads it
// afterwards (run under AddressSanitizer to see the second delete it would otherwise be);
// and the locked objects of a scene written to its stream and read back.

#include <gtest/gtest.h>

#include <memory>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/TPolar.h"
#include "projection/TLocalizer.h"
#include "scene/TScene.h"
#include "selection/TSelectionList.h"
#include "selection/TSpotSelection.h"
#include "selection/TZoomSelection.h"

namespace scenetest {
namespace {

class SceneSelectionDeath : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    TSelection::RegisterPlainClasses();
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
  }
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(SceneSelectionDeath, ALockedListedSelectionDestroyedElsewhereLeavesNoHolder) {
  auto* spot = new TSpotSelection(TPolar(1.0, 0.3, 1.0), kJ2000Coordinates);
  auto* zoomTarget = new TZoomSelection(5.0, 4.0);
  fScene->SetLocked(spot, kZoomStateKeep, false, false);
  fScene->SetLockedZoom(zoomTarget);
  TSelectionList list;
  list.AddItem(spot);
  list.AddItem(zoomTarget);
  ASSERT_EQ(fScene->GetLockedSelection(), spot);

  delete spot;
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr);
  EXPECT_FALSE(fScene->IsLocked());
  EXPECT_EQ(list.GetCount(), 1u);
  delete zoomTarget;
  EXPECT_EQ(fScene->GetLockedZoomSelection(), nullptr);
  EXPECT_EQ(list.GetCount(), 0u);
  fScene->Draw(nullptr);  // a frame after the loss reads nothing freed
  // The scene and the list go at the end of the test without deleting either again.
}

TEST_F(SceneSelectionDeath, ALockOnASpotComesBackFromTheScenesStream) {
  const CoordinateSystemEnum system = fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation();
  fScene->SetLocked(new TSpotSelection(TPolar(0.75, 0.5, 1.0), system), kZoomStateKeep, false, false);
  fScene->SetLockedZoom(new TZoomSelection(20.0, 15.0));
  LHandleStream stream;
  fScene->WriteSelf(&stream, UOptions::sVersionBeingRead);

  TSituation* other = NewSituation();
  TScene* reopened = NewScene(other);
  stream.SetMarker(0, streamFrom_Start);
  reopened->RefreshFromStream(&stream, UOptions::sVersionBeingRead);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  auto* locked = dynamic_cast<TSpotSelection*>(reopened->GetLockedSelection());
  ASSERT_NE(locked, nullptr) << "the view is locked again";
  EXPECT_TRUE(locked->AreEqual(fScene->GetLockedSelection()));
  EXPECT_EQ(locked->GetSystem(), system);
}

}  // namespace
}  // namespace scenetest
