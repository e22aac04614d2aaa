// The three-dimensional guides' automatic list in a sky view: while the guides are shown (and
// not as the iconic figure) the situation collects the objects near the guide centre during
// the frame's calculation, and the guide marks them as it marks selections; the situation's
// automatic selection switch and a list size of 0 leave them unmarked. A layer after the
// guide stands for the bodies: in its calculation it offers Mercury (2), which lies between
// 0.05 and 0.7 of the Earth's distance from the Sun, at a point above the guide's plane.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SceneTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionServices.h"
#include "selection/TSelectionHost.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSelectionList.h"
#include "selection/TSpotSelection3D.h"

namespace scenetest {
namespace {

constexpr SInt16 kAutoListWidth = 200;
constexpr SInt16 kAutoListHeight = 150;
constexpr PlanetID kMercury = 2;

class BlackLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {
    if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  }
};
class BlackHandler : public TLayerHandler {
 public:
  BlackHandler() : TLayerHandler(600, 600) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new BlackLayer(situation, this); }
};

class Spot : public TSpotSelection3D {
 public:
  explicit Spot(const TCartesian& where) : TSpotSelection3D(where, TCartesian(0, 0, 0)), fWhere(where) {}
  TSelection* Clone() const override { return new Spot(fWhere); }
  TCartesian fWhere;
};

// Offers Mercury, at a point 0.44 AU from the Sun above the equator, while the frame is
// worked out.
class OfferingLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void CalculateLayer(TScene*, const QDRect&, unsigned char) override {
    fOffered = GetSituation()->AddPlanetTo3DSelectionList(kMercury, 0.387, [] {
      return new Spot(TCartesian(0.3, 0.2, 0.25));
    });
  }
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  bool fOffered = false;
};
class OfferingHandler : public TLayerHandler {
 public:
  OfferingHandler() : TLayerHandler(9000, 9000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new OfferingLayer(situation, this); }
};

class Guides3DAutoList : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fRegistry->AddLayerHandler(new BlackHandler);
    fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
    fRegistry->AddLayerHandler(new TEquatorialLH);
    fRegistry->AddLayerHandler(new OfferingHandler);
    fSituation = NewSituation();
    fSituation->SetLocation(new TPlanetLocation(kEarthID), false, false);
    fScene = NewScene(fSituation, kAutoListWidth, kAutoListHeight);
    // Looking from the Earth at the Sun, wide enough for the axes around it.
    TCartesian earth;
    fSituation->GetLocation()->GetLocationXYZ(kJNowCoordinates, earth);
    fScene->GetProjector()->SetGazeVector(kJNowCoordinates, TCartesian(-earth.x, -earth.y, -earth.z), false);
    fScene->GetProjector()->SetPixelsPerRadian(kAutoListWidth / (120.0 * std::numbers::pi / 180.0));
    auto& o = Options();
    o.f3DGuides.SetBooleanImmediate(true);
    o.f3DGuideCentre = 1;  // the Sun
    o.fDrawPlaneOfGuide = false;
    o.SetLabelsOnImmediate(false);
    o.GetLabelsOnSetting().SetFadeLevel(0.0);
    // Green axes: red can only come from a marker (red by default).
    for (RGBColor* axis : {&o.fXAxisColour, &o.fYAxisColour, &o.fZAxisColour}) *axis = RGBColor{0, 0xFFFF, 0};
  }
  TEquatorialOptions& Options() {
    return *dynamic_cast<TEquatorialOptions*>(
        dynamic_cast<TGuidesLayerBase*>(fSituation->FindLayer(5000))->GetGuideOptions());
  }
  OfferingLayer& Offering() { return *dynamic_cast<OfferingLayer*>(fSituation->FindLayer(9000)); }
  int RedPixels() {
    fScene->RefreshInvalidate();
    fScene->Draw(nullptr);
    int n = 0;
    for (int y = 0; y < kAutoListHeight; ++y)
      for (int x = 0; x < kAutoListWidth; ++x) {
        const TOpenGLColour c = PixelAt(fScene, x, y);
        if (c.red > 0.1f && c.red > 2.0f * c.blue && c.red > 2.0f * c.green) ++n;
      }
    return n;
  }
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(Guides3DAutoList, TheBodiesCollectedNearTheCentreAreMarked) {
  EXPECT_GT(RedPixels(), 20) << "lines and triangle of the collected body";
  EXPECT_TRUE(Offering().fOffered);
  ASSERT_NE(fSituation->GetAutoSelections(), nullptr);
  EXPECT_EQ(fSituation->GetAutoSelections()->GetCount(), 1u);
}

