#include "bodies/MoonPhase.h"

#include <cmath>
#include <limits>
#include <map>

#include "bodies/InterpolatedOffsets.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"

namespace {

constexpr double kStepDays = 1.0 / 720.0;  // two minutes
constexpr double kSearchSpanDays = 0.6;
constexpr double kCloseEnough = 0.0001;  // radians
constexpr double kNodeSpacingDays = 1.0 / 12.0;
// The interpolated offsets stand within some nanoradians of the Moon's elongation (radians):
// the cubic's error is under a fortieth of the fourth difference of the nodes, some 1e-7 rad
// for the Moon; an elongation whose fourth differences pass the bound is not interpolated.
constexpr double kInterpolationError = 1e-7;
constexpr double kSmoothFourthDifference = 1e-6;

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
  // The samples are first judged from offsets interpolated between those every two hours from
  // J (a cubic through the two either side); a comparison that is not clear by far more than
  // the interpolation's error is made from the elongation itself, so that the scan stops at
  // the sample and takes the best one it would take computing every sample.
  TInterpolatedOffsets interpolated(J, kNodeSpacingDays, kSmoothFourthDifference, offset);
  auto rough = [&](double t) { return interpolated.Rough(t); };
  auto unclear = [](double a, double b) { return !(std::fabs(a - b) > 2.0 * kInterpolationError); };
  double best = -1.0;
  double bestOffset = k2Pi;
  double bestDifference = k2Pi;
  bool bestExact = true;
  auto scan = [&](double direction) {
    double previousDifference = k2Pi;
    double previous = J;
    bool previousExact = true;
    for (double t = J; std::fabs(t - J) < kSearchSpanDays; t += direction * kStepDays) {
      double o = rough(t);
      double d = std::fabs(o);
      bool exact = false;
      if (std::isnan(o) || unclear(d, previousDifference) || unclear(d, bestDifference) || unclear(d, kCloseEnough)) {
        o = offset(t);
        d = std::fabs(o);
        exact = true;
        if (!previousExact) previousDifference = std::fabs(offset(previous));
        if (!bestExact) {
          bestOffset = offset(best);
          bestDifference = std::fabs(bestOffset);
          bestExact = true;
        }
        previousExact = true;
      }
      // Past the target the samples only move away from it.
      if (d > previousDifference) return false;
      if (d < bestDifference) {
        best = t;
        bestOffset = o;
        bestDifference = d;
        bestExact = exact;
        if (d <= kCloseEnough) return true;
      }
      previousDifference = d;
      previous = t;
      previousExact = exact;
    }
    return false;
  };
  if (!scan(-1.0)) scan(1.0);
  if (best < 0.0) return best;
  if (!bestExact) bestOffset = offset(best);

  // The closest sample is up to a minute from the instant; the elongation is straight over
  // one step, so one secant step from it lands within a second or so.
  const double next = best + (bestOffset < 0.0 ? kStepDays : -kStepDays);
  const double slope = (offset(next) - bestOffset) / (next - best);
  if (slope == 0.0 || !std::isfinite(slope)) return best;
  const double instant = best - bestOffset / slope;
  return std::fabs(instant - best) <= kStepDays ? instant : best;
}
