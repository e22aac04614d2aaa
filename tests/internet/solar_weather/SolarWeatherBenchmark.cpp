// What the solar-weather panel costs: filling it from a list of 200 images in 10 groups
// (reading the list file and building the tree, as a sky window's panel does when it gets
// its scene), and the sky view's frames while ten images download in the background from
// the loopback server (pictures of 512 x 512 pixels, as the list's; each frame runs the event loop's due work, as the frame loop does;
// longest_gap_ms is the longest frame while the downloads run).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "internet/UNetscape.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "platform/EventLoop.h"
#include "render/LView.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "tests/internet/solar_weather/SolarWeatherFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class Bench : public solarweathertest::SolarWeatherTest {
 public:
  void TestBody() override {}
  // The benchmark runner runs no test environment: the scene's is set up here.
  void Start() {
    scenetest::SetUpSceneEnvironment();
    SetUp();
  }
  void Stop() {
    TearDown();
    scenetest::TearDownSceneEnvironment();
  }
  using SolarWeatherTest::fFolders;
  using SolarWeatherTest::fPanel;
  using SolarWeatherTest::fScene;
  using SolarWeatherTest::fServer;
  using SolarWeatherTest::Image;
  using SolarWeatherTest::MakePanel;
  using SolarWeatherTest::WritePicture;
  using SolarWeatherTest::WriteList;
};

std::vector<solarweathertest::ListEntry> Entries(int images, const std::string& address) {
  std::vector<solarweathertest::ListEntry> entries;
  long number = 1;
  for (int group = 1; group <= 10; ++group)
    entries.push_back({number++, group, 0, true, "Group " + std::to_string(group), ""});
  for (int i = 1; i <= images; ++i)
    entries.push_back({number++, 1000 + i, 1 + (i - 1) % 10, false, "Image " + std::to_string(i), address});
  return entries;
}

std::size_t CountRows(DataBrowserItemArray* rows) {
  std::size_t count = 0;
  for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    count += 1 + (row != nullptr ? CountRows(row->GetChildren()) : 0);
  }
  return count;
}

void DrawNow(TScene* scene) {
  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  scene->Draw(nullptr);
  glFinish();
  drawer.StopDrawing();
  LView::OutOfFocus(nullptr);
}

void BM_FillPanelFromTwoHundredImages(benchmark::State& state) {
  Bench bench;
  bench.Start();
  bench.WriteList(Entries(200, "https://x.example/image.jpg"));
  std::size_t rows = 0;
  for (auto _ : state) {
    TSolarWeatherPanel* panel = bench.MakePanel();
    rows = CountRows(&panel->GetBrowser()->GetItems());
    state.PauseTiming();
    delete panel;
    bench.fPanel = nullptr;
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
  bench.Stop();
}
BENCHMARK(BM_FillPanelFromTwoHundredImages)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SkyFramesWhileTenImagesDownload(benchmark::State& state) {
  Bench bench;
  bench.Start();
  if (!bench.fScene->GetDrawer().OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    bench.Stop();
    return;
  }
  const std::string picture = bench.WritePicture(bench.fFolders->Root().PathTo("big.png"), 512, 512);
  bench.fServer->Serve("/big.png", {200, picture, testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  bench.WriteList(Entries(10, bench.fServer->URL("/big.png")));
  bench.MakePanel();
  DrawNow(bench.fScene);  // the drawer's first frame sets it up: not a frame of the downloads
  double longest = 0.0, total = 0.0;
  int frames = 0;
  for (auto _ : state) {
    for (int i = 1; i <= 10; ++i) bench.Image(1000 + i)->AsyncDownloadImage();
    const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
    while ((gInternetConnection->IsDownloading() || gInternetConnection->CountQueued() > 0) && Clock::now() < end) {
      const Clock::time_point start = Clock::now();
      RunEventLoopOnce(0);
      DrawNow(bench.fScene);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      longest = std::max(longest, ms);
      total += ms;
      ++frames;
    }
    if (gInternetConnection->CountQueued() != 0) state.SkipWithError("the downloads did not end");
  }
  state.counters["frames"] = frames;
  state.counters["ms_per_frame"] = frames > 0 ? total / frames : 0.0;
  state.counters["longest_gap_ms"] = longest;
  bench.Stop();
}
BENCHMARK(BM_SkyFramesWhileTenImagesDownload)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
