#include "foundation/geometry/TCartesian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/TSphereWindowMapper.h"
#include "tests/support/Checks.h"

namespace {

using testsupport::ExpectVectorNear;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Deg(double degrees) { return degrees * kRadiansPerDegree; }

TCartesian FromPolarDegrees(double phi, double theta) { return TCartesian(TPolar(Deg(phi), Deg(theta), 1.0)); }

TEST(TCartesian, NormalizeAndSetLengthOfTheZeroVector) {
  TCartesian v;
  v.Normalize();
  EXPECT_EQ(v.x, 0.0);
  EXPECT_EQ(v.y, 0.0);
  EXPECT_EQ(v.z, 1.0);
  TCartesian w(0, 0, 0);
  w.SetLength(5);
  EXPECT_EQ(w.z, 5.0);
  TCartesian u(3, 0, -4);
  u.SetLength(10);
  ExpectVectorNear(u, TCartesian(6, 0, -8), 1e-15);
  u.Normalize();
  EXPECT_NEAR(u.GetLength(), 1.0, 1e-15);
  EXPECT_EQ(gZeroCartesian.GetLengthSquared(), 0.0);
}

TEST(TPolar, FromCartesianCornerCases) {
  TPolar const zero{TCartesian(0, 0, 0)};
  EXPECT_EQ(zero.phi, 0.0);
  EXPECT_EQ(zero.theta, 0.0);
  EXPECT_EQ(zero.radius, 0.0);

  TPolar const diagonal{TCartesian(1, 1, 0)};
  EXPECT_NEAR(diagonal.phi, kPi / 4, 1e-15);
  EXPECT_EQ(diagonal.theta, 0.0);  // exactly
  EXPECT_NEAR(diagonal.radius, std::sqrt(2.0), 1e-15);

  // Longitude comes out in [0, 2 pi): a vector toward -y is at 3 pi / 2.
  TPolar const south{TCartesian(0, -2, -2)};
  EXPECT_NEAR(south.phi, 3 * kHalfPi, 1e-15);
  EXPECT_NEAR(south.theta, -kPi / 4, 1e-15);

  TPolar const pole{TCartesian(0, 0, 3)};
  EXPECT_EQ(pole.theta, kHalfPi);
  EXPECT_EQ(pole.radius, 3.0);

  TPolar const byDefault;
  EXPECT_EQ(byDefault.radius, 1.0);
  EXPECT_EQ(gZeroVector.radius, 0.0);
}

TEST(TPolar, RoundTripThroughCartesian) {
  for (double phi = 0.1; phi < 6.2; phi += 0.7) {
    for (double theta = -1.5; theta < 1.55; theta += 0.5) {
      TPolar const p(phi, theta, 2.5);
      TCartesian const v(p);
      TPolar const back(v);
      EXPECT_NEAR(back.phi, phi, 1e-13);
      EXPECT_NEAR(back.theta, theta, 1e-13);
      EXPECT_NEAR(back.radius, 2.5, 1e-14);
    }
  }
}

TEST(TPolar, NormalizeClearsNaNAndSetsUnitRadius) {
  TPolar p(kNaN, kNaN, 7);
  p.Normalize();
  EXPECT_EQ(p.phi, 0.0);
  EXPECT_EQ(p.theta, 0.0);
  EXPECT_EQ(p.radius, 1.0);
  TPolar q(1, 0.5, 7);
  q.Normalize();
  EXPECT_EQ(q.phi, 1.0);
  EXPECT_EQ(q.theta, 0.5);
}

TEST(TCartesian, IsEqualToIsRelative) {
  EXPECT_TRUE(TCartesian().IsEqualTo(TCartesian()));
  EXPECT_TRUE(TCartesian(1e20, 0, 0).IsEqualTo(TCartesian(1e20 + 1e5, 0, 0)));
  EXPECT_FALSE(TCartesian(1, 0, 0).IsEqualTo(TCartesian(1 + 1e-12, 0, 0)));
  EXPECT_FALSE(TCartesian(1e-30, 0, 0).IsEqualTo(TCartesian()));
}

TEST(TCartesian, GetVectorDirection) {
  struct Case {
    TCartesian v;
    double tolerance;
    short expected;
  };
  Case const cases[] = {
      {{0.1, 0.1, -5}, 1, 6}, {{2, 2, 0}, 1, 0},  {{3, 0, 0}, 1, 1},   {{-3, 0.5, 0}, 1, 2},
      {{0, 1, 0}, 1, 3},      {{0, -1, 0}, 1, 4}, {{0, 0, 1}, 1, 5},   {{0, 0, 0}, 0, 0},
      {{0.5, 0.5, 0.5}, 1, 0},
  };
  for (auto const& c : cases) EXPECT_EQ(c.v.GetVectorDirection(c.tolerance), c.expected);
  // The sign test counts 0 as positive: with tolerance 0 a zero component reaches it.
  EXPECT_EQ(TCartesian(0, 0, 0).GetVectorDirection(0), 0);
}

TEST(TCartesian, CrossProductMayOverwriteAnOperand) {
  TCartesian a(1, 2, 3);
  TCartesian const b(-2, 0.5, 1);
  a.AssignCrossProduct(a, b);
  ExpectVectorNear(a, TCartesian(2 * 1 - 3 * 0.5, 3 * -2 - 1 * 1, 1 * 0.5 - 2 * -2), 1e-15);
  TCartesian x(1, 0, 0);
  x.AssignCrossProduct(x, TCartesian(0, 1, 0));
  ExpectVectorNear(x, TCartesian(0, 0, 1), 0);
}

TEST(TCartesian, PerpendicularVectorIsUnitAndPerpendicular) {
  TCartesian const inputs[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -7}, {1, 1, 0},
                               {1, 2, 3}, {-4, 0.001, 0}, {0.2652465, 0.256565, 0.98989}};
  for (auto const& v : inputs) {
    TCartesian p;
    v.GetPerpendicularVector(p);
    EXPECT_NEAR(p.GetLength(), 1.0, 1e-14);
    EXPECT_NEAR(p * v, 0.0, 1e-12 * v.GetLength());
  }
}

