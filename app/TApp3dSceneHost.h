#pragma once
// The sky view's answers to the 3D galaxy layer: the scene as the view it projects through,
// and the scene's closest-object searches of the frame, which the layer feeds with the
// galaxies it draws.

#include "layers/universe3d/layer/T3dSceneHost.h"

class TApp3dSceneHost : public T3dSceneHost {
 public:
  TViewScene* GetViewScene(TScene* scene) override;
  bool WouldKeepCloseSelection(TScene* scene, FPoint point, double distance) override;
  void AddCloseSelection(TScene* scene, FPoint point, double distance, TSelection* selection) override;

  // Installs the one host of the run.
  static void Install();
};
