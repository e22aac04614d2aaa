#pragma once
// TGrabberCmd: the grabber. The sky point grabbed at the press stays under the mouse while
// it is dragged: each step turns the gaze until the grabbed direction (of the orientation
// frame) is drawn at the new point. A drag is one pan in the undo history.

#include "foundation/geometry/TCartesian.h"
#include "scene/TXTracker.h"

class TGrabberCmd : public TXTracker {
 public:
  TGrabberCmd(TScene* scene, QDPoint start);

  void StartTracking() override;
  void ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) override;

  // Turns the scene's gaze so that the direction (a unit vector of the orientation frame)
  // is drawn at the target point: at most 18 solving steps, stopping within 2 pixels
  // (city-block). wideField (a field of 20 degrees or more) does not change the result.
  static void SetNewThetaAndPhiForViewWork(QDPoint target, TCartesian const& direction, TScene* scene,
                                           unsigned char wideField);

 private:
  FPoint fLastPoint;
  TCartesian fGrabbed;  // unit vector, orientation frame
  bool fHasGrabbed = false;
};
