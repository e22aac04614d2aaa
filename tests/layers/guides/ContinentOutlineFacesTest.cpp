// The continent outlines' cube faces: the face layout both ways, the TopoJSON arcs of a small
// hand-made topology, the lines on the faces, and the built faces against known coasts.

#include "foundation/geometry/MathUtilities.h"
#include "layers/guides/ContinentOutlineFaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include "tests/support/BuildFolders.h"

namespace {

using namespace continent_outlines;

double AngleBetween(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  const double d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  return std::acos(std::clamp(d, -1.0, 1.0));
}

TEST(ContinentOutlineFaces, FacesAreCentredOnTheAxesWithEastAndNorthIncreasing) {
  struct Case { double lon, lat; int face; double s, t; };
  constexpr Case kCases[] = {
      {0, 0, 0, 0.5, 0.5},   {90, 0, 1, 0.5, 0.5}, {180, 0, 2, 0.5, 0.5}, {-90, 0, 3, 0.5, 0.5},
      {0, 90, 4, 0.5, 0.5},  {0, -90, 5, 0.5, 0.5},
      // tan(10°) = 0.17633: s and t grow east and north on the equator faces.
      {10, 0, 0, 0.5 * (1 + 0.17633), 0.5}, {0, 10, 0, 0.5, 0.5 * (1 + 0.17633)},
      {190, 0, 2, 0.5 * (1 + 0.17633), 0.5}, {-90, -10, 3, 0.5, 0.5 * (1 - 0.17633)},
      // Near the pole: s along +y (longitude 90° E), t along -x on the north face.
      {90, 80, 4, 0.5 * (1 + 0.17633), 0.5}, {180, 80, 4, 0.5, 0.5 * (1 + 0.17633)},
      {0, -80, 5, 0.5, 0.5 * (1 + 0.17633)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "lon " << c.lon << " lat " << c.lat);
    const auto d = DirectionOfLonLat(c.lon, c.lat);
    const FacePoint p = FaceOfDirection(d[0], d[1], d[2]);
    EXPECT_EQ(p.face, c.face);
    EXPECT_NEAR(p.s, c.s, 1e-4);
    EXPECT_NEAR(p.t, c.t, 1e-4);
    EXPECT_LT(AngleBetween(DirectionOfFacePoint(p), d), 1e-12);
  }
}

TEST(ContinentOutlineFaces, EveryFacePointLeadsBackToItself) {
  for (int face = 0; face < 6; ++face)
    for (double s : {0.01, 0.3, 0.99})
      for (double t : {0.02, 0.5, 0.98}) {
        const auto d = DirectionOfFacePoint({face, s, t});
        const FacePoint p = FaceOfDirection(d[0], d[1], d[2]);
        EXPECT_EQ(p.face, face);
        EXPECT_NEAR(p.s, s, 1e-12);
        EXPECT_NEAR(p.t, t, 1e-12);
      }
}

// Arc 0 named forward and arc 1 reversed (~1 = -2); arc 2 is not named by "land". Positions
// are quantised deltas: longitude = q * 0.5 - 10, latitude = q * 0.25 + 20.
constexpr const char* kTopology = R"({"type":"Topology",
  "transform":{"scale":[0.5,0.25],"translate":[-10,20]},
  "objects":{"land":{"type":"GeometryCollection","geometries":[
     {"type":"MultiPolygon","arcs":[[[0,-2]]]},{"type":"Polygon","arcs":[[0]]}]},
   "other":{"type":"Polygon","arcs":[[2]]}},
  "arcs":[[[0,0],[2,4],[2,-4]],[[10,10],[1,1]],[[100,100],[1,0]]]})";

TEST(ContinentOutlineFaces, TopoJsonArcsAreDecodedOnceEachThroughTheTransform) {
  const auto lines = DecodeTopoJsonArcs(kTopology, "land");
  ASSERT_EQ(lines.size(), 2u);
  const Line arc0 = {{-10, 20}, {-9, 21}, {-8, 20}};
  const Line arc1 = {{-5, 22.5}, {-4.5, 22.75}};
  EXPECT_EQ(lines[0], arc0);
  EXPECT_EQ(lines[1], arc1);
}

