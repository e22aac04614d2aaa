// The orbit ring of one body: its starting points, closed and open orbits, the markers at
// the nodes and the pericentre, the colours by distance and by the orbit brightness, how
// few points an orbit costs in and out of view, and the refinement that makes an orbit in
// view smooth on screen.

#include "foundation/geometry/MathUtilities.h"
#include "layers/solar_system/TOrbitDrawer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "RenderTestFixture.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/solar_system/TOrbitPoint.h"
#include "render/TOstrelGDI.h"
#include "layers/solar_system/TOrbitView.h"

namespace {


// A gnomonic view of 1000 x 1000 pixels around a centre direction, 1000 pixels a radian.
class TangentView : public TOrbitView {
 public:
  explicit TangentView(TCartesian centre = TCartesian(0.0, 0.0, 1.0)) : fCentre(centre) {}
  double GetPixelsPerRadian() override { return 1000.0; }
  double GetSkyRadiusPixels() override { return 3000.0; }
  FRect GetExtent() override { return FRect(0.0f, 0.0f, 1000.0f, 1000.0f); }
  bool CoordSphere2Window(TCartesian const& d, FPoint& out) override {
    // Only the centre (0, 0, 1) or (1, 0, 0) is used: axes u, w across it.
    const bool up = fCentre.z > 0.5;
    const double depth = up ? d.z : d.x;
    const double across = up ? d.x : d.y;
    const double downward = up ? d.y : d.z;
    if (depth <= 0.0) {
      out = FPoint(1e6f, 1e6f);
      return false;
    }
    out.h = static_cast<float>(500.0 + 1000.0 * across / depth);
    out.v = static_cast<float>(500.0 + 1000.0 * downward / depth);
    return true;
  }
  void GetViewCentre(TCartesian& out) override { out = fCentre; }
  TCartesian fCentre;
};

TOrbitDrawer::Orbit FaceOn(double a, double e, double distance) {
  TOrbitDrawer::Orbit orbit;
  orbit.fSemiMajorAxis = a;
  orbit.fEccentricity = e;
  orbit.fOrbitMatrix = TMatrix(1, 0, 0, 0, 1, 0, 0, 0, 1);
  orbit.fParentVector = TCartesian(0.0, 0.0, distance);
  orbit.fHorizonDistance = 0.0;
  orbit.fColour = RGBColor{0xFFFF, 0x8000, 0x4000};
  orbit.fOrbitBrightness = 40000;
  return orbit;
}

std::vector<TOrbitPoint*> Ring(TOrbitDrawer const& drawer) {
  std::vector<TOrbitPoint*> points;
  TOrbitPoint* p = drawer.GetFirstPoint();
  for (int k = 0; p != nullptr && k < 5000; ++k) {
    points.push_back(p);
    p = p->fNext;
    if (p == drawer.GetFirstPoint()) break;
  }
  return points;
}

bool HasAnomaly(std::vector<TOrbitPoint*> const& ring, double anomaly) {
  for (TOrbitPoint* p : ring)
    if (std::fabs(p->fAnomaly - anomaly) < 1e-9) return true;
  return false;
}

TEST(TOrbitDrawer, AFaceOnCircleIsACircleOnScreenWithItsQuarterStarts) {
  TangentView view;
  TOrbitDrawer::Orbit orbit = FaceOn(1.0, 0.0, 10.0);
  orbit.fMarkAscendingNode = orbit.fMarkDescendingNode = orbit.fMarkPericentre = false;
  TOrbitDrawer drawer(orbit, view, nullptr, true, 7, false, 1.0);
  ASSERT_FALSE(drawer.HasFailed());
  EXPECT_FALSE(drawer.IsOpen());
  const auto ring = Ring(drawer);
  for (double a : {0.0, kPi / 2, kPi, 3 * kPi / 2}) EXPECT_TRUE(HasAnomaly(ring, a)) << a;
  for (TOrbitPoint* p : ring) {
    EXPECT_TRUE(p->fProjects);
    const double r = std::hypot(p->fWindowPosition.h - 500.0, p->fWindowPosition.v - 500.0);
    EXPECT_NEAR(r, 100.0, 0.01) << "1 AU at 10 AU is 0.1 radian";
    EXPECT_NEAR(p->fDistance, std::sqrt(101.0), 1e-9);
  }
  // The ring runs in order of anomaly from its first point.
  for (std::size_t k = 1; k < ring.size(); ++k) EXPECT_GE(ring[k]->fAnomaly, ring[k - 1]->fAnomaly);
  int fronts = 0, backs = 0;
  for (TOrbitPoint* p : ring) {
    fronts += (p->fKind & TOrbitPoint::kFrontStart) != 0;
    backs += (p->fKind & TOrbitPoint::kBackStart) != 0;
  }
  EXPECT_EQ(fronts, 1);
  EXPECT_EQ(backs, 1);
}

TEST(TOrbitDrawer, OpenOrbitsBeginAboveTheLimitingEccentricity) {
  TangentView view;
  {
    TOrbitDrawer closed(FaceOn(1.0, 0.99999, 10.0), view, nullptr, false, 7, false, 1.0);
    EXPECT_FALSE(closed.IsOpen());
  }
  TOrbitDrawer open(FaceOn(1.0, 0.999991, 10.0), view, nullptr, false, 7, false, 1.0);
  ASSERT_TRUE(open.IsOpen());
  // Both ends lie 50 AU from the focus.
  for (TOrbitPoint* end : {open.GetFirstPoint(), open.GetLastPoint()}) {
    const TCartesian position = open.OrbitPlanePosition(end->fAnomaly);
    EXPECT_NEAR(position.GetLength(), 50.0, 1e-6);
  }
  // Nothing is ever inserted into the gap between the last point and the first.
  const int before = open.CountPoints();
  auto* inGap = new TOrbitPoint(&open, kPi, 0);
  EXPECT_FALSE(open.InsertByAnomaly(inGap));
  delete inGap;
  EXPECT_EQ(open.CountPoints(), before);
  EXPECT_EQ(open.GetLastPoint()->fNext, open.GetFirstPoint());
}

TEST(TOrbitDrawer, MarkersSitAtTheNodesAndThePericentre) {
  TangentView view;
  TOrbitDrawer::Orbit orbit = FaceOn(1.0, 0.2, 10.0);
  orbit.fMarkAscendingNode = orbit.fMarkDescendingNode = orbit.fMarkPericentre = false;
  TOrbitDrawer plain(orbit, view, nullptr, true, 7, false, 1.0);
  for (TOrbitPoint* p : Ring(plain)) EXPECT_EQ(typeid(*p), typeid(TOrbitPoint));

  // With the pericentre on the ascending node (omega 0): three points at anomaly 0, the
  // starting point, the pericentre, then the node; the descending node at pi (E = pi).
  // Seen from the side and off the line of nodes, so that no other point falls at 0.
  orbit.fMarkAscendingNode = orbit.fMarkDescendingNode = orbit.fMarkPericentre = true;
  orbit.fParentVector = TCartesian(1.2, 0.5, 0.0);
  TangentView sideways(TCartesian(1.0, 0.0, 0.0));
  TOrbitDrawer marked(orbit, sideways, nullptr, true, 7, false, 1.0);
  std::vector<const std::type_info*> atZero;
  bool descendingAtPi = false;
  for (TOrbitPoint* p : Ring(marked)) {
    if (std::fabs(p->fAnomaly) < 1e-12) atZero.push_back(&typeid(*p));
    if (typeid(*p) == typeid(TDescendingNodeOrbitPoint)) descendingAtPi = std::fabs(p->fAnomaly - kPi) < 1e-9;
  }
  ASSERT_EQ(atZero.size(), 3u);
  EXPECT_EQ(*atZero[0], typeid(TOrbitPoint));
  EXPECT_EQ(*atZero[1], typeid(TPericentreOrbitPoint));
  EXPECT_EQ(*atZero[2], typeid(TAscendingNodeOrbitPoint));
  EXPECT_TRUE(descendingAtPi);
}

TEST(TOrbitDrawer, ColoursFollowDistanceAndTheOrbitBrightness) {
  TangentView sideways(TCartesian(1.0, 0.0, 0.0));
  // Seen edge-on from 1.2 AU, the near side of a 1 AU circle is 0.2 AU away, the far 2.2.
  TOrbitDrawer::Orbit orbit = FaceOn(1.0, 0.0, 0.0);
  orbit.fParentVector = TCartesian(1.2, 0.0, 0.0);
  orbit.fHorizonDistance = 0.0;
  orbit.fOrbitBrightness = 40000;  // above 32767: the colour as it is
  TOrbitDrawer drawer(orbit, sideways, nullptr, false, 7, false, 0.5);
  float brightest = 0.0f, faintest = 1.0f;
  for (TOrbitPoint* p : Ring(drawer)) {
    brightest = std::max(brightest, p->fColour.red);
    faintest = std::min(faintest, p->fColour.red);
    EXPECT_FLOAT_EQ(p->fColour.alpha, 0.5f) << "the fade is the alpha";
  }
  EXPECT_FLOAT_EQ(brightest, 1.0f) << "the nearest point at full colour";
  EXPECT_NEAR(faintest, 0.1f, 1e-6) << "the farthest at a tenth";

  // Brightness 0 makes the orbit black; over a white sky neither dimming applies.
  orbit.fOrbitBrightness = 0;
  TOrbitDrawer black(orbit, sideways, nullptr, false, 7, false, 1.0);
  for (TOrbitPoint* p : Ring(black)) EXPECT_EQ(p->fColour.red + p->fColour.green + p->fColour.blue, 0.0f);
  TOrbitDrawer white(orbit, sideways, nullptr, false, 7, true, 1.0);
  for (TOrbitPoint* p : Ring(white)) EXPECT_FLOAT_EQ(p->fColour.red, 1.0f);
}

TEST(TOrbitDrawer, AnOrbitCostsFewPointsInViewAndOut) {
  TangentView view;
  TOrbitDrawer inView(FaceOn(1.0, 0.3, 10.0), view, nullptr, true, 7, false, 1.0);
  EXPECT_LE(inView.CountPoints(), 250);
  EXPECT_GE(inView.CountPoints(), 4);
  // Behind the viewer: nothing projects, and the ring stays at about ten points.
  TOrbitDrawer::Orbit behind = FaceOn(1.0, 0.3, -10.0);
  TOrbitDrawer outOfView(behind, view, nullptr, true, 7, false, 1.0);
  EXPECT_LE(outOfView.CountPoints(), 12);
  for (TOrbitPoint* p : Ring(outOfView)) EXPECT_FALSE(p->fNearWindow);
}

TEST(TOrbitDrawer, AnOrbitInViewIsRefinedUntilSmoothOnScreen) {
  TangentView view;
  // 1 AU at 10 AU, face on: a circle of 100 pixels round the centre; and one of 400.
  for (double distance : {10.0, 2.5}) {
    TOrbitDrawer drawer(FaceOn(1.0, 0.0, distance), view, nullptr, false, 7, false, 1.0);
    ASSERT_FALSE(drawer.HasFailed());
    const auto ring = Ring(drawer);
    EXPECT_GT(ring.size(), 20u) << distance;
    EXPECT_LE(ring.size(), 252u) << "the refinement stops past 250 points";
    const double radius = 1000.0 * std::tan(std::atan(1.0 / distance));
    // Every chord's middle lies within a pixel and a half of the circle.
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const FPoint a = ring[k]->fWindowPosition, b = ring[(k + 1) % ring.size()]->fWindowPosition;
      const double middle = std::hypot((a.h + b.h) / 2.0 - 500.0, (a.v + b.v) / 2.0 - 500.0);
      EXPECT_LT(radius - middle, 1.5) << distance << " segment " << k;
    }
  }
}

