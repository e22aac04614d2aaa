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
  // The elongation's distance from the target taken round the circle: a new moon's target, 0,
  // is approached from just below 2 pi.
  auto offset = [&](double t) { return std::remainder(elongationAt(t) - target, k2Pi); };
  double best = -1.0;
  double bestOffset = k2Pi;
  double bestDifference = k2Pi;
  auto scan = [&](double direction) {
    double previousDifference = k2Pi;
    for (double t = J; std::fabs(t - J) < kSearchSpanDays; t += direction * kStepDays) {
      const double o = offset(t);
      const double d = std::fabs(o);
      // Past the target the samples only move away from it.
      if (d > previousDifference) return false;
      if (d < bestDifference) {
        best = t;
        bestOffset = o;
        bestDifference = d;
        if (d <= kCloseEnough) return true;
      }
      previousDifference = d;
    }
    return false;
  };
  if (!scan(-1.0)) scan(1.0);
  if (best < 0.0) return best;

  // The closest sample is up to a minute from the instant; the elongation is straight over
  // one step, so one secant step from it lands within a second or so.
  const double next = best + (bestOffset < 0.0 ? kStepDays : -kStepDays);
  const double slope = (offset(next) - bestOffset) / (next - best);
  if (slope == 0.0 || !std::isfinite(slope)) return best;
  const double instant = best - bestOffset / slope;
  return std::fabs(instant - best) <= kStepDays ? instant : best;
}
