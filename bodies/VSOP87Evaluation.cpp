#include "bodies/VSOP87Evaluation.h"

#include <cmath>

#include "bodies/SeriesTrigonometry.h"
#include "bodies/TStaticVSOP87Planet.h"

namespace {

// The sum of count terms A cos(B + C tau) from term on (three doubles a term), four partial
// sums added at the end: the order differs from term by term by the sums' rounding alone.
[[gnu::always_inline]] inline double SumOfTerms(const double* term, SInt32 count, double tau) {
  SeriesLanes sum = {0.0, 0.0, 0.0, 0.0};
  SInt32 k = 0;
  for (; k + 4 <= count; k += 4, term += 12) {
    const SeriesLanes a = {term[0], term[3], term[6], term[9]};
    const SeriesLanes b = {term[1], term[4], term[7], term[10]};
    const SeriesLanes c = {term[2], term[5], term[8], term[11]};
    SeriesLanes cosine;
    SeriesLanesShiftedCosine(b + c * tau, 0, cosine);
    sum += a * cosine;
  }
  double s = (sum[0] + sum[1]) + (sum[2] + sum[3]);
  for (; k < count; ++k, term += 3) s += term[0] * SeriesCosine(term[1] + term[2] * tau);
  return s;
}

// The same, on the wide registers where the processor has them.
SERIES_WIDE_REGISTERS double SumOfTermsWide(const double* term, SInt32 count, double tau) {
  return SumOfTerms(term, count, tau);
}
double SumOfTermsNarrow(const double* term, SInt32 count, double tau) { return SumOfTerms(term, count, tau); }

}  // namespace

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
      const double s = SeriesWideRegisters() ? SumOfTermsWide(term, stop - start, tau) : SumOfTermsNarrow(term, stop - start, tau);
      sums[v] += s * tauPower;
      if (v == 0) longitudeAdded = true;
    }
  }
  return longitudeAdded;
}