TEST(TOrbitDrawer, AnOpenOrbitsGapIsNeverRefined) {
  TangentView view;
  TOrbitDrawer drawer(FaceOn(1.0, 1.5, 10.0), view, nullptr, false, 7, false, 1.0);
  ASSERT_TRUE(drawer.IsOpen());
  ASSERT_FALSE(drawer.HasFailed());
  const auto ring = Ring(drawer);
  EXPECT_GT(ring.size(), 12u) << "the part near the focus is refined";
  // The ends stay the ends: every other point lies between them in true anomaly.
  const double end = std::fabs(std::remainder(drawer.GetFirstPoint()->fAnomaly, 2.0 * kPi));
  EXPECT_NEAR(std::fabs(std::remainder(drawer.GetLastPoint()->fAnomaly, 2.0 * kPi)), end, 1e-9);
  // Seen face on from its pole the orbit has no front or back: those two starts have no
  // number for their anomaly, and the refinement leaves them be rather than halving
  // towards them.
  int unnumbered = 0;
  for (TOrbitPoint* p : ring) {
    if (std::isnan(p->fAnomaly)) {
      ++unnumbered;
      EXPECT_NE(p->fKind, 0u) << "only a front or back start";
      continue;
    }
    EXPECT_LE(std::fabs(std::remainder(p->fAnomaly, 2.0 * kPi)), end + 1e-9);
  }
  EXPECT_LE(unnumbered, 2);
}

