/*
 * Turns a Cartesian vector into longitude, latitude and radius, skipping the division by the
 * radius where it could be zero, and replaces angles that are not numbers.
 */
#include "foundation/geometry/TPolar.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"

TPolar::TPolar(TCartesian const& v) {
  radius = v.GetLength();
  if (v.z != 0.0 && radius != 0.0) {
    // |z| <= radius in exact arithmetic; the clamp only absorbs rounding.
    double sine = v.z / radius;
    theta = std::asin(ConstrainDouble_tToRange(sine, -1.0, 1.0));
  } else {
    theta = 0.0;
  }
  phi = FullArcTan(v.y, v.x);
}

void TPolar::Normalize() {
  radius = 1.0;
  if (std::isnan(theta)) theta = 0.0;
  if (std::isnan(phi)) phi = 0.0;
}
