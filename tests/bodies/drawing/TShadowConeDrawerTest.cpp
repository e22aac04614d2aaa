// The shadow cones, off screen, from viewers in space around the Earth: where the Earth's
// umbra ends and that it reaches the Moon in the total lunar eclipse of 2022 November 8;
// the viewer inside a cone; the shading of a cone seen along its axis and from the side; the
// Moon's umbra ending on the Earth; the eclipse targets' 90-degree rules.
//
// Reference numbers are PyEphem 4.1.4's (python3-ephem):
//   ephem.Sun('2022/11/8 10:59').earth_distance = 0.9907928109169006 AU
//   ephem.julian_date('2022/11/8 10:59')         = 2459891.957638889
// The umbra's length D R / (Rs - R) then follows from the radii the program uses.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "SpaceViewFixture.h"
#include "bodies/PlanetColours.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPenumbralShadowConeDrawer.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "bodies/drawing/TUmbralShadowConeDrawer.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "tests/support/sky/GeocentricSky.h"
#include "tests/support/view/CameraScene.h"

using namespace testsupport;

namespace {

constexpr double kLunarEclipseUT = 2459891.957638889;  // 2022 Nov 8 10:59, greatest eclipse
constexpr double kPyEphemSunDistance = 0.9907928109169006;
constexpr double kTotalSolarEclipseUT = 2460409.262;     // 2024 Apr 8 18:17 UT
// Three days before the new Moon of that eclipse: the Moon on the Earth's day side, its
// shadow passing beside the Earth.
constexpr double kWaningCrescentUT = 2460405.5;
constexpr double kAnnularSolarEclipseUT = 2460232.25;    // 2023 Oct 14 18:00 UT

class ConeContext : public TPlanetDrawingContext {
 public:
  bool GetUmbralCones() override { return umbra; }
  bool GetPenumbralCones() override { return penumbra; }
  bool GetEclipseTargets() override { return targets; }
  RGBColor GetShadowConeColour() override { return RGBColor{65535, 65535, 65535}; }
  bool umbra = true, penumbra = false, targets = false;
};

TCartesian AxisUnit(TCartesian v) {
  v.Normalize();
  return v;
}
TCartesian Scaled(TCartesian v, double f) {
  v.MultByFactor(f);
  return v;
}

int ConeBrightness(rendertest::RGBA p) { return p.r + p.g + p.b; }

class ShadowCones : public SpaceView {
 protected:
  TDynamicPlanet& Earth() { return Body(kEarthID); }
  TDynamicPlanet& Moon() { return Body(kMoonID); }
  // The Earth's shadow axis, unit, pointing away from the Sun.
  TCartesian EarthAxis() { return AxisUnit(Earth().fSunPlanetVector); }

  rendertest::Pixels DrawCones(TDynamicPlanet& body, CameraScene& scene, ConeContext& context) {
    Clear();
    scene.NextFrame();
    body.fShadowCones.SetBooleanImmediate(true);
    body.SetUpDraw(&scene);
    TPlanetDrawer::DrawCones(body, scene, context);
    return Read();
  }
};

}  // namespace

