#pragma once
// Tolerances in named units: an angle remembers the unit it was given in, so that a failed
// check reports the difference in that unit ("off by 3.2\" where 1\" is allowed").
//
//   ExpectDirectionNear(seen, expected, Arcseconds(1));
//   ExpectPointNear(pixel, expected, Pixels(1));

#include <numbers>

namespace testsupport {

struct Angle {
  double radians;
  double radiansPerUnit;
  const char* unit;  // as printed after a number
  constexpr double InUnit(double r) const { return r / radiansPerUnit; }
};

constexpr Angle Radians(double a) { return {a, 1.0, " rad"}; }
constexpr Angle Degrees(double a) { return {a * std::numbers::pi / 180.0, std::numbers::pi / 180.0, " deg"}; }
constexpr Angle Arcminutes(double a) { return {a * std::numbers::pi / 10800.0, std::numbers::pi / 10800.0, "'"}; }
constexpr Angle Arcseconds(double a) { return {a * std::numbers::pi / 648000.0, std::numbers::pi / 648000.0, "\""}; }
constexpr Angle Milliarcseconds(double a) { return {a * std::numbers::pi / 648000000.0, std::numbers::pi / 648000000.0, " mas"}; }

// Radians to the named units, for figures a test prints or compares.
constexpr double InDegrees(double radians) { return radians / Degrees(1).radians; }
constexpr double InArcseconds(double radians) { return radians / Arcseconds(1).radians; }

// A distance on a view, pixels.
struct Pixels {
  constexpr explicit Pixels(double n) : count(n) {}
  double count;
};

}  // namespace testsupport
