#include "bodies/VSOP87Evaluation.h"

#include <cmath>

#include "bodies/SeriesTrigonometry.h"
#include "bodies/TStaticVSOP87Planet.h"

int VSOP87PrecisionLevel(double precisionRadians) {
  // Whole arcseconds, truncated toward zero; anything beyond the 32-bit range is coarse.
  const double a = std::trunc(std::fmin(precisionRadians * kArcsecondsPerRadian, 2147483647.0));
  for (int level = 0; level < kVSOP87Levels - 1; ++level) {
    if (a >= TStaticVSOP87Planet::gVSOPAllowableError[level]) return level;
  }
  return kVSOP87Levels - 1;
}

double VSOP87AchievedPrecision(int level) {
  return TStaticVSOP87Planet::gVSOPAllowableError[level] * kRadiansPerArcsecond;
}

int VSOP87TimeRange(double T) {
  const double years = std::fabs(std::trunc(T * 100.0));
  if (years <= TStaticVSOP87Planet::gVSOPAllowableSinceJ2000[0]) return 0;
  if (years <= TStaticVSOP87Planet::gVSOPAllowableSinceJ2000[1]) return 1;
  return 2;
}

int VSOP87PowersUsed(double tau) {
  const double t = std::fabs(tau);
  if (t > 9.0) return 2;
  if (t > 8.0) return 3;
  if (t > 7.0) return 4;
  if (t > 6.0) return 5;
  return 6;
}

bool AddVSOP87Terms(const double* terms, const SInt32 (&seriesIndex)[kVSOP87Variables][kVSOP87Powers][2],
                    const SInt32 (&starts)[kVSOP87Variables][kVSOP87Powers],
                    const SInt32 (&stops)[kVSOP87Variables][kVSOP87Powers], double tau,
                    double (&sums)[kVSOP87Variables]) {
  const int powers = VSOP87PowersUsed(tau);
  bool longitudeAdded = false;
  for (int v = 0; v < kVSOP87Variables; ++v) {
    double tauPower = 1.0;
    for (int a = 0; a < powers; ++a, tauPower *= tau) {
      const SInt32 start = starts[v][a];
      const SInt32 stop = stops[v][a];
      if (stop <= start) continue;
      const double* term = terms + 3L * (seriesIndex[v][a][0] + start);
      double s = 0.0;
      for (SInt32 k = start; k < stop; ++k, term += 3) s += term[0] * SeriesCosine(term[1] + term[2] * tau);
      sums[v] += s * tauPower;
      if (v == 0) longitudeAdded = true;
    }
  }
  return longitudeAdded;
}
