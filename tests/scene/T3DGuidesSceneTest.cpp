// The three-dimensional guides in a sky view: the line drawer halves a line that runs behind
// the viewer until its pieces are short, drops a line wholly out of sight, draws a short one
// at once and fades with distance; the equatorial guide's plane and axes are drawn around
// the Sun when the guide is shown in space. Pixels are read back from the scene's off-screen
// drawer.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "SceneTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/guides/T3DLineDrawer.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSpotSelection3D.h"

namespace scenetest {
namespace {

constexpr SInt16 kGuides3DWidth = 200;
constexpr SInt16 kGuides3DHeight = 150;

// Clears the view to black, then runs the test's drawing inside the frame.
class DrawingLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene* scene, const VRect&, unsigned char) override {
    if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    if (sDraw) sDraw(scene);
  }
  static std::function<void(TScene*)> sDraw;
};
std::function<void(TScene*)> DrawingLayer::sDraw;

class DrawingHandler : public TLayerHandler {
 public:
  DrawingHandler() : TLayerHandler(600, 600) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new DrawingLayer(situation, this); }
};

class Guides3DScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fRegistry->AddLayerHandler(new DrawingHandler);
    fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
    fRegistry->AddLayerHandler(new TEquatorialLH);
    fSituation = NewSituation();
    fSituation->SetLocation(new TPlanetLocation(kEarthID), false, false);
    fScene = NewScene(fSituation, kGuides3DWidth, kGuides3DHeight);
  }
  void TearDown() override {
    DrawingLayer::sDraw = nullptr;
    SceneTest::TearDown();
  }
  int LitPixels() {
    int count = 0;
    for (int y = 0; y < kGuides3DHeight; ++y)
      for (int x = 0; x < kGuides3DWidth; ++x) {
        const TOpenGLColour c = PixelAt(fScene, x, y);
        if (std::max({c.red, c.green, c.blue}) > 0.05f) ++count;
      }
    return count;
  }
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(Guides3DScene, TheLineDrawerHalvesLinesThatLeaveTheViewAndDropsLinesOutOfSight) {
  TProjector* projector = fScene->GetProjector();
  projector->SetGazeVector(kJ2000Coordinates, TCartesian(1.0, 0.0, 0.0), false);
  projector->SetPixelsPerRadian(kGuides3DWidth / (60.0 * std::numbers::pi / 180.0));
  const TCartesian viewer(0.0, 0.0, 0.0);
  const TOpenGLColour white(1, 1, 1, 1);
  struct Case {
    const char* what;
    TCartesian a, b;
    bool drawn;
    bool halved;
  };
  const Case kCases[] = {
      {"short, in view", TCartesian(10, 0, 0), TCartesian(10, 0.5, 0), true, false},
      {"from the centre to behind the viewer", TCartesian(10, 0, 0), TCartesian(-10, 0.5, 0.2), true, true},
      {"wholly behind the viewer", TCartesian(-10, 0, 0), TCartesian(-10, 3, 0), false, false},
  };
  for (Case const& c : kCases) {
    SCOPED_TRACE(c.what);
    long segments = 0;
    int deepest = 0;
    DrawingLayer::sDraw = [&](TScene* scene) {
      T3DLineDrawer lines(scene, kJ2000Coordinates, viewer, white, 0, 1e9, 2e9, 10, nullptr, 0);
      lines.Draw3DLine(c.a, nullptr, c.b, nullptr);
      segments = lines.GetSegmentsDrawn();
      deepest = lines.GetDeepestRecursion();
      EXPECT_EQ(lines.fDepth, 0) << "every way out undoes its depth";
    };
    fScene->Draw(nullptr);
    EXPECT_EQ(segments > 0, c.drawn);
    EXPECT_EQ(LitPixels() > 5, c.drawn);
    EXPECT_EQ(deepest > 1, c.halved);
    if (c.halved) {
      EXPECT_GT(segments, 2);
    }
  }
}

