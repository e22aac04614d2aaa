// The Milky Way tiles the build writes into the data folder (tools/build_allsky_tiles.cpp):
// laid in the right frame (the galactic equator far brighter than b = +-30 degrees, the
// galactic centre in the bulge; directions from ERFA, tests/fixtures/allsky/
// milky_way_frame.py), compact objects at their places, every tile present, and neighbouring tiles agreeing along their
// shared edges within JPEG error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "layers/allsky/TCubeFaceTile.h"
#include "platform/ImageJPEG.h"
#include "tests/support/BuildFolders.h"

namespace {

constexpr int kBuiltLevels[] = {1, 2, 4};

struct Tile {
  int width = 0;
  int height = 0;
  std::vector<UInt8> bgra;
  // Mean of red, green and blue at the texture point (0..1 each), nearest pixel.
  double Brightness(double u, double v) const {
    const int x = std::clamp(int(u * width), 0, width - 1);
    const int y = std::clamp(int(v * height), 0, height - 1);
    const UInt8* p = bgra.data() + (std::size_t(y) * width + x) * 4;
    return (p[0] + p[1] + p[2]) / 3.0;
  }
};

class AllSkyTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolder = testsupport::BuiltDataFolder() + "/Milky Way";
    if (!std::filesystem::is_directory(fFolder)) GTEST_SKIP() << "no Milky Way tiles in the data folder";
  }

  const Tile& Load(int n, int face, int x, int y) {
    const std::string name = TAllSkyImageTextureManager::GetTextureFileName(n, face, x, y);
    auto found = fTiles.find(name);
    if (found != fTiles.end()) return found->second;
    Tile& tile = fTiles[name];
    JPEGDecoder decoder;
    const std::string path = fFolder + "/" + name.substr(0, 3) + "/" + name + ".jpg";
    EXPECT_EQ(decoder.Open(path), JPEGDecoder::kOK) << path;
    SInt32 width = 0;
    SInt32 height = 0;
    decoder.SetScaleDenominator(1, width, height);
    tile.width = width;
    tile.height = height;
    tile.bgra.assign(std::size_t(width) * height * 4, 0);
    EXPECT_EQ(decoder.DecodeBGRA(tile.bgra.data(), std::size_t(width) * 4, tile.bgra.size()), JPEGDecoder::kOK)
        << path;
    return tile;
  }

  double BrightnessAt(int n, double raDegrees, double decDegrees) {
    TAllSkyImageDI data;
    data.SetLevelIndex(int(std::log2(n)));
    TCubeFacePoint point;
    point.fPosition = TPolar(raDegrees * kRadiansPerDegree, decDegrees * kRadiansPerDegree, 1.0);
    data.CalculateCubeFaceAndTextureCoordinates(point);
    return Load(n, point.fFace, point.fX, point.fY).Brightness(point.fTileU, point.fTileV);
  }

  std::string fFolder;
  std::map<std::string, Tile> fTiles;
};

struct Direction {
  std::string kind;
  double ra = 0.0;
  double dec = 0.0;
};

std::vector<Direction> GalacticDirections() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/allsky/galactic_directions.txt");
  std::vector<Direction> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Direction d;
    double l = 0.0;
    double b = 0.0;
    fields >> d.kind >> l >> b >> d.ra >> d.dec;
    out.push_back(d);
  }
  return out;
}

TEST_F(AllSkyTiles, EveryTileOfTheBuiltLevelsIsThere) {
  for (int n : kBuiltLevels)
    for (int face = 0; face < 6; ++face)
      for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
          const Tile& tile = Load(n, face, x, y);
          EXPECT_EQ(tile.width, 256);
          EXPECT_EQ(tile.height, 256);
        }
}

TEST_F(AllSkyTiles, TheGalacticEquatorAndCentreLieWhereErfaPutsThem) {
  const std::vector<Direction> directions = GalacticDirections();
  ASSERT_EQ(directions.size(), 3u * 72u + 1u);
  for (int n : kBuiltLevels) {
    double equator = 0.0;
    double away = 0.0;
    int equatorCount = 0;
    int awayCount = 0;
    double centre = 0.0;
    for (const Direction& d : directions) {
      const double b = BrightnessAt(n, d.ra, d.dec);
      if (d.kind == "equator") {
        equator += b;
        ++equatorCount;
      } else if (d.kind == "centre") {
        // The bulge round the centre: the centre itself lies behind a dust lane.
        double sum = 0.0;
        for (double dRA = -3.0; dRA <= 3.0; dRA += 1.0)
          for (double dDec = -3.0; dDec <= 3.0; dDec += 1.0) sum += BrightnessAt(n, d.ra + dRA, d.dec + dDec);
        centre = sum / 49.0;
      } else {
        away += b;
        ++awayCount;
      }
    }
    equator /= equatorCount;
    away /= awayCount;
    // A mirrored or shifted picture puts the band across the parallels and the centre in the
    // dark: the equator is then no brighter than b = +-30, and the bulge no brighter than the
    // band (the picture turned upside down puts the dim anticentre there).
    EXPECT_GT(equator, 5.0 * away) << n << " tiles per side";
    EXPECT_GT(centre, 1.5 * equator) << n << " tiles per side";
  }
}

