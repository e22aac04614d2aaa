// The distance spheres drawn around Jupiter, off screen, from a viewer 0.03 AU from it: not
// drawn around a viewer inside or when smaller than 25 pixels of half-circumference; each
// half once a frame; the 90-degree wedge about the prime meridian left open; the labels
// fanned out at 0, 10 and 20 degrees; groups that hide their spheres; the reach that the
// draw list uses.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SpaceViewFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/drawing/TAngle.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/geometry/TMatrix.h"
#include "projection/TLabelServices.h"

using namespace testsupport;
using spaceview::Sphere;

namespace {

constexpr double kNewYear2024 = 2460310.5;
constexpr double kViewerDistance = 0.03;  // AU from Jupiter

// Records the labels drawn.
class LabelRecorder : public TLabelServices {
 public:
  struct Label {
    FPoint point;
    std::string text;
    double angle;
  };
  void DrawLabel(FPoint const& point, ConstStringPtr text, short, TLabelFont const&, TLabelColour const&, double,
                 double angle, bool) override {
    labels.push_back({point, std::string(reinterpret_cast<const char*>(text + 1), text[0]), angle});
  }
  std::vector<Label> labels;
};

class SphereDrawing : public SpaceView {
 protected:
  void SetUp() override {
    SpaceView::SetUp();
    if (IsSkipped()) return;
    TLabelServices::Set(&fLabels);
    fContext = std::make_unique<TPlanetDrawingContext>();
  }
  void TearDown() override {
    TLabelServices::Set(nullptr);
    SpaceView::TearDown();
  }
  TDynamicPlanet& Jupiter() { return Body(kJupiterID); }

  // The viewer 0.03 AU from Jupiter at a body-fixed longitude and latitude (radians); the
  // camera looks at Jupiter.
  CameraScene& ViewJupiterFrom(double longitude, double latitude) {
    // Jupiter turns a quarter of a turn in the light time from the Earth: the place is found
    // again from the first near viewpoint.
    TCartesian offset;
    for (int pass = 0; pass < 3; ++pass) {
      ViewFrom(kNewYear2024, offset);
      const TCartesian jupiter = Jupiter().fSunPlanetVector - Body(kEarthID).fSunPlanetVector;
      Jupiter().ConfirmPlanetMatrix(Jupiter().fComputedTime);
      TCartesian out;
      out.MatrixTimesVector(Jupiter().fSurfaceMatrix, TCartesian(TPolar(longitude, latitude, kViewerDistance)));
      offset = jupiter + out;
    }
    ViewFrom(kNewYear2024, offset);
    fScene = std::make_unique<CameraScene>(kWidth, kHeight, 60.0, &fSky->Situation());
    fScene->LookAt(fSky->Viewed(kJupiterID));
    Jupiter().SetUpDraw(fScene.get());
    Jupiter().SetUp3DDraw(fScene.get());
    return *fScene;
  }
  Sphere& Add(double radius, const char* name = "sphere") {
    fSpheres.push_back(std::make_unique<Sphere>());
    Sphere& s = *fSpheres.back();
    s.name = name;
    s.look.radiusAU = radius;
    ListsOf(kJupiterID).spheres.push_back(&s);
    return s;
  }
  // Draws both passes (or one) and counts the vertices given.
  std::size_t DrawPass(bool front) {
    rendertest::GLCallRecorder recorder;
    TPlanetDrawer::DrawDistanceSpheres(Jupiter(), *fScene, *fContext, front);
    return recorder.Count("glVertex2f");
  }
  int Brightness(const rendertest::Pixels& p, FPoint at) {
    const rendertest::RGBA c = p.At(int(at.h), int(at.v));
    return c.r + c.g + c.b;
  }

  LabelRecorder fLabels;
  std::unique_ptr<TPlanetDrawingContext> fContext;
  std::unique_ptr<CameraScene> fScene;
  std::vector<std::unique_ptr<Sphere>> fSpheres;
};

}  // namespace

TEST(DistanceSphereAngles, RunsGrowFromTheStartAndEndExactlyAtTheEnd) {
  std::list<TAngle> list{TAngle{}};
  AddDistanceSphereAngleData(list, 0.0, 1.0, 0.1, 2.0);
  std::vector<double> up;
  for (const TAngle& a : list) up.push_back(a.angle);
  EXPECT_EQ(up.size(), 5u);
  for (std::size_t i = 1; i + 1 < up.size(); ++i) EXPECT_NEAR(up[i], 0.1 * (std::pow(2.0, double(i)) - 1.0), 1e-12);
  EXPECT_EQ(up.back(), 1.0);
  AddDistanceSphereAngleData(list, 0.0, -0.25, -0.1, 1.0);
  EXPECT_EQ(list.front().angle, -0.25) << "a negative run goes in front, in increasing order";
  EXPECT_NEAR(std::next(list.begin())->angle, -0.2, 1e-12);
  EXPECT_NEAR(list.front().sine, std::sin(-0.25), 1e-15);
}