TEST_F(Guides3DScene, LinesFadeBetweenTheFadeDistances) {
  T3DLineDrawer lines(nullptr, kJ2000Coordinates, TCartesian(0, 0, 0), TOpenGLColour(1, 1, 1, 1), 1, 10.0, 30.0, 10,
                      nullptr, 0);
  struct Case { double distance, factor; };
  for (Case c : {Case{0.0, 1.0}, Case{10.0, 1.0}, Case{20.0, 0.5}, Case{25.0, 0.25}, Case{30.0, 0.0}, Case{99.0, 0.0}})
    EXPECT_DOUBLE_EQ(lines.FadeFactor(c.distance), c.factor) << c.distance;
}

TEST_F(Guides3DScene, TheEquatorialGuideInSpaceDrawsItsPlaneAndAxesAroundTheSun) {
  auto& options = *dynamic_cast<TEquatorialOptions*>(
      dynamic_cast<TGuidesLayerBase*>(fSituation->FindLayer(5000))->GetGuideOptions());
  TProjector* projector = fScene->GetProjector();
  // Looking from the Earth at the Sun, a field wide enough for the plane around it.
  TCartesian earth;
  fSituation->GetLocation()->GetLocationXYZ(kJNowCoordinates, earth);
  projector->SetGazeVector(kJNowCoordinates, TCartesian(-earth.x, -earth.y, -earth.z), false);
  projector->SetPixelsPerRadian(kGuides3DWidth / (120.0 * std::numbers::pi / 180.0));
  fScene->Draw(nullptr);
  EXPECT_EQ(LitPixels(), 0) << "nothing of the guide is on";
  options.f3DGuides.SetBooleanImmediate(true);
  options.f3DGuideCentre = 1;  // the Sun
  fScene->Draw(nullptr);
  const int withAll = LitPixels();
  EXPECT_GT(withAll, 200) << "the plane's grid and the three axes";
  EXPECT_EQ(dynamic_cast<TGuidesLayerBase*>(fSituation->FindLayer(5000))->GetGuideCentre().x, 0.0);
  options.fDrawPlaneOfGuide = false;
  fScene->Draw(nullptr);
  const int axesOnly = LitPixels();
  EXPECT_GT(axesOnly, 20);
  EXPECT_LT(axesOnly, withAll);
}


// The axis texts go to the scene's label placement (with the other labels, which they must not
// overlap) unless the guide's options ask for them to be drawn at once.
TEST_F(Guides3DScene, AxisLabelsJoinTheScenesLabelsUnlessDrawnAtOnce) {
  auto& options = *dynamic_cast<TEquatorialOptions*>(
      dynamic_cast<TGuidesLayerBase*>(fSituation->FindLayer(5000))->GetGuideOptions());
  TProjector* projector = fScene->GetProjector();
  TCartesian earth;
  fSituation->GetLocation()->GetLocationXYZ(kJNowCoordinates, earth);
  projector->SetGazeVector(kJNowCoordinates, TCartesian(-earth.x, -earth.y, -earth.z), false);
  projector->SetPixelsPerRadian(kGuides3DWidth / (120.0 * std::numbers::pi / 180.0));
  options.f3DGuides.SetBooleanImmediate(true);
  options.f3DGuideCentre = 1;  // the Sun
  options.fDrawPlaneOfGuide = false;
  options.SetLabelsOnImmediate(true);
  // The sky view's own link between selections, labels and the scene, as the program has it.
  TSceneSelectionActions::Install();
  const auto QueuedTexts = [&] {
    int n = 0;
    for (TNameList* list : fScene->GetNameLists())
      if (list->GetLayerID() == 12345678) n += int(list->GetCount());
    return n;
  };
  struct Case {
    bool inNameLists;
    bool queued;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.inNameLists ? "placed with the labels" : "drawn at once");
    options.f3DLabelsInNameLists = c.inNameLists;
    fScene->Draw(nullptr);
    EXPECT_EQ(QueuedTexts() > 0, c.queued);
    EXPECT_GT(LitPixels(), 20) << "the axes are drawn either way";
  }
  TSelectionSceneHost::Set(nullptr);
}


