/*
 * Vector arithmetic in doubles and, built on it, geometry on the sphere: angles, great-circle
 * interpolation, ray hits and the straightness of projected arcs. The angle routines normalise
 * copies of their inputs, so the lengths of non-zero vectors do not affect them. Great-circle
 * interpolation takes its angle from there and its axis from the cross product, then turns the
 * start vector with a matrix. Vector results are built in locals or one component at a time, so an
 * operand may also be the target. No state is kept between calls.
 */
#include "foundation/geometry/TCartesian.h"

#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TSphereWindowMapper.h"

// theta is the elevation above the x-y plane and phi the angle within it, both in radians; theta =
// 0, phi = 0 points along +x.
TCartesian::TCartesian(TPolar const& p) {
  double const c = std::cos(p.theta);
  x = p.radius * c * std::cos(p.phi);
  y = p.radius * c * std::sin(p.phi);
  z = p.radius * std::sin(p.theta);
}

// The divisor is 2^31 - 1, so that integer maps to exactly 1.0.
void TCartesian::AssignCartesian(TIntegerCartesian const& v) {
  x = v.x / 2147483647.0;
  y = v.y / 2147483647.0;
  z = v.z / 2147483647.0;
}

void TCartesian::ConvertToOpenGL() {
  // y is overwritten before z needs it. The pole (0, 0, 1) becomes (0, 1, 0), a quarter turn about
  // x that keeps lengths and handedness.
  double const oldY = y;
  y = z;
  z = -oldY;
}

void TCartesian::AssignCrossProduct(TCartesian const& a, TCartesian const& b) {
  // All three components are computed before any is stored, because a or b may be this vector.
  double const cx = a.y * b.z - a.z * b.y;
  double const cy = a.z * b.x - a.x * b.z;
  double const cz = a.x * b.y - a.y * b.x;
  x = cx;
  y = cy;
  z = cz;
}

double TCartesian::GetLength() const { return std::sqrt(x * x + y * y + z * z); }

// A negative len reverses a non-zero vector as well as scaling it.
void TCartesian::SetLength(double len) {
  double const current = GetLength();
  if (current == 0.0) {
    x = 0.0;
    y = 0.0;
    z = len;
  } else {
    MultByFactor(len / current);
  }
}

void TCartesian::Normalize() { SetLength(1.0); }

bool TCartesian::IsEqualTo(TCartesian const& other) const {
  double const sum = std::fabs(x) + std::fabs(y) + std::fabs(z) + std::fabs(other.x) + std::fabs(other.y) +
                     std::fabs(other.z);
  // Without this exit two zero vectors would give 0 / 0, a NaN that compares as unequal.
  if (sum == 0.0) return true;
  double const diff = std::fabs(x - other.x) + std::fabs(y - other.y) + std::fabs(z - other.z);
  return diff / sum < 1e-14;
}

// (0, -0.9, 0.1) with tolerance 0.5 gives 4, since only y reaches it. With tolerance 0 every
// finite component counts, so the result is 0.
short TCartesian::GetVectorDirection(double tolerance) const {
  int count = 0;
  short direction = 0;
  if (std::fabs(x) >= tolerance) {
    ++count;
    direction = x >= 0.0 ? 1 : 2;
  }
  if (std::fabs(y) >= tolerance) {
    ++count;
    direction = y >= 0.0 ? 3 : 4;
  }
  if (std::fabs(z) >= tolerance) {
    ++count;
    direction = z >= 0.0 ? 5 : 6;
  }
  return count == 1 ? direction : 0;
}

void TCartesian::GetPerpendicularVector(TCartesian& out) const {
  // Perpendicular by construction: the dot product with (x, y, z) is xyz - xyz/2 - xyz/2 = 0. On
  // an axis two components are zero, so p vanishes and the fallback is needed.
  TCartesian p(y * z, -x * z / 2.0, -x * y / 2.0);
  if (p.GetLengthSquared() < 1e-7 * GetLengthSquared()) {
    // Too close to an axis: cross with a fixed direction that is on no axis or diagonal.
    p = TCartesian(0.256565 * z - 0.98989 * y, 0.98989 * x - 0.2652465 * z, 0.2652465 * y - 0.256565 * x);
  }
  p.Normalize();
  out = p;
}

// The weights are exactly 1 and 0 at either end, so finite end points are reproduced without
// rounding.
void TCartesian::AssignInterpolation(double t, TCartesian const& a, TCartesian const& b) {
  double const u = 1.0 - t;
  x = t * a.x + u * b.x;
  y = t * a.y + u * b.y;
  z = t * a.z + u * b.z;
}

