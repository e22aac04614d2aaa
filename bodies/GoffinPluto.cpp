#include "bodies/GoffinPluto.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/geometry/MathUtilities.h"

namespace {

// Largest multiplier of each argument in the published series.
constexpr int kMaxJ = 3, kMaxS = 2, kMaxP = 6;

struct SinCos {
  double s, c;
};

// sin and cos of k x, k in [-max, max], from a table of the positive multiples (entry 0
// unused).
bool FromTable(const double* sines, const double* cosines, int max, int k, SinCos& out) {
  if (k == 0) {
    out = {0.0, 1.0};
    return true;
  }
  const int n = std::abs(k);
  if (n > max) return false;
  out = {k < 0 ? -sines[n] : sines[n], cosines[n]};
  return true;
}

}  // namespace

void GoffinMeanPosition(double T, double& longitudeDegrees, double& latitudeDegrees, double& radiusAU) {
  longitudeDegrees = 238.956785 + 144.96 * T;
  latitudeDegrees = -3.908202;
  radiusAU = 40.7247248;
}

void AddGoffinTerms(const unsigned char* data, SInt32 start, SInt32 stop, double T, double (&sums)[3]) {
  stop = std::min<SInt32>(stop, kGoffinTerms);
  start = std::max<SInt32>(start, 0);
  if (data == nullptr || stop <= start) return;

  const double P = (238.96 + 144.96 * T) * kRadiansPerDegree;
  const double S = (50.08 + 1222.1138 * T) * kRadiansPerDegree;
  const double J = (34.35 + 3034.9057 * T) * kRadiansPerDegree;

  // Multiples of the arguments; the tables of S and J only when terms that use them are
  // asked for (the first six terms involve P only, the first fourteen no J).
  double sinP[kMaxP + 1], cosP[kMaxP + 1], sinS[kMaxS + 1], cosS[kMaxS + 1], sinJ[kMaxJ + 1], cosJ[kMaxJ + 1];
  CalcSinCosTable(P, kMaxP, sinP, cosP);
  const int maxS = stop > 5 ? kMaxS : 0;
  const int maxJ = stop > 13 ? kMaxJ : 0;
  if (maxS > 0) CalcSinCosTable(S, kMaxS, sinS, cosS);
  if (maxJ > 0) CalcSinCosTable(J, kMaxJ, sinJ, cosJ);

  for (SInt32 k = start; k < stop; ++k) {
    SInt16 m[3];
    std::memcpy(m, data + 6 * k, sizeof m);
    double c[6];
    std::memcpy(c, data + kGoffinCoefficientOffset + 48 * k, sizeof c);

    SinCos j, s, p;
    double sine, cosine;
    if (FromTable(sinJ, cosJ, maxJ, m[0], j) && FromTable(sinS, cosS, maxS, m[1], s) &&
        FromTable(sinP, cosP, kMaxP, m[2], p)) {
      // sin and cos of j + s + p by the addition theorems.
      const double sjs = j.s * s.c + j.c * s.s;
      const double cjs = j.c * s.c - j.s * s.s;
      sine = sjs * p.c + cjs * p.s;
      cosine = cjs * p.c - sjs * p.s;
    } else {
      // A multiplier beyond the tables (not in the published series): the angle itself.
      const double alpha = m[0] * J + m[1] * S + m[2] * P;
      sine = std::sin(alpha);
      cosine = std::cos(alpha);
    }
    sums[0] += c[0] * sine + c[1] * cosine;
    sums[1] += c[2] * sine + c[3] * cosine;
    sums[2] += c[4] * sine + c[5] * cosine;
  }
}

int SingleSeriesPrecisionLevel(double precisionRadians, double& achieved) {
  constexpr double kArcsecondsPerRadian = 206264.80624709636;
  constexpr double kRadiansPerArcsecond = 4.84813681109536e-06;
  constexpr double kLevelErrors[3] = {600.0, 250.0, 50.0};  // arcseconds
  // Whole arcseconds, truncated toward zero.
  const double a = std::trunc(std::fmin(precisionRadians * kArcsecondsPerRadian, 2147483647.0));
  for (int level = 0; level < 3; ++level) {
    if (a >= kLevelErrors[level]) {
      achieved = kLevelErrors[level] * kRadiansPerArcsecond;
      return level;
    }
  }
  achieved = 0.0;
  return 3;
}
