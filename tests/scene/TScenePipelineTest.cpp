// The order of one frame's drawing pass: every layer's calculation in drawing order (ties
// in registration order) before any layer draws, the stars flushed after every layer, and
// the hooks on the drawing orders 3000 (the see-through horizon, only without OpenGL),
// 7000 (the undrawn label patches) and 10000 (the name lists around the planets).

#include <gtest/gtest.h>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/QDRect.h"

namespace scenetest {
namespace {

class ScenePipeline : public SceneTest {
 protected:
  // Registered out of drawing order: 7000 (id 1), 1000 (id 2), 10000 (id 3), 7000 again
  // (id 4, after id 1), 3500 (id 5), 20000 (id 6).
  void RegisterLayers() {
    for (auto [id, order] : {std::pair{1, 7000}, {2, 1000}, {3, 10000}, {4, 7000}, {5, 3500}, {6, 20000}})
      fRegistry->AddLayerHandler(new LoggingHandler(id, order, &fLog));
  }

  Log fLog;
};

const Log kCalculations = {"calculate 2", "calculate 5", "calculate 1", "calculate 4", "calculate 3", "calculate 6"};

Log Joined(const Log& first, const Log& second) {
  Log all = first;
  all.insert(all.end(), second.begin(), second.end());
  return all;
}

TEST_F(ScenePipeline, AFrameCalculatesEveryLayerBeforeDrawingAnyWithTheHooksOnTheirOrders) {
  RegisterLayers();
  TSituation* situation = NewSituation();
  auto* scene = static_cast<LoggingScene*>(Place(new LoggingScene(situation, 400, 300, &fLog)));
  ASSERT_TRUE(scene->OpenGLAvailable());
  fLog.clear();

  scene->Draw(nullptr);

  const Log drawing = {"draw 2",  "stars",       "draw 5", "stars",   "draw 1",       "stars",
                       "patches", "draw 4",      "stars",  "patches", "names before", "draw 3",
                       "stars",   "names after", "draw 6", "stars",   "patches"};
  EXPECT_EQ(fLog, Joined(kCalculations, drawing));
}

TEST_F(ScenePipeline, WithoutOpenGLTheSeeThroughHorizonIsDrawnOnceBeforeTheFirstLayerFrom3000) {
  RegisterLayers();
  TSituation* situation = NewSituation();
  auto* scene = static_cast<LoggingScene*>(Place(new LoggingScene(situation, 400, 300, &fLog)));
  // A printed scene draws without OpenGL; no layer has the order 3000 itself.
  scene->SetPrintingOrOffscreen(true);
  fLog.clear();

  QDRect extent;
  scene->GetQDExtent(extent);
  scene->DrawUsingEnvironment(extent, TScene::kAnimationDrawing);

  Log calculations;
  for (const std::string& line : kCalculations) calculations.push_back(line + " animation");
  const Log drawing = {"draw 2 animation",
                       "stars",
                       "horizon",
                       "draw 5 animation",
                       "stars",
                       "draw 1 animation",
                       "stars",
                       "patches",
                       "draw 4 animation",
                       "stars",
                       "patches",
                       "names before",
                       "draw 3 animation",
                       "stars",
                       "names after",
                       "draw 6 animation",
                       "stars",
                       "patches"};
  EXPECT_EQ(fLog, Joined(calculations, drawing));
}

TEST_F(ScenePipeline, WithoutALayerOfOrder10000NoNameListsAreDrawn) {
  for (auto [id, order] : {std::pair{1, 9999}, {2, 10001}})
    fRegistry->AddLayerHandler(new LoggingHandler(id, order, &fLog));
  TSituation* situation = NewSituation();
  auto* scene = static_cast<LoggingScene*>(Place(new LoggingScene(situation, 400, 300, &fLog)));
  fLog.clear();

  scene->Draw(nullptr);

  const Log expected = {"calculate 1", "calculate 2", "draw 1", "stars", "draw 2", "stars", "patches"};
  EXPECT_EQ(fLog, expected);
}

}  // namespace
}  // namespace scenetest
