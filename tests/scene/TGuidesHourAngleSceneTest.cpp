// The hour-angle lines of a chosen object in a sky view: in an edition that draws hour
// angles, the equatorial guide draws, for each object of the situation's hour-angle list,
// the hour circle to the pole, the arc near the pole and the arc of declination to the
// meridian, in the hour-angle options' colour and only the parts that are switched on;
// nothing in an edition without hour angles. Pixels are read back from the scene's drawer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SceneTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "document/TSelectionHourAngleOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "layers/StFadeSwitchOff.h"
#include "layers/guides/TEquatorialLH.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "selection/TSelectionList.h"
#include "selection/TSpotSelection.h"

namespace scenetest {
namespace {

constexpr SInt16 kHourAngleWidth = 240;
constexpr SInt16 kHourAngleHeight = 180;

class BlackLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {
    TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
    if (drawer == nullptr) return;
    drawer->StateSet(TOpenGLDrawer::kOpaque);
    drawer->PaintRect(FRect(0, 0, kHourAngleHeight, kHourAngleWidth), TOpenGLColour(0.0f, 0.0f, 0.0f, 1.0f));
    drawer->StateSet(TOpenGLDrawer::kDefault);
  }
};

class BlackHandler : public TLayerHandler {
 public:
  BlackHandler() : TLayerHandler(600, 600) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new BlackLayer(situation, this); }
};

class HourAngleEdition : public TestEdition {
 public:
  bool AllowHourAngleDrawing() const override { return fAllow; }
  bool fAllow = true;
};

class HourAngleScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The installed profile is the program's to delete.
    fEdition = new HourAngleEdition;
    TProduct::SetProduct(fEdition);
    fRegistry->AddLayerHandler(new BlackHandler);
    fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
    fRegistry->AddLayerHandler(new TEquatorialLH);
    fSituation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(location, false, false);
    location->SetLatitude(40.0 * kRadiansPerDegree, false, false);
    fScene = NewScene(fSituation, kHourAngleWidth, kHourAngleHeight);
    TScene::SwitchActiveScene(fScene);
    // The object at declination 30 degrees; the view looks between it and the pole.
    fObject = TPolar(1.0, 30.0 * kRadiansPerDegree, 1.0);
    TProjector* projector = fScene->GetProjector();
    projector->SetGazeVector(kJNowCoordinates, TCartesian(TPolar(1.0, 60.0 * kRadiansPerDegree, 1.0)), false);
    projector->SetPixelsPerRadian(kHourAngleWidth / (100.0 * kRadiansPerDegree));
  }
  void TearDown() override {
    TScene::SwitchActiveScene(nullptr);
    SceneTest::TearDown();
  }

  void ShowHourAngle() {
    TSpotSelection spot(fObject, kJNowCoordinates);
    {
      // The line would fade in with its object; the frame shows the end of the fade.
      StFadeSwitchOff noFades;
      fSituation->AddHourAngleSelection(&spot);
    }
    ASSERT_EQ(fSituation->GetHourAngleSelections().GetCount(), 1u);
  }

  // The red of the hour-angle lines within a few pixels of a direction of the equator of date.
  float RedNear(const TPolar& direction, int radius = 2) {
    FPoint p;
    if (!fScene->CoordSphere2Window(kJNowCoordinates, TCartesian(direction), p)) return -1.0f;
    float best = 0.0f;
    for (int y = int(p.v) - radius; y <= int(p.v) + radius; ++y)
      for (int x = int(p.h) - radius; x <= int(p.h) + radius; ++x) {
        if (x < 0 || y < 0 || x >= kHourAngleWidth || y >= kHourAngleHeight) continue;
        const TOpenGLColour c = PixelAt(fScene, x, y);
        if (c.green < 0.1f && c.blue < 0.1f) best = std::max(best, c.red);
      }
    return best;
  }
  int RedPixels() {
    int count = 0;
    for (int y = 0; y < kHourAngleHeight; ++y)
      for (int x = 0; x < kHourAngleWidth; ++x) {
        const TOpenGLColour c = PixelAt(fScene, x, y);
        if (c.red > 0.3f && c.green < 0.1f && c.blue < 0.1f) ++count;
      }
    return count;
  }

  HourAngleEdition* fEdition = nullptr;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  TPolar fObject;
};

TEST_F(HourAngleScene, TheHourCircleAndThePolarArcAreDrawnInTheOptionsColour) {
  fScene->Draw(nullptr);
  EXPECT_EQ(RedPixels(), 0) << "no object listed";
  ShowHourAngle();
  fScene->Draw(nullptr);
  EXPECT_GT(RedPixels(), 60);
  // Half way up the hour circle to the north pole (the observer is north of the equator).
  const TPolar onHourCircle(fObject.phi, 60.0 * kRadiansPerDegree, 1.0);
  EXPECT_GT(RedNear(onHourCircle), 0.5f) << "the factory colour (48059, 0, 0)";
  // The polar arc lies at 90 - (90 - 30) / 3 = 70 degrees, from the object's hour circle
  // towards the meridian: a point just off the hour circle along it is lit on one side.
  const float east = RedNear(TPolar(fObject.phi + 8.0 * kRadiansPerDegree, 70.0 * kRadiansPerDegree, 1.0));
  const float west = RedNear(TPolar(fObject.phi - 8.0 * kRadiansPerDegree, 70.0 * kRadiansPerDegree, 1.0));
  EXPECT_GT(std::max(east, west), 0.5f) << "the polar arc";
}

TEST_F(HourAngleScene, OnlyThePartsSwitchedOnAreDrawn) {
  ShowHourAngle();
  TSelectionHourAngleOptions* options = fSituation->GetHourAngleOptions();
  ASSERT_NE(options, nullptr);
  const TPolar onHourCircle(fObject.phi, 50.0 * kRadiansPerDegree, 1.0);
  options->GetPartSetting(3)->SetBooleanImmediate(false);
  fScene->Draw(nullptr);
  EXPECT_LT(RedNear(onHourCircle), 0.1f) << "the hour circle is off";
  EXPECT_GT(RedPixels(), 0) << "the other parts still are";
  for (int part = 1; part <= 3; ++part) options->GetPartSetting(part)->SetBooleanImmediate(false);
  fScene->Draw(nullptr);
  EXPECT_EQ(RedPixels(), 0);

  // A colour of the options' own.
  options->GetPartSetting(3)->SetBooleanImmediate(true);
  options->SetPartColour(3, RGBColor{0, 0, 65535});
  fScene->Draw(nullptr);
  FPoint p;
  ASSERT_TRUE(fScene->CoordSphere2Window(kJNowCoordinates, TCartesian(onHourCircle), p));
  float blue = 0.0f;
  for (int y = int(p.v) - 2; y <= int(p.v) + 2; ++y)
    for (int x = int(p.h) - 2; x <= int(p.h) + 2; ++x) blue = std::max(blue, PixelAt(fScene, x, y).blue);
  EXPECT_GT(blue, 0.5f);
}

TEST_F(HourAngleScene, AnEditionWithoutHourAnglesDrawsNone) {
  fEdition->fAllow = false;
  ShowHourAngle();
  fScene->Draw(nullptr);
  EXPECT_EQ(RedPixels(), 0);
}

}  // namespace
}  // namespace scenetest
