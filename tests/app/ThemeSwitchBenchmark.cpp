// Switching themes with the program's sky window open (1024 x 768, software GL, as the
// program makes it), its toolbar shown and its side panel open: each switch loads the new
// theme's pictures, and the window is drawn again with them. Counter "ms_per_switch": the
// switch and the window's drawing. Needs the data folder (target corvantis_data); run under
// SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "NightSkyProgram.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "render/TThemeManager.h"
#include "side_panels/TSceneTabs.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/ui/ThemeFolders.h"

namespace {

struct Program {
  Program() {
    for (const char* file : {"Planets.ssd", "Stars.cvdata"})
      if (!folders.TakeBuiltDataFile(file)) return;
    testsupport::CopyInterfacePictures(folders.DataPath(""));
    testsupport::WriteThemeFolder(folders.DataPath(""), "1 Dusk", testsupport::ThemeFileText("Dusk", 2));
    testsupport::WriteThemeFolder(folders.DataPath(""), "2 Default", testsupport::ThemeFileText("Default", 1));
    TCorvantisDoc* document = nightsky::StartWithNewDocument(app, true);
    if (document == nullptr || document->GetWindow() == nullptr) return;
    window = document->GetWindow();
    window->DoSetBounds(Rect{40, 40, 808, 1064}, false);
    if (auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP')); tabs != nullptr) tabs->Expand(false);
    RunEventLoopFor(0.2);
  }
  testsupport::ScopedFolders folders{"theme-switch-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  std::unique_ptr<TXApplication> app;
  LWindow* window = nullptr;
};

Program& TheProgram() {
  static Program program;
  return program;
}

void BM_SwitchTheme(benchmark::State& state) {
  Program& program = TheProgram();
  if (program.window == nullptr || TThemeManager::GetThemesCount() < 2) {
    state.SkipWithError("no sky window or fewer than two themes (build corvantis_data, run with a GL display)");
    return;
  }
  double seconds = 0.0;
  long switches = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    TThemeManager::SetTheme(TThemeManager::eThemeID((TThemeManager::GetCurrentTheme() + 1) % 2));
    program.window->UpdatePort();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++switches;
  }
  state.counters["ms_per_switch"] = 1000.0 * seconds / double(switches);
}
BENCHMARK(BM_SwitchTheme)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