// t is not clamped, so values outside [0, 1] extrapolate along the line.
void TCartesian::AssignLinearInterpolation(double t, TCartesian const& a, TCartesian const& b) {
  x = a.x + t * (b.x - a.x);
  y = a.y + t * (b.y - a.y);
  z = a.z + t * (b.z - a.z);
}

void TCartesian::AssignAccurateInterpolation(double t, TCartesian const& a, TCartesian const& b,
                                             unsigned char longWay) {
  TCartesian result = a;
  ConstrainDouble_tToRange(t, 0.0, 1.0);
  if (t > 0.0) {
    double const theta = AngleBetweenPoints(a, b, false);
    // Parallel vectors have no usable cross product for an axis, so the result stays in the
    // direction of a, even for the long way.
    if (theta != 0.0) {
      // The long way turns backwards through the rest of the circle. With theta = 90 degrees and t
      // = 0.5 it is -(360 - 90) * 0.5 = -135 degrees; at t = 1 it is -270, which ends at b again.
      double const phi = longWay ? -(k2Pi - theta) * t : theta * t;
      TCartesian axis;
      axis.AssignCrossProduct(a, b);
      // The matrix turns the frame by -phi, so the vector turns by +phi toward b.
      result.MatrixTimesVector(TMatrix(axis, -phi), a);
    }
  }
  result.Normalize();
  *this = result;
}

// The sum bisects the angle only when a and b have equal lengths; otherwise it leans toward the
// longer one.
void TCartesian::AssignMidPoint(TCartesian const& a, TCartesian const& b) {
  *this = a + b;
  Normalize();
}

void TCartesian::MatrixTimesVector(TMatrix const& m, TCartesian const& v) {
  double const nx = m.m00 * v.x + m.m01 * v.y + m.m02 * v.z;
  double const ny = m.m10 * v.x + m.m11 * v.y + m.m12 * v.z;
  double const nz = m.m20 * v.x + m.m21 * v.y + m.m22 * v.z;
  x = nx;
  y = ny;
  z = nz;
}

// Reads the matrix by columns, which multiplies by the transpose; this undoes MatrixTimesVector
// only while the matrix is a pure rotation.
void TCartesian::InverseMatrixTimesVector(TMatrix const& m, TCartesian const& v) {
  double const nx = m.m00 * v.x + m.m10 * v.y + m.m20 * v.z;
  double const ny = m.m01 * v.x + m.m11 * v.y + m.m21 * v.z;
  double const nz = m.m02 * v.x + m.m12 * v.y + m.m22 * v.z;
  x = nx;
  y = ny;
  z = nz;
}

double TCartesian::AngleBetweenPoints(TCartesian const& a, TCartesian const& b, unsigned char isSigned) {
  TCartesian na = a;
  TCartesian nb = b;
  na.Normalize();
  nb.Normalize();
  double cosine = na * nb;
  // Rounding can put the dot product of parallel unit vectors just beyond +-1.
  ConstrainDouble_tToRange(cosine, -1.0, 1.0);
  // acos needs a cosine within [-1, 1], or it returns NaN; hence the clamp above.
  if (!isSigned) return std::acos(cosine);
  TCartesian c;
  c.AssignCrossProduct(na, nb);
  // The length of the cross product is never negative, so the sign has to come from its z
  // component. For a = +x and b = -y the cross product is (0, 0, -1), giving -pi/2.
  double sine = c.GetLength();
  if (c.z < 0.0) sine = -sine;
  return std::atan2(sine, cosine);
}

double TCartesian::AngleBetweenPoints2(TCartesian const& a, TCartesian const& b) {
  return AngleBetweenPoints(a, b, false);
}

double TCartesian::PositionAngle(TCartesian const& a, TCartesian const& b) {
  TCartesian na = a;
  TCartesian nb = b;
  na.Normalize();
  nb.Normalize();
  // Normals of the great circles from a through the pole and from a through b.
  TCartesian p;
  TCartesian q;
  p.AssignCrossProduct(na, TCartesian(0.0, 0.0, 1.0));
  q.AssignCrossProduct(na, nb);
  if (p.x == 0.0 && p.y == 0.0 && p.z == 0.0) p = TCartesian(0.0, 0.0, 1.0);
  if (q.x == 0.0 && q.y == 0.0 && q.z == 0.0) q = TCartesian(0.0, 0.0, 1.0);
  p.Normalize();
  q.Normalize();
  double theta = AngleBetweenPoints(p, q, false);
  TCartesian pq;
  pq.AssignCrossProduct(p, q);
  if (pq.z < 0.0) theta = k2Pi - theta;
  if (na.z > 0.0) theta = k2Pi - theta;
  // NaN input comes out as angle 0 instead of spreading to the caller.
  if (std::isnan(theta)) theta = 0.0;
  return theta;
}

