#include "bodies/KeplerianOrbit.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"

TPolar SolveKeplerEllipse(double M, double e, double a) {
  M = modpi(M);

  double E = M;
  if (e > 0.97 && std::fabs(M) < 0.6) {
    // A cubic starting value in s ~ sin(E/3), in the manner of Mikkola (Celest. Mech. 40,
    // 329, 1987); Newton's method then converges in under ten steps up to e = 0.99999.
    const double beta = M / (8.0 * e + 1.0);
    const double alpha = (1.0 - e) / (4.0 * e + 0.5);
    const double w = std::sqrt(alpha * alpha + beta * beta);
    const double z = beta >= 0.0 ? std::cbrt(beta + w) : -std::cbrt(w - beta);
    double s = z - 0.5 * alpha;
    s = s * (1.0 - 0.078 * s * s * s * s / (1.0 + e));
    E = M + e * s * (3.0 - 4.0 * s * s);
  }

  for (int i = 0; i < 100; ++i) {
    const double dE = (M + e * std::sin(E) - E) / (1.0 - e * std::cos(E));
    E += dE;
    if (std::fabs(dE) <= kKeplerTolerance) break;
  }

  const double v = FullArcTan(std::sqrt((1.0 - e) * (1.0 + e)) * std::sin(E), std::cos(E) - e);
  return TPolar(v, 0.0, a * (1.0 - e * std::cos(E)));
}

double NearParabolaTrueAnomaly(double W, double e) {
  // Barker's equation s^3 + 3 s = W, the parabolic first guess.
  double s = W / 3.0;
  for (int i = 0; i < 200; ++i) {
    const double delta = -((s * s + 3.0) * s - W) / (3.0 * s * s + 3.0);
    s += delta;
    if (std::fabs(delta) <= 1e-6) break;
  }

  const double g = (1.0 - e) / (1.0 + e);
  const double A = std::sqrt(2.0 * (1.0 + e)) * W / 6.0;
  for (int iteration = 1; iteration <= 49; ++iteration) {
    // F(s) = A - sum of c_n s^(2n+1)/(2n+1), D = F'(s); F(s) = s is the time equation
    // integral of (1 + s^2)/(1 + g s^2)^2 ds = A.
    const double s2 = s * s;
    double t = -s2;
    double F = A;
    double D = 0.0;
    for (int n = 1; n <= 49; ++n) {
      const double factor = (n - (n + 1) * g) * t;
      F += factor * s / (2 * n + 1);
      D += factor;
      t *= -g * s2;
      if (std::fabs(t) <= 1e-8) break;
    }
    const double delta = (F - s) / (D - 1.0);
    s -= delta;
    if (std::fabs(delta) <= 1e-5) break;
  }
  return 2.0 * std::atan(s);
}

TPolar NearParabolicPosition(double W, double e, double q) {
  const double v = NearParabolaTrueAnomaly(W, e);
  return TPolar(v, 0.0, (1.0 + e) * q / (1.0 + e * std::cos(v)));
}