TEST(TOrbitDrawer, ARingOnOnePixelFailsAndDrawsNothing) {
  // Every point projects to the same place: the refinement finds no segment to look at.
  class OnePixel : public TangentView {
   public:
    bool CoordSphere2Window(TCartesian const&, FPoint& out) override {
      out = FPoint(500.0f, 500.0f);
      return true;
    }
  } view;
  TOrbitDrawer drawer(FaceOn(1.0, 0.0, 10.0), view, nullptr, false, 7, false, 1.0);
  EXPECT_TRUE(drawer.HasFailed());
}

}  // namespace

// An orbit seen obliquely, drawn into a real pane: every segment shades from the colour of its
// near end to that of its far end, so the fading by distance has no steps; the ascending node's
// symbol is a filled triangle standing on the orbit.
TEST(TOrbitDrawer, ADrawnOrbitShadesAlongEachSegmentAndFillsItsAscendingNode) {
  auto pane = rendertest::OpenDrawingPane(1000, 1000);
  ASSERT_NE(pane, nullptr);
  TOpenGLDrawer* gl = pane->drawer.get();
  gGDI.SetOpenGLDrawer(gl);
  gl->StateSet(TOpenGLDrawer::kDefault);
  gl->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));

  TOrbitDrawer::Orbit orbit = FaceOn(1.0, 0.0, 0.0);
  orbit.fParentVector = TCartesian(3.0, 0.0, 0.5);
  orbit.fColour = RGBColor{0xFFFF, 0, 0};
  orbit.fOrbitBrightness = 65536;  // undimmed
  orbit.fMarkDescendingNode = orbit.fMarkPericentre = false;
  orbit.fMarkAscendingNode = true;
  orbit.fPericentreArgument = kPi;  // the ascending node at the nearest point
  TangentView sideways(TCartesian(1.0, 0.0, 0.0));
  TOrbitDrawer drawer(orbit, sideways, nullptr, true, 7, false, 1.0);
  ASSERT_FALSE(drawer.HasFailed());
  drawer.DrawHalf(1);
  drawer.DrawHalf(2);
  glFinish();
  rendertest::Pixels pixels(1000, 1000);
  pixels.SavePNG("orbit-shaded");
  gGDI.SetOpenGLDrawer(nullptr);

  // The brightest red within a pixel of a window position.
  auto redNear = [&](FPoint at) {
    int best = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) best = std::max(best, pixels.At(int(at.h) + dx, int(at.v) + dy).r);
    return best;
  };
  int checked = 0;
  for (TOrbitPoint* p : Ring(drawer)) {
    TOrbitPoint* q = p->fNext;
    const double length = std::hypot(q->fWindowPosition.h - p->fWindowPosition.h,
                                     q->fWindowPosition.v - p->fWindowPosition.v);
    const double near = p->fColour.red * 255.0;
    const double far = q->fColour.red * 255.0;
    if (length < 8.0 || std::fabs(near - far) < 12.0) continue;
    const FPoint middle((p->fWindowPosition.v + q->fWindowPosition.v) / 2,
                        (p->fWindowPosition.h + q->fWindowPosition.h) / 2);
    EXPECT_NEAR(redNear(middle), (near + far) / 2, std::fabs(near - far) / 4)
        << "segment from anomaly " << p->fAnomaly << " to " << q->fAnomaly;
    ++checked;
  }
  EXPECT_GT(checked, 0) << "some segment spans a visible change of colour";

  // The ascending node is at the orbit's nearest point, in full colour: inside its
  // triangle, a few pixels off the line, the red is solid.
  TOrbitPoint* node = nullptr;
  for (TOrbitPoint* p : Ring(drawer))
    if (typeid(*p) == typeid(TAscendingNodeOrbitPoint)) node = p;
  ASSERT_NE(node, nullptr);
  TOrbitPoint* ahead = node->fNext;
  while (ahead != node && std::hypot(ahead->fWindowPosition.h - node->fWindowPosition.h,
                                     ahead->fWindowPosition.v - node->fWindowPosition.v) < 14.0)
    ahead = ahead->fNext;
  const double dh = ahead->fWindowPosition.h - node->fWindowPosition.h;
  const double dv = ahead->fWindowPosition.v - node->fWindowPosition.v;
  const double d = std::hypot(dh, dv);
  ASSERT_GT(d, 0.0);
  // 5 pixels along the orbit and 2.5 across, towards the triangle's far corner.
  const FPoint inside(static_cast<float>(node->fWindowPosition.v + 5 * dv / d + 2.5 * dh / d),
                      static_cast<float>(node->fWindowPosition.h + 5 * dh / d - 2.5 * dv / d));
  EXPECT_GE(pixels.At(int(inside.h), int(inside.v)).r, 200);
}