TEST(TCartesian, LinearInterpolationsRunInOppositeSenses) {
  TCartesian const a(1, 2, 3);
  TCartesian const b(-1, 0, 5);
  TCartesian r;
  r.AssignInterpolation(1, a, b);
  ExpectVectorNear(r, a, 0);
  r.AssignInterpolation(0, a, b);
  ExpectVectorNear(r, b, 0);
  r.AssignLinearInterpolation(0, a, b);
  ExpectVectorNear(r, a, 0);
  r.AssignLinearInterpolation(1, a, b);
  ExpectVectorNear(r, b, 0);
  r.AssignLinearInterpolation(0.25, a, b);
  ExpectVectorNear(r, TCartesian(0.5, 1.5, 3.5), 1e-15);
  r.AssignInterpolation(0.25, a, b);
  ExpectVectorNear(r, TCartesian(-0.5, 0.5, 4.5), 1e-15);
}

TEST(TCartesian, AccurateInterpolationFollowsTheGreatCircle) {
  TCartesian const a = FromPolarDegrees(10, 20);
  TCartesian b = FromPolarDegrees(70, -5);
  b.MultByFactor(3);  // lengths do not matter
  double const theta = TCartesian::AngleBetweenPoints(a, b, false);
  TCartesian normal;
  normal.AssignCrossProduct(a, b);
  TCartesian bHat = b;
  bHat.Normalize();

  TCartesian r;
  r.AssignAccurateInterpolation(0, a, b, false);
  ExpectVectorNear(r, a, 1e-15);
  r.AssignAccurateInterpolation(1, a, b, false);
  ExpectVectorNear(r, bHat, 1e-14);
  r.AssignAccurateInterpolation(-3, a, b, false);  // clamped to 0
  ExpectVectorNear(r, a, 1e-15);
  r.AssignAccurateInterpolation(5, a, b, false);  // clamped to 1
  ExpectVectorNear(r, bHat, 1e-14);

  for (double t : {0.1, 0.5, 0.8}) {
    r.AssignAccurateInterpolation(t, a, b, false);
    EXPECT_NEAR(r.GetLength(), 1.0, 1e-15);
    EXPECT_NEAR(TCartesian::AngleBetweenPoints(a, r, false), t * theta, 1e-13) << t;
    EXPECT_NEAR(TCartesian::AngleBetweenPoints(r, b, false), (1 - t) * theta, 1e-13) << t;
    EXPECT_NEAR(r * normal, 0.0, 1e-14);  // stays on the great circle
  }
  TCartesian mid;
  mid.AssignMidPoint(a, bHat);
  r.AssignAccurateInterpolation(0.5, a, b, false);
  ExpectVectorNear(r, mid, 1e-14);

  // The long way: half-way round the other side is the antipode of the short midpoint.
  r.AssignAccurateInterpolation(0.5, a, b, true);
  ExpectVectorNear(r, -mid, 1e-14);
  r.AssignAccurateInterpolation(1, a, b, true);
  ExpectVectorNear(r, bHat, 1e-14);
}

