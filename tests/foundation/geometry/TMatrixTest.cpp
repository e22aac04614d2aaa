#include "foundation/geometry/TMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TIntegerMatrix.h"
#include "foundation/geometry/TQuaternion.h"
#include "tests/support/Checks.h"

namespace {

using testsupport::ExpectMatrixNear;
using testsupport::ExpectVectorNear;

double Element(TMatrix const& m, int i, int j) {
  double const* rows[3][3] = {{&m.m00, &m.m01, &m.m02}, {&m.m10, &m.m11, &m.m12}, {&m.m20, &m.m21, &m.m22}};
  return *rows[i][j];
}

// Rodrigues' formula: v turned by +angle about the unit axis n (right-hand rule).
TCartesian Rotate(TCartesian const& v, TCartesian n, double angle) {
  n.Normalize();
  TCartesian cross;
  cross.AssignCrossProduct(n, v);
  double const c = std::cos(angle);
  double const s = std::sin(angle);
  double const k = (n * v) * (1 - c);
  return TCartesian(v.x * c + cross.x * s + n.x * k, v.y * c + cross.y * s + n.y * k,
                    v.z * c + cross.z * s + n.z * k);
}

TCartesian const kAxes[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 2, 3}, {-0.3, 0.8, -0.1}, {1, 1, 1}};
double const kAngles[] = {0.0, 0.3, -1.2, 2.5, kPi, -3.0};

TEST(TMatrix, DefaultIsTheIdentity) { ExpectMatrixNear(TMatrix(), kIdentityMatrixFloat, 0); }

TEST(TMatrix, AxisRotationRows) {
  double const a = 0.7;
  double const c = std::cos(a), s = std::sin(a);
  ExpectMatrixNear(TMatrix(a, TMatrix::kZAxis), TMatrix(c, s, 0, -s, c, 0, 0, 0, 1), 0);
  ExpectMatrixNear(TMatrix(a, TMatrix::kYAxis), TMatrix(c, 0, s, 0, 1, 0, -s, 0, c), 0);
  ExpectMatrixNear(TMatrix(a, TMatrix::kXAxis), TMatrix(1, 0, 0, 0, c, s, 0, -s, c), 0);
  TMatrix m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  m.SetAxisRotation(a, static_cast<TMatrix::AxisEnum>(3));  // not an axis: unchanged
  ExpectMatrixNear(m, TMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9), 0);
}

TEST(TMatrix, AxisRotationSenses) {
  // z and x turn the vector by -angle; y turns it by +angle.
  double const a = 0.4;
  TCartesian const v(0.3, -0.5, 0.8);
  ExpectVectorNear(TMatrix(a, TMatrix::kZAxis) * v, Rotate(v, TCartesian(0, 0, 1), -a), 1e-15);
  ExpectVectorNear(TMatrix(a, TMatrix::kXAxis) * v, Rotate(v, TCartesian(1, 0, 0), -a), 1e-15);
  ExpectVectorNear(TMatrix(a, TMatrix::kYAxis) * v, Rotate(v, TCartesian(0, 1, 0), a), 1e-15);
}

TEST(TMatrix, ArbitraryAxisTurnsTheVectorByMinusTheAngle) {
  TCartesian const v(0.2, 0.9, -0.4);
  for (auto const& axis : kAxes)
    for (double angle : kAngles) ExpectVectorNear(TMatrix(axis, angle) * v, Rotate(v, axis, -angle), 1e-14);
  // The same as the coordinate-axis rotations for +z and +x, and with -angle for +y.
  ExpectMatrixNear(TMatrix(TCartesian(0, 0, 5), 0.9), TMatrix(0.9, TMatrix::kZAxis), 1e-15);
  ExpectMatrixNear(TMatrix(TCartesian(2, 0, 0), 0.9), TMatrix(0.9, TMatrix::kXAxis), 1e-15);
  ExpectMatrixNear(TMatrix(TCartesian(0, 1, 0), 0.9), TMatrix(-0.9, TMatrix::kYAxis), 1e-15);
  // A zero axis counts as +z.
  ExpectMatrixNear(TMatrix(TCartesian(0, 0, 0), 0.9), TMatrix(0.9, TMatrix::kZAxis), 1e-15);
}

