#include "time/PrecessionNutation.h"

#include <cmath>
#include <cstdlib>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"

namespace {

constexpr double kArcsecondsToRadians = 4.84813681109536e-6;

// Evaluates a polynomial whose coefficients run from the highest power down (Horner).
template <int N>
double Horner(const double (&c)[N], double x) {
  double v = 0.0;
  for (double coefficient : c) v = v * x + coefficient;
  return v;
}

// Laskar (1986), "Secular terms of classical planetary theories using the results of
// general relativity", A&A 157, 59: obliquity in arcseconds, t in millennia (10 Julian
// centuries), highest power first.
constexpr double kLaskarObliquity[] = {0.000000000245, 0.00000000579, 0.0000002787,
                                       0.000000712,    -0.00003905,   -0.0024967,
                                       -0.005138,      1.99925,       -0.0155,
                                       -468.093,       84381.448};
// The obliquity held beyond seven millennia: the expression at t = +7 and t = -7.
constexpr double kObliquityAfter70Centuries = 0.39625462547504187;
constexpr double kObliquityBefore70Centuries = 0.4217757051472219;

// Long-term precession, highest power first, t in millennia: Laskar's general precession
// in longitude (arcseconds, to be multiplied by t), and the longitude of the node and the
// inclination of the moving ecliptic on the J2000.0 ecliptic (radians).
constexpr double kPrecessionInLongitude[] = {-8.66e-10, -4.759e-8,  2.424e-7, 1.3095e-5,
                                             1.7451e-4, -1.8055e-3, -0.235316, 0.07732,
                                             111.1971,  50290.966};
constexpr double kEclipticNode[] = {6.6402e-16,     -2.69151e-15,     -1.547021e-12,
                                    7.521313e-12,   6.3190131e-10,    -3.48388152e-9,
                                    -1.813065896e-7, 2.75036225e-8,   7.4394531426e-5,
                                    -0.042078604317, 3.052112654975};
constexpr double kEclipticInclination[] = {1.2147e-16,      7.3759e-17,      -8.26287e-14,
                                           2.50341e-13,     2.4650839e-11,   -5.4000441e-11,
                                           1.32115526e-9,   -5.998737027e-7, -1.6242797091e-5,
                                           0.002278495537,  0.0};
// The J2000.0 obliquity of the long-term model, 84381.4119".
constexpr double kSinEpsilon0 = 0.39777699535627165;
constexpr double kCosEpsilon0 = 0.9174821316872261;

// The IAU 1980 theory of nutation after its principal term, in the order of the
// published table (Seidelmann 1982; Explanatory Supplement 1992, table 3.222.1):
// multiples of l, l', F, D, Omega; A and B in 0.0001", A' and B' in 0.00001" per
// Julian century; dpsi = (A + A' T) sin, deps = (B + B' T) cos.
struct NutationTerm {
  short l, lp, f, d, om;
  short a, at, b, bt;
};
constexpr NutationTerm kNutation1980[105] = {
    {0, 0, 0, 0, 2, 2062, 2, -895, 5}, {-2, 0, 2, 0, 1, 46, 0, -24, 0},
    {2, 0, -2, 0, 0, 11, 0, 0, 0}, {-2, 0, 2, 0, 2, -3, 0, 1, 0},
    {1, -1, 0, -1, 0, -3, 0, 0, 0}, {0, -2, 2, -2, 1, -2, 0, 1, 0},
    {2, 0, -2, 0, 1, 1, 0, 0, 0}, {0, 0, 2, -2, 2, -13187, -16, 5736, -31},
    {0, 1, 0, 0, 0, 1426, -34, 54, -1}, {0, 1, 2, -2, 2, -517, 12, 224, -6},
    {0, -1, 2, -2, 2, 217, -5, -95, 3}, {0, 0, 2, -2, 1, 129, 1, -70, 0},
    {2, 0, 0, -2, 0, 48, 0, 1, 0}, {0, 0, 2, -2, 0, -22, 0, 0, 0},
    {0, 2, 0, 0, 0, 17, -1, 0, 0}, {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {0, 2, 2, -2, 2, -16, 1, 7, 0}, {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {-2, 0, 0, 2, 1, -6, 0, 3, 0}, {0, -1, 2, -2, 1, -5, 0, 3, 0},
    {2, 0, 0, -2, 1, 4, 0, -2, 0}, {0, 1, 2, -2, 1, 4, 0, -2, 0},
    {1, 0, 0, -1, 0, -4, 0, 0, 0}, {2, 1, 0, -2, 0, 1, 0, 0, 0},
    {0, 0, -2, 2, 1, 1, 0, 0, 0}, {0, 1, -2, 2, 0, -1, 0, 0, 0},
    {0, 1, 0, 0, 2, 1, 0, 0, 0}, {-1, 0, 0, 1, 1, 1, 0, 0, 0},
    {0, 1, 2, -2, 0, -1, 0, 0, 0}, {0, 0, 2, 0, 2, -2274, -2, 977, -5},
    {1, 0, 0, 0, 0, 712, 1, -7, 0}, {0, 0, 2, 0, 1, -386, -4, 200, 0},
    {1, 0, 2, 0, 2, -301, 0, 129, -1}, {1, 0, 0, -2, 0, -158, 0, -1, 0},
    {-1, 0, 2, 0, 2, 123, 0, -53, 0}, {0, 0, 0, 2, 0, 63, 0, -2, 0},
    {1, 0, 0, 0, 1, 63, 1, -33, 0}, {-1, 0, 0, 0, 1, -58, -1, 32, 0},
    {-1, 0, 2, 2, 2, -59, 0, 26, 0}, {1, 0, 2, 0, 1, -51, 0, 27, 0},
    {0, 0, 2, 2, 2, -38, 0, 16, 0}, {2, 0, 0, 0, 0, 29, 0, -1, 0},
    {1, 0, 2, -2, 2, 29, 0, -12, 0}, {2, 0, 2, 0, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 26, 0, -1, 0}, {-1, 0, 2, 0, 1, 21, 0, -10, 0},
    {-1, 0, 0, 2, 1, 16, 0, -8, 0}, {1, 0, 0, -2, 1, -13, 0, 7, 0},
    {-1, 0, 2, 2, 1, -10, 0, 5, 0}, {1, 1, 0, -2, 0, -7, 0, 0, 0},
    {0, 1, 2, 0, 2, 7, 0, -3, 0}, {0, -1, 2, 0, 2, -7, 0, 3, 0},
    {1, 0, 2, 2, 2, -8, 0, 3, 0}, {1, 0, 0, 2, 0, 6, 0, 0, 0},
    {2, 0, 2, -2, 2, 6, 0, -3, 0}, {0, 0, 0, 2, 1, -6, 0, 3, 0},
    {0, 0, 2, 2, 1, -7, 0, 3, 0}, {1, 0, 2, -2, 1, 6, 0, -3, 0},
    {0, 0, 0, -2, 1, -5, 0, 3, 0}, {1, -1, 0, 0, 0, 5, 0, 0, 0},
    {2, 0, 2, 0, 1, -5, 0, 3, 0}, {0, 1, 0, -2, 0, -4, 0, 0, 0},
    {1, 0, -2, 0, 0, 4, 0, 0, 0}, {0, 0, 0, 1, 0, -4, 0, 0, 0},
    {1, 1, 0, 0, 0, -3, 0, 0, 0}, {1, 0, 2, 0, 0, 3, 0, 0, 0},
    {1, -1, 2, 0, 2, -3, 0, 1, 0}, {-1, -1, 2, 2, 2, -3, 0, 1, 0},
    {-2, 0, 0, 0, 1, -2, 0, 1, 0}, {3, 0, 2, 0, 2, -3, 0, 1, 0},
    {0, -1, 2, 2, 2, -3, 0, 1, 0}, {1, 1, 2, 0, 2, 2, 0, -1, 0},
    {-1, 0, 2, -2, 1, -2, 0, 1, 0}, {2, 0, 0, 0, 1, 2, 0, -1, 0},
    {1, 0, 0, 0, 2, -2, 0, 1, 0}, {3, 0, 0, 0, 0, 2, 0, 0, 0},
    {0, 0, 2, 1, 2, 2, 0, -1, 0}, {-1, 0, 0, 0, 2, 1, 0, -1, 0},
    {1, 0, 0, -4, 0, -1, 0, 0, 0}, {-2, 0, 2, 2, 2, 1, 0, -1, 0},
    {-1, 0, 2, 4, 2, -2, 0, 1, 0}, {2, 0, 0, -4, 0, -1, 0, 0, 0},
    {1, 1, 2, -2, 2, 1, 0, -1, 0}, {1, 0, 2, 2, 1, -1, 0, 1, 0},
    {-2, 0, 2, 4, 2, -1, 0, 1, 0}, {-1, 0, 4, 0, 2, 1, 0, 0, 0},
    {1, -1, 0, -2, 0, 1, 0, 0, 0}, {2, 0, 2, -2, 1, 1, 0, -1, 0},
    {2, 0, 2, 2, 2, -1, 0, 0, 0}, {1, 0, 0, 2, 1, -1, 0, 0, 0},
    {0, 0, 4, -2, 2, 1, 0, 0, 0}, {3, 0, 2, -2, 2, 1, 0, 0, 0},
    {1, 0, 2, -2, 0, -1, 0, 0, 0}, {0, 1, 2, 0, 1, 1, 0, 0, 0},
    {-1, -1, 0, 2, 1, 1, 0, 0, 0}, {0, 0, -2, 0, 1, -1, 0, 0, 0},
    {0, 0, 2, -1, 2, -1, 0, 0, 0}, {0, 1, 0, 2, 0, -1, 0, 0, 0},
    {1, 0, -2, -2, 0, -1, 0, 0, 0}, {0, -1, 2, 0, 1, -1, 0, 0, 0},
    {1, 1, 0, -2, 1, -1, 0, 0, 0}, {1, 0, -2, 2, 0, -1, 0, 0, 0},
    {2, 0, 0, 2, 0, 1, 0, 0, 0}, {0, 0, 2, 4, 2, -1, 0, 0, 0},
    {0, 1, 0, 1, 0, 1, 0, 0, 0},
};

constexpr int kHighestMultiple[5] = {3, 2, 4, 4, 2};

}  // namespace

double MeanObliquity(double T) {
  if (std::fabs(T) < 2.0)
    return (84381.448 + T * (-46.815 + T * (-0.00059 + T * 0.001813))) * kArcsecondsToRadians;
  if (T > 70.0) return kObliquityAfter70Centuries;
  if (T < -70.0) return kObliquityBefore70Centuries;
  return Horner(kLaskarObliquity, T / 10.0) * kArcsecondsToRadians;
}

void Nutation1980(double T, double& nutationInLongitude, double& nutationInObliquity) {
  // Sines and cosines of the multiples of the five arguments (rows l, l', F, D, Omega;
  // column k for the multiple k + 1), filled afresh for every evaluation: the caller's own,
  // since event searches evaluate on a thread beside the sky's.
  double multipleSines[5][8];
  double multipleCosines[5][8];
  // Fundamental arguments (degrees): mean anomalies of the Moon and the Sun, the Moon's
  // argument of latitude, its elongation from the Sun, and the longitude of its node.
  const double arguments[5] = {
      modpi2((134.9629814 + T * (477198.8673981 + T * (0.0086972 + T * 0.00001778))) *
             kRadiansPerDegree),
      modpi2((357.5277233 + T * (35999.05034 + T * (-0.0001603 - T * 0.00000333))) *
             kRadiansPerDegree),
      modpi2((93.2719103 + T * (483202.0175381 + T * (-0.0036825 + T * 0.000003056))) *
             kRadiansPerDegree),
      modpi2((297.8503631 + T * (445267.11148 + T * (-0.0019142 + T * 0.000005278))) *
             kRadiansPerDegree),
      modpi2((125.0445222 + T * (-1934.1362608 + T * (0.00207833 + T * 0.00000222))) *
             kRadiansPerDegree),
  };
  for (int a = 0; a < 5; ++a) {
    const double s = std::sin(arguments[a]), c = std::cos(arguments[a]);
    multipleSines[a][0] = s;
    multipleCosines[a][0] = c;
    // Double angle, then sum angles: sin((k+1)x) from sin(kx) and sin(x).
    for (int k = 1; k < kHighestMultiple[a]; ++k) {
      const double sk = multipleSines[a][k - 1], ck = multipleCosines[a][k - 1];
      multipleSines[a][k] = sk * c + ck * s;
      multipleCosines[a][k] = ck * c - sk * s;
    }
  }

  // The principal term, then the others.
  const double omega = arguments[4];
  double dpsi = (-17.1996 - 0.01742 * T) * std::sin(omega);
  double deps = (9.2025 + 0.00089 * T) * std::cos(omega);
  for (const NutationTerm& term : kNutation1980) {
    const short multiples[5] = {term.l, term.lp, term.f, term.d, term.om};
    double s = 0.0, c = 1.0;
    for (int a = 0; a < 5; ++a) {
      const int m = multiples[a];
      if (m == 0) continue;
      const double sm = m > 0 ? multipleSines[a][m - 1] : -multipleSines[a][-m - 1];
      const double cm = multipleCosines[a][std::abs(m) - 1];
      const double sNew = s * cm + c * sm;
      c = c * cm - s * sm;
      s = sNew;
    }
    double a = term.a * 0.0001;
    if (term.at != 0) a += term.at * 0.00001 * T;
    double b = term.b * 0.0001;
    if (term.bt != 0) b += term.bt * 0.00001 * T;
    dpsi += a * s;
    deps += b * c;
  }
  nutationInLongitude = dpsi * kArcsecondsToRadians;
  nutationInObliquity = deps * kArcsecondsToRadians;
}

void NutationMatrices(double eps, double dpsi, double deps, TMatrix& nutation,
                      TMatrix& ecliptic) {
  nutation = TMatrix(-(eps + deps), TMatrix::kXAxis) * TMatrix(-dpsi, TMatrix::kZAxis) *
             TMatrix(eps, TMatrix::kXAxis);
  ecliptic = nutation * TMatrix(-eps, TMatrix::kXAxis);
}

void MeanOfDateToJ2000(double T, double meanObliquity, TMatrix& out) {
  if (std::fabs(T) < 2.0) {
    // IAU 1976 (Lieske et al. 1977) equatorial precession angles.
    const double zeta = (2306.2181 + T * (0.30188 + T * 0.017998)) * T * kArcsecondsToRadians;
    const double z = (2306.2181 + T * (1.09468 + T * 0.018203)) * T * kArcsecondsToRadians;
    const double theta = (2004.3109 + T * (-0.42665 - T * 0.041833)) * T * kArcsecondsToRadians;
    out = TMatrix(zeta, TMatrix::kZAxis) * TMatrix(theta, TMatrix::kYAxis) *
          TMatrix(z, TMatrix::kZAxis);
    return;
  }
  // Long-term: from the equator of date to the ecliptic of date, along the moving
  // ecliptic to the J2000.0 ecliptic, and up to the J2000.0 equator. Beyond ten
  // millennia the precession in longitude goes on at its J2000.0 rate.
  double t = T / 10.0;
  if (t > 10.0) t = 10.0;
  if (t < -10.0) t = -10.0;
  const double pA =
      (t * Horner(kPrecessionInLongitude, t) + (T / 10.0 - t) * 50290.966) * kArcsecondsToRadians;
  const double node = Horner(kEclipticNode, t);
  const double inclination = Horner(kEclipticInclination, t);
  const TMatrix toJ2000Equator(1, 0, 0, 0, kCosEpsilon0, -kSinEpsilon0, 0, kSinEpsilon0,
                               kCosEpsilon0);  // Rx(-eps0)
  out = toJ2000Equator * TMatrix(-node, TMatrix::kZAxis) *
        TMatrix(-inclination, TMatrix::kXAxis) * TMatrix(node + pA, TMatrix::kZAxis) *
        TMatrix(meanObliquity, TMatrix::kXAxis);
}
