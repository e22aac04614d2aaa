// Textured quads on the sky: the cut depth chosen from the projected stray, the pieces
// drawn and culled, the keystoned grid of a window rectangle, and a quad drawn off-screen
// bent to a stereographic projection.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TSphereWindowMapper.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "render/TSkyQuad.h"

namespace {

// ---------------------------------------------------------------------------------------
// The start level

TEST(SkyQuadLevel, FromStrayLengthEditionDrawerAndProjection) {
  struct Case {
    const char* what;
    double stray, length;
    bool spherical, drawer;
    SInt32 projection;
    long level;
  };
  const Case cases[] = {
      {"nearly straight", 1.0, 200.0, false, true, 4802, 3},
      {"nearly straight, spherical screen", 0.5, 100.0, true, true, 4802, 2},
      {"straight, spherical screen", 0.1, 100.0, true, true, 4802, 3},
      {"spherical, stray 8: 2 then 1", 8.0, 100.0, true, true, 4802, 0},
      {"stray 5..10", 6.0, 50.0, false, true, 4802, 2},
      {"stray 10..20", 15.0, 50.0, false, true, 4802, 1},
      {"stray 25", 25.0, 50.0, false, true, 4802, 0},
      {"stray 25, cube face", 25.0, 50.0, false, true, 4812, -2},
      {"long edges cut once", 0.5, 250.0, false, true, 4802, 2},
      {"no drawer: at most once", 25.0, 50.0, false, false, 4802, 2},
      {"no drawer, cube face", 25.0, 50.0, false, false, 4812, 0},
      {"spherical, stray 25 stays at 0", 25.0, 50.0, true, true, 4802, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TSkyQuad::ChooseLevel(c.stray, c.length, c.spherical, c.drawer, c.projection), c.level) << c.what;
  }
}

TEST(SkyQuadKeystoneGrid, CellsFromDensity) {
  const double p = 500.0;
  long rows = 0, columns = 0;
  // Density p x p / 13 on both sides: 2 x 2.
  TSkyQuad::KeystoneGrid(p, FPoint(float(p * p / 13.0), float(p * p / 13.0)), rows, columns);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 2);
  // Half the density doubles the cells less one.
  TSkyQuad::KeystoneGrid(p, FPoint(float(p * p / 13.0), float(p * p / 39.0)), rows, columns);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 4);
  // A zero or negative density cannot ask for an unbounded grid.
  TSkyQuad::KeystoneGrid(p, FPoint(0.0f, -1.0f), rows, columns);
  EXPECT_GE(rows, 1);
  EXPECT_LE(rows, 1024);
  EXPECT_GE(columns, 1);
  EXPECT_LE(columns, 1024);
}

// ---------------------------------------------------------------------------------------
// Off screen, through a stereographic projection looking along +x

constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr double kPixelsPerRadian = 200.0;

// Stereographic: window (v, h) = centre + p x 2 / (1 + x) x (-z, y); the front hemisphere
// is visible.
class StereographicMapper : public TSphereWindowMapper {
 public:
  bool MapCoordSphere2Window(CoordinateSystemEnum, TCartesian const& d, FPoint& out) override {
    const double k = 2.0 / std::max(1.0 + d.x, 1e-6);
    out = FPoint(float(kHeight / 2.0 - kPixelsPerRadian * k * d.z), float(kWidth / 2.0 + kPixelsPerRadian * k * d.y));
    return d.x > 0.0;
  }
  void Inverse(FPoint const& w, TCartesian& out) const {
    const double u = (w.h - kWidth / 2.0) / kPixelsPerRadian;
    const double s = (kHeight / 2.0 - w.v) / kPixelsPerRadian;
    const double rho2 = u * u + s * s;
    out = TCartesian((4.0 - rho2) / (4.0 + rho2), 4.0 * u / (4.0 + rho2), 4.0 * s / (4.0 + rho2));
  }
};

