// The field-of-view indicators drawn in a sky view, read back pixel by pixel: the Telrad's
// rings with their four gaps, a small figure collapsing into the 12-pixel cross, a centred
// indicator following its offsets, and a circle fixed on a star's catalogue place (PyEphem's
// ephem.stars, tests/fixtures/stars/ephem_stars.txt) drawn centred on the star the star
// layer draws there.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/background/TCCDIndicator.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TTelradIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "layers/stars/TStarLH.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "tests/scene/fov/IndicatorSceneFixture.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"
#include "tests/scene/stars/StarFileFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/equipment/DefaultEquipment.h"

namespace scenetest {
namespace {

constexpr double kCentreX = 200.0, kCentreY = 150.0;

template <class T>
T* AddUser(TTelradLayer* layer, T* indicator) {
  indicator->SetIndicatorColour(kRed);
  indicator->SetIndicatorName(LStr255(""));
  indicator->SetShown(true);
  layer->GetUserIndicators().push_back(indicator);
  return indicator;
}

class IndicatorDrawing : public IndicatorScene {
 protected:
  void SetUp() override {
    IndicatorScene::SetUp();
    fRegistry->AddLayerHandler(new startest::BlackHandler());
  }
};

TEST_F(IndicatorDrawing, TheTelradRingsKeepTheirGapsAtTheFourQuarters) {
  Show(J2000Direction(90, 30), 20.0);
  AddUser(fLayer, new TTelradIndicator);
  fScene->Draw(nullptr);
  const double ppr = PixelsPerRadian();
  for (double ringDegrees : {0.25, 1.0, 2.0}) {
    const double r = ppr * ringDegrees * kRadiansPerDegree;
    SCOPED_TRACE(ringDegrees);
    for (double a : {45.0, 135.0, 225.0, 315.0, 30.0, 60.0})
      EXPECT_TRUE(RedNear(kCentreX + r * std::cos(a * kRadiansPerDegree), kCentreY + r * std::sin(a * kRadiansPerDegree))) << a;
    // The gaps: 10 degrees of arc, about the ring's radius times 0.17 pixels wide.
    for (double a : {0.0, 90.0, 180.0, 270.0})
      EXPECT_FALSE(RedNear(kCentreX + r * std::cos(a * kRadiansPerDegree), kCentreY + r * std::sin(a * kRadiansPerDegree), 0)) << a;
  }
  EXPECT_FALSE(RedNear(kCentreX, kCentreY, 0)) << "no cross at the centre";
}

TEST_F(IndicatorDrawing, ASmallCircleCollapsesIntoTheTwelvePixelCross) {
  // 23 degrees across 400 pixels: about 1000 pixels a radian.
  Show(J2000Direction(90, 30), 23.0);
  const double ppr = PixelsPerRadian();
  auto* circle = AddUser(fLayer, new TCircleIndicator(0.5 * kRadiansPerDegree));  // radius 4.4 pixels
  fScene->Draw(nullptr);
  ASSERT_LT(ppr * 0.25 * kRadiansPerDegree, 6.0);
  EXPECT_TRUE(RedNear(kCentreX, kCentreY, 0)) << "the cross's centre";
  EXPECT_TRUE(RedNear(kCentreX + 5.5, kCentreY, 0));
  EXPECT_TRUE(RedNear(kCentreX, kCentreY - 5.5, 0));
  EXPECT_FALSE(RedNear(kCentreX + 9, kCentreY, 1)) << "arms end at 6 pixels";
  circle->SetFOV(1.5 * kRadiansPerDegree);  // radius 13 pixels: a circle
  fScene->Draw(nullptr);
  EXPECT_FALSE(RedNear(kCentreX, kCentreY, 2));
  const double r = ppr * 0.75 * kRadiansPerDegree;
  EXPECT_TRUE(RedNear(kCentreX + r, kCentreY));
  EXPECT_TRUE(RedNear(kCentreX, kCentreY + r));
}

TEST_F(IndicatorDrawing, ACentredIndicatorFollowsItsPixelOffsets) {
  Show(J2000Direction(90, 30), 20.0);
  auto* circle = AddUser(fLayer, new TCircleIndicator(2.0 * kRadiansPerDegree));
  circle->SetOffsets(60, -40);
  fScene->Draw(nullptr);
  double x = 0, y = 0;
  ASSERT_TRUE(Centroid(260, 110, 40, IsRed, x, y));
  EXPECT_NEAR(x, 260.0, 1.0);
  EXPECT_NEAR(y, 110.0, 1.0);
  EXPECT_FALSE(RedNear(kCentreX + PixelsPerRadian() * kRadiansPerDegree, kCentreY, 1)) << "moved, not also at the centre";
}

struct CatalogueStar {
  std::string name;
  double ra, dec;  // degrees, J2000
};

std::vector<CatalogueStar> PyEphemStars(const std::vector<std::string>& names) {
  std::vector<CatalogueStar> stars;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/stars/ephem_stars.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    CatalogueStar star;
    std::string hip, pmra, pmdec;
    fields >> hip >> star.ra >> star.dec >> pmra >> pmdec;
    std::getline(fields >> std::ws, star.name);
    for (const std::string& wanted : names)
      if (star.name == wanted) stars.push_back(star);
  }
  return stars;
}

TEST_F(IndicatorDrawing, ACircleFixedOnAStarsPlaceIsDrawnCentredOnTheStar) {
  const auto stars = PyEphemStars({"Sirius", "Betelgeuse", "Vega", "Polaris", "Acrux"});
  ASSERT_EQ(stars.size(), 5u);
  testsupport::ScratchFolder folder("fov-stars");
  std::vector<startest::SourceStar> source;
  for (const CatalogueStar& s : stars) {
    startest::SourceStar star;
    star.dec = s.dec;
    star.ra = s.ra;
    star.vmag = 1.0;
    source.push_back(star);
  }
  const std::string path = folder.PathTo("Stars.cvdata");
  startest::MakeStarFile(path, source);
  auto stream = std::make_unique<LFileStream>(LFile(path));
  stream->OpenDataFork(fsRdPerm);
  ASSERT_TRUE(TStarLH::ReadStarCatalogueFile(*fRegistry, stream.get(), nullptr));
  stream.release();

  // The time is J2000.0: the catalogue places need no proper motion.
  Show(J2000Direction(0, 0), 4.0);
  auto* circle = AddUser(fLayer, new TCircleIndicator(0.3 * kRadiansPerDegree));
  for (const CatalogueStar& s : stars) {
    SCOPED_TRACE(s.name);
    const TCartesian place = J2000Direction(s.ra, s.dec);
    circle->SetSkyPosition(place, kJ2000Coordinates);
    // The star off the view's centre: the view looks 0.6 degrees north and east of it.
    Aim(J2000Direction(s.ra + 0.6 / std::cos(s.dec * kRadiansPerDegree), s.dec + 0.6), 4.0);
    fScene->Draw(nullptr);
    FPoint where;
    ASSERT_TRUE(circle->GetWindowLocation(fScene, where));
    // The star's light: white pixels within 6 of the place; the ring: red ones within 30.
    double starX = 0, starY = 0, ringX = 0, ringY = 0;
    ASSERT_TRUE(Centroid(int(where.h), int(where.v), 6,
                         [](const TOpenGLColour& c) { return c.green > 0.2f && c.blue > 0.2f; }, starX, starY))
        << "no star drawn";
    ASSERT_TRUE(Centroid(int(where.h), int(where.v), 30, IsRed, ringX, ringY)) << "no ring drawn";
    EXPECT_LE(std::hypot(ringX - starX, ringY - starY), 1.0)
        << "ring centre (" << ringX << ", " << ringY << "), star (" << starX << ", " << starY << ")";
    EXPECT_GT(std::hypot(starX - kCentreX, starY - kCentreY), 50.0) << "the star is away from the view's centre";
  }
}

TEST_F(IndicatorDrawing, ACircleFixedInAltitudeAndAzimuthIsDrawnAtThatPlaceOfTheLocalSky) {
  // An observer on the (test) Earth, whose local frame is not the J2000 one. (The test
  // Earth does not turn, so the flow of time is not what this shows.)
  fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
  Show(J2000Direction(90, 30), 20.0);
  fSituation->SetLocation(new TPlanetLocation(kEarthID), false, false);
  fScene->Draw(nullptr);  // the frames of the place and time
  auto* local = AddUser(fLayer, new TCircleIndicator(kRadiansPerDegree));
  auto* j2000 = AddUser(fLayer, new TCircleIndicator(kRadiansPerDegree));
  TCartesian gazeLocal;
  fSituation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, J2000Direction(90, 30), gazeLocal);
  ASSERT_GT(std::hypot(gazeLocal.x, gazeLocal.y - 0.866, gazeLocal.z - 0.5), 0.01) << "the local frame is not J2000";
  local->SetSkyPosition(gazeLocal, kLocalCoordinates);
  j2000->SetSkyPosition(J2000Direction(90, 30), kJ2000Coordinates);
  FPoint before, after, skyBefore, skyAfter;
  ASSERT_TRUE(local->GetWindowLocation(fScene, before));
  ASSERT_TRUE(j2000->GetWindowLocation(fScene, skyBefore));
  EXPECT_NEAR(before.h, skyBefore.h, 0.5) << "both at the view's centre to begin with";
  EXPECT_NEAR(before.v, skyBefore.v, 0.5);
  // The view turned to look elsewhere in the local sky: the circle stays on its
  // altitude and azimuth.
  TCartesian elsewhere;
  fSituation->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, J2000Direction(92, 31), elsewhere);
  fScene->GetProjector()->SetGazeVector(kLocalCoordinates, elsewhere, false);
  fScene->Draw(nullptr);
  ASSERT_TRUE(local->GetWindowLocation(fScene, after));
  ASSERT_TRUE(j2000->GetWindowLocation(fScene, skyAfter));
  EXPECT_NEAR(after.h, skyAfter.h, 0.5);
  EXPECT_NEAR(after.v, skyAfter.v, 0.5);
  EXPECT_GT(std::hypot(after.h - kCentreX, after.v - kCentreY), 20.0);
  EXPECT_TRUE(RedNear(after.h + PixelsPerRadian() * 0.5 * kRadiansPerDegree, after.v));
}

