/*
 * Computes where one orbit point appears in the window when it is constructed, and draws the node
 * and pericentre symbols when the ring is walked. The constructor reads the drawer's matrix,
 * parent vector, view and window circle, so these must be set before the first point is made.
 * Symbols also need the point linked into the closed ring and its colour assigned.
 */
#include "layers/solar_system/TOrbitPoint.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/solar_system/TOrbitDrawer.h"
#include "layers/solar_system/TOrbitView.h"
#include "render/TOstrelGDI.h"

TOrbitPoint::TOrbitPoint(TOrbitDrawer* drawer, double anomaly, UInt32 kind)
    : fAnomaly(modpi2(anomaly)), fCosine(std::cos(anomaly)), fKind(kind) {
  TCartesian position;
  position.MatrixTimesVector(drawer->GetOrbitMatrix(), drawer->OrbitPlanePosition(anomaly));
  TCartesian const& parent = drawer->GetParentVector();
  // Viewer to focus plus focus to orbit point gives viewer to point. At distance 0 there is no
  // direction to project, so the point never counts as near the window.
  const TCartesian P(position.x + parent.x, position.y + parent.y, position.z + parent.z);
  fDistance = P.GetLength();
  if (fDistance > 0.0) {
    const TCartesian unit(P.x / fDistance, P.y / fDistance, P.z / fDistance);
    fProjects = drawer->GetView().CoordSphere2Window(unit, fWindowPosition);
  }
  const FPoint centre = drawer->GetWindowCentre();
  fWindowDistance = static_cast<SInt32>(DistanceTo10PerCent(static_cast<long>(centre.h), static_cast<long>(centre.v),
                                                            static_cast<long>(fWindowPosition.h),
                                                            static_cast<long>(fWindowPosition.v)));
  // The margin lets segments start well outside the view: a window radius of 700 accepts points up
  // to 1200 pixels from the centre.
  fNearWindow = fProjects && fWindowDistance <= drawer->GetWindowRadius() + 500.0;
}

TOrbitPoint::~TOrbitPoint() = default;

void TOrbitPoint::DoOrbitCommand(TOrbitDrawer*) {}

namespace {

// The circle test alone would pass points far off screen, so a symbol must also lie inside the
// window frame.
bool MarkerDue(TOrbitPoint const& point, TOrbitDrawer* drawer) {
  if (!point.fNearWindow || !drawer->HasMarkers()) return false;
  FRect const& frame = drawer->GetWindowFrame();
  return frame.top <= point.fWindowPosition.v && point.fWindowPosition.v < frame.bottom &&
         frame.left <= point.fWindowPosition.h && point.fWindowPosition.h < frame.right;
}

}  // namespace

void TAscendingNodeOrbitPoint::DoOrbitCommand(TOrbitDrawer* drawer) {
  if (MarkerDue(*this, drawer)) DrawAlignedSymbol(drawer, drawer->GetSymbolSize(), true, true);
}

void TDescendingNodeOrbitPoint::DoOrbitCommand(TOrbitDrawer* drawer) {
  if (MarkerDue(*this, drawer)) DrawAlignedSymbol(drawer, drawer->GetSymbolSize(), true, false);
}

void TPericentreOrbitPoint::DoOrbitCommand(TOrbitDrawer* drawer) {
  if (MarkerDue(*this, drawer)) DrawAlignedSymbol(drawer, drawer->GetSymbolSize(), false, false);
}

void TOrbitPoint::DrawAlignedSymbol(TOrbitDrawer*, SInt32 size, bool node, bool ascending) {
  if (!fNearWindow || size <= 0) return;
  // The orbit's direction here: the first point at least 2 sizes ahead, or the chord to the
  // predecessor when none is.
  FPoint D{0.0f, 0.0f};
  double dist = 0.0;
  // This walk has no step limit and relies on the closed ring: it stops at the predecessor, whose
  // link leads back here.
  for (TOrbitPoint* q = fNext; q != nullptr; q = q->fNext) {
    D.v = q->fWindowPosition.v - fWindowPosition.v;
    D.h = q->fWindowPosition.h - fWindowPosition.h;
    dist = DistanceTo10PerCentFloat(D.h, D.v, 0.0, 0.0);
    if (dist >= 2.0 * size || q->fNext == this) break;
  }
  // Guards the divisions below, and the negated test also rejects NaN.
  if (!(dist > 0.0)) return;
  const float ah = static_cast<float>(size * D.h / dist);
  const float av = static_cast<float>(size * D.v / dist);
  const FPoint p = fWindowPosition;
  // B stands one size off the orbit at a right angle, C two sizes along it. With size 10, D.h =
  // 12, D.v = 16 and dist 20, ah is 6 and av is 8: B is offset by h -8, v 6 and C by h 12, v 16.
  const FPoint B{p.v + ah, p.h - av};
  const FPoint C{p.v + 2.0f * av, p.h + 2.0f * ah};
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  // The pericentre gets a single tick across the orbit, after which the line width is set to 1.
  if (!node) {
    drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
    drawer->LineTo(p, B, fColour, 2.0f, 0);
    drawer->StateSetLineWidth(1.0f);
    return;
  }
  if (ascending) {
    // A filled triangle standing on the orbit line. Blended like the orbit line itself: the
    // sky is cleared opaque, and a saturating add would leave nothing of it where the
    // destination alpha is already full.
    gGDI.DrawTriangle(B, C, p, TOpenGLDrawer::kTransparentNoMultisample, fColour, false, 1.0f);
    return;
  }
  // The outline's third side lies on the orbit line itself.
  drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
  drawer->LineTo(p, B, fColour, 1.0f, 0);
  drawer->LineTo(B, C, fColour, 1.0f, 0);
}
