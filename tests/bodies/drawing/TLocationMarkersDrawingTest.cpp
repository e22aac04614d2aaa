// Location markers on the Earth's globe seen from 0.0005 AU, off screen: the back pass draws
// every marker and the front pass only those facing the viewer (a marker on the limb counts
// as facing); the line runs from the surface to 1.05 radii; the red home marker is drawn on
// the Earth only, first, and never on the Moon.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpaceViewFixture.h"
#include "bodies/TCityItem.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicSaturn.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "render/TClipper.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/sky/BuiltPlanetImages.h"
#include "tests/support/PlanetIDs.h"

using namespace testsupport;

namespace {

constexpr double kJD = 2460310.5;

class HomeContext : public TPlanetDrawingContext {
 public:
  bool GetHomeLocationMarker() override { return true; }
  PlanetID GetHomeLocation(double& longitude, double& latitude, LStr255& name) override {
    longitude = fLongitude;
    latitude = fLatitude;
    name = LStr255("Home");
    return kEarthID;
  }
  double fLongitude = 0.0, fLatitude = 0.0;
};

// A line drawn: its colour and its two ends.
struct Line {
  float red, green, blue;
  FPoint a, b;
};

std::vector<Line> LinesOf(const rendertest::GLCallRecorder& recorder) {
  std::vector<Line> lines;
  float colour[3] = {0, 0, 0};
  std::vector<FPoint> vertices;
  bool inLines = false;
  for (auto const& call : recorder.Calls()) {
    if (call.name == "glColor4f" || call.name == "glColor3f") {
      for (int i = 0; i < 3; ++i) colour[i] = float(call.arguments[std::size_t(i)]);
    } else if (call.name == "glBegin") {
      inLines = call.arguments[0] == GL_LINES || call.arguments[0] == GL_LINE_STRIP;
      vertices.clear();
    } else if (call.name == "glVertex2f" && inLines) {
      vertices.push_back(FPoint(float(call.arguments[1]), float(call.arguments[0])));
    } else if (call.name == "glEnd" && inLines) {
      for (std::size_t i = 0; i + 1 < vertices.size(); i += 2)
        lines.push_back({colour[0], colour[1], colour[2], vertices[i], vertices[i + 1]});
      inLines = false;
    }
  }
  return lines;
}

bool Near(FPoint p, FPoint q) { return std::hypot(p.h - q.h, p.v - q.v) < 1.0; }

class MarkerDrawing : public SpaceView {
 protected:
  TDynamicPlanet& Earth() { return Body(kEarthID); }

  void ViewEarth() {
    gClipper.SetClipRect(VRect(0, 0, kHeight, kWidth));
    ViewFrom(kJD, TCartesian(0.0003, 0.0003, 0.0002));
    fScene = std::make_unique<CameraScene>(kWidth, kHeight, 30.0, &fSky->Situation());
    fScene->LookAt(fSky->Viewed(kEarthID));
    Earth().SetUpDraw(fScene.get());
    Earth().SetUp3DDraw(fScene.get());
    Body(kMoonID).SetUpDraw(fScene.get());
    Body(kMoonID).SetUp3DDraw(fScene.get());
    // The viewer's direction on the Earth's own frame.
    fViewer.InverseMatrixTimesVector(Earth().fSurfaceMatrix, -Earth().fViewerPlanetVector);
    fViewer.Normalize();
  }
  // A place at the angle from the point below the viewer (radians), on the body's frame.
  TCityItem Place(const char* name, double angle) {
    TCartesian across;
    fViewer.GetPerpendicularVector(across);
    TCartesian d(fViewer.x * std::cos(angle) + across.x * std::sin(angle),
                 fViewer.y * std::cos(angle) + across.y * std::sin(angle),
                 fViewer.z * std::cos(angle) + across.z * std::sin(angle));
    TCityItem city;
    city.fName = name;
    city.fPosition = TPolar(d);
    return city;
  }
  // Where a place's line starts and ends on the window.
  void Ends(TDynamicPlanet& body, TCityItem const& city, FPoint& a, FPoint& b) {
    TCartesian p(city.fPosition);
    p.Normalize();
    p.MultByFactor(body.GetRadius());
    body.BodyPointToWindow(p, a);
    p.MultByFactor(1.05);
    body.BodyPointToWindow(p, b);
  }
  std::vector<Line> Pass(TDynamicPlanet& body, TPlanetDrawingContext& context, bool frontOnly) {
    rendertest::GLCallRecorder recorder;
    TPlanetDrawer::DrawLocationMarkers(body, *fScene, context, frontOnly);
    return LinesOf(recorder);
  }
  static bool Drawn(std::vector<Line> const& lines, FPoint a, FPoint b) {
    for (Line const& line : lines)
      if (Near(line.a, a) && Near(line.b, b)) return true;
    return false;
  }