// Compact bright objects of the picture sit at their catalogue places: the brightest spot
// (a mean over 0.3 degrees) within 4 degrees of the place is less than 0.7 degrees from it at
// the finest level. The band alone cannot pin the picture's right ascension this closely.
TEST_F(AllSkyTiles, CompactObjectsLieAtTheirCataloguePlaces) {
  struct Object {
    const char* name;
    double ra, dec;  // degrees, J2000 (SIMBAD)
  };
  constexpr Object kObjects[] = {
      {"M31", 10.6847, 41.2690},
      {"Pleiades", 56.75, 24.1167},
      {"M42", 83.8221, -5.3911},
      {"Eta Carinae nebula", 161.265, -59.868},
      {"Omega Centauri", 201.697, -47.4795},
  };
  constexpr int kFinest = 4;
  for (const Object& object : kObjects) {
    const double cosDec = std::cos(object.dec * kRadiansPerDegree);
    double best = -1.0;
    double bestRA = 0.0;
    double bestDec = 0.0;
    for (double dDec = -4.0; dDec <= 4.0; dDec += 0.1)
      for (double dEast = -4.0; dEast <= 4.0; dEast += 0.1) {
        const double dec = object.dec + dDec;
        const double ra = object.ra + dEast / cosDec;
        double sum = 0.0;
        for (double e : {-0.15, 0.0, 0.15})
          for (double n : {-0.15, 0.0, 0.15}) sum += BrightnessAt(kFinest, ra + e / cosDec, dec + n);
        if (sum > best) {
          best = sum;
          bestRA = ra;
          bestDec = dec;
        }
      }
    const TCartesian expected(TPolar(object.ra * kRadiansPerDegree, object.dec * kRadiansPerDegree, 1.0));
    const TCartesian found(TPolar(bestRA * kRadiansPerDegree, bestDec * kRadiansPerDegree, 1.0));
    EXPECT_LT(TCartesian::AngleBetweenPoints(expected, found, 0) * kDegreesPerRadian, 0.7)
        << object.name << " brightest at ra " << bestRA << " dec " << bestDec;
  }
}

// (s, t) of a direction on the plane of a face (the inverse of the face formulas).
void OnFace(int face, const TCartesian& d, double& s, double& t) {
  switch (face) {
    case 0: t = -d.x / d.z; s = -d.y / d.z; break;
    case 1: s = -d.y / d.x; t = d.z / d.x; break;
    case 2: s = d.x / d.y; t = d.z / d.y; break;
    case 3: s = d.y / -d.x; t = d.z / -d.x; break;
    case 4: s = d.x / d.y; t = d.z / -d.y; break;
    default: t = d.x / -d.z; s = d.y / d.z; break;
  }
}

TEST_F(AllSkyTiles, NeighbouringTilesAgreeAlongTheirSharedEdges) {
  for (int n : kBuiltLevels) {
    double difference = 0.0;
    int samples = 0;
    for (int face = 0; face < 6; ++face)
      for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
          const TCubeFaceTile tile(face, n, x, y);
          for (auto step : {TCubeFaceTile::kUp, TCubeFaceTile::kLeft, TCubeFaceTile::kDown, TCubeFaceTile::kRight}) {
            TCubeFaceTile other;
            tile.GetAdjacentTile(step, other);
            TCartesian a[4];
            TCartesian b[4];
            tile.GetCornerVectors(a);
            other.GetCornerVectors(b);
            std::vector<TCartesian> shared;
            for (const auto& p : a)
              for (const auto& q : b)
                if ((p - q).GetLength() < 1e-9) shared.push_back(p);
            ASSERT_EQ(shared.size(), 2u);
            for (int i = 1; i < 32; ++i) {
              const double f = i / 32.0;
              TCartesian d(shared[0].x * (1 - f) + shared[1].x * f, shared[0].y * (1 - f) + shared[1].y * f,
                           shared[0].z * (1 - f) + shared[1].z * f);
              d.Normalize();
              double values[2];
              const TCubeFaceTile* tiles[2] = {&tile, &other};
              for (int k = 0; k < 2; ++k) {
                double s = 0.0;
                double t = 0.0;
                OnFace(tiles[k]->fFace, d, s, t);
                const double u = n * (s + 1) / 2 - tiles[k]->fX;
                const double v = n * (1 - t) / 2 - tiles[k]->fY;
                values[k] = Load(n, tiles[k]->fFace, tiles[k]->fX, tiles[k]->fY).Brightness(u, v);
              }
              difference += std::fabs(values[0] - values[1]);
              ++samples;
            }
          }
        }
    EXPECT_LT(difference / samples, 4.0) << n << " tiles per side";
  }
}

}  // namespace
