/*
 * Checks rectangles laid on the unit sphere around a centre direction, with width, height and
 * position angle in radians. At position angle 0 the corners run north-east, north-west,
 * south-east, south-west, and interpolation follows that order: its first parameter goes from
 * corner 0 towards corner 1, its second from the top edge to the bottom. The tests take corners or
 * inner points as vectors and measure them against the centre, then rebuild a rectangle from given
 * corners and reverse its winding.
 */
#include "foundation/geometry/TSphereRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "tests/support/Checks.h"

namespace {

using testsupport::ExpectVectorNear;
using testsupport::SeparationAngle;

double Deg(double degrees) { return degrees * kRadiansPerDegree; }

// phi is the longitude and theta the latitude counted from the equator; the radius of 1 gives a
// unit vector.
TCartesian FromPolarDegrees(double phi, double theta) { return TCartesian(TPolar(Deg(phi), Deg(theta), 1.0)); }

TEST(TSphereRect, CornersOfASizedRectangle) {
  TSphereRect const r(FromPolarDegrees(30, 40), Deg(10), Deg(4), 0);
  TPolar const c0(r.GetCorner(0));
  TPolar const c3(r.GetCorner(3));
  // Longitude offsets grow as the meridians close in: about 5 / cos 41.8 = 6.7 degrees at the
  // northern corner, but 5 / cos 37.8 = 6.3 at the southern one.
  EXPECT_NEAR(c0.phi / kRadiansPerDegree, 36.7, 0.05);
  EXPECT_NEAR(c0.theta / kRadiansPerDegree, 41.8, 0.05);
  EXPECT_NEAR(c3.phi / kRadiansPerDegree, 23.7, 0.05);
  EXPECT_NEAR(c3.theta / kRadiansPerDegree, 37.8, 0.05);
  // North-east, north-west, south-east, south-west.
  TPolar const c1(r.GetCorner(1));
  TPolar const c2(r.GetCorner(2));
  EXPECT_GT(c0.phi, c1.phi);
  EXPECT_GT(c2.phi, c3.phi);
  EXPECT_GT(c0.theta, c2.theta);
  EXPECT_GT(c1.theta, c3.theta);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.GetCorner(k).GetLength(), 1.0, 1e-15);
  // Each corner lies half the diagonal from the centre: cos d = cos(w/2) cos(h/2) for
  // sines of the half sizes as local coordinates.
  double const sw = std::sin(Deg(5)), sh = std::sin(Deg(2));
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(std::cos(SeparationAngle(r.GetCorner(k), r.GetCentre())), std::sqrt(1 - sw * sw - sh * sh), 1e-14);
  EXPECT_DOUBLE_EQ(r.GetWidth(), Deg(10));
  EXPECT_DOUBLE_EQ(r.GetHeight(), Deg(4));
}

TEST(TSphereRect, InterpolatedPointsReachTheCornersAndCentre) {
  TCartesian centre = FromPolarDegrees(200, -25);
  centre.MultByFactor(4);  // kept as given, not normalised
  TSphereRect const r(centre, Deg(8), Deg(5), 0.6);
  EXPECT_EQ(r.GetCentre().x, centre.x);
  TCartesian p;
  r.GetInterpolatedPoint(0, 0, p);
  ExpectVectorNear(p, r.GetCorner(0), 1e-15);
  r.GetInterpolatedPoint(1, 0, p);
  ExpectVectorNear(p, r.GetCorner(1), 1e-14);
  r.GetInterpolatedPoint(0, 1, p);
  ExpectVectorNear(p, r.GetCorner(2), 1e-14);
  r.GetInterpolatedPoint(1, 1, p);
  ExpectVectorNear(p, r.GetCorner(3), 1e-14);
  r.GetInterpolatedPoint(0.5, 0.5, p);
  // The centre has length 4 but interpolated points are unit vectors, so the comparison needs a
  // normalised copy.
  TCartesian c = centre;
  c.Normalize();
  ExpectVectorNear(p, c, 1e-14);
  r.GetInterpolatedPoint(-1, 2, p);  // clamped
  ExpectVectorNear(p, r.GetCorner(2), 1e-14);
}

