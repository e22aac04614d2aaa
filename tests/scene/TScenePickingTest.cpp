// Which object lies under a window point: the nearest within seven pixels over all the
// searched layers, the situation's selected objects first, a cache for repeated questions
// in one frame; the closest-object searches that layers fill while a frame is drawn, each
// within its acceptance rectangle; and the viewport tests of a dome's circle.

#include <gtest/gtest.h>

#include <cmath>

#include "SceneTestFixture.h"
#include "SelectionsFixture.h"
#include "document/TSituation.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"

namespace scenetest {
namespace {

constexpr SInt32 kFirstLayer = 7100;
constexpr SInt32 kSecondLayer = 7200;
const FPoint kPointer(150.0f, 200.0f);

FPoint Offset(FPoint p, float dv, float dh) { return FPoint(p.v + dv, p.h + dh); }

class ScenePicking : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    TestSelections::sLivePicks = 0;
    TestSelections::sLiveLists = 0;
    fSelections = std::make_unique<TestSelections>();
  }
  void TearDown() override {
    // The scenes (with the selections they keep) go first.
    fWindow.reset();
    fSituations.clear();
    fSelections.reset();
    SceneTest::TearDown();
    EXPECT_EQ(TestSelections::sLivePicks, 0) << "a selection was lost or deleted twice";
    EXPECT_EQ(TestSelections::sLiveLists, 0);
  }

  // Two searched layers, and any further handlers asked for, in one situation's scene.
  TScene* MakeScene(std::initializer_list<SInt32> extraLayers = {}) {
    fRegistry->AddLayerHandler(new PickHandler(kFirstLayer, 1000));
    fRegistry->AddLayerHandler(new PickHandler(kSecondLayer, 2000));
    for (SInt32 id : extraLayers) fRegistry->AddLayerHandler(new PickHandler(id, 3000 + id));
    return NewView();
  }
  // Another situation with its scene, of the layers registered.
  TScene* NewView() {
    fSituation = NewSituation();
    return NewScene(fSituation);
  }
  PickLayer* Layer(SInt32 id) {
    for (TLayer* layer : fSituation->GetLayers())
      if (layer->GetLayerID() == id) return static_cast<PickLayer*>(layer);
    return nullptr;
  }
  // An object of the layer drawn at the window point of the scene as it is now.
  void Put(TScene* scene, SInt32 layer, FPoint where) { Layer(layer)->fObjects.push_back(DirectionAt(scene, where)); }
  // Picks at the point; the answer's layer and key (0, 0 for none) and the distance.
  struct Answer {
    SInt32 layer = 0;
    UInt32 key = 0;
    double distance = -1.0;
  };
  // The pixels the scene reports for an object drawn at a window point: its separation
  // from the pointer times the projector's pixels per radian. The layers here give the
  // angle; for selected objects the scene takes the sine of it.
  enum Separation { kAngle, kSine };
  static double PixelsFor(TScene* scene, FPoint pointer, FPoint object, Separation separation) {
    TCartesian cross;
    const TCartesian a = DirectionAt(scene, pointer);
    const TCartesian b = DirectionAt(scene, object);
    cross.AssignCrossProduct(a, b);
    const double sine = cross.GetLength();
    const double radians = separation == kSine ? sine : std::atan2(sine, a.GetDotProduct(b));
    return radians * scene->GetProjector()->GetPixelsPerRadian();
  }
  Answer PickAt(TScene* scene, FPoint point) {
    Answer answer;
    TSelection* found = scene->GetClosest(point, answer.distance);
    if (found != nullptr) {
      answer.layer = AsPick(found)->fLayerID;
      answer.key = AsPick(found)->fKey;
      fSelections->Delete(found);
    }
    return answer;
  }

  std::unique_ptr<TestSelections> fSelections;
  TSituation* fSituation = nullptr;
};

TEST_F(ScenePicking, TheNearestObjectOverBothLayersWins) {
  struct Case {
    float firstOffset, secondOffset;  // pixels to the right of the pointer
    SInt32 winner;
  };
  const Case cases[] = {{5.0f, 2.0f, kSecondLayer}, {1.0f, 6.0f, kFirstLayer}, {6.5f, 30.0f, kFirstLayer}};
  MakeScene();
  for (const Case& c : cases) {
    TScene* scene = NewView();
    Put(scene, kFirstLayer, Offset(kPointer, 0, c.firstOffset));
    Put(scene, kSecondLayer, Offset(kPointer, 0, c.secondOffset));
    const Answer answer = PickAt(scene, kPointer);
    EXPECT_EQ(answer.layer, c.winner) << c.firstOffset << " / " << c.secondOffset;
    EXPECT_EQ(answer.key, 1u);
    const float nearer = c.winner == kFirstLayer ? c.firstOffset : c.secondOffset;
    EXPECT_NEAR(answer.distance, PixelsFor(scene, kPointer, Offset(kPointer, 0, nearer), kAngle), 1e-6);
  }
}

