#pragma once
// One family of checks for angles, directions, rotations and view points, each with its
// tolerance in named units (Tolerance.h). A check reports a failure at the line that
// calls it, and takes more context with << as GoogleTest's own do:
//
//   ExpectDirectionNear(sky.Viewed(kMarsID), reference, Arcseconds(2.5)) << "JD " << jd;
//
// Directions need not be unit vectors. Passing means within the tolerance (inclusive),
// as EXPECT_NEAR.

#include <cstdint>
#include <sstream>
#include <string>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

#include "Tolerance.h"

class TCartesian;
class TMatrix;
struct FPoint;

namespace testsupport {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// The caller's file and line from the compiler's own builtins, where the standard library
// offers no std::source_location to this compiler (clang 14 with libstdc++ 12).
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          std::uint_least32_t line = __builtin_LINE()) noexcept {
    SourceLocation where;
    where.fFile = file;
    where.fLine = line;
    return where;
  }
  constexpr const char* file_name() const noexcept { return fFile; }
  constexpr std::uint_least32_t line() const noexcept { return fLine; }

 private:
  const char* fFile = "";
  std::uint_least32_t fLine = 0;
};
#endif

// The outcome of one check: on a failure the destructor reports it, with everything
// streamed into it, at the caller's line.
class Check {
 public:
  Check(bool passed, std::string message, SourceLocation where);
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
  SourceLocation fWhere;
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
                      SourceLocation where = SourceLocation::current());
// Two directions within the tolerance of each other.
Check ExpectDirectionNear(const TCartesian& actual, const TCartesian& expected, Angle tolerance,
                          SourceLocation where = SourceLocation::current());
// Two rotations that differ by a rotation of at most the tolerance.
Check ExpectRotationNear(const TMatrix& actual, const TMatrix& expected, Angle tolerance,
                         SourceLocation where = SourceLocation::current());
// Element by element (matrices) or component by component (vectors), each within the
// tolerance, in the matrices' or vectors' own units.
Check ExpectMatrixNear(const TMatrix& actual, const TMatrix& expected, double tolerance,
                       SourceLocation where = SourceLocation::current());
Check ExpectVectorNear(const TCartesian& actual, const TCartesian& expected, double tolerance,
                       SourceLocation where = SourceLocation::current());
// Two view points (v down, h right) no further apart than the tolerance.
Check ExpectPointNear(const FPoint& actual, const FPoint& expected, Pixels tolerance,
                      SourceLocation where = SourceLocation::current());

}  // namespace testsupport
