#include "bodies/MoonPhase.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"

namespace {

constexpr double kStepDays = 1.0 / 720.0;  // two minutes
constexpr double kSearchSpanDays = 0.6;
constexpr double kCloseEnough = 0.0001;  // radians

// Upper bounds of the eight phases, radians: the principal phases cover half a day either
// side of their instants.
constexpr double kPhaseBounds[8] = {0.10638435519278985, 1.4644119716021067, 1.6771806819876864,
                                    3.0352082983970035,  3.2479770087825828, 4.6060046251919,
                                    4.81877333557748,    6.176800951986796};

}  // namespace

double SunEarthMoonAngle(TCartesian moon, TCartesian sun) {
  moon.z = 0.0;
  sun.z = 0.0;
  moon.Normalize();
  sun.Normalize();
  TCartesian c;
  c.AssignCrossProduct(sun, moon);
  double sine = c.GetLength();
  if (c.z < 0.0) sine = -sine;
  const double angle = FullArcTan(sine, sun * moon);
  return std::isnan(angle) ? 0.0 : angle;
}

double MoonAgeForAngle(double angle) { return angle / k2Pi * kSynodicMonthDays; }

MoonPhase MoonPhaseForAngle(double angle) {
  for (int phase = 0; phase < 8; ++phase)
    if (angle < kPhaseBounds[phase]) return MoonPhase(phase);
  return kNewMoon;
}

bool PrincipalPhaseAngle(MoonPhase phase, double& angle) {
  switch (phase) {
    case kNewMoon: angle = 0.0; return true;
    case kFirstQuarter: angle = kHalfPi; return true;
    case kFullMoon: angle = kPi; return true;
    case kLastQuarter: angle = 3.0 * kHalfPi; return true;
    default: return false;
  }
}

double SearchPhaseInstant(double J, double target, const std::function<double(double)>& elongationAt) {
  double best = -1.0;
  double bestDifference = k2Pi;
  double previousDifference = k2Pi;
  // Backwards while the elongation approaches the target.
  for (double t = J; t > J - kSearchSpanDays; t -= kStepDays) {
    const double d = std::fabs(target - elongationAt(t));
    if (d > previousDifference) break;
    if (d < bestDifference) {
      if (d <= kCloseEnough) return t;
      best = t;
      bestDifference = d;
    }
    previousDifference = d;
  }
  for (double t = J; t < J + kSearchSpanDays; t += kStepDays) {
    const double d = std::fabs(target - elongationAt(t));
    if (d < bestDifference) {
      if (d <= kCloseEnough) return t;
      best = t;
      bestDifference = d;
    }
  }
  return best;
}
