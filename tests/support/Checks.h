#pragma once
// One family of checks for angles, directions, rotations and view points, each with its
// tolerance in named units (Tolerance.h). A check reports a failure at the line that
// calls it, and takes more context with << as GoogleTest's own do:
//
//   ExpectDirectionNear(sky.Viewed(kMarsID), reference, Arcseconds(2.5)) << "JD " << jd;
//
// Directions need not be unit vectors. Passing means within the tolerance (inclusive),
// as EXPECT_NEAR.

#include <source_location>
#include <sstream>
#include <string>

#include "Tolerance.h"

class TCartesian;
class TMatrix;
struct FPoint;

namespace testsupport {

// The outcome of one check: on a failure the destructor reports it, with everything
// streamed into it, at the caller's line.
class Check {
 public:
  Check(bool passed, std::string message, std::source_location where);
  ~Check();
  Check(const Check&) = delete;
  Check& operator=(const Check&) = delete;

  template <typename T>
  Check& operator<<(const T& context) {
    if (!fPassed) fContext << context;
    return *this;
  }
  explicit operator bool() const { return fPassed; }

 private:
  bool fPassed;
  std::string fMessage;
  std::source_location fWhere;
  std::ostringstream fContext;
};

// ---- measures

// The angle between two directions, radians in [0, pi]; exact near 0 and pi (atan2 of the
// cross and dot products, not acos).
double SeparationAngle(const TCartesian& a, const TCartesian& b);
// The angle of the rotation that takes b to a (of a b^T), radians in [0, pi].
double RotationAngle(const TMatrix& a, const TMatrix& b);
// The largest difference between corresponding elements.
double LargestElementDifference(const TMatrix& a, const TMatrix& b);
// a - b reduced to [-pi, pi]: the difference of two longitudes or anomalies.
double AngleDifference(double a, double b);
// The direction of a right ascension (or longitude) and declination (or latitude),
// radians.
TCartesian DirectionFromRaDec(double ra, double dec);

// ---- checks

// Two angles (radians) equal within the tolerance, a whole number of turns apart allowed.
Check ExpectAngleNear(double actual, double expected, Angle tolerance,
                      std::source_location where = std::source_location::current());
// Two directions within the tolerance of each other.
Check ExpectDirectionNear(const TCartesian& actual, const TCartesian& expected, Angle tolerance,
                          std::source_location where = std::source_location::current());
// Two rotations that differ by a rotation of at most the tolerance.
Check ExpectRotationNear(const TMatrix& actual, const TMatrix& expected, Angle tolerance,
                         std::source_location where = std::source_location::current());
// Element by element (matrices) or component by component (vectors), each within the
// tolerance, in the matrices' or vectors' own units.
Check ExpectMatrixNear(const TMatrix& actual, const TMatrix& expected, double tolerance,
                       std::source_location where = std::source_location::current());
Check ExpectVectorNear(const TCartesian& actual, const TCartesian& expected, double tolerance,
                       std::source_location where = std::source_location::current());
// Two view points (v down, h right) no further apart than the tolerance.
Check ExpectPointNear(const FPoint& actual, const FPoint& expected, Pixels tolerance,
                      std::source_location where = std::source_location::current());

}  // namespace testsupport
