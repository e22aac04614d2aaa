// Frames at the situation level: the scene's steps over one situation (the agents, then the
// calculation pass and the drawing pass over its layers), with layers that ask for every
// body's position and the frames' matrices as drawing layers do. A frame in which nothing
// moved computes nothing again; a frame after a change computes once, however many
// consumers ask.

#include <gtest/gtest.h>

#include "DocumentTestFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "location/TPlanetLocation.h"
#include "projection/TLocalizer.h"

namespace {

// A layer that asks every body for its position seen from the observer, and the frames
// for the orientation of a direction in each sky system.
class ConsumingLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void CalculateLayer(TScene*, const QDRect&, unsigned char) override {
    auto* situation = GetSituation();
    std::unique_ptr<std::vector<TDynamicPlanet*>> bodies(situation->CreateDynamicPlanetList());
    fSeen.clear();
    if (bodies == nullptr) return;
    for (TDynamicPlanet* body : *bodies) {
      body->ValidatePlanetLocation(0.0);
      fSeen.push_back(body->GetViewerPlanetVectorCached());
    }
    TCartesian direction(0.0, 0.0, 1.0);
    for (CoordinateSystemEnum system : {kLocalCoordinates, kJ2000Coordinates, kJNowCoordinates, kEclipticCoordinates,
                                        kGalacticCoordinates})
      situation->GetLocalizer()->CoordSystem2OrientationFloat(system, direction, direction);
  }
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  std::vector<TCartesian> fSeen;
};

class ConsumingHandler : public TLayerHandler {
 public:
  ConsumingHandler(SInt32 id, SInt32 order) : TLayerHandler(id, order) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new ConsumingLayer(situation, this); }
};

class SituationFrameTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    fRegistry->AddLayerHandler(new CountingPlanetHandler());
    fRegistry->AddLayerHandler(new ConsumingHandler(20000, 20000));
    fRegistry->AddLayerHandler(new ConsumingHandler(30000, 30000));
  }

  static void Frame(TSituation& situation) {
    situation.LetAgentsDoTasks();
    for (TLayer* layer : situation.GetLayers()) layer->CalculateLayer(nullptr, QDRect(), 0);
    for (TLayer* layer : situation.GetLayers()) layer->DrawLayer(nullptr, VRect(), 0);
  }
};

TEST_F(SituationFrameTest, StillFramesComputeNothingAgain) {
  TSituation situation;
  situation.GetTime()->SetJulianDate(2451545.0);
  Frame(situation);
  const int evaluations = CountingBody::sEvaluations;
  const SInt32 stamp = situation.GetComputationStamp();
  const SInt32 frameChanges = situation.GetLocalizer()->GetChangeCount();
  ASSERT_GT(evaluations, 0);
  EXPECT_FALSE(situation.GetLocalizer()->AreMatricesStale());

  for (int still = 0; still < 2; ++still) {
    Frame(situation);
    EXPECT_EQ(CountingBody::sEvaluations, evaluations) << "body positions of still frame " << still;
    EXPECT_EQ(situation.GetComputationStamp(), stamp);
    EXPECT_EQ(situation.GetLocalizer()->GetChangeCount(), frameChanges) << "frame matrices of still frame " << still;
    EXPECT_FALSE(situation.GetLocalizer()->AreMatricesStale());
  }
}

TEST_F(SituationFrameTest, AFrameAfterAChangeComputesOnceForEveryConsumer) {
  TSituation situation;
  situation.GetTime()->SetJulianDate(2451545.0);
  Frame(situation);
  const int before = CountingBody::sEvaluations;
  const SInt32 frameChanges = situation.GetLocalizer()->GetChangeCount();

  situation.GetTime()->SetJulianDate(2451546.0);
  Frame(situation);
  // Bodies solved from elements are solved at the first estimate of their light time and
  // again at that of their own distance: the Moon twice, the Earth under the observer three
  // times (its light time goes from the nominal 8 minutes to 0.05 s, then to nothing).
  // However many consumers ask, no more.
  EXPECT_EQ(CountingBody::sEvaluations - before, 5) << "the Earth and the Moon, for both consumers";
  EXPECT_GT(situation.GetLocalizer()->GetChangeCount(), frameChanges);

  auto* first = dynamic_cast<ConsumingLayer*>(situation.FindLayer(20000));
  auto* second = dynamic_cast<ConsumingLayer*>(situation.FindLayer(30000));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(first->fSeen.size(), 3u);
  for (std::size_t k = 0; k < first->fSeen.size(); ++k) {
    EXPECT_EQ(first->fSeen[k].x, second->fSeen[k].x);
    EXPECT_EQ(first->fSeen[k].y, second->fSeen[k].y);
    EXPECT_EQ(first->fSeen[k].z, second->fSeen[k].z);
  }
}

TEST_F(SituationFrameTest, MovingTheObserverIsAChangeToo) {
  TSituation situation;
  Frame(situation);
  const int before = CountingBody::sEvaluations;
  auto* location = dynamic_cast<TPlanetLocation*>(situation.GetLocation());
  ASSERT_NE(location, nullptr);
  const SInt32 stamp = situation.GetComputationStamp();
  location->SetLatitude(0.5, false, false);
  EXPECT_GT(situation.GetComputationStamp(), stamp);
  Frame(situation);
  EXPECT_TRUE(situation.GetLocalizer()->GetChangeCount() > 0);
  EXPECT_GE(CountingBody::sEvaluations, before);
}

}  // namespace