TEST_F(ShadowCones, TheEarthsUmbraEndsWhereTheEarthJustCoversTheSun) {
  ViewFrom(kLunarEclipseUT, TCartesian(0.0, 0.0, 0.02));
  CameraScene scene(kWidth, kHeight, 40.0, &fSky->Situation());
  Earth().SetUpDraw(&scene);
  auto* umbra = dynamic_cast<TUmbralShadowConeDrawer*>(Earth().fUmbralConeDrawer);
  auto* penumbra = dynamic_cast<TPenumbralShadowConeDrawer*>(Earth().fPenumbralConeDrawer);
  ASSERT_NE(umbra, nullptr);
  ASSERT_NE(penumbra, nullptr);
  ASSERT_GT(umbra->Init(), 0);

  EXPECT_NEAR(Earth().fSunDistance, kPyEphemSunDistance, 2e-6);
  const double R = Earth().GetRadius(), Rs = kSunRadiusAU;
  const double expected = kPyEphemSunDistance * R / (Rs - R);
  EXPECT_NEAR(umbra->GetUmbraLength(), expected, expected * 1e-5);
  EXPECT_NEAR(umbra->GetUmbraLength() * kKilometresPerAU, 1.38e6, 0.01e6);
  // The apex lies straight behind the Earth as seen from the Sun (to the last bit of the
  // directions: an angle taken through its cosine resolves nothing below 1.5e-8 rad).
  EXPECT_NEAR(TCartesian::AngleBetweenPoints2(umbra->GetApex(), Earth().fSunPlanetVector), 0.0, 3e-8);
  // The penumbra's apex lies towards the Sun, D R / (Rs + R) from the Earth.
  ASSERT_GT(penumbra->Init(), 0);
  EXPECT_NEAR(penumbra->GetLength(), kPyEphemSunDistance * R / (Rs + R), expected * 1e-5);
  EXPECT_NEAR(TCartesian::AngleBetweenPoints2(penumbra->GetApex(), Earth().fSunPlanetVector), M_PI, 1e-12);
  // 15 to 36 base points, all on the Earth's surface where the tangent lines touch it.
  const auto& base = umbra->GetBasePoints();
  EXPECT_GE(base.size(), 15u);
  EXPECT_LE(base.size(), 36u);
  for (TCartesian const& p : base) {
    EXPECT_NEAR(p.GetLength(), R, R * 0.004);  // the Earth's flattening
    const TCartesian toApex = umbra->GetApex() - p;
    EXPECT_NEAR(std::fabs(AxisUnit(toApex) * AxisUnit(p)), 0.0, 0.005);
  }
}

TEST_F(ShadowCones, TheEarthsUmbraSeenFromSpaceReachesTheMoonInTheTotalLunarEclipse) {
  // A viewer 0.006 AU from the Earth, square to the shadow's axis, looking at the Moon.
  ViewFrom(kLunarEclipseUT, TCartesian());
  const TCartesian axis = EarthAxis();
  TCartesian side;
  side.AssignCrossProduct(axis, TCartesian(0.0, 0.0, 1.0));
  ViewFrom(kLunarEclipseUT, Scaled(AxisUnit(side), 0.006));
  CameraScene scene(kWidth, kHeight, 30.0, &fSky->Situation());
  scene.LookAt(fSky->Viewed(kMoonID));
  ConeContext context;
  const rendertest::Pixels pixels = DrawCones(Earth(), scene, context);
  pixels.SavePNG("umbra_lunar_eclipse");

  Moon().SetUpDraw(&scene);
  const FPoint moon = Moon().fWindowCentre;
  EXPECT_GT(ConeBrightness(pixels.At(int(moon.h), int(moon.v))), 20) << "the umbra passes through the Moon's disk";
  // Four Earth radii off the axis at the Moon's distance there is no shadow.
  const TCartesian off = Moon().fSunPlanetVector - Earth().fSunPlanetVector;
  TCartesian across;
  across.AssignCrossProduct(axis, AxisUnit(side));
  const TCartesian point = fSky->Viewed(kEarthID) + off + Scaled(AxisUnit(across), 4.0 * Earth().GetRadius());
  FPoint window;
  ASSERT_TRUE(scene.CoordSphere2Window(kJNowCoordinates, AxisUnit(point), window));
  EXPECT_LT(ConeBrightness(pixels.At(int(window.h), int(window.v))), 5);
}

