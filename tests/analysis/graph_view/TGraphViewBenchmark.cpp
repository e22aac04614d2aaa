// The frame time of a sky window's scene with its graph pane shown above it, twelve bodies
// charted over two days, the time flowing a minute a frame, against the same scene without
// the graph. Each frame draws the scene (and the graph) off screen and waits for OpenGL to
// finish. Counters: "ms_per_frame" and "records_computed_per_frame" (the graph's engine
// computes only the records that come into the window). Needs the data folder (target
// corvantis_data).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>

#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph_view/TGraphView.h"
#include "tests/scene/planets/SelectionSkyFixture.h"

namespace {

constexpr PlanetID kBodies[10] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 13};  // with the Sun and the Moon: twelve
constexpr double kStart = 2461029.5;
constexpr double kMinute = 1.0 / 1440.0;

// The sky of the scene tests, set up once for the benchmark.
class Sky : public scenetest::SelectionSky {
 public:
  void TestBody() override {}
  bool Start() {
    SetUp();
    if (!fReady) return false;
    fUser = ObserverAt(51.4779, 0.0, kStart);
    fScene = NewScene(fUser, 710, 460);
    return true;
  }
  void Stop() { TearDown(); }
  TSituation* fUser = nullptr;
  TScene* fScene = nullptr;
  std::unique_ptr<LWindow>& Window() { return fWindow; }
};

// A scene or the graph, drawn into its own drawer.
template <typename View>
void DrawNow(View* view) {
  TOpenGLDrawer& drawer = view->GetDrawer();
  drawer.StartDrawing();
  view->Draw(nullptr);
  glFinish();
  drawer.StopDrawing();
  LView::OutOfFocus(nullptr);
}

void BM_SkyFrames(benchmark::State& state) {
  const bool withGraph = state.range(0) != 0;
  Sky sky;
  if (!sky.Start()) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  if (!sky.fScene->GetDrawer().OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    sky.Stop();
    return;
  }
  TGraphView* graph = nullptr;
  if (withGraph) {
    graph = new TGraphView;
    graph->PutInside(sky.Window().get());
    graph->PlaceInSuperImageAt(0, 460, false);
    graph->ResizeFrameTo(560, 140, false);
    graph->Show();
    graph->SetScene(sky.fScene);
    for (PlanetID id : kBodies) graph->GetEngine()->StartChartingSelection(TPlanetSelection(id));
    DrawNow(graph);  // the whole window computed once
  }
  double jd = kStart;
  UInt64 frames = 0;
  const UInt64 evaluationsBefore = graph != nullptr ? graph->GetEngine()->GetEvaluationCount() : 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    jd += kMinute;
    sky.fUser->GetTime()->SetJulianDate(jd);
    DrawNow(sky.fScene);
    if (graph != nullptr) DrawNow(graph);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++frames;
  }
  state.counters["ms_per_frame"] = frames > 0 ? seconds * 1000.0 / double(frames) : 0.0;
  if (graph != nullptr && frames > 0)
    state.counters["records_computed_per_frame"] =
        double(graph->GetEngine()->GetEvaluationCount() - evaluationsBefore) / double(frames);
  if (graph != nullptr) graph->SetScene(nullptr);
  sky.Stop();
}
BENCHMARK(BM_SkyFrames)->Arg(0)->Arg(1)->ArgName("graph")->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