TEST(TMatrix, FromToTurnsFromTowardTo) {
  TCartesian const from(1, 0.2, 0.1);
  TCartesian const to(-0.3, 1, 0.5);
  double const total = TCartesian::AngleBetweenPoints(from, to, false);
  TCartesian const turned = TMatrix(from, to, 0.25) * from;
  EXPECT_NEAR(TCartesian::AngleBetweenPoints(from, turned, false), 0.25, 1e-14);
  EXPECT_NEAR(TCartesian::AngleBetweenPoints(turned, to, false), total - 0.25, 1e-14);
  TCartesian const arrived = TMatrix(from, to, total) * from;
  EXPECT_NEAR(TCartesian::AngleBetweenPoints(arrived, to, false), 0.0, 1e-7);
  // Parallel and opposite vectors give the identity.
  ExpectMatrixNear(TMatrix(from, from, 1.0), kIdentityMatrixFloat, 0);
  ExpectMatrixNear(TMatrix(TCartesian(0, 0, 1), TCartesian(0, 0, -1), 1.0), kIdentityMatrixFloat, 0);
}

TEST(TMatrix, ColumnsConstructor) {
  TMatrix const m(TCartesian(1, 2, 3), TCartesian(4, 5, 6), TCartesian(7, 8, 9));
  ExpectMatrixNear(m, TMatrix(1, 4, 7, 2, 5, 8, 3, 6, 9), 0);
}

TEST(TMatrix, ProductAndTransposeMayOverwriteAnOperand) {
  TMatrix const a(1, 2, 3, 4, 5, 6, 7, 8, 10);
  TMatrix const b(-1, 0.5, 2, 3, -2, 1, 0, 1, -3);
  TMatrix expected(0, 0, 0, 0, 0, 0, 0, 0, 0);
  double* e[9] = {&expected.m00, &expected.m01, &expected.m02, &expected.m10, &expected.m11,
                  &expected.m12, &expected.m20, &expected.m21, &expected.m22};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) *e[3 * i + j] += Element(a, i, k) * Element(b, k, j);
  ExpectMatrixNear(a * b, expected, 1e-14);
  TMatrix m = a;
  m.AssignProduct(m, b);
  ExpectMatrixNear(m, expected, 1e-14);
  m = b;
  m.AssignProduct(a, m);
  ExpectMatrixNear(m, expected, 1e-14);
  m = a;
  m.AssignTranspose(m);
  ExpectMatrixNear(m, TMatrix(1, 4, 7, 2, 5, 8, 3, 6, 10), 0);
  // A rotation times its transpose is the identity.
  TMatrix const r(TCartesian(1, 2, 3), 0.8);
  TMatrix rt;
  rt.AssignTranspose(r);
  ExpectMatrixNear(r * rt, kIdentityMatrixFloat, 1e-15);
}

TEST(TMatrix, IsTheSameOrAlmostTheSameMatrix) {
  TMatrix const a(TCartesian(1, 2, 3), 0.8);
  TMatrix b = a;
  EXPECT_TRUE(a.IsTheSameOrAlmostTheSameMatrix(b));
  b.m12 += 1e-11;
  EXPECT_TRUE(a.IsTheSameOrAlmostTheSameMatrix(b));
  b.m12 += 1e-8;
  EXPECT_FALSE(a.IsTheSameOrAlmostTheSameMatrix(b));
  // A zero matrix is the same as itself (the relative measure alone would be 0/0).
  TMatrix const zero(0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(zero.IsTheSameOrAlmostTheSameMatrix(zero));
  EXPECT_FALSE(zero.IsTheSameOrAlmostTheSameMatrix(a));
}

TEST(TMatrix, GetFloatMatrixInRowOrder) {
  float f[9];
  TMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9.5).GetFloatMatrix(f);
  float const expected[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9.5f};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(f[k], expected[k]);
}