class TestSky : public TSkyDrawingServices {
 public:
  TSphereWindowMapper* GetMainProjector(TScene*) override { return &mapper; }
  SInt32 GetProjection(TScene*) override { return projection; }
  bool WillPatchIntersectScene(TScene*, FPoint const& a, FPoint const& b, FPoint const& c,
                               FPoint const& d) override {
    const float top = std::min({a.v, b.v, c.v, d.v}), bottom = std::max({a.v, b.v, c.v, d.v});
    const float left = std::min({a.h, b.h, c.h, d.h}), right = std::max({a.h, b.h, c.h, d.h});
    return std::max(top, 0.0f) < std::min(bottom, float(kHeight)) &&
           std::max(left, 0.0f) < std::min(right, float(kWidth));
  }
  double GetSecondPixelsPerRadian(TScene*) override { return kPixelsPerRadian; }
  void SecondWindow2GazeSphereGuaranteed(TScene*, FPoint const& where, TCartesian& out) override {
    mapper.Inverse(where, out);
  }
  bool SecondGazeSphere2Window(TScene*, TCartesian const& d, FPoint& out) override {
    return mapper.MapCoordSphere2Window(kLocalCoordinates, d, out);
  }

  StereographicMapper mapper;
  SInt32 projection = 4802;
};

TCartesian Direction(double rightRadians, double upRadians) {
  TCartesian d(std::cos(upRadians) * std::cos(rightRadians), std::cos(upRadians) * std::sin(rightRadians),
               std::sin(upRadians));
  return d;
}

class SkyQuadDrawing : public testing::Test {
 protected:
  void SetUp() override {
    TSkyDrawingServices::Set(&fSky);
    fPane = rendertest::OpenDrawingPane(kWidth, kHeight);
    ASSERT_NE(fPane, nullptr);
    fDrawer = fPane->drawer.get();
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  }
  void TearDown() override {
    fPane.reset();
    TSkyDrawingServices::Set(nullptr);
  }
  // Counts the quads drawn for a quad of the given half-size (radians) centred on the gaze
  // (or behind the observer) at a start level.
  std::size_t QuadsDrawn(long level, double half, bool behind = false) {
    const double flip = behind ? M_PI : 0.0;
    TOpenGLColour tint(1, 0, 0, 1);
    rendertest::GLCallRecorder recorder;
    TSkyQuad::DrawSubdvidedTexture(level, nullptr, TOpenGLDrawer::kTransparent, 1.0,
                                   Direction(flip - half, half), Direction(flip - half, -half),
                                   Direction(flip + half, -half), Direction(flip + half, half), kLocalCoordinates,
                                   nullptr, TOpenGLTexQuadCoords(), &tint, nullptr, 1.0);
    return recorder.Count("glBegin");
  }

  TestSky fSky;
  std::unique_ptr<rendertest::DrawingPane> fPane;
  TOpenGLDrawer* fDrawer = nullptr;
};

TEST_F(SkyQuadDrawing, PiecesPerLevelAndCulling) {
  EXPECT_EQ(QuadsDrawn(3, 0.2), 1u);
  EXPECT_EQ(QuadsDrawn(2, 0.2), 4u);
  EXPECT_EQ(QuadsDrawn(0, 0.2), 64u);
  EXPECT_EQ(QuadsDrawn(-2, 0.2), 1024u);
  EXPECT_EQ(QuadsDrawn(0, 0.2, true), 0u);  // behind the observer: nothing at any level
  // A quad far larger than the view: pieces outside the window are dropped.
  const std::size_t wide = QuadsDrawn(0, 1.2);
  EXPECT_GT(wide, 0u);
  EXPECT_LT(wide, 64u);
}

