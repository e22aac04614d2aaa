// A galaxy's surface drawn off screen through a flat projector and read back: a white disc
// on a red sky must show no red inside its outline (no cracks between squares of different
// sizes), and its size is 2 atan(D / 2r) for a disc of diameter D at distance r.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <epoxy/gl.h>

#include "RenderTestFixture.h"
#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"
#include "layers/universe3d/galaxy_surface/TConvexHullDrawer.h"
#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/galaxy_surface/TRenderPoint.h"
#include "layers/universe3d/galaxy_surface/TRenderSquare.h"
#include "platform/Image.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TStarDrawer.h"
#include "layers/stars/TStarColours.h"
#include "tests/projection/ProjectionTestSupport.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr int kWidth = 240, kHeight = 180;

struct GalaxyView {
  GalaxyView() : sky(projection_test::Kind::kFlat, FPoint(kHeight, kWidth)), set(nullptr, 3, LStr255("Test")) {
    // White inside the disc the texture maps onto the galaxy, transparent beyond its rim, as
    // a galaxy's pictures are.
    constexpr int kSide = 64;
    std::vector<UInt8> disc(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0) > kSide / 2.0) disc[(y * kSide + x) * 4 + 3] = 0;
    WritePNG(textures.PathTo("Galaxy_3_64.png"), disc.data(), kSide, kSide, RowOrder::TopFirst);
    set.SetTextureFolder(textures.String());
    sky.projector->SetFieldOfView(40.0 * M_PI / 180, 30.0 * M_PI / 180, false);
    sky.projector->SetGazeVector(kJNowCoordinates, TCartesian(1, 0, 0), false);
  }
  projection_test::SkyView sky;
  testsupport::ScratchFolder textures{"galaxy-textures"};
  TGalacticParameterSet set;
};

// The texture's soft rim (a texel is several pixels wide) is left out of the checks.
constexpr double kRim = 6.0;

// Draws a spiral of diameter 1 at distance r along +x, its axis tilted from the line of
// sight by `tilt` (radians); the pixels read back.
struct Drawn {
  rendertest::Pixels pixels;
  TRenderSquare::Statistics statistics;
  double ppr;
};

Drawn DrawSpiral(GalaxyView& view, TOpenGLDrawer& drawer, double r, double tilt, TCartesian galaxy = TCartesian()) {
  drawer.ClearBufferToColour(TOpenGLColour(1, 0, 0, 1));
  std::unique_ptr<TGalacticMorphology> shape(TGalacticMorphology::Make(1.0, 0.2, 3, &view.set, 1.0));
  if (galaxy.GetLengthSquared() == 0) galaxy = TCartesian(r, 0, 0);
  const TCartesian axis(-std::cos(tilt), 0, std::sin(tilt));
  TConvexGeometry geometry(view.sky.projector.get(), kJNowCoordinates, TCartesian(0, 0, 0), galaxy, axis, 0.0,
                           shape.get());
  TConvexHullDrawer hull(&view.sky.scene, &view.set, &geometry, 1.0);
  Drawn out{rendertest::Pixels(1, 1), TRenderSquare::RecursiveRender(hull), view.sky.projector->GetPixelsPerRadian()};
  glFinish();
  out.pixels = rendertest::Pixels(kWidth, kHeight);
  return out;
}

bool Red(rendertest::RGBA p) { return p.r > 200 && p.g < 60 && p.b < 60; }

}  // namespace

TEST(GalaxySurface, AFaceOnDiscCoversItsOutlineWithoutCracks) {
  auto pane = rendertest::OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(pane, nullptr);
  gGDI.SetOpenGLDrawer(pane->drawer.get());
  GalaxyView view;
  for (double r : {1.6, 4.0}) {
    Drawn d = DrawSpiral(view, *pane->drawer, r, 0.0);
    d.pixels.SavePNG(r < 2 ? "galaxy-face-on-near" : "galaxy-face-on-far");
    const double radius = std::atan(0.5 / r) * d.ppr;  // 2 atan(D / 2r) across
    int redInside = 0, redOutside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const double rho = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
        if (rho < radius - kRim) redInside += Red(d.pixels.At(x, y)) ? 1 : 0;
        if (rho > radius + kRim) {
          ++outside;
          redOutside += Red(d.pixels.At(x, y)) ? 1 : 0;
        }
      }
    EXPECT_EQ(redInside, 0) << "at " << r;
    EXPECT_EQ(redOutside, outside) << "at " << r;
    EXPECT_LE(d.statistics.deepestLevel, TRenderSquare::kDeepestLevel);
    EXPECT_GT(d.statistics.leavesDrawn, 0);
    EXPECT_TRUE(TRenderSquare::sArrayOfSquares.empty());
  }
  gGDI.SetOpenGLDrawer(nullptr);
}

