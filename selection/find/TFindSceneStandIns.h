#pragma once
// What the sky view asks of the find window: when the active sky view changes, the find
// window's panel follows it. Installed by the application as the scene's stand-ins object.

#include "scene/TSceneStandIns.h"

class TFindSceneStandIns : public TSceneStandIns {
 public:
  void FindPanelFollowScene(TScene* scene) override;
  // Installs one object for the run.
  static void Install();
};