  std::unique_ptr<CameraScene> fScene;
  TCartesian fViewer;
};

}  // namespace

TEST_F(MarkerDrawing, FarMarkersOnlyInTheBackPassNearAndLimbMarkersInBoth) {
  ViewEarth();
  ASSERT_GT(Earth().fPixelRadius, 20.0);
  const double limb = std::acos(Earth().GetRadius() / Earth().fViewerDistance);
  struct Case {
    const char* name;
    double angle;
    bool front;
  };
  const Case cases[] = {
      {"Near", 0.3, true}, {"Limb", limb, true},
      {"Just behind", -(limb + 0.01), false},  // across the disk, just past the limb
      {"Far", M_PI - 0.3, false}};
  std::vector<TCityItem> cities;
  for (const Case& c : cases) cities.push_back(Place(c.name, c.angle));
  for (const TCityItem& city : cities) MarkersOf(kEarthID).places.push_back(&city);
  TPlanetDrawingContext context;
  const std::vector<Line> back = Pass(Earth(), context, false);
  const std::vector<Line> front = Pass(Earth(), context, true);
  for (std::size_t i = 0; i < cities.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    FPoint a, b;
    Ends(Earth(), cities[i], a, b);
    EXPECT_TRUE(Drawn(back, a, b));
    EXPECT_EQ(Drawn(front, a, b), cases[i].front);
  }
  // The line ends at 1.05 radii: on the limb, 1.05 times the disk's radius from its centre.
  FPoint a, b;
  Ends(Earth(), cities[1], a, b);
  const FPoint c = Earth().fWindowCentre;
  EXPECT_NEAR(std::hypot(b.h - c.h, b.v - c.v) / std::hypot(a.h - c.h, a.v - c.v), 1.05, 0.01);
  // Every marker is drawn in the marker colour (yellow by default).
  for (Line const& line : back) {
    EXPECT_FLOAT_EQ(line.red, 1.0f);
    EXPECT_FLOAT_EQ(line.blue, 0.0f);
  }
  MarkersOf(kEarthID).places.clear();
}

TEST_F(MarkerDrawing, TheRedHomeMarkerIsDrawnFirstAndOnTheEarthOnly) {
  ViewEarth();
  TCityItem city = Place("City", 0.2);
  MarkersOf(kEarthID).places.push_back(&city);
  MarkersOf(kMoonID).places.clear();
  HomeContext context;
  const TCityItem home = Place("Home", 0.4);
  context.fLongitude = home.fPosition.phi;
  context.fLatitude = home.fPosition.theta;
  const std::vector<Line> earth = Pass(Earth(), context, true);
  ASSERT_EQ(earth.size(), 2u);
  FPoint a, b;
  Ends(Earth(), home, a, b);
  EXPECT_TRUE(Near(earth[0].a, a) && Near(earth[0].b, b)) << "the home marker comes first";
  EXPECT_FLOAT_EQ(earth[0].red, 1.0f);
  EXPECT_FLOAT_EQ(earth[0].green, 0.0f);
  EXPECT_FLOAT_EQ(earth[1].green, 1.0f) << "then the marked city in yellow";
  // The Moon is in view too, but the home place is not on it.
  if (Body(kMoonID).fCentreVisible) {
    EXPECT_TRUE(Pass(Body(kMoonID), context, false).empty());
  }
  MarkersOf(kEarthID).places.clear();
}