TEST(TSphereRect, PositionAngleTurnsTheTopEdge) {
  TCartesian const centre = FromPolarDegrees(30, 40);
  // The top edge's midpoint lies at (cx, 0, sh) in the frame of the centre.
  double const sw = std::sin(Deg(3)), sh = std::sin(Deg(1.5));
  // The flat midpoint lies inside the sphere, with a length below 1, so its angle comes from atan2
  // of both coordinates and not from asin of sh.
  double const topDistance = std::atan2(sh, std::sqrt(1 - sw * sw - sh * sh));
  for (double pa : {0.3, kHalfPi, 2.0, 4.0, 5.5}) {
    TSphereRect const r(centre, Deg(6), Deg(3), pa);
    TCartesian top;
    r.GetInterpolatedPoint(0.5, 0, top);
    EXPECT_NEAR(modpi(TCartesian::PositionAngle(centre, top) - pa), 0.0, 1e-12) << pa;
    EXPECT_NEAR(SeparationAngle(centre, top), topDistance, 1e-12);
  }
  // With pi/2 the top edge's midpoint is due east: same latitude, larger longitude.
  TSphereRect const east(FromPolarDegrees(0, 0), Deg(6), Deg(3), kHalfPi);
  TCartesian top;
  east.GetInterpolatedPoint(0.5, 0, top);
  TPolar const p(top);
  EXPECT_NEAR(p.theta, 0.0, 1e-15);
  EXPECT_NEAR(p.phi, topDistance, 1e-12);
}

TEST(TSphereRect, SidesAreLimitedToAQuarterCircle) {
  // Both sides shrink by one factor, which keeps the shape: 2.0 becomes pi/2, and 1.0 becomes 1.0
  // * (pi/2) / 2.0 = pi/4.
  TSphereRect r(FromPolarDegrees(10, 10), 2.0, 1.0, 0);
  EXPECT_DOUBLE_EQ(r.GetWidth(), kHalfPi);
  EXPECT_DOUBLE_EQ(r.GetHeight(), kPi / 4);
  r.Assign(FromPolarDegrees(10, 10), 0.5, 3.0, 0);
  EXPECT_DOUBLE_EQ(r.GetHeight(), kHalfPi);
  EXPECT_DOUBLE_EQ(r.GetWidth(), 0.5 * kHalfPi / 3.0);
  // Both sides at the limit: the corners fall on the great circle 90 degrees from the centre.
  TCartesian const centre = FromPolarDegrees(10, 10);
  // Each half side is then pi/4, whose sine squared is 1/2, leaving 1 - 1/2 - 1/2 = 0 along the
  // centre. A rounding error near 1e-16 under the square root grows to about 1e-8, hence the
  // looser 1e-7.
  r.Assign(centre, 5.0, 5.0, 0.4);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(SeparationAngle(r.GetCorner(k), centre), kHalfPi, 1e-7);
}

TEST(TSphereRect, AcrossLongitudeZero) {
  TCartesian const centre = FromPolarDegrees(359.5, 12);
  TSphereRect const r(centre, Deg(2), Deg(1), 0);
  EXPECT_LT(TPolar(r.GetCorner(0)).phi, Deg(1));    // east corners past longitude 0
  EXPECT_GT(TPolar(r.GetCorner(1)).phi, Deg(358));  // west corners before it
  double const halfDiagonal = SeparationAngle(r.GetCorner(0), centre);
  // Steps of 1/8 and 1/4 are exact in binary, so both loops reach 1.0 and the edges are tested
  // too.
  for (double u = 0; u <= 1.0; u += 0.125) {
    for (double v = 0; v <= 1.0; v += 0.25) {
      TCartesian p;
      r.GetInterpolatedPoint(u, v, p);
      TPolar const q(p);
      // Past longitude 0 the plain difference would be about -359 degrees, which modpi brings back
      // to 1; cos 12 turns longitude into distance along the parallel.
      double const dPhi = modpi(q.phi - Deg(359.5)) * std::cos(Deg(12));
      EXPECT_LE(std::fabs(dPhi), Deg(1.01)) << u << "," << v;
      EXPECT_LE(SeparationAngle(p, centre), halfDiagonal + 1e-12);
    }
  }
}

TEST(TSphereRect, CentredOnAPoleItStillSurroundsTheCentre) {
  for (double z : {1.0, -1.0}) {
    TCartesian const pole(0, 0, z);
    TSphereRect const r(pole, Deg(4), Deg(2), 0.3);
    // East and north have no natural direction at a pole, so only distances are compared: the half
    // diagonal is about sqrt(2*2 + 1*1) = 2.24 degrees, below the limit of 3.
    double const d0 = SeparationAngle(r.GetCorner(0), pole);
    EXPECT_NEAR(d0, SeparationAngle(r.GetCorner(3), pole), 1e-12);
    EXPECT_NEAR(d0, SeparationAngle(r.GetCorner(1), pole), 1e-12);
    EXPECT_LT(d0, Deg(3));
    TCartesian mid;
    r.GetInterpolatedPoint(0.5, 0.5, mid);
    ExpectVectorNear(mid, pole, 1e-14);
  }
}

