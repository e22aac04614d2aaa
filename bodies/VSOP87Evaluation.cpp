#include "bodies/VSOP87Evaluation.h"

#include <cmath>

#include "bodies/SeriesTrigonometry.h"
#include "bodies/TStaticVSOP87Planet.h"

namespace {

// Four terms at once: a series is a few hundred independent terms, and the cosine's plain
// arithmetic runs as well on four lanes as on one.
typedef double Lanes __attribute__((vector_size(32)));
typedef unsigned long long LaneBits __attribute__((vector_size(32)));

// The sum of count terms A cos(B + C tau) from term on (three doubles a term), four partial
// sums added at the end: the order differs from term by term by the sums' rounding alone.
[[gnu::always_inline]] inline double SumOfTerms(const double* term, SInt32 count, double tau) {
  Lanes sum = {0.0, 0.0, 0.0, 0.0};
  SInt32 k = 0;
  for (; k + 4 <= count; k += 4, term += 12) {
    const Lanes a = {term[0], term[3], term[6], term[9]};
    const Lanes b = {term[1], term[4], term[7], term[10]};
    const Lanes c = {term[2], term[5], term[8], term[11]};
    // SeriesCosine of B + C tau, lane by lane (inline: vectors cross no call).
    const Lanes x = b + c * tau;
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kShift = 0x1.8p52;
    constexpr double kPiOver2Part1 = 1.57079632673412561417e+00;
    constexpr double kPiOver2Part2 = 6.07710050630396597660e-11;
    constexpr double kPiOver2Part3 = 2.02226624871116645580e-21;
    const Lanes shifted = x * kTwoOverPi + kShift;
    const Lanes n = shifted - kShift;
    const LaneBits quadrant = (LaneBits)shifted;
    const Lanes r = ((x - n * kPiOver2Part1) - n * kPiOver2Part2) - n * kPiOver2Part3;
    const Lanes z = r * r;
    const Lanes sine =
        r + r * z *
                (-1.66666666666666324348e-01 +
                 z * (8.33333333332248946124e-03 +
                      z * (-1.98412698298579493134e-04 +
                           z * (2.75573137070700676789e-06 + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
    const Lanes cosine =
        1.0 - 0.5 * z +
        z * z *
            (4.16666666666666019037e-02 +
             z * (-1.38888888888741095749e-03 +
                  z * (2.48015872894767294178e-05 +
                       z * (-2.75573143513906633035e-07 + z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
    const LaneBits odd = (LaneBits){0, 0, 0, 0} - (quadrant & 1ull);
    const LaneBits negative = ((quadrant + 1ull) & 2ull) << 62;
    sum += a * (Lanes)((((LaneBits)sine & odd) | ((LaneBits)cosine & ~odd)) ^ negative);
  }
  double s = (sum[0] + sum[1]) + (sum[2] + sum[3]);
  for (; k < count; ++k, term += 3) s += term[0] * SeriesCosine(term[1] + term[2] * tau);
  return s;
}

// The same, on the wide registers where the processor has them.
[[gnu::target("avx2,fma")]] double SumOfTermsWide(const double* term, SInt32 count, double tau) {
  return SumOfTerms(term, count, tau);
}
double SumOfTermsNarrow(const double* term, SInt32 count, double tau) { return SumOfTerms(term, count, tau); }

const bool kWideRegisters = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");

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
      const double s = kWideRegisters ? SumOfTermsWide(term, stop - start, tau) : SumOfTermsNarrow(term, stop - start, tau);
      sums[v] += s * tauPower;
      if (v == 0) longitudeAdded = true;
    }
  }
  return longitudeAdded;
}
