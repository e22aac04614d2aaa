// The ephemeris generator making 5,000 rows of Mars (an hour apart) with every column on,
// then computing every cell of every row as the table's drawing or export would. Counters:
// "rows", "generate_ms" (making the rows), "cells_ms" (computing their texts) and
// "us_per_row" (both, per row). Needs the data folder (target corvantis_data); run under
// SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "NightSkyProgram.h"
#include "analysis/ephemeris/TEphemerisBrowser.h"
#include "analysis/ephemeris/TEphemerisGeneratorWindow.h"
#include "analysis/ephemeris/TEphemerisPrefs.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TChooserAtom.h"
#include "selection/TSelection.h"
#include "ui/browser/TColumnInfo.h"

namespace {

// One window serves the whole run. The two phases are timed here with a steady clock because the
// framework's own time for an iteration also covers setting the dates and does not part the rows
// from their texts. A missing sky window, Mars or ephemeris window ends the run with a message.
void BM_FiveThousandRowsOfEveryColumn(benchmark::State& state) {
  nightsky::NightSkyProgram& program = nightsky::TheNightSkyProgram();
  if (program.scene == nullptr) {
    state.SkipWithError("no sky window (build corvantis_data, run with a GL display)");
    return;
  }
  TSituation* situation = program.scene->GetSituation();
  TValueList list(true, 2);
  LStr255 key;
  list.Set(TSelection::NamedKey(key, 1), std::string("Mars"), 0);
  std::unique_ptr<TSelection> mars(TSelection::CreateSelectionsByName(&list, 1, situation));
  if (mars == nullptr) {
    state.SkipWithError("no Mars");
    return;
  }
  // The choices are shared through the preferences, so they are made before the window opens.
  for (const auto& item : *TEphemerisPrefs::Get().items) item->SetChosen(true);
  TEphemerisGeneratorWindow* window = TEphemerisGeneratorWindow::Open(mars.get(), situation);
  if (window == nullptr) {
    state.SkipWithError("no ephemeris window");
    return;
  }
  // Taken once, before the loop, so that each iteration tabulates the same span.
  const double start = window->GetStartDate();
  double generate = 0.0, cells = 0.0;
  UInt32 rows = 0;
  for (auto _ : state) {
    window->SetStartDate(start);
    // Both ends get a row: 4999 steps of 1/24 day make 5000 rows.
    window->SetEndDate(start + 4999.0 / 24.0);
    window->SetTimeStep(1.0, 1.0 / 24.0, LStr255("hours"));
    const auto begin = std::chrono::steady_clock::now();
    window->GenerateValues();
    const auto generated = std::chrono::steady_clock::now();
    DataBrowserItemArray& items = window->GetBrowser()->GetItems();
    rows = UInt32(items.GetCount());
    // Items and columns count from 1, hence the loops up to and including the count.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows); ++i) {
      TDataBrowserItem* row = nullptr;
      items.FetchItemAt(i, row);
      for (ArrayIndexT c = 1; c <= ArrayIndexT(window->GetBrowser()->GetColumns().GetCount()); ++c) {
        LStr255 text;
        SInt16 font = 0, truncation = 0, justification = 0;
        FRect rect{};
        row->GetItemDescriptor(window->GetBrowser()->GetColumnAt(c)->fID, text, font, truncation, rect, justification);
        // Nothing else reads the text, so this keeps the compiler from dropping the work that made
        // it.
        benchmark::DoNotOptimize(text);
      }
    }
    const auto done = std::chrono::steady_clock::now();
    generate += std::chrono::duration<double, std::milli>(generated - begin).count();
    cells += std::chrono::duration<double, std::milli>(done - generated).count();
  }
  const double runs = double(state.iterations());
  state.counters["rows"] = rows;
  state.counters["generate_ms"] = generate / runs;
  state.counters["cells_ms"] = cells / runs;
  // Milliseconds over all runs become microseconds for one row of one run: 1000 ms over 2 runs of
  // 5000 rows is 1000 * 1000 / 2 / 5000 = 100. No rows gives 0 instead of a division by zero.
  state.counters["us_per_row"] = rows > 0 ? (generate + cells) * 1000.0 / runs / rows : 0.0;
  delete window;
}

// The count is fixed at two, so the framework does not choose it from the measured time.
BENCHMARK(BM_FiveThousandRowsOfEveryColumn)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
