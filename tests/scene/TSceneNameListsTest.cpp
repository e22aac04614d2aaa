// The scene's name lists: labels of crowded objects never overlap, keep their places while
// the view stands still (placed again alike, or not collected again at all), move with
// the view, leave the selections' own labels to them, and show on the drawn frame until
// their selection is removed.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SceneTestFixture.h"
#include "SelectionsFixture.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "projection/TRealEstateRegistry.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

constexpr SInt32 kLabelLayer = 8100;

// Labels a few objects at fixed sky directions, as a catalogue layer does: a new name list
// whenever the scene collects them.
class LabelLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void CalculateLayer(TScene* scene, const QDRect&, unsigned char) override {
    if (!scene->NeedNewNameLists()) return;
    ++fBuilds;
    TLabelFont font;
    font.fFontSize = 12;
    auto* list = new TNameList(1000, &font, fColour, true, GetLayerID(), 0);
    for (std::size_t i = 0; i < fObjects.size(); ++i) {
      FPoint where;
      if (!scene->CoordSphere2Window(kJ2000Coordinates, fObjects[i], where)) continue;
      list->Add(where, LStr255(fNames[i].c_str()), long(i), false, 3.0f, i + 1, 0, true, -1.0, 1.0);
    }
    scene->AddNameList(list, 1.0);
  }
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}

  std::vector<TCartesian> fObjects;
  std::vector<std::string> fNames;
  RGBColor fColour{0, 65535, 0};
  int fBuilds = 0;
};

// Clears the frame to black under everything else.
class BlackLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {
    if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  }
};

template <class Layer>
class Handler : public TLayerHandler {
 public:
  using TLayerHandler::TLayerHandler;
  TLayer* CreateNewLayer(TSituation* situation) override { return new Layer(situation, this); }
};

class PlanetsStandIn : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
};

// A label's place and whether it is drawn.
struct Placed {
  FRect box;
  bool drawn;
  bool operator==(const Placed& o) const { return box == o.box && drawn == o.drawn; }
};

class SceneNameLists : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fSelections = std::make_unique<TestSelections>();
    fRegistry->AddLayerHandler(new Handler<BlackLayer>(100, 100));
    fRegistry->AddLayerHandler(new Handler<LabelLayer>(kLabelLayer, 9000));
    // The names are placed and drawn around the planets' drawing order.
    fRegistry->AddLayerHandler(new Handler<PlanetsStandIn>(10000, 10000));
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    for (TLayer* layer : fSituation->GetLayers())
      if (layer->GetLayerID() == kLabelLayer) fLabels = static_cast<LabelLayer*>(layer);
  }
  void TearDown() override {
    fWindow.reset();
    fSituations.clear();
    fSelections.reset();
    SceneTest::TearDown();
  }

  void Label(FPoint where, const std::string& name) {
    fLabels->fObjects.push_back(DirectionAt(fScene, where));
    fLabels->fNames.push_back(name);
  }
  // A crowd: a grid of rows x columns objects, `spacing` pixels apart.
  void Crowd(FPoint topLeft, int rows, int columns, float spacing) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        Label(FPoint(topLeft.v + r * spacing, topLeft.h + c * spacing), "Star " + std::to_string(r * columns + c));
  }
  // Every label of the scene's lists by key.
  std::map<UInt32, Placed> Labels() {
    std::map<UInt32, Placed> placed;
    for (TNameList* list : fScene->GetNameLists())
      for (TNameDrawer* request = list->GetFirst(); request != nullptr; request = request->fNext)
        placed[request->fKey] = {request->fRect.GetBoundingBox(), request->fDraw};
    return placed;
  }
  // A frame drawn without advancing the time and without a full redraw: the lists are
  // rebuilt only when the scene decides to.
  void DrawStillFrame() {
    QDRect extent;
    fScene->GetQDExtent(extent);
    fScene->DrawUsingEnvironment(extent, TScene::kNormalDrawing);
  }
  // Whether any pixel in the box is mostly green.
  bool GreenIn(FRect box) {
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    bool found = false;
    for (int y = int(box.top); y <= int(box.bottom) && !found; ++y)
      for (int x = int(box.left); x <= int(box.right) && !found; ++x) {
        TOpenGLColour colour(0, 0, 0, 0);
        drawer.GetPixel(x, y, colour);
        found = colour.green > 0.4f && colour.red < 0.2f;
      }
    drawer.StopDrawing();
    return found;
  }

  std::unique_ptr<TestSelections> fSelections;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  LabelLayer* fLabels = nullptr;
};

TEST_F(SceneNameLists, LabelsOfACrowdNeverOverlap) {
  Crowd(FPoint(60, 80), 8, 10, 12.0f);
  fScene->Draw(nullptr);

  std::vector<TNameDrawer*> drawn;
  long dropped = 0;
  ASSERT_EQ(fScene->GetNameLists().size(), 1u);
  for (TNameDrawer* request = fScene->GetNameLists()[0]->GetFirst(); request != nullptr; request = request->fNext)
    if (request->fDraw)
      drawn.push_back(request);
    else
      ++dropped;
  EXPECT_GT(dropped, 0) << "the crowd is too dense for every label";
  ASSERT_GT(drawn.size(), 5u);
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_FALSE(drawn[i]->fRect.DoesIntersect(&drawn[j]->fRect)) << drawn[i]->fKey << " and " << drawn[j]->fKey;
  // Every drawn label, and only those, holds its patch of the view.
  EXPECT_EQ(fScene->GetRealEstateRegistryOfScene()->GetCount(), long(drawn.size()));
}

