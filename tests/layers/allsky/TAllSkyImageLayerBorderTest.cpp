// Where the grid of the all-sky layer splits a cell at a tile border: the two border points
// must name one direction of the sky, seen from the tile on either side, at every edge of
// every face and between neighbouring tiles of one face.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLayer.h"
#include "layers/allsky/TCubeFaceTile.h"

namespace {

// The direction of a tile point (face, n tiles per side, tile x and y, u and v inside it).
TCartesian TileDirection(const TCubeFacePoint& p, int n) {
  const double u = (p.fX + p.fTileU) / n;
  const double v = (p.fY + p.fTileV) / n;
  return cube_faces::FacePointDirection(p.fFace, 2.0 * u - 1.0, 1.0 - 2.0 * v);
}

double Angle(const TCartesian& a, const TCartesian& b) {
  return std::acos(std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0));
}

TEST(AllSkyBorderPoints, BothSidesOfEveryBorderNameOneDirectionOnTheLineBetweenTheTwoPoints) {
  for (int level : {0, 1, 2}) {
    TAllSkyImageDI data;
    data.SetLevelIndex(level);
    const int n = data.GetTilesPerSide();
    int crossings = 0;
    // Pairs of directions half a degree apart, all over the sky.
    for (double ra = 0.5; ra < 360.0; ra += 1.7)
      for (double dec = -89.3; dec < 89.5; dec += 1.3)
        for (int step = 0; step < 2; ++step) {
          TCubeFacePoint a;
          TCubeFacePoint b;
          a.fPosition = TPolar(ra * kRadiansPerDegree, dec * kRadiansPerDegree, 1.0);
          b.fPosition = step == 0 ? TPolar((ra + 0.5) * kRadiansPerDegree, dec * kRadiansPerDegree, 1.0)
                                  : TPolar(ra * kRadiansPerDegree, (dec + 0.5) * kRadiansPerDegree, 1.0);
          data.CalculateCubeFaceAndTextureCoordinates(a);
          data.CalculateCubeFaceAndTextureCoordinates(b);
          if (a.fFace == b.fFace && a.fX == b.fX && a.fY == b.fY) continue;
          a.fWindowPoint = VPoint(100, 100);
          b.fWindowPoint = VPoint(110, 130);
          TCubeFacePoint p;
          TCubeFacePoint q;
          if (!TAllSkyImageLayer::GetBorderCoordinates(a, b, p, q)) continue;  // diagonal tiles
          ++crossings;
          const TCartesian onA = TileDirection(p, n);
          const TCartesian onB = TileDirection(q, n);
          ASSERT_LT(Angle(onA, onB), 1e-6) << "level " << level << " faces " << a.fFace << " to " << b.fFace
                                           << " at " << ra << ", " << dec;
          // The crossing lies between the two points (the straight line of the tile frames
          // bends a little away from the great circle across a face edge).
          const TCartesian da(a.fPosition), db(b.fPosition);
          EXPECT_LT(Angle(da, onA) + Angle(onA, db) - Angle(da, db), 0.2 * Angle(da, db))
              << "level " << level << " faces " << a.fFace << " to " << b.fFace << " at " << ra << ", " << dec;
          EXPECT_GE(p.fWindowPoint.v, 100);
          EXPECT_LE(p.fWindowPoint.v, 110);
          EXPECT_EQ(p.fWindowPoint, q.fWindowPoint);
        }
    EXPECT_GT(crossings, 100) << level;
  }
}

TEST(AllSkyBorderPoints, TilesWithoutASharedEdgeHaveNoBorderPoint) {
  TCubeFacePoint a;
  TCubeFacePoint b;
  a.fFace = 0;
  b.fFace = 5;  // opposite faces
  TCubeFacePoint p;
  TCubeFacePoint q;
  EXPECT_FALSE(TAllSkyImageLayer::GetBorderCoordinates(a, b, p, q));
  a.fFace = b.fFace = 2;
  b.fX = 1;
  b.fY = 1;  // diagonal neighbours on one face
  EXPECT_FALSE(TAllSkyImageLayer::GetBorderCoordinates(a, b, p, q));
}

TEST(AllSkyCube, TheCornersOfATileOfThePerspectiveCube) {
  // Face 1, 4 tiles per side, column 3, row 0.
  double corner[3];
  const int expected[4][3] = {{4, 4, 2}, {4, 2, 2}, {4, 2, 4}, {4, 4, 4}};
  const int columns[4] = {3, 3, 4, 4};
  const int rows[4] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    TAllSkyImageLayer::CubeCorner(1, 4, columns[i], rows[i], corner);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(corner[k], expected[i][k]) << i;
  }
}

}  // namespace