// The product equals a . (b x c). For the +x, +y and +z axes in that order it is 1, so positive;
// swapping two of them makes it negative. Zero, when the three lie in one plane with the origin,
// counts as negative.
TCartesian::Winding TCartesian::GetWinding(TCartesian const& a, TCartesian const& b, TCartesian const& c) {
  TCartesian n;
  n.AssignCrossProduct(a - b, a - c);
  return a * n > 0.0 ? kPositiveWinding : kNegativeWinding;
}

// d runs from the ray's start to the centre and b is its length along the ray. For origin 0,
// direction +x, centre (10, 0, 0) and radius 1, b is 10 and disc is 1, so the near side has t = 9
// and out = (-1, 0, 0). The direction must have unit length, or b and t are not distances.
bool TCartesian::RaySphereIntersection(TCartesian const& origin, TCartesian const& direction, double radius,
                                       TCartesian const& centre, TCartesian& out, PlanetSide side) {
  TCartesian o = origin;
  TCartesian d = centre - o;
  double b = d * direction;
  if (b > 100.0 * radius) {
    // A distant sphere: start the ray four radii short of the centre's foot point, so
    // that b^2 - |d|^2 does not cancel away the radius.
    TCartesian step = direction;
    // The moved start is still ahead of the sphere, so the sign test on t keeps its meaning, and
    // out is relative to the centre, so the shift needs no undoing.
    step.MultByFactor(b - 4.0 * radius);
    o = o + step;
    d = centre - o;
    b = d * direction;
  }
  double const disc = radius * radius + b * b - d.GetLengthSquared();
  // A miss uses s = 0, which makes t = b, the foot point nearest the centre.
  double const s = disc < 0.0 ? 0.0 : std::sqrt(disc);
  double const t = side == kFarSide ? b + s : b - s;
  TCartesian along = direction;
  along.MultByFactor(t);
  out = along - d;
  // From inside the sphere the near hit lies behind the origin and gives false, while the far one
  // gives true.
  return disc >= 0.0 && t >= 0.0;
}

double TCartesian::EvaluateLinearity(TSphereWindowMapper* projector, CoordinateSystemEnum system,
                                     TCartesian const& a, TCartesian const& b, double& length) {
  TCartesian m;
  m.AssignMidPoint(a, b);
  FPoint pa;
  FPoint pb;
  FPoint pm;
  // Only the window points matter here, visible or not.
  projector->MapCoordSphere2Window(system, a, pa);
  projector->MapCoordSphere2Window(system, b, pb);
  projector->MapCoordSphere2Window(system, m, pm);
  FPoint const d = pb - pa;
  FPoint const e = pm - pa;
  double const dv = d.v;
  double const dh = d.h;
  double const lengthSquared = dv * dv + dh * dh;
  length += std::sqrt(lengthSquared);
  // A chord this short has no reliable direction to divide by. Its length has already been added,
  // and the negated test also catches NaN.
  if (!(lengthSquared > 1e-9)) return 0.0;
  // k is the position along the chord of the foot of the perpendicular from the projected
  // midpoint, so uneven spacing along a straight line does not count as bending.
  double const k = (dv * e.v + dh * e.h) / lengthSquared;
  double const offV = static_cast<double>(pm.v) - (pa.v + k * dv);
  double const offH = static_cast<double>(pm.h) - (pa.h + k * dh);
  return std::sqrt(offV * offV + offH * offH);
}

TCartesian operator+(TCartesian const& a, TCartesian const& b) { return TCartesian(a.x + b.x, a.y + b.y, a.z + b.z); }

TCartesian operator-(TCartesian const& a, TCartesian const& b) { return TCartesian(a.x - b.x, a.y - b.y, a.z - b.z); }

TCartesian operator-(TCartesian const& a) { return TCartesian(-a.x, -a.y, -a.z); }

double operator*(TCartesian const& a, TCartesian const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TCartesian operator*(TMatrix const& m, TCartesian const& v) {
  TCartesian result;
  result.MatrixTimesVector(m, v);
  return result;
}