TEST(TCartesian, AccurateInterpolationBetweenOppositesTurnsAboutZ) {
  TCartesian const a(1, 0, 0);
  TCartesian const b(-1, 0, 0);
  TCartesian r;
  r.AssignAccurateInterpolation(0.5, a, b, false);
  EXPECT_NEAR(r.z, 0.0, 1e-15);
  EXPECT_NEAR(std::fabs(r.y), 1.0, 1e-15);
}

TEST(TCartesian, MidPoint) {
  TCartesian m;
  m.AssignMidPoint(TCartesian(2, 0, 0), TCartesian(0, 2, 0));
  ExpectVectorNear(m, TCartesian(std::sqrt(0.5), std::sqrt(0.5), 0), 1e-15);
  m.AssignMidPoint(TCartesian(1, 0, 0), TCartesian(-1, 0, 0));
  ExpectVectorNear(m, TCartesian(0, 0, 1), 0);
}

TEST(TCartesian, AngleBetweenPoints) {
  // Angle from ERFA's eraSepp for (1, 2, 3) and (-2, 0.5, 1).
  EXPECT_NEAR(TCartesian::AngleBetweenPoints(TCartesian(1, 2, 3), TCartesian(-2, 0.5, 1), false),
              1.3353420651805243, 1e-14);
  EXPECT_NEAR(TCartesian::AngleBetweenPoints2(TCartesian(1, 2, 3), TCartesian(-2, 0.5, 1)), 1.3353420651805243,
              1e-14);
  // Parallel vectors whose normalised dot product rounds above 1 give 0, not a domain error.
  TCartesian const p(0.1, 0.7, 0.3);
  TCartesian q = p;
  q.MultByFactor(3.0000000001);
  for (int k = 0; k < 50; ++k) {
    TCartesian const r(0.1 + k * 1e-3, 0.7, 0.3 - k * 1e-3);
    double const angle = TCartesian::AngleBetweenPoints(r, r, false);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_LT(angle, 1e-7);
  }
  EXPECT_FALSE(std::isnan(TCartesian::AngleBetweenPoints(p, q, false)));
  EXPECT_NEAR(TCartesian::AngleBetweenPoints(TCartesian(1, 0, 0), TCartesian(-2, 0, 0), false), kPi, 1e-15);
  // Signed: counter-clockwise from +z is positive.
  EXPECT_NEAR(TCartesian::AngleBetweenPoints(TCartesian(1, 0, 0), TCartesian(0, 1, 0), true), kHalfPi, 1e-15);
  EXPECT_NEAR(TCartesian::AngleBetweenPoints(TCartesian(1, 0, 0), TCartesian(0, -1, 0), true), -kHalfPi, 1e-15);
  EXPECT_NEAR(TCartesian::AngleBetweenPoints(TCartesian(1, 0, 0), TCartesian(1, -1, 0), true), -kPi / 4, 1e-15);
}

TEST(TCartesian, PositionAngleNorthThroughEast) {
  // Position angles of B seen from A from ERFA's eraPas.
  struct Case {
    double aPhi, aTheta, bPhi, bTheta, expected;
  };
  Case const cases[] = {
      {30, 40, 35, 45, 0.6062472144497859},
      {350, -20, 10, -25, 1.899858314180098},
      {0, 0, 10, 0, kHalfPi},   // due east on the equator
      {0, 0, 0, -10, kPi},      // due south
      {30, 40, 30, 35, kPi},    // due south from the northern sky
      {30, 40, 30, 45, k2Pi},   // due north from the northern sky comes out as 2 pi
  };
  for (auto const& c : cases) {
    double const pa =
        TCartesian::PositionAngle(FromPolarDegrees(c.aPhi, c.aTheta), FromPolarDegrees(c.bPhi, c.bTheta));
    EXPECT_NEAR(pa, c.expected, 1e-12) << c.aPhi << " " << c.aTheta << " -> " << c.bPhi << " " << c.bTheta;
  }
}

TEST(TCartesian, WindingOfThreeDirections) {
  TCartesian const a(1, 0, 0);
  TCartesian const b(1, 0.1, 0);
  TCartesian const c(1, 0, 0.1);
  EXPECT_EQ(TCartesian::GetWinding(a, b, c), TCartesian::GetWinding(a, c, b) == 1 ? 2 : 1);
  // a . ((a - b) x (a - c)) = (1,0,0) . ((0,-0.1,0) x (0,0,-0.1)) = 0.01 > 0.
  EXPECT_EQ(TCartesian::GetWinding(a, b, c), TCartesian::kPositiveWinding);
  EXPECT_EQ(TCartesian::GetWinding(a, a, a), TCartesian::kNegativeWinding);
}

