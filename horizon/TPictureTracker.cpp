/*
 * Turns a mouse drag into a new azimuth plus either a new distance or, with the option key, a new
 * elevation. Each step adds the mouse offset to the element's window position at the start, lets
 * the drawer convert that point to horizon coordinates, and stores the result in the picture
 * before DrawStep. A step without movement, picture or drawer changes nothing in the picture.
 */
#include "horizon/TPictureTracker.h"

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TPictureSelection.h"

TPictureTracker::TPictureTracker(TScene* scene, QDPoint start, TPictureSelection* picture)
    : THorizonElementTracker(scene, start, picture), fPicture(picture) {}

void TPictureTracker::ContinueTracking(QDPoint const& start, QDPoint& current, unsigned char moved) {
  if (moved == 0 || fPicture == nullptr || fPicture->GetPicture() == nullptr) return;
  T3DHorizonDrawer* drawer = fPicture->GetDrawer();
  if (drawer == nullptr) return;
  drawer->SetEdited(true);
  const int dv = current.v - start.v, dh = current.h - start.h;
  if (dv == 0 && dh == 0) return;
  const VPoint p(fElementStart.v + dv, fElementStart.h + dh);
  double azimuth = fPicture->GetAngle();
  const double elevation = fPicture->GetElevation();
  if (OptionKeyDown()) {
    double height = elevation;
    if (drawer->Window2NodeElevationOut(p, fPicture->GetDistance(nullptr), azimuth, height))
      fPicture->SetElevation(height);
  } else {
    VPoint q = p;
    // Integer division drops the fraction: a dv of 20 moves the point 2 pixels, and anything from
    // -7 to 7 none.
    if (elevation <= kLowPicture) q.v = fElementStart.v + dv / 8;  // toward zero
    double distance = fPicture->GetDistance(nullptr);
    if (drawer->Window2NodeDistanceOut(q, distance, azimuth, elevation)) {
      // Dragged across the line of the farthest ground the picture stands at the far limit.
      FPoint far;
      // The limit is projected at the azimuth just found. If the element began at v 300 and the
      // limit lies at 250, a point at 240 has crossed it and gets kLargestDistance, whatever
      // distance the conversion gave.
      drawer->Node2Window(azimuth, elevation, T3DHorizonDrawer::kLargestDistance, far);
      if ((fElementStart.v <= far.v && q.v > far.v) || (fElementStart.v > far.v && q.v < far.v))
        distance = T3DHorizonDrawer::kLargestDistance;
      fPicture->SetDistance(distance);
    }
  }
  fPicture->SetAngle(azimuth);
  DrawStep();
}
