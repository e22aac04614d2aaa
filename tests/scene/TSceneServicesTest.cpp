// What the lower subsystems learn of the sky view through the services the scene answers:
// the time's and the locations' active scene and every scene, the drawing code's extent,
// white sky and projection, and the label placement's registry.

#include <gtest/gtest.h>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLabelServices.h"
#include "projection/TProjector.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "scene/TSceneLocationServices.h"
#include "scene/TSceneTimeServices.h"

namespace scenetest {
namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class SceneServices : public SceneTest {};

TEST_F(SceneServices, TheTimeAndTheLocationsFindTheActiveSceneAndEveryScene) {
  // Both services are made directly on the stack and hold nothing the test sets; what they answer
  // comes from the scenes and the situation.
  TSceneTimeServices time;
  TSceneLocationServices locations;
  TSituation* situation = NewSituation();
  TScene* first = NewScene(situation);
  TScene* second = NewScene(situation);

  // Making scenes activates none of them: the answer stays null until SwitchActiveScene is called.
  EXPECT_EQ(time.GetActiveScene(), nullptr);
  EXPECT_EQ(locations.GetActiveScene(), nullptr);
  // The second scene is chosen so that an answer that merely took the first of the list would
  // fail.
  TScene::SwitchActiveScene(second);
  EXPECT_EQ(time.GetActiveScene(), static_cast<TTimeScene*>(second));
  EXPECT_EQ(locations.GetActiveScene(), second->AsLocationScene());
  EXPECT_EQ(locations.GetActiveScene()->GetSituation(), situation);

  std::vector<TTimeScene*> scenes;
  time.GetScenes(scenes);
  // The order counts in this comparison: the scenes come in the order they were made.
  EXPECT_EQ(scenes, (std::vector<TTimeScene*>{first, second}));
  EXPECT_EQ(static_cast<TScene*>(scenes[0])->GetTimeSituation(), static_cast<TTimeSituation*>(situation));

  TSituation::SetSituationBeingRead(situation);
  EXPECT_EQ(time.GetSituationBeingRead(), static_cast<TTimeSituation*>(situation));
  // Set back to null because the setting is static and would otherwise still point to this test's
  // situation afterwards.
  TSituation::SetSituationBeingRead(nullptr);
  EXPECT_FALSE(locations.IsApplicationOnDuty()) << "no application object is on duty here";
}

TEST_F(SceneServices, TheDrawingCodeSeesTheScenesExtentSkyAndProjection) {
  TSituation* situation = NewSituation();
  TScene* scene = NewScene(situation, 320, 240);
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  // The rectangle reads top, left, bottom, right, so a scene 320 wide and 240 high ends in 240,
  // 320.
  EXPECT_EQ(extent, FRect(0, 0, 240, 320));
  EXPECT_TRUE(TSceneServices::Get().OpenGLAvailable(scene));
  EXPECT_EQ(TSkyDrawingServices::Get().GetProjection(scene), cmd_ProjectionFlat);
  EXPECT_DOUBLE_EQ(TSkyDrawingServices::Get().GetSecondPixelsPerRadian(scene),
                   scene->GetSecondaryProjector()->GetPixelsPerRadian());

  EXPECT_FALSE(TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene));
  // This one switch changes three answers: the sky turns white, OpenGL is no longer available and
  // the labels are told that the scene is printing.
  scene->SetPrintingOrOffscreen(true);
  EXPECT_TRUE(TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) << "a printout's sky is white";
  EXPECT_FALSE(TSceneServices::Get().OpenGLAvailable(scene));
  EXPECT_TRUE(TLabelServices::Get().IsPrinting(scene));
}

TEST_F(SceneServices, TheLabelsFindTheScenesRegistryAndItsProjection) {
  TScene* scene = NewScene(NewSituation());
  EXPECT_EQ(TLabelServices::Get().GetRealEstateRegistry(scene), scene->GetRealEstateRegistryOfScene());
  // Rules out that the comparison above held only because both sides were null.
  EXPECT_NE(scene->GetRealEstateRegistryOfScene(), nullptr);
  EXPECT_FALSE(TLabelServices::Get().UsesCubeFaceProjection(scene));
  // Asked before and after the change, so the service must look at the scene's present projection
  // and not at one remembered from the first question.
  scene->SetProjection(cmd_ProjectionCubeFace, 0.0, 0.0, -1.0, -1.0);
  EXPECT_TRUE(TLabelServices::Get().UsesCubeFaceProjection(scene));
  FRect extent;
  TLabelServices::Get().GetFExtent(scene, extent);
  EXPECT_EQ(extent, FRect(0, 0, 300, 400));
}

}  // namespace
}  // namespace scenetest
