/*
 * Answers an orbit drawer's questions about the view by passing them to the projector, with
 * directions taken in the coordinate system chosen at construction.
 */
#include "layers/solar_system/TOrbitView.h"

#include "foundation/geometry/TCartesian.h"
#include "projection/TProjector.h"

double TProjectorOrbitView::GetPixelsPerRadian() { return fProjector->GetPixelsPerRadian(); }

double TProjectorOrbitView::GetSkyRadiusPixels() { return fProjector->GetSkyRadiusPixels(); }

bool TProjectorOrbitView::CoordSphere2Window(TCartesian const& direction, FPoint& out) {
  const bool projects = fProjector->CoordSphere2Window(fSystem, direction, out);
  if (!projects) fProjector->BlowPointToWhereItBelongs(out);
  return projects;
}

void TProjectorOrbitView::GetViewCentre(TCartesian& out) {
  // The view's centre is the z axis of the gaze frame, turned in place into the chosen system.
  out = TCartesian(0.0, 0.0, 1.0);
  fProjector->GazeSphere2CoordSphereFloat(fSystem, out);
}