TEST_F(SkyQuadDrawing, GriddedQuadFollowsTheCurvedEdges) {
  // A quad 1.1 radians across centred on the gaze: its bottom edge strays by a few pixels
  // (the diagonal c1-c3 passes through the centre and projects straight): level 2, one cut.
  const double half = 0.55;
  const TCartesian c1 = Direction(-half, half), c2 = Direction(-half, -half), c3 = Direction(half, -half),
                   c4 = Direction(half, half);
  double length = 0.0;
  const double stray = TCartesian::EvaluateLinearity(&fSky.mapper, kLocalCoordinates, c1, c3, length) +
                       TCartesian::EvaluateLinearity(&fSky.mapper, kLocalCoordinates, c2, c3, length);
  EXPECT_GT(stray, 1.0);
  EXPECT_LE(stray, 10.0);
  TOpenGLColour tint(0.0f, 1.0f, 0.0f, 1.0f);
  {
    rendertest::GLCallRecorder recorder;
    TSkyQuad::DrawTextureGridded(nullptr, TOpenGLDrawer::kTransparent, 1.0, c1, c2, c3, c4, kLocalCoordinates, nullptr,
                                 TOpenGLTexQuadCoords(), &tint, nullptr, 1.0);
    EXPECT_EQ(recorder.Count("glBegin"), 4u);
  }
  glFinish();
  rendertest::Pixels pixels(kWidth, kHeight);
  pixels.SavePNG("sky-quad-gridded");
  // The top edge is a great circle through c1 and c4; its projected midpoint lies above
  // the chord between the projected corners. A pixel between the two is covered only when
  // the quad is bent.
  FPoint w1, w4, top;
  fSky.mapper.MapCoordSphere2Window(kLocalCoordinates, c1, w1);
  fSky.mapper.MapCoordSphere2Window(kLocalCoordinates, c4, w4);
  TCartesian mid;
  mid.AssignMidPoint(c1, c4);
  fSky.mapper.MapCoordSphere2Window(kLocalCoordinates, mid, top);
  ASSERT_LT(top.v + 4.0f, w1.v);  // the curve bows upward by more than 4 pixels
  const int between = int(std::lround((top.v + w1.v) / 2.0f));
  EXPECT_GT(pixels.At(kWidth / 2, between).g, 200);
  EXPECT_EQ(pixels.At(kWidth / 2, int(top.v) - 3).g, 0);  // just outside the bent edge
  EXPECT_GT(pixels.At(kWidth / 2, kHeight / 2).g, 200);
}

TEST_F(SkyQuadDrawing, KeystonedRectangleGridAndTextureCorners) {
  const double p = kPixelsPerRadian;
  FPoint density(float(p * p / 13.0), float(p * p / 13.0));
  FPoint centre(200, 300), corner1(160, 250), corner2(240, 250), corner3(240, 350), corner4(160, 350);
  FRect textureRect(0.25f, 0.125f, 0.75f, 0.875f);
  rendertest::GLCallRecorder recorder;
  TSkyQuad::DrawKeystonedRectangle(nullptr, nullptr, textureRect, TOpenGLDrawer::kTransparent, 1.0, 1.0, density,
                                   centre, corner1, corner2, corner3, corner4);
  EXPECT_EQ(recorder.Count("glBegin"), 2u);      // two rows
  EXPECT_EQ(recorder.Count("glVertex2f"), 12u);  // (2 + 1) pairs a row
  float minS = 9, maxS = -9, minT = 9, maxT = -9;
  for (const auto& call : recorder.Calls()) {
    if (call.name == "glBegin") {
      EXPECT_EQ(call.arguments[0], double(GL_QUAD_STRIP));
    }
    if (call.name != "glTexCoord2f") continue;
    minS = std::min(minS, float(call.arguments[0]));
    maxS = std::max(maxS, float(call.arguments[0]));
    minT = std::min(minT, float(call.arguments[1]));
    maxT = std::max(maxT, float(call.arguments[1]));
  }
  EXPECT_EQ(minS, textureRect.left);
  EXPECT_EQ(maxS, textureRect.right);
  EXPECT_EQ(minT, textureRect.top);
  EXPECT_EQ(maxT, textureRect.bottom);
}

TEST(SkyQuadWithoutDrawer, DrawsNothing) {
  ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  rendertest::GLCallRecorder recorder;
  FPoint a(0, 0), b(10, 0), c(10, 10), d(0, 10);
  TSkyQuad::DrawTexture(nullptr, TOpenGLDrawer::kTransparent, 1.0, a, b, c, d, nullptr, TOpenGLTexQuadCoords(),
                        nullptr, 1.0);
  FRect rect(0, 0, 1, 1);
  FPoint density(1, 1);
  TSkyQuad::DrawKeystonedRectangle(nullptr, nullptr, rect, TOpenGLDrawer::kTransparent, 1.0, 1.0, density, a, a, b,
                                   c, d);
  EXPECT_EQ(recorder.Count("glBegin"), 0u);
}

}  // namespace