TEST_F(ShadowCones, AViewerInsideTheConeOrJustOutsideItSeesNone) {
  struct Case {
    double along;     // in umbra lengths behind the Earth
    double across;    // in the umbra's radius there
    bool umbraHidden, penumbraHidden;
  };
  const Case cases[] = {
      {0.5, 0.0, true, true},     // on the axis, inside both
      {0.5, 1.05, true, true},    // within the umbra's tenth
      {0.5, 1.2, false, true},    // outside the umbra, inside the penumbra
      {0.5, 4.0, false, false},   // outside both
      {1.5, 0.0, false, false},   // beyond the apex
      {-0.5, 0.0, false, false},  // on the Sun's side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "along " << c.along << ", across " << c.across);
    ViewFrom(kLunarEclipseUT, TCartesian());
    CameraScene scene(kWidth, kHeight, 40.0, &fSky->Situation());
    Earth().SetUpDraw(&scene);
    auto* umbra = dynamic_cast<TUmbralShadowConeDrawer*>(Earth().fUmbralConeDrawer);
    auto* penumbra = dynamic_cast<TPenumbralShadowConeDrawer*>(Earth().fPenumbralConeDrawer);
    umbra->Init();
    const double L = umbra->GetUmbraLength();
    const double R = Earth().GetRadius();
    const TCartesian axis = EarthAxis();
    TCartesian across;
    axis.GetPerpendicularVector(across);
    const double radius = R * (1.0 - std::max(c.along, 0.0));
    const TCartesian offset = Scaled(axis, c.along * L) + Scaled(across, c.across * radius);
    ViewFrom(kLunarEclipseUT, offset);
    scene.NextFrame();
    Earth().SetUpDraw(&scene);
    umbra->Init();
    penumbra->Init();
    EXPECT_EQ(umbra->IsViewerInCone(), c.umbraHidden);
    EXPECT_EQ(penumbra->IsViewerInCone(), c.penumbraHidden);
  }
  // And nothing is drawn for the viewer inside.
  ViewFrom(kLunarEclipseUT, Scaled(EarthAxis(), 0.004));
  CameraScene scene(kWidth, kHeight, 60.0, &fSky->Situation());
  scene.LookAt(-fSky->Viewed(kEarthID));
  ConeContext context;
  rendertest::GLCallRecorder recorder;
  DrawCones(Earth(), scene, context);
  EXPECT_EQ(recorder.Count("glVertex2f"), 0u);
}

TEST_F(ShadowCones, AConeAlongItsAxisIsFaintAndFromTheSideBrightestAlongItsMiddle) {
  // Both from 3 umbra lengths away (0.0275 AU): behind the Earth on the axis, and square to it.
  ViewFrom(kLunarEclipseUT, TCartesian());
  const TCartesian axis = EarthAxis();
  TCartesian side;
  axis.GetPerpendicularVector(side);
  ConeContext context;
  struct View {
    TCartesian offset;
    double mean = 0.0;  // the mean brightness of the lit pixels
  };
  View along{Scaled(axis, 0.0275)}, across{Scaled(side, 0.0275) + Scaled(axis, 0.0046)};
  rendertest::Pixels sidePixels(1, 1);
  for (View* view : {&along, &across}) {
    ViewFrom(kLunarEclipseUT, view->offset);
    CameraScene scene(kWidth, kHeight, 1.5, &fSky->Situation());
    scene.LookAt(fSky->Viewed(kEarthID) + Scaled(axis, 0.0046));
    const rendertest::Pixels pixels = DrawCones(Earth(), scene, context);
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (const int b = ConeBrightness(pixels.At(x, y)); b > 0) {
          view->mean += b;
          ++lit;
        }
    ASSERT_GT(lit, 0);
    view->mean /= lit;
    if (view == &across) sidePixels = pixels;
  }
  // Only the apex, nearest and facing the viewer, stands out along the axis.
  EXPECT_LT(along.mean * 2.0, across.mean) << "seen along its axis the cone is faint";

  // Across the cone at the middle of its length: brightest on the axis, faint at the outline.
  sidePixels.SavePNG("umbra_from_the_side");
  const int x = kWidth / 2;
  int top = -1, bottom = -1;
  for (int y = 0; y < kHeight; ++y)
    if (ConeBrightness(sidePixels.At(x, y)) > 0) {
      if (top < 0) top = y;
      bottom = y;
    }
  ASSERT_GT(bottom - top, 4);
  const int middle = ConeBrightness(sidePixels.At(x, (top + bottom) / 2));
  EXPECT_GT(middle, 2 * ConeBrightness(sidePixels.At(x, top)));
  EXPECT_GT(middle, 2 * ConeBrightness(sidePixels.At(x, bottom)));
}

