#pragma once
// TFOVRotatorTracker: turns a camera's field-of-view frame about its centre while the
// frame's rotation hotspot is dragged. Each step sets the camera's rotation angle to the
// angle it had at the press plus the change of the mouse's position angle (J2000, measured
// at the frame's centre) from the press point to the current one. An indicator that is not
// a telescope's camera is tracked without effect. The drag records no view change of its
// own in the undo history.

#include "scene/TXTracker.h"

class TCCD;
class TFocalPointBaseIndicator;
class TIndicatorBase;

class TFOVRotatorTracker : public TXTracker {
 public:
  TFOVRotatorTracker(TScene* scene, QDPoint start, TIndicatorBase* indicator);

  void StartTracking() override;
  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;
  void StopTracking() override;

  // The camera's rotation angle at the press (radians).
  double GetStartRotation() const { return fStartRotation; }

 private:
  // The camera of the indicator, or null when it has none.
  TCCD* Camera() const;

  TFocalPointBaseIndicator* fIndicator;  // not owned; null when not a telescope's device
  double fStartRotation = 0.0;          // radians
};