TEST(TCartesian, RaySphereIntersection) {
  TCartesian const centre(10, 0, 0);
  TCartesian out;
  // Straight at the sphere: enters at x = 8, leaves at x = 12 (relative to the centre -2 and +2).
  EXPECT_TRUE(TCartesian::RaySphereIntersection(TCartesian(), TCartesian(1, 0, 0), 2, centre, out, kNearSide));
  ExpectVectorNear(out, TCartesian(-2, 0, 0), 1e-14);
  EXPECT_TRUE(TCartesian::RaySphereIntersection(TCartesian(), TCartesian(1, 0, 0), 2, centre, out, kFarSide));
  ExpectVectorNear(out, TCartesian(2, 0, 0), 1e-14);

  // Off-centre ray at height 1.2 along x: |x offset| = sqrt(4 - 1.44) = 1.6.
  EXPECT_TRUE(
      TCartesian::RaySphereIntersection(TCartesian(0, 1.2, 0), TCartesian(1, 0, 0), 2, centre, out, kNearSide));
  ExpectVectorNear(out, TCartesian(-1.6, 1.2, 0), 1e-14);

  // A miss: false, and out is the point of closest approach.
  EXPECT_FALSE(
      TCartesian::RaySphereIntersection(TCartesian(0, 3, 0), TCartesian(1, 0, 0), 2, centre, out, kNearSide));
  ExpectVectorNear(out, TCartesian(0, 3, 0), 1e-14);

  // A sphere behind the origin.
  EXPECT_FALSE(TCartesian::RaySphereIntersection(TCartesian(), TCartesian(-1, 0, 0), 2, centre, out, kNearSide));
  EXPECT_FALSE(TCartesian::RaySphereIntersection(TCartesian(), TCartesian(-1, 0, 0), 2, centre, out, kFarSide));

  // From inside the sphere only the far side lies ahead.
  EXPECT_FALSE(TCartesian::RaySphereIntersection(centre, TCartesian(0, 0, 1), 2, centre, out, kNearSide));
  EXPECT_TRUE(TCartesian::RaySphereIntersection(centre, TCartesian(0, 0, 1), 2, centre, out, kFarSide));
  ExpectVectorNear(out, TCartesian(0, 0, 2), 1e-15);
}

TEST(TCartesian, RaySphereIntersectionKeepsPrecisionForDistantSpheres) {
  // The Moon's radius (1737.4 km) seen from 3e8 km away, a grazing ray 1700 km off-centre.
  double const r = 1737.4;
  TCartesian const centre(3e8, 0, 0);
  TCartesian dir(3e8, 1700, 0);
  dir.Normalize();
  TCartesian out;
  ASSERT_TRUE(TCartesian::RaySphereIntersection(TCartesian(), dir, r, centre, out, kNearSide));
  EXPECT_NEAR(out.GetLength(), r, 1e-6);
  // Reference: the entry point in long double, with the miss distance taken from the
  // cross product so that nothing cancels.
  long double const ux = dir.x, uy = dir.y;
  long double const b = 3e8L * ux;
  long double const miss = 3e8L * uy;  // |centre x u|
  long double const t = b - std::sqrt((long double)r * r - miss * miss);
  EXPECT_NEAR(out.x, (double)(t * ux - 3e8L), 1e-6);
  EXPECT_NEAR(out.y, (double)(t * uy), 1e-6);
}

// A projector stand-in: an equirectangular chart, 10 pixels a degree, north up.
class ChartMapper : public TSphereWindowMapper {
 public:
  bool MapCoordSphere2Window(CoordinateSystemEnum system, TCartesian const& direction, FPoint& out) override {
    lastSystem = system;
    TPolar const p(direction);
    out = FPoint(static_cast<float>(-p.theta / kRadiansPerDegree * 10), static_cast<float>(p.phi / kRadiansPerDegree * 10));
    return false;  // visibility is not consulted
  }
  CoordinateSystemEnum lastSystem = kUnsetCoordinates;
};

// Gnomonic projection onto the plane x = 1: great circles become straight lines.
class GnomonicMapper : public TSphereWindowMapper {
 public:
  bool MapCoordSphere2Window(CoordinateSystemEnum, TCartesian const& d, FPoint& out) override {
    out = FPoint(static_cast<float>(-d.z / d.x * 100), static_cast<float>(d.y / d.x * 100));
    return true;
  }
};

