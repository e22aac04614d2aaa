/*
 * Draws the penumbra as a section of a cone and estimates its apparent size. Positions are
 * relative to the body, and the radius grows linearly with distance from the penumbra's apex.
 * Render draws nothing for a viewer inside the cone.
 */
#include "bodies/drawing/TPenumbralShadowConeDrawer.h"

#include <cmath>

#include "bodies/TDynamicPlanet.h"

void TPenumbralShadowConeDrawer::SelectCone() {
  fApex = fPenumbraApex;
  fLength = fPenumbraLength;
}

double TPenumbralShadowConeDrawer::GetConeAngularSize() {
  const double R = fPlanet->GetRadius();
  const TCartesian viewer = -fPlanet->fViewerPlanetVector;
  TCartesian b = fUmbraApex;
  double r2 = fFarRadius;
  // The Moon's penumbra is followed out to the Earth when the Earth lies beyond the umbra's
  // apex and the viewer is nearer to it.
  TDynamicPlanet* parent = fPlanet->GetParentPlanet();
  if (fPlanet->GetPlanetID() == kMoonID && parent != nullptr) {
    const double L = (fPlanet->fSunPlanetVector - parent->fSunPlanetVector).GetLength();
    if (L > fUmbraLength) {
      TCartesian far = fUmbraApex;
      far.SetLength(L);
      // The viewer stands at minus fViewerPlanetVector, so each sum's length is the distance from
      // viewer to point.
      if ((fPlanet->fViewerPlanetVector + far).GetLengthSquared() <
          (fPlanet->fViewerPlanetVector + fUmbraApex).GetLengthSquared()) {
        b = far;
        // Similar triangles: L equal to fPenumbraLength gives 2R.
        r2 = R * (L + fPenumbraLength) / fPenumbraLength;
      }
    }
  }
  double d = 0.0;
  const int code = GetShortestDistanceToLineSegment(TCartesian(), b, viewer, d);
  const double r = code == 1 ? R : (code == 0 ? fFarRadius : r2);
  return std::atan(r / d);
}

bool TPenumbralShadowConeDrawer::IsViewerInCone() {
  const double theta = TCartesian::AngleBetweenPoints2(fUmbraApex, -fPlanet->fViewerPlanetVector);
  // From 90 degrees on, the viewer is not on the shadow's side; the negated test also rejects NaN.
  if (!(theta < M_PI / 2.0)) return false;
  const double x = fPlanet->fViewerDistance * std::cos(theta);
  if (!(x < fUmbraLength)) return false;
  const double y = fPlanet->fViewerDistance * std::sin(theta);
  // The cone's radius at x, widened by a tenth: x of half fPenumbraLength gives 1.65 R.
  return y < 1.1 * fPlanet->GetRadius() * (fPenumbraLength + x) / fPenumbraLength;
}

void TPenumbralShadowConeDrawer::Render() {
  if (Init() < 1 || IsViewerInCone()) return;
  // Both distances count from the penumbra's apex, not the body.
  RenderConeSection(fPenumbraLength, fPenumbraLength + fUmbraLength, true);
  fLines.clear();
}

void TPenumbralShadowConeDrawer::DrawTarget(double distance, TDynamicPlanet* target) {
  if (Init() < 1) return;
  // The cone's radius there in units of the body's: 1 at distance 0.
  DrawTargetRing((fPenumbraLength + distance) / fPenumbraLength, target);
}
