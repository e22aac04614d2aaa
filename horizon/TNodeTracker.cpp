/*
 * Turns mouse movement into edits of the node: the dragged window point goes through the drawer to
 * become an azimuth and a height or distance, the node's setters take these over, and DrawStep
 * follows once they are all in.
 */
#include "horizon/TNodeTracker.h"

#include "foundation/geometry/VRect.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TNodeSelection.h"

TNodeTracker::TNodeTracker(TScene* scene, QDPoint start, TNodeSelection* node)
    : THorizonElementTracker(scene, start, node), fNode(node) {}

void TNodeTracker::ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) {
  if (moved == 0 || fNode == nullptr) return;
  T3DHorizonDrawer* drawer = fNode->GetDrawer();
  if (drawer == nullptr) return;
  drawer->SetEdited(true);
  const int dv = current.v - start.v, dh = current.h - start.h;
  if (dv == 0 && dh == 0) return;
  // The whole offset since the start of the drag is added to the starting position, so rounding
  // does not build up from step to step.
  const VPoint p(fElementStart.v + dv, fElementStart.h + dh);
  double azimuth = fNode->GetAngle();
  if (!OptionKeyDown()) {
    double height = fNode->GetElevation();
    if (drawer->Window2NodeElevationOut(p, fNode->GetDistance(nullptr), azimuth, height)) fNode->SetElevation(height);
  } else {
    double distance = fNode->GetDistance(nullptr);
    if (drawer->Window2NodeDistanceOut(p, distance, azimuth, fNode->GetElevation())) fNode->SetDistance(distance);
  }
  fNode->SetAngle(azimuth);
  DrawStep();
}
