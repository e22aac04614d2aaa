#pragma once
// The sky view's answers to the info layer: the info rectangle inside the scene's frame,
// the printout's text scale and the goal of the scene's gaze-and-zoom animation. Installed
// by the application when it fills the layer-handler table.

#include "layers/background/TInfoLayerServices.h"

class TSceneInfoLayerServices : public TInfoLayerServices {
 public:
  static void Install();

  void GetOnscreenInfoRect(TScene* scene, QDRect& out) override;
  double GetPrintTextScale(TScene* scene) override;
  TSelection* GetGoalSelection(TScene* scene) override;
};