// A point in space that the situation lists as a selection.
class SelectableSpot : public TSpotSelection3D {
 public:
  explicit SelectableSpot(const TCartesian& where) : TSpotSelection3D(where, TCartesian(0, 0, 0)), fWhere(where) {}
  TSelection* Clone() const override { return new SelectableSpot(fWhere); }
  bool IsSelectable() const override { return true; }
  TCartesian fWhere;
};

TEST_F(Guides3DScene, SelectionsInSpaceAreMarkedAgainstTheGuidesPlane) {
  auto& options = *dynamic_cast<TEquatorialOptions*>(
      dynamic_cast<TGuidesLayerBase*>(fSituation->FindLayer(5000))->GetGuideOptions());
  TProjector* projector = fScene->GetProjector();
  TCartesian earth;
  fSituation->GetLocation()->GetLocationXYZ(kJNowCoordinates, earth);
  projector->SetGazeVector(kJNowCoordinates, TCartesian(-earth.x, -earth.y, -earth.z), false);
  projector->SetPixelsPerRadian(kGuides3DWidth / (120.0 * std::numbers::pi / 180.0));
  options.f3DGuides.SetBooleanImmediate(true);
  options.f3DGuideCentre = 1;  // the Sun
  options.fDrawPlaneOfGuide = false;
  options.SetLabelsOnImmediate(false);
  options.GetLabelsOnSetting().SetFadeLevel(0.0);
  // Green axes, so that red and blue can only come from the marker (red by default).
  for (RGBColor* axis : {&options.fXAxisColour, &options.fYAxisColour, &options.fZAxisColour})
    *axis = RGBColor{0, 0xFFFF, 0};
  const auto Count = [&](auto test) {
    int n = 0;
    for (int y = 0; y < kGuides3DHeight; ++y)
      for (int x = 0; x < kGuides3DWidth; ++x)
        if (test(PixelAt(fScene, x, y))) ++n;
    return n;
  };
  const auto Reddish = [](const TOpenGLColour& c) { return c.red > 0.1f && c.red > 2.0f * c.blue; };
  const auto Bluish = [](const TOpenGLColour& c) { return c.blue > 0.1f && c.blue > 2.0f * c.red; };
  // The axes reach 0.55 of the Earth's distance from the Sun; selections are marked out to
  // 1.3 times that, and not within 0.05 of it.
  struct Case {
    const char* what;
    TCartesian where;  // AU from the Sun, J2000
    bool marked;
    bool belowPlane;
  };
  const Case kCases[] = {
      {"above the plane", TCartesian(0.3, 0.2, 0.25), true, false},
      {"below the plane", TCartesian(0.3, 0.2, -0.25), true, true},
      {"beyond the guide", TCartesian(3.0, 2.0, 2.5), false, false},
      {"at the centre", TCartesian(0.01, 0.0, 0.01), false, false},
  };
  fScene->Draw(nullptr);
  ASSERT_EQ(Count(Reddish), 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SelectableSpot spot(c.where);
    fSituation->AddSelection(&spot, true, true);
    fScene->Draw(nullptr);
    const int red = Count(Reddish);
    const int blue = Count(Bluish);
    if (!c.marked) {
      EXPECT_EQ(red + blue, 0);
    } else if (c.belowPlane) {
      EXPECT_GT(blue, 20) << "the triangle below the plane has red and blue exchanged";
    } else {
      EXPECT_GT(red, 20) << "lines and triangle";
      EXPECT_EQ(blue, 0);
    }
    fSituation->SetSelected(nullptr);
  }
  // The guide's switch turns the markers off too.
  SelectableSpot spot(kCases[0].where);
  fSituation->AddSelection(&spot, true, true);
  options.fDraw3DSelections = false;
  fScene->Draw(nullptr);
  EXPECT_EQ(Count(Reddish), 0);
}

}  // namespace
}  // namespace scenetest