TEST_F(IndicatorDrawing, ACameraFrameFollowsTheGridItsTelescopeSaysAndTurnsByItsHotspot) {
  fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
  testsupport::DefaultEquipment equipment(0);
  Show(J2000Direction(90, 30), 4.0);
  fSituation->SetLocation(new TPlanetLocation(kEarthID), false, false);
  fScene->Draw(nullptr);
  fHandler->SetEquipmentIndicatorsKeys({"C1400EOS 450D"});
  fLayer->CreateIndicatorsFromEquipmentList();
  auto* camera = dynamic_cast<TCCDIndicator*>(fLayer->GetEquipmentIndicators()[0]);
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->IsShown());
  TTelescope* telescope = TTelescope::sTelescopes[0].get();
  // Where the frame's first edge lies from its centre, against where a step toward the
  // pole of the grid lies (rotation 0: the edge faces the grid's north).
  auto directionOf = [this](CoordinateSystemEnum system) {
    TCartesian centre;
    fScene->GetProjector()->Window2CoordSphere(system, FPoint(150, 200), centre);
    const TCartesian pole(0, 0, 1);
    TCartesian toward(centre.x + 0.001 * (pole.x - centre.x), centre.y + 0.001 * (pole.y - centre.y),
                      centre.z + 0.001 * (pole.z - centre.z));
    FPoint p;
    fScene->GetProjector()->CoordSphere2Window(system, toward, p);
    return std::atan2(p.v - 150.0, p.h - 200.0);
  };
  for (bool equatorial : {true, false}) {
    SCOPED_TRACE(equatorial ? "equatorial mount" : "altitude-azimuth mount");
    telescope->SetAlignsFramesWithEquator(equatorial);
    FPoint hotspot;
    camera->GetRotationHotspotLocation(fScene, hotspot);
    const double edge = std::atan2(hotspot.v - 150.0, hotspot.h - 200.0);
    const double pole = directionOf(equatorial ? kJNowCoordinates : kLocalCoordinates);
    EXPECT_NEAR(std::remainder(edge - pole, 2 * M_PI), 0.0, 0.02);
    // The hotspot's 12-pixel square finds the camera; a point beside it does not.
    const Point inside{SInt16(std::floor(hotspot.v)), SInt16(std::floor(hotspot.h))};
    EXPECT_EQ(fLayer->PointWithinAnyRotatorHotspot(fScene, inside), camera);
    const Point beside{SInt16(std::floor(hotspot.v) + 7), SInt16(std::floor(hotspot.h))};
    EXPECT_EQ(fLayer->PointWithinAnyRotatorHotspot(fScene, beside), nullptr);
  }
  // The frame is drawn: its edge crosses the line from the centre to the hotspot.
  fScene->Draw(nullptr);
  RGBColor colour;
  camera->GetIndicatorColour(colour);
  FPoint hotspot;
  camera->GetRotationHotspotLocation(fScene, hotspot);
  const TOpenGLColour at = PixelAt(fScene, int(hotspot.h), int(hotspot.v));
  EXPECT_GT(at.red + at.green + at.blue, 0.5f) << "the hotspot's cross";
}

