/*
 * Describes a four-cornered patch of the sphere by its corners and by its sizes, deriving one from
 * the other. Given sizes, Assign lays the corners around local +x, then turns them to the centre's
 * longitude, its latitude and the position angle, in that order; given corners, it measures the
 * sizes from them. GetPositionAngleVector reuses the first path on a tiny rectangle.
 */
#include "foundation/geometry/TSphereRect.h"

#include <cmath>
#include <utility>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"

TSphereRect::TSphereRect()
    : fCorner{TCartesian(1, 0, 0), TCartesian(1, 0, 0), TCartesian(1, 0, 0), TCartesian(1, 0, 0)},
      fCentre(1, 0, 0),
      fWidth(0.0),
      fHeight(0.0),
      fPositionAngle(0.0) {}

TSphereRect::TSphereRect(TCartesian const& centre, double width, double height, double positionAngle) {
  Assign(centre, width, height, positionAngle);
}

TSphereRect::TSphereRect(TCartesian const& centre, TCartesian const& corner0, TCartesian corner1,
                         TCartesian corner2, TCartesian corner3) {
  Assign(centre, corner0, corner1, corner2, corner3);
}

void TSphereRect::Assign(TCartesian const& centre, double width, double height, double positionAngle) {
  // A side longer than a quarter circle would fold over: limit both, keeping the ratio.
  if (width > kHalfPi) {
    height *= kHalfPi / width;
    width = kHalfPi;
  }
  // The first limit may leave the height too large. Width 2 and height 4 become 1.571 and 3.142
  // above, then 0.785 and 1.571 here, still one to two.
  if (height > kHalfPi) {
    width *= kHalfPi / height;
    height = kHalfPi;
  }
  fCentre = centre;
  fWidth = width;
  fHeight = height;
  fPositionAngle = positionAngle;

  TCartesian c = centre;
  c.Normalize();

  // Corners in a local frame: centre +x, east +y, north +z.
  double sw = width <= 0.05 ? width / 2.0 : std::sin(width / 2.0);
  // Up to 0.05 the half angle stands in for its sine; at that limit the two differ by about
  // 2.6e-6.
  double sh = height <= 0.05 ? height / 2.0 : std::sin(height / 2.0);
  double cx;
  // cx completes a unit vector from sw and sh. With both sizes at pi/2 the squares add up to 1,
  // and rounding could put rest just below 0, where the square root gives NaN.
  double const rest = 1.0 - sw * sw - sh * sh;
  if (rest < 0.0) {
    double const len = std::sqrt(sw * sw + sh * sh);
    sw /= len;
    sh /= len;
    cx = 0.0;
  } else {
    cx = std::sqrt(rest);
  }
  fCorner[0] = TCartesian(cx, sw, sh);
  fCorner[1] = TCartesian(cx, -sw, sh);
  fCorner[2] = TCartesian(cx, sw, -sh);
  fCorner[3] = TCartesian(cx, -sw, -sh);

  double sinTheta = c.z;
  double const theta = c.z == 0.0 ? 0.0 : std::asin(ConstrainDouble_tToRange(sinTheta, -1.0, 1.0));
  double const phi = FullArcTan(c.y, c.x);

  // Turn local +x to longitude phi, then lift it about the east direction to latitude theta.
  TMatrix const toLongitude(-phi, TMatrix::kZAxis);
  TCartesian east(-c.y, c.x, 0.0);
  if (east.x == 0.0 && east.y == 0.0) {
    // At a pole east is undefined; take the east of the longitude the centre was given.
    east = TCartesian(-std::sin(phi), std::cos(phi), 0.0);
  }
  east.Normalize();
  // TMatrix turns vectors by minus its angle, so +theta about east lifts toward north. East
  // belongs to the final longitude, which is why toLongitude has to be applied first.
  TMatrix const toLatitude(east, theta);
  for (TCartesian& corner : fCorner) {
    corner.MatrixTimesVector(toLongitude, corner);
    corner.MatrixTimesVector(toLatitude, corner);
  }

  if (positionAngle != 0.0) {
    // With the centre at +x, this turns north (+z) toward east (+y), again because the vector
    // turns by minus the angle.
    TMatrix const turn(c, positionAngle);
    for (TCartesian& corner : fCorner) corner.MatrixTimesVector(turn, corner);
  }
}

void TSphereRect::Assign(TCartesian const& centre, TCartesian const& corner0, TCartesian corner1,
                         TCartesian corner2, TCartesian corner3) {
  fCentre = centre;
  fCorner[0] = corner0;
  fCorner[1] = corner1;
  fCorner[2] = corner2;
  fCorner[3] = corner3;
  // These are straight chords, not arcs: an edge spanning 1 radian counts as 2 sin 0.5 = 0.959.
  fWidth = ((corner1 - corner0).GetLength() + (corner3 - corner2).GetLength()) / 2.0;
  fHeight = ((corner0 - corner2).GetLength() + (corner1 - corner3).GetLength()) / 2.0;
  TCartesian topMiddle = corner0 + corner1;
  topMiddle.Normalize();
  fPositionAngle = TCartesian::PositionAngle(centre, topMiddle);
}

void TSphereRect::GetInterpolatedPoint(double u, double v, TCartesian& out) const {
  TCartesian top;
  TCartesian bottom;
  top.AssignAccurateInterpolation(u, fCorner[0], fCorner[1], false);
  bottom.AssignAccurateInterpolation(u, fCorner[2], fCorner[3], false);
  out.AssignAccurateInterpolation(v, top, bottom, false);
}

void TSphereRect::SetWinding(TCartesian::Winding wanted) {
  if (wanted == TCartesian::kNoWinding) return;
  if (wanted != TCartesian::GetWinding(fCentre, fCorner[0], fCorner[1])) {
    // Both pairs change together so that corner 0 stays above corner 2. Edge lengths and the top
    // midpoint stay the same, so the stored sizes and angle still hold.
    std::swap(fCorner[0], fCorner[1]);
    std::swap(fCorner[2], fCorner[3]);
  }
}

void TSphereRect::SetCorrectWinding(TCartesian const& a, TCartesian const& b, TCartesian c) {
  if (TCartesian::GetWinding(a, b, c) != TCartesian::GetWinding(fCentre, fCorner[0], fCorner[1])) {
    std::swap(fCorner[0], fCorner[1]);
    std::swap(fCorner[2], fCorner[3]);
  }
}

void TSphereRect::GetPositionAngleVector(TCartesian const& centre, double positionAngle, TCartesian& up,
                                         TCartesian& side) {
  // So small a patch is nearly flat, so differences between opposite edge midpoints are tangent to
  // the sphere. For centre +x and angle 0, up is (0, 0, 1) and side (0, -1, 0).
  TSphereRect const r(centre, 1e-5, 2e-6, positionAngle);
  TCartesian top;
  TCartesian bottom;
  top.AssignMidPoint(r.fCorner[0], r.fCorner[1]);
  bottom.AssignMidPoint(r.fCorner[2], r.fCorner[3]);
  up = top - bottom;
  up.Normalize();
  TCartesian west;
  TCartesian eastSide;
  west.AssignMidPoint(r.fCorner[1], r.fCorner[3]);
  eastSide.AssignMidPoint(r.fCorner[0], r.fCorner[2]);
  side = west - eastSide;
  side.Normalize();
}