TEST(TSphereRect, FromCorners) {
  TCartesian const centre = FromPolarDegrees(80, -30);
  TSphereRect const sized(centre, Deg(1), Deg(0.5), 1.1);
  TSphereRect const r(centre, sized.GetCorner(0), sized.GetCorner(1), sized.GetCorner(2), sized.GetCorner(3));
  // A tolerance of 0 demands that the corners are kept exactly as passed; width, height and angle
  // are derived from them.
  for (int k = 0; k < 4; ++k) ExpectVectorNear(r.GetCorner(k), sized.GetCorner(k), 0);
  // Mean chord lengths: 2 sin(w/2) cos(h/2)-ish, within a few parts in 1e5 of the angles.
  EXPECT_NEAR(r.GetWidth(), Deg(1), Deg(1) * 1e-4);
  EXPECT_NEAR(r.GetHeight(), Deg(0.5), Deg(0.5) * 1e-4);
  EXPECT_NEAR(r.GetPositionAngle(), 1.1, 1e-10);
}

TEST(TSphereRect, Winding) {
  TCartesian const centre = FromPolarDegrees(45, 20);
  TSphereRect r(centre, Deg(4), Deg(2), 0);
  TCartesian::Winding const current = TCartesian::GetWinding(centre, r.GetCorner(0), r.GetCorner(1));
  TCartesian const c0 = r.GetCorner(0);

  r.SetWinding(TCartesian::kNoWinding);
  ExpectVectorNear(r.GetCorner(0), c0, 0);
  r.SetWinding(current);
  ExpectVectorNear(r.GetCorner(0), c0, 0);

  TCartesian::Winding const other =
      current == TCartesian::kPositiveWinding ? TCartesian::kNegativeWinding : TCartesian::kPositiveWinding;
  TSphereRect swapped = r;
  // Reversing swaps the two corners of each row, 0 with 1 and 2 with 3, so top stays top while
  // left and right change places.
  swapped.SetWinding(other);
  ExpectVectorNear(swapped.GetCorner(0), r.GetCorner(1), 0);
  ExpectVectorNear(swapped.GetCorner(1), r.GetCorner(0), 0);
  ExpectVectorNear(swapped.GetCorner(2), r.GetCorner(3), 0);
  ExpectVectorNear(swapped.GetCorner(3), r.GetCorner(2), 0);
  EXPECT_EQ(TCartesian::GetWinding(centre, swapped.GetCorner(0), swapped.GetCorner(1)), other);

  // SetCorrectWinding copies the turning sense of three given directions.
  TSphereRect copy = r;
  // The centre with corners 1 and 0 turns the opposite way to r, so the first call swaps; the
  // second finds the sense already right and must not swap back.
  copy.SetCorrectWinding(centre, r.GetCorner(1), r.GetCorner(0));
  ExpectVectorNear(copy.GetCorner(0), r.GetCorner(1), 0);
  copy.SetCorrectWinding(centre, r.GetCorner(1), r.GetCorner(0));
  ExpectVectorNear(copy.GetCorner(0), r.GetCorner(1), 0);
}

TEST(TSphereRect, PositionAngleVectors) {
  double const phi = Deg(30), theta = Deg(40);
  TCartesian const centre = FromPolarDegrees(30, 40);
  TCartesian const north(-std::sin(theta) * std::cos(phi), -std::sin(theta) * std::sin(phi), std::cos(theta));
  TCartesian const east(-std::sin(phi), std::cos(phi), 0);
  TCartesian up, side;
  // The side vector points 90 degrees behind up in position angle: west (-90) for angle 0, north
  // (0) for pi/2.
  TSphereRect::GetPositionAngleVector(centre, 0, up, side);
  ExpectVectorNear(up, north, 1e-9);
  ExpectVectorNear(side, -east, 1e-9);  // toward the west side
  TSphereRect::GetPositionAngleVector(centre, kHalfPi, up, side);
  ExpectVectorNear(up, east, 1e-9);
  ExpectVectorNear(side, north, 1e-9);
  EXPECT_NEAR(up.GetLength(), 1.0, 1e-15);
  EXPECT_NEAR(up * centre, 0.0, 1e-9);
}

}  // namespace
