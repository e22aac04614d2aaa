#include "foundation/geometry/TQuaternion.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"

TQuaternion::TQuaternion(TMatrix const& m) {
  double const trace = m.m00 + m.m11 + m.m22 + 1.0;
  // trace = 4 w^2. Near a half turn it is lost in rounding (a half turn about (1, 2, 3)
  // leaves 2e-16), and dividing the off-diagonal differences by sqrt(trace) would give
  // noise; below this threshold the diagonal branches are accurate instead.
  constexpr double kTraceThreshold = 1e-6;
  if (trace > kTraceThreshold) {
    double const s = 0.5 / std::sqrt(trace);
    w = 0.25 / s;
    x = (m.m21 - m.m12) * s;
    y = (m.m02 - m.m20) * s;
    z = (m.m10 - m.m01) * s;
  } else if (m.m00 >= m.m11 && m.m00 >= m.m22) {
    // A half turn: build from the largest diagonal element (ties to m00, then m11).
    double const s = 2.0 * std::sqrt(1.0 + m.m00 - m.m11 - m.m22);
    x = s / 4.0;
    y = (m.m01 + m.m10) / s;
    z = (m.m02 + m.m20) / s;
    w = (m.m21 - m.m12) / s;
  } else if (m.m11 >= m.m22) {
    double const s = 2.0 * std::sqrt(1.0 + m.m11 - m.m00 - m.m22);
    x = (m.m01 + m.m10) / s;
    y = s / 4.0;
    z = (m.m12 + m.m21) / s;
    w = (m.m02 - m.m20) / s;
  } else {
    double const s = 2.0 * std::sqrt(1.0 + m.m22 - m.m00 - m.m11);
    x = (m.m02 + m.m20) / s;
    y = (m.m12 + m.m21) / s;
    z = s / 4.0;
    w = (m.m10 - m.m01) / s;
  }
}

double TQuaternion::GetAxisAndAngle(TCartesian& axis) const {
  double cw = w;
  ConstrainDouble_tToRange(cw, -1.0, 1.0);
  axis = TCartesian(x, y, z);
  axis.Normalize();
  return -2.0 * std::acos(cw);
}