TEST_F(SceneNameLists, LabelsKeepTheirPlacesWhileTheViewStandsStill) {
  Crowd(FPoint(100, 150), 3, 4, 14.0f);
  fScene->Draw(nullptr);
  const std::map<UInt32, Placed> first = Labels();
  ASSERT_EQ(first.size(), 12u);

  // The time stands still: every frame collects the lists again, and places them alike.
  fScene->Draw(nullptr);
  EXPECT_EQ(fLabels->fBuilds, 2);
  EXPECT_EQ(Labels(), first);

  // The time flows but nothing changed: the same lists are drawn without collecting them.
  fSituation->GetTime()->SetFlowState(kFlowForward);
  const TNameList* kept = fScene->GetNameLists()[0];
  DrawStillFrame();
  DrawStillFrame();
  EXPECT_EQ(fLabels->fBuilds, 2);
  ASSERT_EQ(fScene->GetNameLists().size(), 1u);
  EXPECT_EQ(fScene->GetNameLists()[0], kept);
  EXPECT_EQ(Labels(), first);

  // A full redraw collects them again.
  fScene->RefreshInvalidate();
  DrawStillFrame();
  EXPECT_EQ(fLabels->fBuilds, 3);
  EXPECT_EQ(Labels(), first);
}

TEST_F(SceneNameLists, LabelsMoveWithTheView) {
  Label(FPoint(150, 200), "Vega");
  fScene->Draw(nullptr);
  const Placed before = Labels().at(1);
  ASSERT_TRUE(before.drawn);

  // Turn the view so that the sky moves 40 pixels to the left.
  TProjector* projector = fScene->GetProjector();
  projector->SetGazeVector(kJ2000Coordinates, DirectionAt(fScene, FPoint(150, 240)), false);
  fScene->RefreshInvalidate();
  fScene->Draw(nullptr);

  FPoint object;
  ASSERT_TRUE(fScene->CoordSphere2Window(kJ2000Coordinates, fLabels->fObjects[0], object));
  const Placed after = Labels().at(1);
  EXPECT_TRUE(after.drawn);
  EXPECT_NEAR(object.h, 160.0f, 2.0f);
  // The label moved as its object did.
  EXPECT_NEAR(after.box.left - before.box.left, object.h - 200.0f, 0.01f);
  EXPECT_NEAR(after.box.top - before.box.top, object.v - 150.0f, 0.01f);
}

TEST_F(SceneNameLists, TheSelectionsOwnLabelsAreLeftToThem) {
  for (PickList TestSelections::*list : {&TestSelections::fSelected, &TestSelections::fFading, &TestSelections::fAuto}) {
    fLabels->fObjects.clear();
    fLabels->fNames.clear();
    Label(FPoint(80, 60), "Deneb");
    Label(FPoint(150, 200), "Vega");
    Label(FPoint(220, 300), "Altair");
    Pick vega;
    vega.fLayerID = kLabelLayer;
    vega.fKey = 2;
    Pick elsewhere = vega;  // the same key in another layer
    elsewhere.fLayerID = kLabelLayer + 1;
    elsewhere.fKey = 3;
    ((*fSelections).*list).fItems = {TestSelections::Make(vega), TestSelections::Make(elsewhere)};
    const int calls = fSelections->fSelectionLabelCalls;

    fScene->Draw(nullptr);

    const std::map<UInt32, Placed> labels = Labels();
    EXPECT_TRUE(labels.at(1).drawn);
    EXPECT_FALSE(labels.at(2).drawn);
    EXPECT_TRUE(labels.at(3).drawn);
    EXPECT_EQ(fSelections->fSelectionLabelCalls, calls + 1) << "the situation adds the selections' labels";
    for (Pick* pick : ((*fSelections).*list).fItems) fSelections->Delete(AsSelection(pick));
    ((*fSelections).*list).fItems.clear();
  }
}

TEST_F(SceneNameLists, AListOfferedOutsideTheCollectionStaysWithTheCaller) {
  fScene->AddNameList(nullptr, 1.0);  // ignored
  fScene->Draw(nullptr);
  EXPECT_FALSE(fScene->NeedNewNameLists()) << "collected only while a frame is drawn";
  const std::size_t lists = fScene->GetNameLists().size();
  TNameList list(10, nullptr, RGBColor{0, 0, 0}, true, 1, 0);
  fScene->AddNameList(&list, 0.25);
  EXPECT_EQ(fScene->GetNameLists().size(), lists);
  EXPECT_EQ(list.GetFade(), 0.25);
}

TEST_F(SceneNameLists, ADrawnLabelShowsUntilItsSelectionIsRemoved) {
  Label(FPoint(150, 120), "Arcturus");
  fScene->Draw(nullptr);
  const Placed label = Labels().at(1);
  ASSERT_TRUE(label.drawn);
  EXPECT_TRUE(GreenIn(label.box)) << "the label's text is drawn in its list's colour";
  EXPECT_FALSE(GreenIn(FRect(20, 300, 60, 380))) << "nothing elsewhere";

  // The selection's label is forgotten; the next frames redraw the lists without it.
  Pick arcturus;
  arcturus.fLayerID = kLabelLayer;
  arcturus.fKey = 1;
  const TMessage removed(msg_SituationSelectionRemoving, static_cast<const void*>(&arcturus));
  fScene->ListenToMessage(&removed);
  fSituation->GetTime()->SetFlowState(kFlowForward);
  DrawStillFrame();
  EXPECT_EQ(fScene->GetNameLists()[0]->GetCount(), 0);
  EXPECT_FALSE(GreenIn(label.box));
}

}  // namespace
}  // namespace scenetest
