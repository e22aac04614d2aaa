// The find window's panel follows the active scene through the hook the find library
// installs: told of each new active scene, and of none, once per change.

#include <gtest/gtest.h>

#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "scene/TScene.h"

namespace scenetest {
namespace {

std::vector<TScene*> gFollowed;

TEST_F(SceneTest, TheFindPanelHookIsToldOfEachNewActiveScene) {
  TScene::SwitchActiveScene(nullptr);
  TSituation* situation = NewSituation();
  TScene* first = NewScene(situation);
  TScene* second = NewScene(situation);
  gFollowed.clear();
  TScene::sFindPanelFollowSceneHook = [](TScene* scene) { gFollowed.push_back(scene); };
  TScene::SwitchActiveScene(first);
  TScene::SwitchActiveScene(first);  // no change
  TScene::SwitchActiveScene(second);
  TScene::SwitchActiveScene(nullptr);
  TScene::sFindPanelFollowSceneHook = nullptr;
  TScene::SwitchActiveScene(first);  // without the hook nobody is told
  EXPECT_EQ(gFollowed, (std::vector<TScene*>{first, second, nullptr}));
  TScene::SwitchActiveScene(nullptr);
}

}  // namespace
}  // namespace scenetest