TEST(ContinentOutlineFaces, DamagedTopologiesAreRefusedWithTheReason) {
  struct Case { const char* text; const char* reason; };
  const Case kCases[] = {
      {R"({"objects":{"land":{"arcs":[[0]]}},"arcs":[[[0,0],[1,1]])", "unexpected"},
      {R"({"objects":{"sea":{"arcs":[[0]]}},"arcs":[[[0,0],[1,1]]]})", "no object"},
      {R"({"objects":{"land":{"arcs":[[5]]}},"arcs":[[[0,0],[1,1]]]})", "out of range"},
      {R"({"objects":{"land":{"arcs":[[0]]}},"arcs":[[[0],[1,1]]]})", "two numbers"},
      {R"({"objects":{"land":{"arcs":[[0]]}}})", "no arcs"},
      {"", "end"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    try {
      DecodeTopoJsonArcs(c.text, "land");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

int AlphaAt(const RGBAImage& image, int x, int y) { return image.PixelAt(x, y)[3]; }

TEST(ContinentOutlineFaces, LinesAreDrawnAlongGreatCirclesAcrossFaceEdges) {
  // A meridian segment through the centre of face 0 and an equator segment from face 0 to face 1.
  const std::vector<Line> lines = {{{0, -10}, {0, 10}}, {{40, 0}, {50, 0}}};
  const auto faces = DrawOutlineFaces(lines, 64);
  EXPECT_EQ(AlphaAt(faces[0], 32, 32), 255);   // on the meridian, at the centre
  EXPECT_EQ(AlphaAt(faces[0], 31, 30), 255);
  EXPECT_EQ(AlphaAt(faces[0], 20, 32), 0);     // west of it, away from the line
  EXPECT_EQ(AlphaAt(faces[0], 32, 5), 0);      // north of its end at 10°
  // The equator near 45° E, on both faces; it runs along the border of rows 31 and 32.
  EXPECT_GT(AlphaAt(faces[0], 62, 32), 240);
  EXPECT_GT(AlphaAt(faces[1], 1, 31), 240);
  EXPECT_EQ(AlphaAt(faces[2], 32, 32), 0);
  EXPECT_EQ(faces[0].PixelAt(20, 32)[0], 255);  // white under the alpha
}

// The smallest angle (radians) from a direction to a texel of its face with alpha >= 128,
// searched within `radius` texels; infinity when none.
double AngleToNearestOutline(const std::array<RGBAImage, 6>& faces, double lon, double lat, int radius) {
  const auto d = DirectionOfLonLat(lon, lat);
  const FacePoint p = FaceOfDirection(d[0], d[1], d[2]);
  const RGBAImage& image = faces[std::size_t(p.face)];
  const int cx = int(p.s * image.width), cy = int((1 - p.t) * image.height);
  double best = INFINITY;
  for (int y = std::max(0, cy - radius); y <= std::min(image.height - 1, cy + radius); ++y)
    for (int x = std::max(0, cx - radius); x <= std::min(image.width - 1, cx + radius); ++x) {
      if (AlphaAt(image, x, y) < 128) continue;
      const FacePoint texel{p.face, (x + 0.5) / image.width, 1.0 - (y + 0.5) / image.height};
      best = std::min(best, AngleBetween(DirectionOfFacePoint(texel), d));
    }
  return best;
}

TEST(ContinentOutlineFaces, TheBuiltFacesTraceTheCoasts) {
  const std::filesystem::path folder = std::filesystem::path(testsupport::BuiltDataFolder()) / "Continent Outlines" / "C01";
  if (!std::filesystem::exists(folder / "C01F0T0000.png"))
    GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
  std::array<RGBAImage, 6> faces;
  for (int f = 0; f < 6; ++f) {
    std::string error;
    ASSERT_TRUE(ReadPNG((folder / (FaceTileName(f) + ".png")).string(), faces[std::size_t(f)], &error)) << error;
    EXPECT_EQ(faces[std::size_t(f)].width, 1024);
  }
  // Cape Town (33.92° S, 18.42° E, at Table Bay): the zenith lies on the coast.
  EXPECT_LT(AngleToNearestOutline(faces, 18.42, -33.92, 40), 0.2 * kRadiansPerDegree);
  // Far from any coast: the middle of Australia and of the South Atlantic.
  EXPECT_EQ(AngleToNearestOutline(faces, 134.0, -25.0, 40), INFINITY);
  EXPECT_EQ(AngleToNearestOutline(faces, -30.0, -40.0, 40), INFINITY);
  // Antarctica's coast on the south face: 70° S, 0° E lies within a degree of it (the ice
  // shelf front of Queen Maud Land runs near 70° S).
  EXPECT_LT(AngleToNearestOutline(faces, 0.0, -70.0, 40), 1.5 * kRadiansPerDegree);
}

}  // namespace