// An item holding a value that is no number (typed so into an editor) draws nothing of its
// indicator, neither figure nor label; the same item with its numbers draws.
TEST_F(IndicatorDrawing, AnItemHoldingNoNumberDrawsNoIndicator) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* key;
    std::function<void()> spoil;
  };
  const Case kCases[] = {
      {"C1400Ocular 0", [&] { TEyepiece::sEyepieces[0]->SetFocalLength(nan); }},
      {"C1400Ocular 0", [&] { TEyepiece::sEyepieces[0]->SetAFOV(nan); }},
      {"C1400Ocular 0", [&] { TTelescope::sTelescopes[0]->SetFocalRatio(nan); }},
      {"C1400EOS 450D", [&] { TCCD::sCCDs[0]->SetImagingWidth(nan); }},
      {"C1400EOS 450D", [&] { TTelescope::sTelescopes[0]->SetAperture(nan); }},
      {"Celestron 15x70 SkyMaster", [&] { TBinoculars::sBinoculars[0]->SetFOV(nan); }},
      {"Finder", [&] { TFinderscope::sFinderscopes[0]->SetFinderFOV(nan); }},
  };
  Show(J2000Direction(90, 30), 10.0);
  int index = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(index++);
    testsupport::DefaultEquipment equipment(1);
    testsupport::DefaultEquipment::AddBinoculars();
    testsupport::DefaultEquipment::AddFinder("Finder", 3, 5.0);
    for (TEquipment* item : std::initializer_list<TEquipment*>{
             TTelescope::sTelescopes[0].get(), TEyepiece::sEyepieces[0].get(), TCCD::sCCDs[0].get(),
             TBinoculars::sBinoculars[0].get(), TFinderscope::sFinderscopes[0].get()})
      item->SetIndicatorColour(kRed);
    fHandler->SetEquipmentIndicatorsKeys({c.key});
    fLayer->CreateIndicatorsFromEquipmentList();
    // Every item has its indicator; only the one of the key is shown.
    int shown = 0;
    for (TIndicatorBase* indicator : fLayer->GetEquipmentIndicators()) shown += indicator->IsShown() ? 1 : 0;
    ASSERT_EQ(shown, 1);
    double x = 0, y = 0;
    fScene->Draw(nullptr);
    EXPECT_TRUE(Centroid(200, 150, 200, IsRed, x, y)) << "drawn while its numbers are numbers";
    c.spoil();
    fScene->Draw(nullptr);
    EXPECT_FALSE(Centroid(200, 150, 200, IsRed, x, y)) << "drawn at " << x << ", " << y;
    // No indicator left pointing at the items the next case takes away.
    fHandler->SetEquipmentIndicatorsKeys({});
    fLayer->CreateIndicatorsFromEquipmentList();
  }
}

}  // namespace
}  // namespace scenetest