TEST_F(ScenePicking, NothingWithinSevenPixelsAnswersNullAndOneRadian) {
  TScene* scene = MakeScene();
  // Within the layers' 14-pixel search, but beyond the seven pixels that count.
  Put(scene, kFirstLayer, Offset(kPointer, 0, 10.0f));
  Put(scene, kSecondLayer, Offset(kPointer, 9.0f, 0));
  const Answer answer = PickAt(scene, kPointer);
  EXPECT_EQ(answer.layer, 0);
  EXPECT_DOUBLE_EQ(answer.distance, scene->GetProjector()->GetPixelsPerRadian());
  EXPECT_EQ(Layer(kFirstLayer)->fClosestCalls, 1);
}

TEST_F(ScenePicking, TheConstellationsTheAllSkyImageAndTheContinentsAreNotSearched) {
  TScene* scene = MakeScene({6000, 2100, 2200});
  for (SInt32 id : {6000, 2100, 2200}) Put(scene, id, kPointer);
  EXPECT_EQ(PickAt(scene, kPointer).layer, 0);
  for (SInt32 id : {6000, 2100, 2200}) EXPECT_EQ(Layer(id)->fClosestCalls, 0) << id;
  // Without the all-sky image's layer on, no layer is told that it is shown.
  EXPECT_EQ(Layer(kFirstLayer)->fFlags, std::vector<unsigned char>{0});
}

TEST_F(ScenePicking, RepeatedQuestionsWithinThreePixelsInOneFrameComeFromTheCache) {
  TScene* scene = MakeScene();
  Put(scene, kFirstLayer, kPointer);
  PickLayer* layer = Layer(kFirstLayer);

  EXPECT_EQ(PickAt(scene, kPointer).layer, kFirstLayer);
  EXPECT_EQ(layer->fClosestCalls, 1);
  const Answer cached = PickAt(scene, Offset(kPointer, 0, 3.0f));
  EXPECT_EQ(cached.layer, kFirstLayer);
  EXPECT_DOUBLE_EQ(cached.distance, 3.0) << "the distance between the two points";
  EXPECT_EQ(layer->fClosestCalls, 1) << "answered without searching";

  EXPECT_EQ(PickAt(scene, Offset(kPointer, 0, 4.0f)).layer, kFirstLayer);
  EXPECT_EQ(layer->fClosestCalls, 2) << "four pixels away: searched again";

  // The same point in the next frame is searched again.
  scene->Draw(nullptr);
  EXPECT_EQ(PickAt(scene, Offset(kPointer, 0, 4.0f)).layer, kFirstLayer);
  EXPECT_EQ(layer->fClosestCalls, 3);
}

TEST_F(ScenePicking, ACachedEmptyAnswerStaysEmptyAndLeavesTheDistance) {
  TScene* scene = MakeScene();
  EXPECT_EQ(PickAt(scene, kPointer).layer, 0);
  double distance = -7.0;
  EXPECT_EQ(scene->GetClosest(Offset(kPointer, 1.0f, 1.0f), distance), nullptr);
  EXPECT_EQ(distance, -7.0);
  EXPECT_EQ(Layer(kFirstLayer)->fClosestCalls, 1);
}

TEST_F(ScenePicking, ASelectedObjectWithinSevenPixelsWinsOverANearerObjectOfALayer) {
  struct Case {
    float selectedOffset;
    bool coversTime;
    SInt32 winner;
  };
  // 1234: the selected object's layer.
  const Case cases[] = {{5.0f, true, 1234}, {9.0f, true, kFirstLayer}, {0.5f, false, kFirstLayer}};
  TScene* scene = MakeScene();
  Put(scene, kFirstLayer, Offset(kPointer, 0, 1.0f));
  for (const Case& c : cases) {
    Pick selected;
    selected.fLayerID = 1234;
    selected.fKey = 9;
    selected.fDirection = DirectionAt(scene, Offset(kPointer, c.selectedOffset, 0));
    selected.fCoversTime = c.coversTime;
    fSelections->fSelected.fItems.push_back(TestSelections::Make(selected));
    const Answer answer = PickAt(scene, kPointer);
    EXPECT_EQ(answer.layer, c.winner) << c.selectedOffset;
    if (c.winner == 1234) {
      EXPECT_NEAR(answer.distance, PixelsFor(scene, kPointer, Offset(kPointer, c.selectedOffset, 0), kSine), 1e-6);
    }
    fSelections->Delete(AsSelection(fSelections->fSelected.fItems.back()));
    fSelections->fSelected.fItems.clear();
    scene->Draw(nullptr);  // a new frame: no cached answer
  }
}

