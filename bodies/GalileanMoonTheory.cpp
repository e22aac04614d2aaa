#include "bodies/GalileanMoonTheory.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"

TPolar GalileanMoonNaturalPosition(PlanetID moon, double T) {
  // Days of dynamical time from JDE 2443000.5, the epoch of the theory.
  const double t = T * 36525.0 + 2451545.0 - 2443000.5;
  constexpr double r = kRadiansPerDegree;

  const double l1 = (106.07947 + 203.488955432 * t) * r;
  const double l2 = (175.72938 + 101.37472455 * t) * r;
  const double l3 = (120.55434 + 50.31760911 * t) * r;
  const double pi3 = (187.2887 + 0.0071274 * t) * r;
  const double pi4 = (335.3418 + 0.00183998 * t) * r;
  const double w2 = (100.5099 - 0.03263047 * t) * r;
  const double w3 = (119.1688 - 0.00717704 * t) * r;
  const double w4 = (322.5729 - 0.00175934 * t) * r;
  const double psi = (316.5182 - 0.00000208 * t) * r;
  constexpr double kBigPi = 0.23509483795267003;  // 13.469942 degrees: Jupiter's perihelion

  double lambda = 0.0, tanB = 0.0, radius = 0.0;
  switch (moon) {
    case kIoID: {
      const double w1 = (311.0793 - 0.1327943 * t) * r;
      lambda = l1 + (0.47259 * std::sin(2.0 * (l1 - l2)) - 0.0348 * std::sin(pi3 - pi4)) * r;
      tanB = 0.0006502 * std::sin(l1 - w1) + 0.0001835 * std::sin(l1 - w2);
      radius = 0.002819347 * (1.0 - 0.0041339 * std::cos(2.0 * (l1 - l2)) - 0.0000395 * std::cos(l1 - pi3));
      break;
    }
    case kEuropaID:
      lambda = l2 + (1.06476 * std::sin(2.0 * (l2 - l3)) + 0.04253 * std::sin(l1 - 2.0 * l2 + pi3) +
                     0.03579 * std::sin(l2 - pi3)) *
                        r;
      tanB = 0.0081275 * std::sin(l2 - w2) + 0.0004512 * std::sin(l2 - w3) - 0.0003286 * std::sin(l2 - psi);
      radius = 0.004485872 * (1.0 + 0.0093847 * std::cos(l1 - l2) - 0.0003114 * std::cos(l2 - pi3));
      break;
    case kGanymedeID:
      lambda = l3 + (0.16477 * std::sin(l3 - pi3) + 0.09062 * std::sin(l3 - pi4) - 0.06907 * std::sin(l2 - l3) +
                     0.03786 * std::sin(pi3 - pi4)) *
                        r;
      tanB = 0.0032364 * std::sin(l3 - w3) - 0.0016911 * std::sin(l3 - psi) + 0.0006849 * std::sin(l3 - w4);
      radius = 0.007155352 * (1.0 - 0.0014377 * std::cos(l3 - pi3) - 0.0007904 * std::cos(l3 - pi4));
      break;
    case kCallistoID: {
      const double l4 = (84.44868 + 21.571071314 * t) * r;
      // The great inequality's argument G, with the long-period term Gamma.
      const double gamma = 0.33033 * std::sin((166.679 + 0.0010512 * t) * r) +
                           0.03439 * std::sin((34.486 - 0.0161731 * t) * r);
      const double G = (30.23756 + 0.0830925701 * t + gamma) * r;
      lambda = l4 + (0.84109 * std::sin(l4 - pi4) + 0.03429 * std::sin(pi4 - pi3) -
                     0.03305 * std::sin(2.0 * (psi - kBigPi)) - 0.03211 * std::sin(G)) *
                        r;
      tanB = -0.0076579 * std::sin(l4 - psi) + 0.0044148 * std::sin(l4 - w4);
      radius = 0.012585436 * (1.0 - 0.0073391 * std::cos(l4 - pi4) + 0.000162 * std::cos(l4 - pi3));
      break;
    }
    default:
      return TPolar(0.0, 0.0, 0.0);
  }
  return TPolar(lambda - psi, std::atan(tanB), radius);
}
