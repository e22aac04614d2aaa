#pragma once
// Drags a skyline point (node) in the horizon edit mode: up and down changes its height at
// its distance; with the option key, its profile's distance at its height. Either way it
// turns to the azimuth under the mouse (held between its neighbours). One undo step.

#include "horizon/THorizonElementTracker.h"

class TNodeSelection;

class TNodeTracker : public THorizonElementTracker {
 public:
  TNodeTracker(TScene* scene, QDPoint start, TNodeSelection* node);

  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;

 private:
  TNodeSelection* fNode;  // not owned
};
