// A three-pane chart printed on A4 in landscape at the printer's 300 dots per inch, with the
// legend: the naked-eye, eyepiece and finder panes drawn from the night sky window's
// scene, the page composed and written as a PDF file ("Print to file"). Counters: "ms" a
// printout and the file's size. Needs the data folder (target corvantis_data); run under
// SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "NightSkyProgram.h"
#include "document/TPrintPreferences.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/MathUtilities.h"
#include "framework/LPrintSettings.h"
#include "tests/support/ScratchFolder.h"

namespace {

void BM_ThreePaneA4Printout(benchmark::State& state) {
  nightsky::NightSkyProgram& program = nightsky::TheNightSkyProgram();
  if (program.scene == nullptr || TCorvantisDoc::GetDocuments().empty()) {
    state.SkipWithError("no sky window (build corvantis_data, run with a GL display)");
    return;
  }
  TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
  TPrintPreferences::Values values = TPrintPreferences::Get();
  values.onePane = false;
  values.legend = true;
  values.withPreset = false;
  values.fieldOfView[0] = 60.0 * kRadiansPerDegree;
  values.fieldOfView[1] = 1.0 * kRadiansPerDegree;
  values.fieldOfView[2] = 5.0 * kRadiansPerDegree;
  TPrintPreferences::Set(values);

  testsupport::ScratchFolder folder("printout-bench");
  const std::string pdf = folder.PathTo("chart.pdf");
  LPrintSettings& settings = document->GetPrintSettings();
  settings.SetPaperSize(595.2756, 841.8898);  // A4
  settings.SetPageOrientation(LPrintSettings::kLandscape);
  settings.SetPrintToFile(pdf);

  double milliseconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    document->DoPrintMultiPane(false);
    milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!document->GetLastPrintError().empty()) {
      state.SkipWithError(document->GetLastPrintError().c_str());
      return;
    }
  }
  state.counters["ms"] = milliseconds / double(state.iterations());
  std::error_code ignored;
  state.counters["pdf_kB"] = double(std::filesystem::file_size(pdf, ignored)) / 1000.0;
}
BENCHMARK(BM_ThreePaneA4Printout)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
