// The find window's share of a frame while time flows: 300 stars listed (the stars database
// with an empty text), every row on screen, the live columns altitude, azimuth, rise,
// transit and set shown. Each iteration is a frame that follows a counted date change: the
// date moves on by one second (9701), the scene announces its frame (10022) and the browser
// recomputes and redraws the changed cells. Counters: "ms_per_frame" and "rows".
// Needs the data folder (target corvantis_data); the window is drawn off screen.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TTimer.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "tests/find/FindSkyFixture.h"
#include "time/TFlowingTime.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// A stopwatch that always finds the last mark long past, so that every date change counts.
class LongPastTimer : public TTimer {
 public:
  double ElapsedMicroseconds() override { return 1e7; }
};

class FindListSky : public findtest::FindSky {
 public:
  void TestBody() override {}
  bool Start() {
    SetUp();
    if (!fReady || fPanel == nullptr) return false;
    Search("~", kSearchBeginsWith, kSearchStarDatabase);  // another text first: the next is a full search
    Search("", kSearchBeginsWith, kSearchStarDatabase);
    TSelectionBrowser* browser = fPanel->GetResultsBrowser();
    browser->RemoveAllColumns();
    for (UInt32 id : {kColumnName, kColumnAltitude, kColumnAzimuth, kColumnRise, kColumnTransit, kColumnSet})
      browser->AddColumn(new TColumnInfo(id, LStr255("T"), LStr255(""), 20, 200, 80, true, 0, false, false, true),
                         true);
    // Tall enough for every row.
    SDimension16 size;
    browser->GetFrameSize(size);
    browser->ResizeFrameTo(size.width, 30000, false);
    browser->SetRefreshTimer(std::make_unique<LongPastTimer>());
    fSituation->GetTime()->SetFlowState(kFlowForward);
    return true;
  }
  void Stop() { TearDown(); }
  TSelectionBrowser* Browser() { return fPanel->GetResultsBrowser(); }
  TSituation* Situation() { return fSituation; }
  long Rows() { return long(TopRows().size()); }
};

void BM_FindListFrameWhileTimeFlows(benchmark::State& state) {
  FindListSky sky;
  if (!sky.Start()) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  const TMessage dateChanged(9701), frameDrawn(10022);
  TFlowingTime* time = sky.Situation()->GetTime();
  double jd = time->GetJulianDate();
  double total = 0.0;
  for (auto _ : state) {
    jd += 1.0 / 86400.0;
    const auto start = std::chrono::steady_clock::now();
    time->SetJulianDate(jd);
    sky.Browser()->ListenToMessage(&dateChanged);
    sky.Browser()->ListenToMessage(&frameDrawn);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_frame"] = total / double(state.iterations());
  state.counters["rows"] = double(sky.Rows());
  sky.Stop();
}
BENCHMARK(BM_FindListFrameWhileTimeFlows)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
