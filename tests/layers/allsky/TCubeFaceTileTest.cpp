// The all-sky cube pyramid's geometry: directions to face, tile and texture point and back
// for every face and level, the tiles along the faces' edges and corners, the neighbours
// across face edges, texture points at another level, tile names and keys.

#include "layers/allsky/TCubeFaceTile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"

namespace {

constexpr int kLevels[] = {1, 2, 4, 8, 16};

double Separation(const TCartesian& a, const TCartesian& b) {
  TCartesian c(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  return std::atan2(c.GetLength(), a.GetDotProduct(b));
}

TCubeFacePoint PointAt(const TAllSkyImageDI& data, const TCartesian& direction) {
  TCubeFacePoint point;
  point.fPosition = TPolar(direction);
  data.CalculateCubeFaceAndTextureCoordinates(point);
  return point;
}

int LevelOf(int tilesPerSide) { return int(std::lround(std::log2(tilesPerSide))); }

TEST(TCubeFaceTile, TileNamesAndKeys) {
  struct Case { int n, face, x, y; const char* name; const char* key; };
  constexpr Case kCases[] = {
      {16, 2, 15, 3, "C16F2T1503", "2GF3"}, {1, 5, 0, 0, "C01F5T0000", "5100"},
      {8, 3, 5, 7, "C08F3T0507", "3857"},   {4, 0, 3, 0, "C04F0T0300", "0430"},
  };
  for (const auto& c : kCases) {
    EXPECT_STREQ(TAllSkyImageTextureManager::GetTextureFileName(c.n, c.face, c.x, c.y), c.name);
    EXPECT_STREQ(TCubeFaceTile(c.face, c.n, c.x, c.y).GetHash(), c.key);
  }
  // Keys order tiles by face, then level, then x, then y.
  const std::string a = TCubeFaceTile(1, 8, 7, 0).GetHash();
  const std::string b = TCubeFaceTile(1, 16, 0, 0).GetHash();
  const std::string c = TCubeFaceTile(2, 1, 0, 0).GetHash();
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
}

TEST(TAllSkyImageDI, KnownDirectionsLieWherePublishedFramesPutThem) {
  // Right ascension 0h: +40 degrees lies on the 0h face, +60 on the north face.
  struct Case { double raDegrees, decDegrees; int face; double u, v; };
  constexpr Case kCases[] = {
      {0, 40, 1, 0.5, 0.0805},   {0, 60, 0, 0.5, 0.7887},  {90, 0, 2, 0.5, 0.5},  {180, 0, 3, 0.5, 0.5},
      {270, 0, 4, 0.5, 0.5},     {0, -60, 5, 0.5, 0.2113}, {0, 90, 0, 0.5, 0.5},  {30, 0, 1, 0.2113, 0.5},
  };
  TAllSkyImageDI data;
  for (const auto& c : kCases) {
    TCubeFacePoint point;
    point.fPosition = TPolar(c.raDegrees * kRadiansPerDegree, c.decDegrees * kRadiansPerDegree, 1.0);
    data.CalculateCubeFaceAndTextureCoordinates(point);
    EXPECT_EQ(point.fFace, c.face) << c.raDegrees << " " << c.decDegrees;
    EXPECT_NEAR(point.fFaceU, c.u, 1e-4) << c.raDegrees << " " << c.decDegrees;
    EXPECT_NEAR(point.fFaceV, c.v, 1e-4) << c.raDegrees << " " << c.decDegrees;
  }
}

TEST(TAllSkyImageDI, EveryTileCentreAndCornerRegionMapsBackToItsTile) {
  for (int n : kLevels) {
    TAllSkyImageDI data;
    data.SetLevelIndex(LevelOf(n));
    for (int face = 0; face < 6; ++face)
      for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
          // The centre and points just inside each corner of the tile.
          for (const auto& [du, dv] : {std::pair{0.5, 0.5}, {1e-6, 1e-6}, {1 - 1e-6, 1e-6}, {1e-6, 1 - 1e-6},
                                       {1 - 1e-6, 1 - 1e-6}}) {
            const double u = (x + du) / n;
            const double v = (y + dv) / n;
            const TCartesian direction = cube_faces::FacePointDirection(face, 2 * u - 1, 1 - 2 * v);
            const TCubeFacePoint p = PointAt(data, direction);
            ASSERT_EQ(p.fFace, face) << n << " " << x << " " << y << " " << du << " " << dv;
            ASSERT_EQ(p.fX, x) << face << " n " << n << " " << du << " " << dv;
            ASSERT_EQ(p.fY, y) << face << " n " << n << " " << du << " " << dv;
            ASSERT_NEAR(p.fFaceU, u, 1e-9);
            ASSERT_NEAR(p.fFaceV, v, 1e-9);
            ASSERT_NEAR(p.fTileU, du, 1e-6);
            ASSERT_NEAR(p.fTileV, dv, 1e-6);
          }
  }
}

TEST(TAllSkyImageDI, RandomDirectionsComeBackFromTheirFacePoint) {
  std::mt19937 random(7);
  std::normal_distribution<double> normal;
  TAllSkyImageDI data;
    data.SetLevelIndex(LevelOf(16));
  for (int i = 0; i < 20000; ++i) {
    TCartesian direction(normal(random), normal(random), normal(random));
    direction.Normalize();
    const TCubeFacePoint p = PointAt(data, direction);
    ASSERT_GE(p.fX, 0);
    ASSERT_LT(p.fX, 16);
    ASSERT_GE(p.fY, 0);
    ASSERT_LT(p.fY, 16);
    const TCartesian back = cube_faces::FacePointDirection(p.fFace, 2 * p.fFaceU - 1, 1 - 2 * p.fFaceV);
    ASSERT_LT(Separation(direction, back), 1e-9) << i;
  }
}

TEST(TAllSkyImageDI, PointsOnFaceEdgesAndCubeCornersGoToTilesThatExist) {
  // Along the twelve cube edges and at the eight corners a direction lies on two or three
  // faces; whichever face takes it, the tile must be one of 0..n - 1 and hold the point.
  for (int n : kLevels) {
    TAllSkyImageDI data;
    data.SetLevelIndex(LevelOf(n));
    for (int face = 0; face < 6; ++face)
      for (int i = 0; i <= 64; ++i) {
        const double along = -1.0 + i / 32.0;
        for (const auto& [s, t] : {std::pair{1.0, along}, {-1.0, along}, {along, 1.0}, {along, -1.0}}) {
          const TCartesian direction = cube_faces::FacePointDirection(face, s, t);
          const TCubeFacePoint p = PointAt(data, direction);
          ASSERT_GE(p.fX, 0);
          ASSERT_LT(p.fX, n) << face << " " << s << " " << t;
          ASSERT_GE(p.fY, 0);
          ASSERT_LT(p.fY, n) << face << " " << s << " " << t;
          ASSERT_GE(p.fTileU, 0.0);
          ASSERT_LE(p.fTileU, 1.0);
          ASSERT_GE(p.fTileV, 0.0);
          ASSERT_LE(p.fTileV, 1.0);
          const TCartesian back = cube_faces::FacePointDirection(p.fFace, 2 * p.fFaceU - 1, 1 - 2 * p.fFaceV);
          ASSERT_LT(Separation(direction, back), 1e-9);
        }
      }
  }
}

TEST(TAllSkyImageDI, AFacePointOnTheRightOrBottomEdgeBelongsToTheLastTile) {
  // u or v of exactly 1 would name tile n, which has no file: it is the last tile's far edge.
  struct Case { double u, v; int x, y; double tileU, tileV; };
  constexpr Case kCases[] = {
      {1.0, 0.5, -1, -2, 1.0, -1.0}, {0.5, 1.0, -2, -1, -1.0, 1.0}, {1.0, 1.0, -1, -1, 1.0, 1.0},
      {0.0, 0.0, 0, 0, 0.0, 0.0},
  };
  for (int n : kLevels)
    for (const auto& c : kCases) {
      TCubeFacePoint p;
      TAllSkyImageDI::PlaceOnTile(n, c.u, c.v, p);
      // -1: the last tile; -2: the tile that holds the middle.
      auto expected = [n](int code) { return code == -1 ? n - 1 : code == -2 ? n / 2 : code; };
      EXPECT_EQ(p.fX, n == 1 ? 0 : expected(c.x)) << n << " " << c.u << " " << c.v;
      EXPECT_EQ(p.fY, n == 1 ? 0 : expected(c.y)) << n << " " << c.u << " " << c.v;
      if (c.tileU >= 0.0) {
        EXPECT_DOUBLE_EQ(p.fTileU, c.tileU) << n;
      }
      if (c.tileV >= 0.0) {
        EXPECT_DOUBLE_EQ(p.fTileV, c.tileV) << n;
      }
    }
}

TEST(TCubeFaceTile, AtOneTilePerSideEveryStepLeavesTheFace) {
  struct Case { int face; TCubeFaceTile::CardinalDirectionsEnum step; int toFace; };
  constexpr Case kCases[] = {
      {1, TCubeFaceTile::kUp, 0},   {1, TCubeFaceTile::kRight, 4}, {0, TCubeFaceTile::kUp, 3},
      {1, TCubeFaceTile::kLeft, 2}, {1, TCubeFaceTile::kDown, 5},  {5, TCubeFaceTile::kDown, 3},
  };
  for (const auto& c : kCases) {
    TCubeFaceTile out;
    TCubeFaceTile(c.face, 1, 0, 0).GetAdjacentTile(c.step, out);
    EXPECT_EQ(out, TCubeFaceTile(c.toFace, 1, 0, 0)) << c.face << " " << int(c.step);
  }
}

int SharedCorners(const TCubeFaceTile& a, const TCubeFaceTile& b) {
  TCartesian ca[4];
  TCartesian cb[4];
  a.GetCornerVectors(ca);
  b.GetCornerVectors(cb);
  int shared = 0;
  for (const auto& p : ca)
    for (const auto& q : cb)
      if (Separation(p, q) < 1e-12) ++shared;
  return shared;
}

TEST(TCubeFaceTile, NeighboursShareAnEdgeOrACornerAndStepBack) {
  for (int n : kLevels) {
    const int last = n - 1;
    for (int face = 0; face < 6; ++face)
      for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
          const TCubeFaceTile tile(face, n, x, y);
          for (auto step : {TCubeFaceTile::kUp, TCubeFaceTile::kLeft, TCubeFaceTile::kDown, TCubeFaceTile::kRight}) {
            TCubeFaceTile next;
            tile.GetAdjacentTile(step, next);
            ASSERT_EQ(next.fTilesPerSide, n);
            ASSERT_TRUE(next.fX >= 0 && next.fX < n && next.fY >= 0 && next.fY < n);
            // Two shared corners: the tiles meet along a whole edge (one at n = 1 would be a
            // face rotated the wrong way).
            ASSERT_EQ(SharedCorners(tile, next), 2) << face << " n " << n << " " << x << "," << y << " step " << int(step);
            bool returns = false;
            for (auto back : {TCubeFaceTile::kUp, TCubeFaceTile::kLeft, TCubeFaceTile::kDown, TCubeFaceTile::kRight}) {
              TCubeFaceTile again;
              next.GetAdjacentTile(back, again);
              returns = returns || again == tile;
            }
            ASSERT_TRUE(returns) << face << " n " << n << " " << x << "," << y << " step " << int(step);
          }
          for (auto step : {TCubeFaceTile::kUpLeft, TCubeFaceTile::kDownLeft, TCubeFaceTile::kDownRight,
                            TCubeFaceTile::kUpRight}) {
            TCubeFaceTile diagonal;
            tile.GetAdjacentTile(step, diagonal);
            const bool up = step == TCubeFaceTile::kUpLeft || step == TCubeFaceTile::kUpRight;
            const bool left = step == TCubeFaceTile::kUpLeft || step == TCubeFaceTile::kDownLeft;
            const bool cubeCorner = (up ? y == 0 : y == last) && (left ? x == 0 : x == last);
            if (cubeCorner) {
              ASSERT_EQ(diagonal, tile) << "no tile across a cube corner";
            } else {
              ASSERT_EQ(SharedCorners(tile, diagonal), 1) << face << " n " << n << " " << x << "," << y;
            }
          }
        }
  }
  // The worked example: face 0, column N, row y steps right to face 4 (N - y, 0) and back up.
  TCubeFaceTile right;
  TCubeFaceTile(0, 8, 7, 2).GetAdjacentTile(TCubeFaceTile::kRight, right);
  EXPECT_EQ(right, TCubeFaceTile(4, 8, 5, 0));
  TCubeFaceTile up;
  right.GetAdjacentTile(TCubeFaceTile::kUp, up);
  EXPECT_EQ(up, TCubeFaceTile(0, 8, 7, 2));
}

TEST(TCubeFaceTile, CornerVectorsRunTopLeftBottomLeftBottomRightTopRight) {
  TCartesian corners[4];
  TCubeFaceTile(1, 1, 0, 0).GetCornerVectors(corners);
  const double r = 1.0 / std::sqrt(3.0);
  // Face 1 (0h): left is east (+Y), top is north.
  const TCartesian expected[4] = {{r, r, r}, {r, r, -r}, {r, -r, -r}, {r, -r, r}};
  for (int i = 0; i < 4; ++i) EXPECT_LT(Separation(corners[i], expected[i]), 1e-12) << i;
}

TEST(TCubeFaceTile, TexturePointsAtAnotherLevel) {
  struct Case { int n, x, y; double u, v; int m; double outU, outV; };
  constexpr Case kCases[] = {
      {8, 3, 5, 0.5, 0.5, 2, 0.875, 0.375},
      {8, 3, 5, 1.0, 1.0, 8, 0.9999, 0.9999},  // clamped, so the point stays in its tile
      {4, 0, 0, -0.2, 0.0, 4, 0.0, 0.0},
      {2, 1, 1, 0.5, 0.5, 1, 0.75, 0.75},
      {2, 1, 0, 0.5, 0.5, 8, 0.0, 0.0},
  };
  for (const auto& c : kCases) {
    FPointDouble point{c.u, c.v};
    TCubeFaceTile(0, c.n, c.x, c.y).NativeToOtherTextureCoord(point, c.m);
    EXPECT_NEAR(point.h, c.outU, 1e-9) << c.n << " -> " << c.m;
    EXPECT_NEAR(point.v, c.outV, 1e-9) << c.n << " -> " << c.m;
  }
}

TEST(TCubeFaceTile, ADirectionCarriedOntoAFacePlaneAndBack) {
  // On the face and a little past its edges (where a cell shared with a neighbouring face
  // takes its coordinates), for every face.
  const double points[][2] = {{0.0, 0.0}, {0.7, -0.3}, {-1.0, 1.0}, {1.15, 0.4}, {-0.2, -1.2}, {1.3, 1.3}};
  for (int face = 0; face < 6; ++face)
    for (const auto& p : points) {
      double s = 0.0;
      double t = 0.0;
      ASSERT_TRUE(cube_faces::FacePlanePoint(face, cube_faces::FacePointDirection(face, p[0], p[1]), s, t)) << face;
      EXPECT_NEAR(s, p[0], 1e-12) << face;
      EXPECT_NEAR(t, p[1], 1e-12) << face;
    }
  // The opposite face's centre lies behind the plane.
  double s = 0.0;
  double t = 0.0;
  EXPECT_FALSE(cube_faces::FacePlanePoint(1, cube_faces::FacePointDirection(3, 0.0, 0.0), s, t));
  EXPECT_FALSE(cube_faces::FacePlanePoint(0, cube_faces::FacePointDirection(5, 0.2, 0.1), s, t));
}

}  // namespace