TEST_F(SphereDrawing, NotDrawnAroundAViewerInsideNorWhenSmallerThan25Pixels) {
  struct Case {
    double radius;
    bool drawn;
  };
  // Radii in units of the viewer's distance.
  const Case cases[] = {{1.0 / 3.0, true}, {0.9999, true}, {1.0001, false}, {1.5, false}, {3e-4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    ListsOf(kJupiterID).spheres.clear();
    ViewJupiterFrom(1.0, 0.2);
    Sphere& sphere = Add(c.radius * Jupiter().fViewerDistance);
    EXPECT_EQ(DrawPass(false) > 0, c.drawn);
    EXPECT_EQ(DrawPass(true) > 0, c.drawn);
    EXPECT_EQ(sphere.fLabelPending, c.drawn);
    EXPECT_EQ(fLabels.labels.size(), c.drawn ? 1u : 0u);
    fLabels.labels.clear();
  }
}

TEST_F(SphereDrawing, EachHalfIsDrawnOnceAFrame) {
  ViewJupiterFrom(1.0, 0.2);
  Add(0.01);
  EXPECT_GT(DrawPass(false), 0u);
  EXPECT_EQ(DrawPass(false), 0u);
  EXPECT_GT(DrawPass(true), 0u);
  EXPECT_EQ(DrawPass(true), 0u);
  fScene->NextFrame();
  EXPECT_GT(DrawPass(false), 0u);
}

TEST_F(SphereDrawing, TheCutawayOpensTheWedgeAboutThePrimeMeridian) {
  // Seen over the prime meridian, the shell's near half is open in the middle; 60 degrees
  // of longitude away from it, beyond the wedge, the near half is drawn either way.
  struct Shot {
    bool cutaway;
    int centre = 0, side = 0;
  };
  Shot shots[] = {{true}, {false}};
  for (Shot& shot : shots) {
    ListsOf(kJupiterID).spheres.clear();
    CameraScene& scene = ViewJupiterFrom(0.0, 0.0);
    Sphere& sphere = Add(0.01);
    sphere.look.cutaway = shot.cutaway;
    Clear();
    DrawPass(false);
    DrawPass(true);
    const rendertest::Pixels pixels = Read();
    pixels.SavePNG(shot.cutaway ? "sphere_cutaway" : "sphere_whole");
    const FPoint centre = Jupiter().fWindowCentre;
    // The point of the shell's near side at longitude 60 degrees, latitude 0.
    TCartesian fixed(TPolar(M_PI / 3.0, 0.0, 0.01)), onShell;
    onShell.MatrixTimesVector(Jupiter().fSurfaceMatrix, fixed);
    FPoint side;
    TCartesian seen = Jupiter().fViewerPlanetVector + onShell;
    seen.Normalize();
    ASSERT_TRUE(scene.CoordSphere2Window(kJNowCoordinates, seen, side));
    shot.centre = Brightness(pixels, centre);
    shot.side = Brightness(pixels, side);
  }
  EXPECT_GT(shots[1].centre, 0);
  EXPECT_LT(shots[0].centre * 2, shots[1].centre) << "only the far half shows through the wedge";
  EXPECT_NEAR(shots[0].side, shots[1].side, 6);
}

TEST_F(SphereDrawing, LabelsFanOutAtTenDegreeSteps) {
  ViewJupiterFrom(1.0, 0.2);
  Add(0.01, "one");
  Add(0.012, "two");
  Add(0.014, "three");
  DrawPass(false);
  DrawPass(true);
  ASSERT_EQ(fLabels.labels.size(), 3u);
  const FPoint centre = Jupiter().fWindowCentre;
  const double k = fScene->GetPixelsPerRadian();
  const double D = Jupiter().fViewerDistance;
  const char* names[] = {"one", "two", "three"};
  const double radii[] = {0.01, 0.012, 0.014};
  for (int i = 0; i < 3; ++i) {
    const LabelRecorder::Label& label = fLabels.labels[std::size_t(i)];
    const double a = i * 10.0 * M_PI / 180.0;
    const double rho = std::asin(radii[i] / D) * k;
    EXPECT_EQ(label.text, names[i]);
    EXPECT_NEAR(label.angle, -a, 1e-12);
    EXPECT_NEAR(label.point.h, centre.h + rho * std::cos(a), 0.01);
    EXPECT_NEAR(label.point.v, centre.v - rho * std::sin(a), 0.01);
  }
}

TEST_F(SphereDrawing, GroupsHideTheirSpheresAndTheReachCountsEverySphere) {
  ViewJupiterFrom(1.0, 0.2);
  Sphere group;
  group.isSphere = false;
  group.owned = true;
  group.draw = false;
  Sphere& inHiddenGroup = Add(0.01, "hidden");
  inHiddenGroup.owned = true;
  inHiddenGroup.group = &group;
  ListsOf(kJupiterID).spheres.push_back(&group);
  Sphere orphanGroup;
  orphanGroup.isSphere = false;
  Sphere& orphan = Add(0.011, "orphan");
  orphan.group = &orphanGroup;  // a group that is not among the body's items
  Sphere& off = Add(0.02, "off");
  off.owned = true;
  off.draw = false;
  std::vector<TDistanceSphereItem*> items = ListsOf(kJupiterID).spheres;
  EXPECT_FALSE(TPlanetDrawer::ShouldDrawSphere(Jupiter(), inHiddenGroup, true, items));
  EXPECT_FALSE(TPlanetDrawer::ShouldDrawSphere(Jupiter(), orphan, true, items));
  EXPECT_FALSE(TPlanetDrawer::ShouldDrawSphere(Jupiter(), off, true, items));
  group.draw = true;
  EXPECT_TRUE(TPlanetDrawer::ShouldDrawSphere(Jupiter(), inHiddenGroup, true, items));

  // Any sphere drawn: the reach counts them all, the switched-off one too.
  EXPECT_DOUBLE_EQ(TPlanetDrawer::GetLargestEnabledDistanceSphereRadius(Jupiter(), false), 0.02);
  ListsOf(kJupiterID).spheres = {&off};
  EXPECT_EQ(TPlanetDrawer::GetLargestEnabledDistanceSphereRadius(Jupiter(), false), 0.0);
}
