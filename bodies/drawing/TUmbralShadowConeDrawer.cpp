/*
 * Supplies the umbra's apex, length, apparent size and viewer test to the shared cone code, and
 * chooses how to draw it. Render goes through Init first, then draws the full cone, or a section
 * clipped from the base towards the apex when the parent body reaches into it.
 */
#include "bodies/drawing/TUmbralShadowConeDrawer.h"

#include <cmath>

#include "bodies/TDynamicPlanet.h"

void TUmbralShadowConeDrawer::SelectCone() {
  fApex = fUmbraApex;
  fLength = fUmbraLength;
}

double TUmbralShadowConeDrawer::GetConeAngularSize() {
  double d = 0.0;
  GetShortestDistanceToLineSegment(TCartesian(), fUmbraApex, -fPlanet->fViewerPlanetVector, d);
  return std::atan(fPlanet->GetRadius() / d);
}

bool TUmbralShadowConeDrawer::IsViewerInCone() {
  const double theta = TCartesian::AngleBetweenPoints2(fUmbraApex, -fPlanet->fViewerPlanetVector);
  if (!(theta < M_PI / 2.0)) return false;
  const double x = fPlanet->fViewerDistance * std::cos(theta);
  if (!(x < fUmbraLength)) return false;
  const double y = fPlanet->fViewerDistance * std::sin(theta);
  // The cone narrows linearly to its apex, so halfway along the limit is 0.55 body radii, the
  // extra tenth included.
  return y < 1.1 * fPlanet->GetRadius() * (fUmbraLength - x) / fUmbraLength;
}

void TUmbralShadowConeDrawer::Render() {
  if (Init() < 1 || IsViewerInCone()) return;
  TDynamicPlanet* parent = ClippingParent();
  if (parent != nullptr &&
      (parent->fSunPlanetVector - fPlanet->fSunPlanetVector).GetLength() - parent->GetRadius() < fUmbraLength &&
      PlanetIntersectsCone(parent))
    RenderConeSection(0.0, fUmbraLength, false);
  else
    RenderCone(fUmbraLength);
  fLines.clear();
}

void TUmbralShadowConeDrawer::DrawTarget(double distance, TDynamicPlanet* target) {
  if (Init() < 1 || distance >= fUmbraLength) return;
  // The factor falls from 1 at the body to 0 at the apex.
  DrawTargetRing(1.0 - distance / fUmbraLength, target);
}