TEST(TQuaternion, AxisAndAngleRebuildTheMatrix) {
  for (auto const& axis : kAxes) {
    for (double angle : kAngles) {
      TMatrix const m(axis, angle);
      TCartesian qAxis;
      double const qAngle = TQuaternion(m).GetAxisAndAngle(qAxis);
      EXPECT_NEAR(qAxis.GetLength(), 1.0, 1e-12);
      ExpectMatrixNear(TMatrix(qAxis, qAngle), m, 1e-12);
    }
  }
}

TEST(TQuaternion, HalfTurnsUseTheLargestDiagonalElement) {
  // Traces of -1: the trace branch cannot be used.
  TMatrix const halfTurns[] = {TMatrix(kPi, TMatrix::kXAxis), TMatrix(kPi, TMatrix::kYAxis), k180RotationMatrix,
                               TMatrix(TCartesian(1, 1, 0), kPi), TMatrix(TCartesian(0, -1, 2), kPi)};
  for (auto const& m : halfTurns) {
    TCartesian axis;
    double const angle = TQuaternion(m).GetAxisAndAngle(axis);
    EXPECT_NEAR(std::fabs(angle), kPi, 1e-7);
    ExpectMatrixNear(TMatrix(axis, angle), m, 1e-12);
  }
  TQuaternion const q(k180RotationMatrix);
  EXPECT_NEAR(q.z, 1.0, 1e-15);
  EXPECT_NEAR(q.w, 0.0, 1e-15);
}