TEST(TCartesian, EvaluateLinearity) {
  ChartMapper chart;
  double length = 1.0;
  // Along the 45th parallel from phi 0 to 90: the great-circle midpoint lies at latitude
  // atan(sqrt 2) = 54.7356 deg, 97.356 pixels off the straight chord of 900 pixels.
  double const off = TCartesian::EvaluateLinearity(&chart, kJ2000Coordinates, FromPolarDegrees(0, 45),
                                                   FromPolarDegrees(90, 45), length);
  EXPECT_NEAR(off, (std::atan(std::sqrt(2.0)) / kRadiansPerDegree - 45) * 10, 1e-3);
  EXPECT_NEAR(length, 901.0, 1e-3);
  EXPECT_EQ(chart.lastSystem, kJ2000Coordinates);

  // Along the equator the chart is straight.
  length = 0;
  EXPECT_NEAR(TCartesian::EvaluateLinearity(&chart, kLocalCoordinates, FromPolarDegrees(10, 0),
                                            FromPolarDegrees(60, 0), length),
              0.0, 1e-3);
  EXPECT_NEAR(length, 500.0, 1e-3);

  GnomonicMapper gnomonic;
  length = 0;
  EXPECT_NEAR(TCartesian::EvaluateLinearity(&gnomonic, kJ2000Coordinates, FromPolarDegrees(-20, 30),
                                            FromPolarDegrees(25, -10), length),
              0.0, 1e-3);
  // Coinciding window points: no measure, no length.
  length = 0;
  EXPECT_EQ(TCartesian::EvaluateLinearity(&chart, kJ2000Coordinates, FromPolarDegrees(10, 10),
                                          FromPolarDegrees(10, 10), length),
            0.0);
  EXPECT_EQ(length, 0.0);
}

TEST(TCartesian, MatrixProductsMayOverwriteTheirInput) {
  TMatrix const m(0.3, TMatrix::kZAxis);
  TCartesian v(1, 2, 3);
  TCartesian const original = v;
  v.MatrixTimesVector(m, v);
  ExpectVectorNear(v, TCartesian(std::cos(0.3) + 2 * std::sin(0.3), -std::sin(0.3) + 2 * std::cos(0.3), 3), 1e-15);
  ExpectVectorNear(m * original, v, 0);
  v.InverseMatrixTimesVector(m, v);
  ExpectVectorNear(v, original, 1e-15);
}

TEST(TCartesian, ConvertToOpenGLPutsYUp) {
  TCartesian v(1, 2, 3);
  v.ConvertToOpenGL();
  ExpectVectorNear(v, TCartesian(1, 3, -2), 0);
}

TEST(TCartesian, Operators) {
  TCartesian const a(1, 2, 3);
  TCartesian const b(4, -5, 6);
  ExpectVectorNear(a + b, TCartesian(5, -3, 9), 0);
  ExpectVectorNear(a - b, TCartesian(-3, 7, -3), 0);
  ExpectVectorNear(-a, TCartesian(-1, -2, -3), 0);
  EXPECT_EQ(a * b, 4 - 10 + 18);
  EXPECT_EQ(a.GetDotProduct(b), 12);
}

TEST(TIntegerCartesian, FixedPointConversions) {
  TIntegerCartesian i;
  i.AssignCartesian(TCartesian(1, -1, 0.5));
  EXPECT_EQ(i.x, 2147483647);
  EXPECT_EQ(i.y, -2147483647);
  EXPECT_EQ(i.z, 1073741823);

  i.AssignCartesian(TCartesian(2, -2, kNaN));  // saturates; NaN is the most negative value
  EXPECT_EQ(i.x, INT32_MAX);
  EXPECT_EQ(i.y, INT32_MIN);
  EXPECT_EQ(i.z, INT32_MIN);

  i.AssignCartesian(TCartesian(-0.3e-9, 0.3e-9, 0));  // truncation toward zero
  EXPECT_EQ(i.x, 0);
  EXPECT_EQ(i.y, 0);

  TCartesian v;
  v.AssignCartesian(TIntegerCartesian(2147483647, -1073741823, 0));
  EXPECT_EQ(v.x, 1.0);
  EXPECT_NEAR(v.y, -0.5, 1e-9);
  // A unit direction survives the round trip to about 5e-10.
  TCartesian const d = FromPolarDegrees(123.4, -56.7);
  i.AssignCartesian(d);
  v.AssignCartesian(i);
  ExpectVectorNear(v, d, 1e-9);
}

}  // namespace