TEST_F(ScenePicking, TheListOfNearbyObjectsHoldsEveryObjectWithinFifteenPixelsOrIsNull) {
  TScene* scene = MakeScene();
  const QDPoint point(150, 200);
  EXPECT_EQ(scene->GetListOfClosestObjects(point), nullptr) << "empty sky gives no list";
  Put(scene, kFirstLayer, FPoint(150, 212));
  Put(scene, kSecondLayer, FPoint(140, 200));
  Put(scene, kSecondLayer, FPoint(150, 220));  // 20 pixels: too far
  TSelectionList* list = scene->GetListOfClosestObjects(point);
  ASSERT_NE(list, nullptr);
  std::vector<std::pair<SInt32, UInt32>> found;
  for (Pick* pick : AsPickList(list)->fItems) found.push_back({pick->fLayerID, pick->fKey});
  EXPECT_EQ(found, (std::vector<std::pair<SInt32, UInt32>>{{kFirstLayer, 1}, {kSecondLayer, 1}}));
  fSelections->DeleteList(list);
}

// A place on the Earth that asks the scene for its closest-object searches, as the
// spaceship's dashboard does, with a rectangle of its own and the whole view.
template <class Place>
class SearchingLocation : public Place {
 public:
  SearchingLocation(Place& place, QDRect dashboard) : Place(place), fDashboard(dashboard) {}
  bool NeedClosestSelections(TLocationScene* scene, QDRect& dashboard, QDRect& view) override {
    dashboard = fDashboard;
    view = QDRect(0, 0, 300, 400);
    (void)scene;
    return true;
  }
  QDRect fDashboard;
};

void SearchFrom(TSituation* situation, QDRect dashboard) {
  TLocation* place = situation->GetLocation();
  if (auto* planet = dynamic_cast<TPlanetLocation*>(place))
    situation->SetLocation(new SearchingLocation<TPlanetLocation>(*planet, dashboard), false, false);
  else
    situation->SetLocation(
        new SearchingLocation<TStationaryLocation>(*dynamic_cast<TStationaryLocation*>(place), dashboard), false,
        false);
}

TEST_F(ScenePicking, TheSearchesOfAFrameKeepTheNearestOfferWithinTheirRectangles) {
  TScene* scene = MakeScene();
  SearchFrom(fSituation, QDRect(100, 100, 200, 200));
  const FPoint pointer(250, 340);
  PickLayer* first = Layer(kFirstLayer);
  PickLayer* second = Layer(kSecondLayer);
  first->fPointer = second->fPointer = pointer;
  first->fDrawnPoints = {FPoint(150, 150),   // in the dashboard, 214.7 pixels away
                         FPoint(250, 350)};  // outside it, 10 pixels away
  second->fDrawnPoints = {FPoint(100, 190),  // on its top edge (inside), 212.1 away
                          FPoint(200, 195)}; // on its bottom edge (outside), 153.4 away

  scene->Draw(nullptr);

  const TClosestSelection& dashboard = scene->GetClosestSelection(0);
  const TClosestSelection& view = scene->GetClosestSelection(1);
  ASSERT_NE(dashboard.fSelection, nullptr);
  ASSERT_NE(view.fSelection, nullptr);
  EXPECT_EQ(AsPick(dashboard.fSelection)->fLayerID, kSecondLayer);
  EXPECT_EQ(AsPick(dashboard.fSelection)->fKey, 1u);
  EXPECT_NEAR(dashboard.fDistance, std::hypot(150.0, 150.0), 1e-3);
  EXPECT_EQ(AsPick(view.fSelection)->fLayerID, kFirstLayer);
  EXPECT_EQ(AsPick(view.fSelection)->fKey, 2u);
  EXPECT_EQ(TestSelections::sLivePicks, 2) << "every refused offer is deleted";

  // Outside a frame nothing is collected: the offer is deleted.
  scene->AddCloseSelection(pointer, 0.0, AsSelection(TestSelections::Make(Pick())));
  EXPECT_EQ(TestSelections::sLivePicks, 2);
  EXPECT_EQ(AsPick(scene->GetClosestSelection(1).fSelection)->fKey, 2u);
}

