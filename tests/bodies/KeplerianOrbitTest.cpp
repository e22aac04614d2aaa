// The two-body solutions checked against the geometry of conics: an elliptic answer must
// satisfy Kepler's equation M = E - e sin E and r = a (1 - e^2) / (1 + e cos v); a
// near-parabolic answer must agree with the elliptic or hyperbolic Kepler equation solved
// here independently by bisection for the same time from pericentre.

#include <gtest/gtest.h>

#include <cmath>

#include "bodies/KeplerianOrbit.h"
#include "foundation/geometry/MathUtilities.h"

namespace {

// Eccentric anomaly from the true anomaly.
double EccentricFromTrue(double v, double e) {
  return 2.0 * std::atan(std::sqrt((1.0 - e) / (1.0 + e)) * std::tan(v / 2.0));
}

// v for a time expressed as W = 3 k (t - T) / sqrt(2 q^3), by bisection on the elliptic
// (e < 1) or hyperbolic (e > 1) form of Kepler's equation.
double TrueAnomalyByBisection(double W, double e) {
  const double M = std::pow(std::fabs(1.0 - e), 1.5) * W * std::sqrt(2.0) / 3.0;
  auto kepler = [&](double x) { return e < 1.0 ? x - e * std::sin(x) - M : e * std::sinh(x) - x - M; };
  double lo = -50.0, hi = 50.0;
  if (e < 1.0) lo = -kPi, hi = kPi;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (kepler(mid) > 0.0 ? hi : lo) = mid;
  }
  const double x = 0.5 * (lo + hi);
  if (e < 1.0) return 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(x / 2.0));
  return 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(x / 2.0));
}

}  // namespace

TEST(KeplerianOrbit, EllipticSolutionSatisfiesKeplersEquation) {
  struct Case {
    double M, e;
  };
  // Circular, moderate and highly eccentric orbits; mean anomalies on both sides of the
  // cubic starting value's window (|M| < 0.6 for e > 0.97) and outside one turn.
  constexpr Case kCases[] = {{0.3, 0.0},       {-2.0, 0.0},     {1.0, 0.2056},    {3.1, 0.6},     {-3.14159, 0.6},
                             {0.01, 0.97},     {0.5, 0.971},    {0.59, 0.999},    {-0.2, 0.9999}, {1e-6, 0.99998},
                             {0.61, 0.99998},  {2.5, 0.99998},  {-0.001, 0.99998}, {20.0, 0.5},   {-13.0, 0.99}};
  for (const Case& c : kCases) {
    const double a = 2.5;
    const TPolar p = SolveKeplerEllipse(c.M, c.e, a);
    SCOPED_TRACE(testing::Message() << "M " << c.M << " e " << c.e);
    EXPECT_GE(p.phi, 0.0);
    EXPECT_LT(p.phi, k2Pi);
    EXPECT_EQ(p.theta, 0.0);
    const double E = EccentricFromTrue(p.phi, c.e);
    EXPECT_NEAR(modpi(E - c.e * std::sin(E) - c.M), 0.0, 1e-11);
    EXPECT_NEAR(p.radius, a * (1.0 - c.e * c.e) / (1.0 + c.e * std::cos(p.phi)), 1e-11);
  }
}

TEST(KeplerianOrbit, PublishedEllipticExample) {
  // Meeus, Astronomical Algorithms, example 30.a: e = 0.1, M = 5 degrees gives
  // E = 5.554589 degrees.
  const double e = 0.1;
  const TPolar p = SolveKeplerEllipse(5.0 * kRadiansPerDegree, e, 1.0);
  EXPECT_NEAR(EccentricFromTrue(p.phi, e) * kDegreesPerRadian, 5.554589, 1e-6);
}

TEST(KeplerianOrbit, CircularOrbitKeepsItsRadius) {
  for (double M : {0.0, 1.0, 4.0, -1.0}) {
    const TPolar p = SolveKeplerEllipse(M, 0.0, 7.5);
    EXPECT_NEAR(p.radius, 7.5, 1e-15);
    EXPECT_NEAR(p.phi, modpi2(M), 1e-15);
  }
}

TEST(KeplerianOrbit, ParabolaSolvesBarkersEquation) {
  for (double W : {0.0, 0.05, 1.0, 3.0, -7.5, 40.0}) {
    const double v = NearParabolaTrueAnomaly(W, 1.0);
    const double s = std::tan(v / 2.0);
    EXPECT_NEAR(s * s * s + 3.0 * s, W, 1e-6 * std::max(1.0, std::fabs(W))) << "W " << W;
  }
}

TEST(KeplerianOrbit, NearParabolicSeriesAgreesWithKeplersEquation) {
  struct Case {
    double W, e;
  };
  // Just elliptic, just hyperbolic and clearly hyperbolic orbits, before and after
  // pericentre.
  constexpr Case kCases[] = {{0.2, 0.99999}, {2.0, 0.99999}, {-4.0, 0.99999}, {0.2, 1.00001}, {3.0, 1.00001},
                             {-1.5, 1.01},   {6.0, 1.01},    {1.0, 1.2},      {-0.5, 1.5}};
  for (const Case& c : kCases) {
    const double expected = TrueAnomalyByBisection(c.W, c.e);
    EXPECT_NEAR(NearParabolaTrueAnomaly(c.W, c.e), expected, 1e-7) << "W " << c.W << " e " << c.e;
  }
}

TEST(KeplerianOrbit, NearParabolicDistanceFollowsTheConic) {
  const double q = 0.5, e = 1.001, W = 2.0;
  const TPolar p = NearParabolicPosition(W, e, q);
  EXPECT_NEAR(p.phi, NearParabolaTrueAnomaly(W, e), 0.0);
  EXPECT_EQ(p.theta, 0.0);
  EXPECT_NEAR(p.radius, q * (1.0 + e) / (1.0 + e * std::cos(p.phi)), 1e-15);
  // At pericentre the distance is q.
  EXPECT_NEAR(NearParabolicPosition(0.0, 1.0, q).radius, q, 1e-15);
}

TEST(KeplerianOrbit, NotANumberEndsWithoutHanging) {
  EXPECT_TRUE(std::isnan(NearParabolaTrueAnomaly(std::nan(""), 1.0)));
  EXPECT_TRUE(std::isnan(SolveKeplerEllipse(std::nan(""), 0.5, 1.0).radius));
}