TEST(TMatrix, LinearMatrixInterpolationAngle) {
  TMatrix const a(TCartesian(0.3, -1, 0.2), 0.4);
  TMatrix out(0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Already there.
  EXPECT_TRUE(TMatrix::LinearMatrixInterpolationAngle(a, a, 0.01, out));
  ExpectMatrixNear(out, a, 1e-15);

  // B is A followed by 30 degrees about a fixed axis; steps of at most 10 degrees.
  TCartesian const axis(1, 2, -0.5);
  double const total = 30 * kRadiansPerDegree;
  TMatrix const b = a * TMatrix(axis, total);
  double const step = 10 * kRadiansPerDegree;
  EXPECT_FALSE(TMatrix::LinearMatrixInterpolationAngle(a, b, step, out));
  ExpectMatrixNear(out, a * TMatrix(axis, step), 1e-12);

  // Walking on reaches B in three steps.
  TMatrix current = a;
  int steps = 0;
  while (!TMatrix::LinearMatrixInterpolationAngle(current, b, step + 1e-9, current) && steps < 10) ++steps;
  EXPECT_EQ(steps, 2);
  ExpectMatrixNear(current, b, 1e-12);

  // A generous limit arrives at once.
  EXPECT_TRUE(TMatrix::LinearMatrixInterpolationAngle(a, b, 1.0, out));
  ExpectMatrixNear(out, b, 1e-12);
}

TEST(MatrixConstants, HalfTurns) {
  ExpectMatrixNear(k180RotationMatrix, TMatrix(kPi, TMatrix::kZAxis), 1e-15);
  EXPECT_EQ(kInt180RotationMatrix.m00, -2147483647);
  EXPECT_EQ(kInt180RotationMatrix.m11, -2147483647);
  EXPECT_EQ(kInt180RotationMatrix.m22, 2147483647);
  EXPECT_EQ(kInt180RotationMatrix.m01, 0);
}

TEST(MatrixConstants, GalacticToJ2000AgainstERFA) {
  // Galactic-to-ICRS matrix from ERFA (eraIcrs2g applied to the ICRS axes, transposed):
  // the Hipparcos definition. The stored matrix comes from the FK5 J2000 definition, which
  // differs from it by about 0.2 arcseconds.
  TMatrix const erfa(-0.05487556041621537, 0.4941094278755836, -0.8676661490190047,  //
                     -0.8734370902348852, -0.44482962996001096, -0.19807637343120157,  //
                     -0.48383501554871305, 0.746982244497219, 0.4559837761750669);
  ExpectMatrixNear(kGalacticToJ2000EquatorialFloat, erfa, 1.2e-6);
  TMatrix t;
  t.AssignTranspose(kGalacticToJ2000EquatorialFloat);
  ExpectMatrixNear(kGalacticToJ2000EquatorialFloat * t, kIdentityMatrixFloat, 1e-8);

  // The galactic north pole (third column) at RA 192.8595 deg, Dec +27.1283 deg, and the
  // galactic centre (first column) at RA 266.405 deg, Dec -28.936 deg.
  TPolar const pole(kGalacticToJ2000EquatorialFloat * TCartesian(0, 0, 1));
  EXPECT_NEAR(pole.phi / kRadiansPerDegree, 192.8595, 1e-4);
  EXPECT_NEAR(pole.theta / kRadiansPerDegree, 27.1283, 1e-4);
  TPolar const centre(kGalacticToJ2000EquatorialFloat * TCartesian(1, 0, 0));
  EXPECT_NEAR(centre.phi / kRadiansPerDegree, 266.405, 1e-3);
  EXPECT_NEAR(centre.theta / kRadiansPerDegree, -28.936, 1e-3);
}

TEST(MatrixConstants, FixedPointGalacticMatrixIsTheRoundedFloatMatrix) {
  double const* f[9] = {&kGalacticToJ2000EquatorialFloat.m00, &kGalacticToJ2000EquatorialFloat.m01,
                        &kGalacticToJ2000EquatorialFloat.m02, &kGalacticToJ2000EquatorialFloat.m10,
                        &kGalacticToJ2000EquatorialFloat.m11, &kGalacticToJ2000EquatorialFloat.m12,
                        &kGalacticToJ2000EquatorialFloat.m20, &kGalacticToJ2000EquatorialFloat.m21,
                        &kGalacticToJ2000EquatorialFloat.m22};
  std::int32_t const i[9] = {kGalacticToJ2000Equatorial.m00, kGalacticToJ2000Equatorial.m01,
                             kGalacticToJ2000Equatorial.m02, kGalacticToJ2000Equatorial.m10,
                             kGalacticToJ2000Equatorial.m11, kGalacticToJ2000Equatorial.m12,
                             kGalacticToJ2000Equatorial.m20, kGalacticToJ2000Equatorial.m21,
                             kGalacticToJ2000Equatorial.m22};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(i[k], std::llround(*f[k] * 2147483647.0)) << k;
}

TEST(MatrixConstants, EclipticToEquatorial) {
  ExpectMatrixNear(gEclipticToEquatorialJ2000Float, TMatrix(-0.4090926292045318, TMatrix::kXAxis), 1e-16);
  ExpectMatrixNear(gEclipticToEquatorialJ1950Float, TMatrix(-0.40920619405564823, TMatrix::kXAxis), 1e-16);
  // ERFA's eraEcm06 at J2000 (IAU 2006 obliquity, with the ICRS frame bias), transposed:
  // agrees to the 1e-7 of the bias and the slightly different obliquity.
  TMatrix const erfa(0.9999999999999941, 3.2897004077419646e-08, -1.0207044725484355e-07,  //
                     -7.078368960971556e-08, 0.9174821299149584, -0.39777699944404304,     //
                     8.056213977613186e-08, 0.39777699944404793, 0.9174821299149556);
  ExpectMatrixNear(gEclipticToEquatorialJ2000Float, erfa, 1.1e-7);
  // The ecliptic north pole lies at RA 18h, Dec 90 deg - obliquity.
  TPolar const pole(gEclipticToEquatorialJ2000Float * TCartesian(0, 0, 1));
  EXPECT_NEAR(pole.phi, 3 * kHalfPi, 1e-15);
  EXPECT_NEAR(pole.theta / kRadiansPerDegree, 90 - 23.43928108333, 1e-10);
  // The B1950 obliquity against ERFA's IAU 1976 value at B1950.0 (eraObl80, JD 2433282.4235).
  TPolar const pole1950(gEclipticToEquatorialJ1950Float * TCartesian(0, 0, 1));
  EXPECT_NEAR(kHalfPi - pole1950.theta, 0.409206285646275, 1e-7);
}

}  // namespace
