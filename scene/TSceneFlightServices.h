#pragma once
// The sky view's answers to what the situation's animated changes of place and its
// spaceship switch ask of the scene that shows it (document/TFlightSceneServices.h).

#include "document/TFlightSceneServices.h"

class TSceneFlightServices : public TFlightSceneServices {
 public:
  // Installs the scene's answers (once, with the other scene services).
  static void Install();

  TLocationScene* GetLocationScene(TScene* scene) override;
  bool IsGazeTurning(TScene* scene) override;
  bool IsGazeZoomGoalAttained(TScene* scene) override;
  void RequestAnotherFrame(TScene* scene) override;
  void CrossFadeSetup(TScene* scene, double seconds) override;
  void SetGeocentreMode(TScene* scene, bool on) override;
  bool PointGazeAlong(TScene* scene, const TCartesian& localDirection, TMatrix& before, TMatrix& after) override;
  void ResetView(TScene* scene) override;
};