TEST(GalaxySurface, AnInclinedDiscHasNoCracksAndAnOffScreenOneDrawsNothing) {
  auto pane = rendertest::OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(pane, nullptr);
  gGDI.SetOpenGLDrawer(pane->drawer.get());
  GalaxyView view;
  Drawn d = DrawSpiral(view, *pane->drawer, 1.6, 60.0 * M_PI / 180);
  d.pixels.SavePNG("galaxy-inclined");
  // The outline: the rim's points projected, shrunk towards the centre by the soft rim.
  std::unique_ptr<TGalacticMorphology> shape(TGalacticMorphology::Make(1.0, 0.2, 3, &view.set, 1.0));
  const double tilt = 60.0 * M_PI / 180;
  TConvexGeometry geometry(view.sky.projector.get(), kJNowCoordinates, TCartesian(0, 0, 0), TCartesian(1.6, 0, 0),
                           TCartesian(-std::cos(tilt), 0, std::sin(tilt)), 0.0, shape.get());
  std::vector<FPoint> rim;
  FPoint centre;
  {
    TRenderPoint c;
    geometry.ObjectXYZ2Window(c);
    centre = c.window;
  }
  for (int k = 0; k < 360; ++k) {
    TRenderPoint p;
    p.frameOffset = TCartesian(0.5 * std::cos(k * M_PI / 180), 0.5 * std::sin(k * M_PI / 180), 0);
    geometry.ConvertLocalToCoordSys(p.frameOffset);
    geometry.ObjectXYZ2Window(p);
    const double dv = p.window.v - centre.v, dh = p.window.h - centre.h, length = std::hypot(dv, dh);
    const double k2 = length > kRim ? (length - kRim) / length : 0;
    rim.push_back(FPoint(float(centre.v + k2 * dv), float(centre.h + k2 * dh)));
  }
  const auto inside = [&rim](double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = rim.size() - 1; i < rim.size(); j = i++)
      if ((rim[i].v > y) != (rim[j].v > y) &&
          x < (rim[j].h - rim[i].h) * (y - rim[i].v) / (rim[j].v - rim[i].v) + rim[i].h)
        in = !in;
    return in;
  };
  int redInside = 0, checked = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (inside(x + 0.5, y + 0.5)) {
        ++checked;
        redInside += Red(d.pixels.At(x, y)) ? 1 : 0;
      }
  EXPECT_GT(checked, 3000);
  EXPECT_EQ(redInside, 0);

  Drawn behind = DrawSpiral(view, *pane->drawer, 4.0, 0.0, TCartesian(-4.0, 0, 0));
  EXPECT_EQ(behind.statistics.leavesDrawn, 0);
  EXPECT_EQ(behind.statistics.squares, 2);  // the two roots, neither split
  EXPECT_TRUE(TRenderSquare::sArrayOfSquares.empty());
  gGDI.SetOpenGLDrawer(nullptr);
}

TEST(GalaxySurface, ASurfaceDrawnAgainAfterALargerOneIsTheSamePicture) {
  // The squares of a pass are kept for the next ones: a near galaxy (a deep tree), a far one
  // (a shallow tree), then the near one again must draw the first picture again.
  auto pane = rendertest::OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(pane, nullptr);
  gGDI.SetOpenGLDrawer(pane->drawer.get());
  GalaxyView view;
  const auto samePicture = [](const rendertest::Pixels& a, const rendertest::Pixels& b) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const rendertest::RGBA p = a.At(x, y), q = b.At(x, y);
        if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
      }
    return true;
  };
  const Drawn near = DrawSpiral(view, *pane->drawer, 1.6, 60.0 * M_PI / 180);
  const Drawn far = DrawSpiral(view, *pane->drawer, 4.0, 0.0);
  ASSERT_GT(near.statistics.squares, far.statistics.squares);
  EXPECT_FALSE(samePicture(near.pixels, far.pixels));
  const Drawn again = DrawSpiral(view, *pane->drawer, 1.6, 60.0 * M_PI / 180);
  EXPECT_EQ(again.statistics.squares, near.statistics.squares);
  EXPECT_EQ(again.statistics.leavesDrawn, near.statistics.leavesDrawn);
  EXPECT_TRUE(samePicture(near.pixels, again.pixels));
  EXPECT_TRUE(TRenderSquare::sArrayOfSquares.empty());
  gGDI.SetOpenGLDrawer(nullptr);
}

