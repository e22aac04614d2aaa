/*
 * Compares angles, directions, rotations, matrices, vectors and view points with expected values
 * and reports misses to GoogleTest. An Expect function reduces the pair to one number, compares
 * that with the tolerance and returns a Check holding the verdict and a ready message. The caller
 * can stream context into the Check, and the failure is reported only when the Check is destroyed.
 */
#include "Checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"

namespace testsupport {

Check::Check(bool passed, std::string message, SourceLocation where)
    : fPassed(passed), fMessage(std::move(message)), fWhere(where) {}

// Runs once per check: a Check can't be copied, so the Expect functions construct it directly in
// the caller's expression, where a temporary lives until the last << has run.
Check::~Check() {
  if (fPassed) return;
  const std::string context = fContext.str();
  ADD_FAILURE_AT(fWhere.file_name(), int(fWhere.line())) << fMessage << (context.empty() ? "" : "\n  ") << context;
}

namespace {

// Arguments the format doesn't use are ignored, so one signature serves one to four numbers. Text
// beyond 511 characters is cut off.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0) {
  char text[512];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// Seventeen significant digits tell any two different doubles apart, so even a tiny miss shows in
// the message.
std::string Describe(const TCartesian& v) { return Format("(%.17g, %.17g, %.17g)", v.x, v.y, v.z); }

std::string Describe(const TMatrix& m) {
  return Format("[%.17g %.17g %.17g; ", m.m00, m.m01, m.m02) + Format("%.17g %.17g %.17g; ", m.m10, m.m11, m.m12) +
         Format("%.17g %.17g %.17g]", m.m20, m.m21, m.m22);
}

std::string Off(double radians, Angle tolerance) {
  return Format("off by %.6g", tolerance.InUnit(radians)) + tolerance.unit +
         Format(" where %.6g", tolerance.InUnit(tolerance.radians)) + tolerance.unit + " is allowed";
}

}  // namespace

double SeparationAngle(const TCartesian& a, const TCartesian& b) {
  TCartesian cross;
  cross.AssignCrossProduct(a, b);
  // Both arguments carry the factor |a||b|, which doesn't change the angle: (2, 0, 0) and (0, 3,
  // 0) give atan2(6, 0), pi/2.
  return std::atan2(cross.GetLength(), a * b);
}

double RotationAngle(const TMatrix& a, const TMatrix& b) {
  TMatrix bT;
  bT.AssignTranspose(b);
  // The transpose stands for the inverse here, which holds only while b is a pure rotation.
  const TMatrix d = a * bT;
  // The axis-angle form of d: sin from the skew part, cos from the trace, so that small
  // angles keep their precision.
  const double s = 0.5 * std::sqrt((d.m21 - d.m12) * (d.m21 - d.m12) + (d.m02 - d.m20) * (d.m02 - d.m20) +
                                   (d.m10 - d.m01) * (d.m10 - d.m01));
  // For a quarter turn about z, s = 0.5 * sqrt(4) = 1 and the trace is 1, so c = 0 and the angle
  // is pi/2. s is never negative, which keeps the result in [0, pi].
  const double c = 0.5 * (d.m00 + d.m11 + d.m22 - 1.0);
  return std::atan2(s, c);
}

double LargestElementDifference(const TMatrix& a, const TMatrix& b) {
  const double d[9] = {a.m00 - b.m00, a.m01 - b.m01, a.m02 - b.m02, a.m10 - b.m10, a.m11 - b.m11,
                       a.m12 - b.m12, a.m20 - b.m20, a.m21 - b.m21, a.m22 - b.m22};
  double largest = 0.0;
  for (double x : d) largest = std::max(largest, std::fabs(x));
  return largest;
}

// remainder takes off the nearest whole number of turns: 6.2 and 0.1 differ by 6.1, which becomes
// about -0.183.
double AngleDifference(double a, double b) { return std::remainder(a - b, 2.0 * kPi); }

TCartesian DirectionFromRaDec(double ra, double dec) {
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

Check ExpectAngleNear(double actual, double expected, Angle tolerance, SourceLocation where) {
  const double off = std::fabs(AngleDifference(actual, expected));
  // A NaN compares false with <=, so it fails the check.
  return Check(off <= tolerance.radians,
               Format("angle %.17g rad, expected %.17g rad: ", actual, expected) + Off(off, tolerance), where);
}

Check ExpectDirectionNear(const TCartesian& actual, const TCartesian& expected, Angle tolerance,
                          SourceLocation where) {
  const double off = SeparationAngle(actual, expected);
  return Check(off <= tolerance.radians,
               "direction " + Describe(actual) + ", expected " + Describe(expected) + ": " + Off(off, tolerance),
               where);
}

Check ExpectRotationNear(const TMatrix& actual, const TMatrix& expected, Angle tolerance, SourceLocation where) {
  const double off = RotationAngle(actual, expected);
  return Check(off <= tolerance.radians,
               "rotation " + Describe(actual) + ", expected " + Describe(expected) + ": " + Off(off, tolerance), where);
}

Check ExpectMatrixNear(const TMatrix& actual, const TMatrix& expected, double tolerance, SourceLocation where) {
  const double off = LargestElementDifference(actual, expected);
  return Check(off <= tolerance,
               "matrix " + Describe(actual) + ", expected " + Describe(expected) +
                   Format(": an element off by %.6g where %.6g is allowed", off, tolerance),
               where);
}

Check ExpectVectorNear(const TCartesian& actual, const TCartesian& expected, double tolerance,
                       SourceLocation where) {
  // The worst component counts, not the distance: a difference of (3, 4, 0) is off by 4.
  const double off =
      std::max({std::fabs(actual.x - expected.x), std::fabs(actual.y - expected.y), std::fabs(actual.z - expected.z)});
  return Check(off <= tolerance,
               "vector " + Describe(actual) + ", expected " + Describe(expected) +
                   Format(": a component off by %.6g where %.6g is allowed", off, tolerance),
               where);
}

Check ExpectPointNear(const FPoint& actual, const FPoint& expected, Pixels tolerance, SourceLocation where) {
  // Here the straight-line distance counts: 3 down and 4 across is off by 5.
  const double off = std::hypot(double(actual.v) - expected.v, double(actual.h) - expected.h);
  return Check(
      off <= tolerance.count,
      Format("point (v %.3f, h %.3f), expected (v %.3f, h %.3f): ", actual.v, actual.h, expected.v, expected.h) +
          Format("off by %.3f pixels where %.3f are allowed", off, tolerance.count),
      where);
}

}  // namespace testsupport