TEST_F(Guides3DAutoList, NothingIsCollectedOrMarkedWhenTheListIsNotWanted) {
  struct Case {
    const char* what;
    bool autoSelect;
    SInt32 size;
    bool iconic;
  };
  const Case kCases[] = {{"automatic selection off", false, 3, false},
                         {"a list of no objects", true, 0, false},
                         {"the iconic figure", true, 3, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fSituation->GetSituationOptions().fAutoSelect = c.autoSelect;
    fSituation->GetSituationOptions().fMaxAutoSelections = c.size;
    Options().fIconic3DGuides = c.iconic;
    RedPixels();  // the list of the frame before is let go at the next frame's start
    EXPECT_EQ(RedPixels(), 0);
  }
}

// The iconic figure: a small green axis cross, in the view's top right corner from a planet,
// and beside the top left corner of the dashboard (240 x 200 pixels in the middle of the
// view) from a spaceship, whose instruments need the corner.
TEST_F(Guides3DAutoList, TheIconicCrossStandsTopRightOrBesideTheSpaceshipsDashboard) {
  constexpr int kWidth = 500, kHeight = 400;
  Options().fIconic3DGuides = true;
  fSituation->GetSituationOptions().fAutoSelect = false;
  TScene* scene = NewScene(fSituation, kWidth, kHeight);
  auto aimAtTheSun = [&] {
    TCartesian viewer;
    fSituation->GetLocation()->GetLocationXYZ(kJNowCoordinates, viewer);
    scene->GetProjector()->SetGazeVector(kJNowCoordinates, TCartesian(-viewer.x, -viewer.y, -viewer.z), false);
    scene->GetProjector()->SetPixelsPerRadian(kWidth / (120.0 * std::numbers::pi / 180.0));
  };
  struct Box {
    int top = 1 << 20, left = 1 << 20, bottom = -1, right = -1, count = 0;
  };
  auto greenBox = [&] {
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
    Box box;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const TOpenGLColour c = PixelAt(scene, x, y);
        if (c.green > 0.3f && c.green > 2.0f * c.red && c.green > 2.0f * c.blue) {
          ++box.count;
          box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
          box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        }
      }
    return box;
  };
  // Each arm is at most 0.7 of the 60-pixel icon size long (42 pixels), from the anchor, and
  // two pixels wide.
  constexpr int kArm = 48;
  auto expectAround = [&](const Box& box, int v, int h) {
    ASSERT_GT(box.count, 10);
    EXPECT_GE(box.top, v - kArm);
    EXPECT_LE(box.bottom, v + kArm);
    EXPECT_GE(box.left, h - kArm);
    EXPECT_LE(box.right, h + kArm);
  };
  aimAtTheSun();
  {
    SCOPED_TRACE("from the Earth: the view's top right, inset by the icon size");
    expectAround(greenBox(), 60, kWidth - 60);
  }
  TCartesian earth;
  fSituation->GetLocation()->GetLocationXYZ(kJNowCoordinates, earth);
  auto* ship = new TSpaceShipLocation();
  fSituation->SetLocation(ship, false, false);
  ship->SetHelio(kJNowCoordinates, earth);
  aimAtTheSun();
  {
    SCOPED_TRACE("from a spaceship: the dashboard's top left (100, 130), 60 pixels lower and further left");
    expectAround(greenBox(), kHeight / 2 - 100 + 60, kWidth / 2 - 120 - 60);
  }
}

// The scene's name list of the guide (the equatorial guide's drawing order), or null.
const TNameList* GuideNames(TScene* scene) {
  for (const TNameList* list : scene->GetNameLists())
    if (list->GetLayerID() == 5000) return list;
  return nullptr;
}

TEST_F(Guides3DAutoList, TheCollectedBodiesAreNamedInTheGuidesNameList) {
  TSceneSelectionServices::Install();
  auto& o = Options();
  o.SetLabelsOnImmediate(true);
  o.GetLabelsOnSetting().SetFadeLevel(1.0);
  o.SetBrightness(0.5);
  RedPixels();
  const TNameList* names = GuideNames(fScene);
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->GetCount(), 1);
  const TSelection* mercury = (*fSituation->GetAutoSelections())[1];
  EXPECT_EQ(names->GetFirst()->fKey, mercury->GetKey(fSituation));
  // Placed at the body's point in the window, as every selection's label is.
  FPoint where;
  float offset = 0.0f;
  ASSERT_TRUE(const_cast<TSelection*>(mercury)->GetLabelPosition(fScene, where, offset));
  EXPECT_NEAR(names->GetFirst()->fPoint.h, where.h, 0.5);
  EXPECT_NEAR(names->GetFirst()->fPoint.v, where.v, 0.5);
  // Labels on at full fade, half the set's brightness, the layer fully on.
  EXPECT_NEAR(names->GetFade(), 0.5, 1e-9);

  // With the labels switched off the list still comes, faded out; with nothing collected
  // there is none.
  o.SetLabelsOnImmediate(false);
  o.GetLabelsOnSetting().SetFadeLevel(0.0);
  RedPixels();
  ASSERT_NE(GuideNames(fScene), nullptr);
  EXPECT_EQ(GuideNames(fScene)->GetFade(), 0.0);
  fSituation->GetSituationOptions().fAutoSelect = false;
  RedPixels();
  RedPixels();
  EXPECT_EQ(GuideNames(fScene), nullptr);
  TSelectionSceneHost::Set(nullptr);
  TSelectionHost::Set(nullptr);
}

TEST_F(Guides3DAutoList, TheGuidesOffLeaveNothingCollected) {
  Options().f3DGuides.SetBooleanImmediate(false);
  RedPixels();
  EXPECT_FALSE(Offering().fOffered);
  EXPECT_EQ(fSituation->GetAutoSelections(), nullptr);
}

}  // namespace
}  // namespace scenetest