TEST(ConvexHullDrawer, TextureResolutionAndHaloFollowTheApparentSize) {
  const struct {
    double pixels;
    int resolution;
  } kResolutions[] = {{20, 0}, {100, 3}, {1365, 6}, {1366, 7}, {20000, 7}};
  for (const auto& c : kResolutions) EXPECT_EQ(TConvexHullDrawer::ResolutionFor(c.pixels), c.resolution) << c.pixels;

  GalaxyView view;
  std::unique_ptr<TGalacticMorphology> shape(TGalacticMorphology::Make(1.0, 0.2, 3, &view.set, 1.0));
  const double ppr = view.sky.projector->GetPixelsPerRadian();
  // Distances at which the galaxy looks 100 and 900 pixels across.
  const struct {
    double pixels;
    long halo;
  } kHalos[] = {{100, 111}, {900, 3000}, {1000, 3000}};
  for (const auto& c : kHalos) {
    TConvexGeometry geometry(view.sky.projector.get(), kJNowCoordinates, TCartesian(0, 0, 0),
                             TCartesian(ppr / c.pixels, 0, 0), TCartesian(-1, 0, 0), 0.0, shape.get());
    TConvexHullDrawer hull(&view.sky.scene, &view.set, &geometry, 1.0);
    EXPECT_NEAR(hull.GetApparentSize(), c.pixels, 1e-6);
    hull.CalculateHaloPoints(false, 1.0);
    // Points beyond the window's edge are left out; a halo of 100 pixels lies inside it.
    if (c.pixels < 200) {
      EXPECT_EQ(static_cast<long>(hull.GetHaloEntries().size()), c.halo);
    }
    EXPECT_LE(static_cast<long>(hull.GetHaloEntries().size()), TGalacticParameterSet::kMaxHaloPoints);
    // Sizes fall linearly to 0.3 pixels.
    if (!hull.GetHaloEntries().empty() && c.pixels < 200) {
      EXPECT_NEAR(hull.GetHaloEntries().back().size, 0.3, 1e-5);
    }
  }
}

// The halo's stars take the star colours' table, as the sky's stars do: blue-white to orange
// while colours are on, all without tint once the user switches star colours off.
TEST(ConvexHullDrawer, TheHaloFollowsTheStarColourSettings) {
  auto pane = rendertest::OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(pane, nullptr);
  gGDI.SetOpenGLDrawer(pane->drawer.get());
  GalaxyView view;
  std::unique_ptr<TGalacticMorphology> shape(TGalacticMorphology::Make(1.0, 0.2, -5, &view.set, 1.0));
  const double ppr = view.sky.projector->GetPixelsPerRadian();
  TStarColours& colours = TStarColours::Current();
  const bool savedOff = colours.fColoursOff;
  struct Case {
    bool coloursOff;
    bool tinted;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    colours.fColoursOff = c.coloursOff;
    pane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    // 150 pixels across: the halo lies well inside the window.
    TConvexGeometry geometry(view.sky.projector.get(), kJNowCoordinates, TCartesian(0, 0, 0),
                             TCartesian(ppr / 150.0, 0, 0), TCartesian(-1, 0, 0), 0.0, shape.get());
    TConvexHullDrawer hull(&view.sky.scene, &view.set, &geometry, 1.0);
    hull.CalculateHaloPoints(false, 3.0);
    ASSERT_GT(hull.GetHaloEntries().size(), 50u);
    hull.DrawHaloPoints(FRect(0, 0, kHeight, kWidth));
    TStarDrawer::DrawStars();
    glFinish();
    const rendertest::Pixels pixels(kWidth, kHeight);
    int bluish = 0, orange = 0, lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const rendertest::RGBA p = pixels.At(x, y);
        if (p.r + p.g + p.b < 150) continue;
        ++lit;
        if (p.b > p.r + 20) ++bluish;
        if (p.r > p.b + 20) ++orange;
      }
    EXPECT_GT(lit, 20) << c.coloursOff;
    EXPECT_EQ(bluish > 0 && orange > 0, c.tinted) << "colours off " << c.coloursOff << ": " << bluish << " bluish, "
                                                  << orange << " orange of " << lit;
  }
  colours.fColoursOff = savedOff;
  gGDI.SetOpenGLDrawer(nullptr);
}