TEST_F(ShadowCones, TheMoonsUmbraStopsAtTheEarthsSurfaceOnlyWhenItReachesIt) {
  struct Case {
    double jd;
    bool reaches;
  };
  for (const Case c : {Case{kTotalSolarEclipseUT, true}, Case{kAnnularSolarEclipseUT, false}}) {
    SCOPED_TRACE(c.jd);
    ViewFrom(c.jd, TCartesian());
    const TCartesian earthToMoon = Moon().fSunPlanetVector - Earth().fSunPlanetVector;
    TCartesian side;
    earthToMoon.GetPerpendicularVector(side);
    ViewFrom(c.jd, Scaled(side, 0.01) + Scaled(earthToMoon, 0.5));
    CameraScene scene(kWidth, kHeight, 5.0, &fSky->Situation());
    scene.LookAt(fSky->Viewed(kMoonID) + fSky->Viewed(kEarthID));
    Moon().SetUpDraw(&scene);
    Earth().SetUpDraw(&scene);
    auto* umbra = dynamic_cast<TUmbralShadowConeDrawer*>(Moon().fUmbralConeDrawer);
    umbra->Init();
    const double L = umbra->GetUmbraLength();
    const double reach = earthToMoon.GetLength() - Earth().GetRadius();
    EXPECT_EQ(L > reach, c.reaches) << "umbra " << L * kKilometresPerAU << " km";

    ConeContext context;
    rendertest::GLCallRecorder recorder;
    DrawCones(Moon(), scene, context);
    double farthest = 0.0;
    const FPoint moon = Moon().fWindowCentre, earth = Earth().fWindowCentre;
    for (auto const& call : recorder.Calls())
      if (call.name == "glVertex2f")
        farthest = std::max(farthest, std::hypot(call.arguments[0] - moon.h, call.arguments[1] - moon.v));
    const double toEarth = std::hypot(double(earth.h) - moon.h, double(earth.v) - moon.v);
    const double apex = L / earthToMoon.GetLength() * toEarth;
    if (c.reaches)
      EXPECT_LT(farthest, toEarth - 0.5 * Earth().fPixelRadius) << "ends on the Earth's near surface";
    else
      EXPECT_NEAR(farthest, apex, 1.0) << "drawn whole, to its apex";
  }
}

TEST_F(ShadowCones, EclipseTargetsFollowTheNinetyDegreeRulesAndTheSunHasNoCones) {
  struct Case {
    double jd;
    PlanetID body;
    bool drawn;
  };
  const Case cases[] = {
      {kLunarEclipseUT, kEarthID, true},      {kLunarEclipseUT, kMoonID, false},
      {kWaningCrescentUT, kEarthID, false},   {kWaningCrescentUT, kMoonID, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jd << " body " << c.body);
    ViewFrom(c.jd, TCartesian(0.0, 0.0, 0.01));
    CameraScene scene(kWidth, kHeight, 40.0, &fSky->Situation());
    scene.LookAt(fSky->Viewed(kMoonID));
    ConeContext context;
    context.umbra = context.penumbra = false;
    context.targets = true;
    rendertest::GLCallRecorder recorder;
    DrawCones(fSky->Body(c.body), scene, context);
    EXPECT_EQ(recorder.Count("glVertex2f") > 0, c.drawn);
  }
  ViewFrom(kLunarEclipseUT, TCartesian(0.0, 0.0, 0.01));
  CameraScene scene(kWidth, kHeight, 40.0, &fSky->Situation());
  scene.LookAt(fSky->Viewed(kSunID));
  ConeContext context;
  context.penumbra = context.targets = true;
  rendertest::GLCallRecorder recorder;
  DrawCones(fSky->Body(kSunID), scene, context);
  EXPECT_EQ(recorder.Count("glVertex2f"), 0u);
}