// Saturn from the Earth on 2017 June 15, its rings open by 26 degrees: the near half of the
// rings passes in front of the southern half of the globe. A place there is seen through the
// rings, and so is its name at the end of its line: the rings are drawn after the markers and
// tint it. A place on the northern half, clear of the rings, shows its name in the marker's
// own yellow.
TEST_F(MarkerDrawing, TheRingsInFrontOfAGlobeCoverItsMarkers) {
  // The rings are drawn from their pictures in the built data folder's planet images.
  const testsupport::BuiltPlanetImages images;
  ASSERT_NE(TStaticPlanet::sPlanetImageCache.LoadSingleTexture(LStr255("Saturn Rings Lit"), 300.0), nullptr)
      << "needs the built data folder (target corvantis_data): " << testsupport::BuiltPlanetImages::Folder();
  gClipper.SetClipRect(VRect(0, 0, kHeight, kWidth));
  ViewFrom(2457919.5, TCartesian(0.0, 0.0, 0.0));
  // The sky support's Saturn is a plain series body: a ringed one takes its place.
  TDynamicPlanet& plain = Body(testsupport::kSaturnID);
  auto* saturn = new TDynamicSaturn(static_cast<TStaticVSOP87Planet*>(plain.fStaticPlanet), testsupport::kSaturnID,
                                    kSunID, fSky->Situation().AsSituation());
  saturn->SetParent(&Body(kSunID));  // the family owns it
  saturn->CacheSituationFields();
  saturn->ValidatePlanetLocation(0.0);
  CameraScene scene(kWidth, kHeight, 0.012, &fSky->Situation());
  scene.LookAt(saturn->fViewerPlanetVector);
  saturn->SetUp3DDraw(&scene);
  const double R = saturn->GetRadius();
  ASSERT_GT(saturn->fPixelRadius, 30.0);

  // The viewer on Saturn's frame, and the rings' opening.
  TCartesian viewer;
  viewer.InverseMatrixTimesVector(saturn->fSurfaceMatrix, -saturn->fViewerPlanetVector);
  const double B = std::asin(viewer.z / viewer.GetLength());
  ASSERT_GT(B, 20.0 * kRadiansPerDegree);
  const double meridian = std::atan2(viewer.y, viewer.x);
  auto place = [&](const char* name, double latitude) {
    TCityItem city;
    city.fName = name;
    city.fPosition = TPolar(meridian, latitude, 1.0);
    return city;
  };
  const TCityItem behind = place("B", -B);
  const TCityItem clear = place("C", 0.6 * B);
  // The line of sight to the end of the first marker's line crosses the ring plane within
  // the bright B ring (1.53 to 1.95 radii).
  {
    TCartesian end(behind.fPosition);
    end.MultByFactor(1.05 * R);
    const double t = viewer.z / (viewer.z - end.z);
    TCartesian along = end - viewer;
    along.MultByFactor(t);
    const TCartesian crossing = viewer + along;
    ASSERT_GT(crossing.GetLength(), 1.6 * R);
    ASSERT_LT(crossing.GetLength(), 1.9 * R);
  }
  auto& lists = *dynamic_cast<spaceview::Lists*>(saturn->fLocationMarkers);
  lists.places = {&behind, &clear};

  Clear();
  TPlanetDrawingContext context;
  TPlanetDrawer::DrawPlanet(*saturn, scene, context);
  const rendertest::Pixels pixels = Read();
  // Whether the name, just above and right of the line's end, shows the marker's yellow.
  auto yellowName = [&](TCityItem const& city) {
    FPoint a, b;
    Ends(*saturn, city, a, b);
    int yellow = 0;
    for (int dy = -12; dy <= 2; ++dy)
      for (int dx = -1; dx <= 10; ++dx) {
        const rendertest::RGBA p = pixels.At(int(b.h) + dx, int(b.v) + dy);
        if (p.r >= 250 && p.g >= 250 && p.b <= 5) ++yellow;
      }
    return yellow;
  };
  EXPECT_GT(yellowName(clear), 3) << "a name clear of the rings";
  EXPECT_EQ(yellowName(behind), 0) << "a name behind the rings";
  lists.places.clear();
}
