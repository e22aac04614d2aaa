/*
 * Builds rotation matrices from axes and angles and combines them. Products and transposes are the
 * base; LinearMatrixInterpolationAngle uses both, with TQuaternion, to step from one orientation
 * toward another. Signs matter throughout: a positive angle about a free axis turns the frame, so
 * the vector turns the other way.
 */
#include "foundation/geometry/TMatrix.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TQuaternion.h"

TMatrix::TMatrix(TCartesian const& a, TCartesian const& b, TCartesian const& c)
    : m00(a.x), m01(b.x), m02(c.x), m10(a.y), m11(b.y), m12(c.y), m20(a.z), m21(b.z), m22(c.z) {}

// Delegating to the default constructor first means that an axis value outside the enum leaves the
// identity, not unset elements.
TMatrix::TMatrix(double angle, AxisEnum axis) : TMatrix() { SetAxisRotation(angle, axis); }

TMatrix::TMatrix(TCartesian const& axis, double angle) {
  // The formula below gives a rotation only for a unit axis, hence the normalised copy. For axis
  // +z and angle pi/2, m01 = 1 and m10 = -1, which sends (1, 0, 0) to (0, -1, 0).
  TCartesian n = axis;
  n.Normalize();
  double const c = std::cos(angle);
  double const s = std::sin(angle);
  double const t = 1.0 - c;
  m00 = n.x * n.x * t + c;
  m01 = n.x * n.y * t + n.z * s;
  m02 = n.x * n.z * t - n.y * s;
  m10 = n.x * n.y * t - n.z * s;
  m11 = n.y * n.y * t + c;
  m12 = n.y * n.z * t + n.x * s;
  m20 = n.x * n.z * t + n.y * s;
  m21 = n.y * n.z * t - n.x * s;
  m22 = n.z * n.z * t + c;
}

TMatrix::TMatrix(TCartesian const& from, TCartesian const& to, double angle) {
  TCartesian axis;
  // Taking to x from, not from x to, offsets the sign of the axis constructor, whose vectors turn
  // by minus the angle.
  axis.AssignCrossProduct(to, from);
  if (axis.GetLength() <= 1e-14) {
    SetAxisRotation(0.0, kZAxis);
  } else {
    axis.Normalize();
    *this = TMatrix(axis, angle);
  }
}

void TMatrix::SetAxisRotation(double angle, AxisEnum axis) {
  double const c = std::cos(angle);
  double const s = std::sin(angle);
  switch (axis) {
    case kZAxis:
      *this = TMatrix(c, s, 0, -s, c, 0, 0, 0, 1);
      break;
    case kYAxis:
      // The sine terms are the opposite of the z and x cases: here the vector turns by
      // +angle, which the callers' angles count on.
      *this = TMatrix(c, 0, s, 0, 1, 0, -s, 0, c);
      break;
    case kXAxis:
      *this = TMatrix(1, 0, 0, 0, c, s, 0, -s, c);
      break;
    default:
      break;
  }
}

void TMatrix::GetFloatMatrix(float* out) const {
  out[0] = static_cast<float>(m00);
  out[1] = static_cast<float>(m01);
  out[2] = static_cast<float>(m02);
  out[3] = static_cast<float>(m10);
  out[4] = static_cast<float>(m11);
  out[5] = static_cast<float>(m12);
  out[6] = static_cast<float>(m20);
  out[7] = static_cast<float>(m21);
  out[8] = static_cast<float>(m22);
}

void TMatrix::AssignProduct(TMatrix const& a, TMatrix const& b) {
  // The result is built apart, since writing m00 first would corrupt later terms when a or b is
  // this matrix.
  TMatrix const r(a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20, a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21,
                  a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22,  //
                  a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20, a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21,
                  a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22,  //
                  a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20, a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21,
                  a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22);
  *this = r;
}

void TMatrix::AssignTranspose(TMatrix const& a) {
  TMatrix const r(a.m00, a.m10, a.m20, a.m01, a.m11, a.m21, a.m02, a.m12, a.m22);
  *this = r;
}

bool TMatrix::IsTheSameOrAlmostTheSameMatrix(TMatrix const& other) const {
  double const diff = std::fabs(other.m00 - m00) + std::fabs(other.m01 - m01) + std::fabs(other.m02 - m02) +
                      std::fabs(other.m10 - m10) + std::fabs(other.m11 - m11) + std::fabs(other.m12 - m12) +
                      std::fabs(other.m20 - m20) + std::fabs(other.m21 - m21) + std::fabs(other.m22 - m22);
  // Identical matrices are the same even when they are zero (the ratio would be 0/0).
  if (diff == 0.0) return true;
  double const size = std::fabs(m00) + std::fabs(m01) + std::fabs(m02) + std::fabs(m10) + std::fabs(m11) +
                      std::fabs(m12) + std::fabs(m20) + std::fabs(m21) + std::fabs(m22);
  // Identity against identity with one element off by 1e-9 gives 1e-9 / 3, which passes. The size
  // is that of this matrix, so swapping the two can change a close result.
  return diff / size < 1e-9;
}

bool TMatrix::LinearMatrixInterpolationAngle(TMatrix const& a, TMatrix const& b, double maxAngle, TMatrix& out) {
  // D with B = A D: the rotation still to go, as an axis and an angle.
  TMatrix aT;
  // The transpose is the inverse only for a pure rotation, so a has to be one for A^T B to be D.
  aT.AssignTranspose(a);
  TMatrix d;
  d.AssignProduct(aT, b);
  TQuaternion const q(d);
  TCartesian n(q.x, q.y, q.z);
  n.Normalize();
  double w = q.w;
  // Rounding can leave w just past 1, where acos would give NaN.
  ConstrainDouble_tToRange(w, -1.0, 1.0);
  double const remaining = 2.0 * std::acos(w);
  // Negative because TMatrix(axis, angle) turns vectors by minus its angle. With 0.5 left and
  // maxAngle 0.2, alpha is -0.2 and the result false; with 0.1 left, alpha is -0.1, out reaches B
  // and the result is true.
  double alpha = -remaining;
  ConstrainDouble_tToRange(alpha, -maxAngle, maxAngle);
  TMatrix const step(n, alpha);
  TMatrix const result = a * step;
  out = result;
  return remaining < maxAngle;
}

TMatrix operator*(TMatrix const& a, TMatrix const& b) {
  TMatrix r;
  r.AssignProduct(a, b);
  return r;
}
