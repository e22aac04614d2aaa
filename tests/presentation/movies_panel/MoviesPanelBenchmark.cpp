// Filling the movies browser with 500 media of a cache (every medium opened once, no poster
// made): the time of one fill, and the bytes the rows take (glibc's count of bytes in use
// before and after). The cache's entries cost nothing to open here: the figure is the
// panel's own.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "framework/LCarbonApp.h"
#include "presentation/movies_panel/TMovieBrowser.h"
#include "presentation/movies_panel/TMoviesPanel.h"
#include "render/LWindow.h"
#include "tests/presentation/movies_panel/FakeMoviesCache.h"

namespace {

class DomeEdition : public TProduct {
 public:
  bool HasSphericalScreen() const override { return true; }
};

void BM_Fill500Media(benchmark::State& state) {
  LWindow::sMakeSystemWindows = false;
  LCarbonApp app;
  TProduct::SetProduct(new DomeEdition);
  moviestest::FakeCache cache;
  for (int i = 0; i < 500; ++i)
    cache.Add("Medium", i % 5 == 0 ? TMoviesPanelEntry::kSound : i % 3 == 0 ? TMoviesPanelEntry::kStill
                                                                         : TMoviesPanelEntry::kMovie);
  TMoviesPanelSource::Set(&cache);
  double bytes = 0.0, rows = 0.0;
  for (auto _ : state) {
    auto* window = new LWindow(static_cast<GLContext*>(nullptr));
    SPaneInfo info;
    info.width = 400;
    info.height = 600;
    info.visible = info.enabled = 1;
    auto* browser = new TMovieBrowser(info, SViewInfo{}, window);
    browser->PutInside(window);
    TMoviesPanel::SetUpColumns(browser);
    const size_t before = mallinfo2().uordblks;
    benchmark::DoNotOptimize(browser->AddMoviesToDataBrowser());
    state.PauseTiming();
    bytes = double(mallinfo2().uordblks - before);
    rows = double(browser->CountAllRows());
    delete window;
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["bytes"] = bytes;
  state.counters["bytes_per_medium"] = bytes / 500.0;
  TMoviesPanelSource::Set(nullptr);
  TProduct::SetProduct(nullptr);
}
BENCHMARK(BM_Fill500Media)->Unit(benchmark::kMillisecond);

}  // namespace
