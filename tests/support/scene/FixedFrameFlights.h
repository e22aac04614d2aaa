#pragma once
// The sky view's answers to an animated change of place, with a fixed frame time and a view
// that has always arrived at its lock: the frames a test steps by hand then carry a flight
// the same way on every run, without drawing. Install it after the scene is made (a new
// scene installs the scene's own answers) and put the scene's back with TSceneFlightServices::Install().

#include <vector>

#include "location/TLocationServices.h"
#include "scene/TScene.h"
#include "scene/TSceneFlightServices.h"

namespace testsupport {

// The scene as the locations see it, but for the frame time.
class FixedFrameView : public TLocationScene {
 public:
  TSituation* GetSituation() override { return fScene->GetSituation(); }
  TLocationProjector* GetProjector() override { return fScene->GetProjector(); }
  double GetFrameToFrameTime() override { return fFrameSeconds; }
  void GetQDExtent(QDRect& out) override { fScene->GetQDExtent(out); }
  double GetExtentHeight() override { return fScene->GetExtentHeight(); }
  bool IsLocked() override { return fScene->IsLocked(); }
  TLocationScene* fScene = nullptr;
  double fFrameSeconds = 1.0 / 60.0;
};

class FixedFrameFlights : public TSceneFlightServices {
 public:
  explicit FixedFrameFlights(double frameSeconds = 1.0 / 60.0) { fView.fFrameSeconds = frameSeconds; }
  TLocationScene* GetLocationScene(TScene* scene) override {
    if (scene == nullptr) return nullptr;
    fView.fScene = scene->AsLocationScene();
    return &fView;
  }
  bool IsGazeTurning(TScene*) override { return false; }
  bool IsGazeZoomGoalAttained(TScene*) override { return true; }
  // The cross-fades asked for, seconds each.
  void CrossFadeSetup(TScene*, double seconds) override { fCrossFades.push_back(seconds); }
  FixedFrameView fView;
  std::vector<double> fCrossFades;
};

}  // namespace testsupport