TEST(ClosestSelection, AcceptsOnlyANearerOfferInsideItsRectangle) {
  TestSelections::sLivePicks = 0;
  {
    TestSelections selections;
    TClosestSelection record;
    record.fRect = FRect(10, 20, 30, 40);
    struct Case {
      FPoint point;
      double distance;
      bool kept;
    };
    const Case cases[] = {
        {FPoint(10, 20), 50.0, true},    // top-left corner: inside
        {FPoint(29, 39), 60.0, false},   // inside, but farther
        {FPoint(30, 25), 1.0, false},    // on the bottom edge: outside
        {FPoint(15, 40), 1.0, false},    // on the right edge: outside
        {FPoint(29.9f, 39.9f), 49.0, true},
    };
    for (const Case& c : cases) {
      TSelection* offer = AsSelection(TestSelections::Make(Pick()));
      const bool kept = record.SetSelection(c.point, c.distance, offer);
      EXPECT_EQ(kept, c.kept) << c.point.v << ", " << c.point.h;
      if (!kept) selections.Delete(offer);
      EXPECT_EQ(TestSelections::sLivePicks, 1) << "the kept one replaces the one before";
    }
    EXPECT_EQ(record.fDistance, 49.0);
    record.Clear();
    EXPECT_EQ(record.fSelection, nullptr);
    EXPECT_EQ(record.fDistance, TClosestSelection::kNoDistance);
    EXPECT_EQ(TestSelections::sLivePicks, 0);
  }
}

// ---------------------------------------------------------------- the viewport

class SceneViewport : public SceneTest {};

TEST_F(SceneViewport, ADomesCircleMeetsALineInTheRightPoints) {
  TestEdition dome;
  dome.fSquare = true;
  TProduct::SetProduct(&dome);
  TScene* scene = NewScene(NewSituation(), 400, 400);
  // The circle is about the projector's centre, its radius the centre's horizontal
  // coordinate; the cases are given from the centre (vertical, horizontal pixels).
  FPoint c;
  scene->GetProjector()->GetGeometryCentre(c);
  ASSERT_EQ(c.h, 200.0f);
  auto at = [&](float dv, float dh) { return FPoint(c.v + dv, c.h + dh); };

  struct Case {
    FPoint a, b;
    long count;
    FPoint first, second;
  };
  const Case cases[] = {
      {at(-50, -50), at(50, 60), 0, {}, {}},                       // both inside
      {at(-200, -300), at(-200, 300), 1, at(-200, 0), {}},         // touches the top
      {at(-250, -300), at(-250, 300), 0, {}, {}},                  // passes above
      {at(0, -300), at(0, 300), 2, at(0, -200), at(0, 200)},       // across
      {at(0, 0), at(0, 300), 1, at(0, 200), {}},                   // from the centre out
      {at(0, 0), at(0, -500), 1, at(0, -200), {}},                 // and the other way
      {at(0, 0), at(-500, 0), 1, at(-200, 0), {}},                 // upwards
      {at(120, 0), at(120, 0.5f), 0, {}, {}},                      // a short piece inside
      {at(300, 300), at(300, 300), 0, {}, {}},                     // no line
  };
  for (const Case& k : cases) {
    FPoint out1(-1, -1), out2(-1, -1);
    const long count = scene->FindViewportLineIntersections(k.a, k.b, out1, out2);
    EXPECT_EQ(count, k.count) << k.a.v << "," << k.a.h << " -> " << k.b.v << "," << k.b.h;
    if (count >= 1) {
      // Two crossings may come in either order.
      const bool swapped = count == 2 && std::fabs(out1.h - k.first.h) > 0.01f;
      const FPoint first = swapped ? out2 : out1;
      EXPECT_NEAR(first.v, k.first.v, 0.01);
      EXPECT_NEAR(first.h, k.first.h, 0.01);
      if (count == 2) {
        const FPoint second = swapped ? out1 : out2;
        EXPECT_NEAR(second.v, k.second.v, 0.01);
        EXPECT_NEAR(second.h, k.second.h, 0.01);
      }
    }
  }
}

TEST_F(SceneViewport, PatchesAndObjectsThatMayTouchTheExtent) {
  TScene* scene = NewScene(NewSituation(), 400, 300);
  EXPECT_FALSE(scene->WillObjectIntersectScene(FPoint(-10, -10), 5.0f));
  EXPECT_TRUE(scene->WillObjectIntersectScene(FPoint(-10, -10), 15.0f));
  EXPECT_FALSE(scene->WillObjectIntersectScene(FPoint(150, 420), 10.0f));
  // Every corner outside, but the patch spans the view.
  EXPECT_TRUE(scene->WillPatchIntersectScene(FPoint(-50, -50), FPoint(-50, 450), FPoint(350, 450), FPoint(350, -50)));
  EXPECT_FALSE(scene->WillPatchIntersectScene(FPoint(310, 0), FPoint(310, 50), FPoint(330, 50), FPoint(330, 0)));
}

}  // namespace
}  // namespace scenetest
