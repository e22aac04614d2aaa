// The stall of the side panel's slides: the tab strip of a new document's sky window (1024 x
// 768, software GL, stars on, as the program makes it) opens and closes its panel, with the
// animation preference on and off. The slides run synchronously, so each is a stall of the
// event loop. Counters: "ms_per_animation", "steps" and "ms_per_step" (a step: the strip
// moved, the side panels drawn, the sky drawn on 23242, each composited), "composites" per
// animation. Needs the data folder (target corvantis_data); run under
// SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "NightSkyProgram.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "platform/EventLoop.h"
#include "platform/GLContext.h"
#include "render/LWindow.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TTabSlideMessage.h"

namespace {

struct StepCounter : LListener {
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == msg_TabsAnimationStep) ++steps;
  }
  long steps = 0;
};

struct Program {
  Program() {
    for (const char* file : {"Planets.ssd", "Stars.cvdata"})
      if (!folders.TakeBuiltDataFile(file)) return;
    TCorvantisDoc* document = nightsky::StartWithNewDocument(app, true);
    if (document == nullptr || document->GetWindow() == nullptr) return;
    window = document->GetWindow();
    window->DoSetBounds(Rect{40, 40, 808, 1064}, false);
    tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    RunEventLoopFor(0.2);
  }
  testsupport::ScopedFolders folders{"side-panel-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  std::unique_ptr<TXApplication> app;
  LWindow* window = nullptr;
  TSceneTabs* tabs = nullptr;
};

Program& TheProgram() {
  static Program program;
  return program;
}

void BM_OpenAndCloseSidePanel(benchmark::State& state) {
  Program& program = TheProgram();
  if (program.tabs == nullptr) {
    state.SkipWithError("no sky window with side panels (build corvantis_data, run with a GL display)");
    return;
  }
  const bool animate = state.range(0) != 0;
  program.app->GetPreferences().sidePanelFlag58 = animate;
  StepCounter counter;
  program.tabs->AddListener(&counter);
  double seconds = 0.0;
  long animations = 0;
  const UInt64 compositesBefore = GLContext::GetCompositeCount();
  for (auto _ : state) {
    for (bool open : {true, false}) {
      const auto start = std::chrono::steady_clock::now();
      if (open) program.tabs->Expand(animate);
      else program.tabs->Collapse(animate);
      program.window->UpdatePort();
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++animations;
    }
  }
  program.tabs->RemoveListener(&counter);
  const double composites = double(GLContext::GetCompositeCount() - compositesBefore);
  state.counters["ms_per_animation"] = 1000.0 * seconds / double(animations);
  state.counters["steps"] = double(counter.steps) / double(animations);
  state.counters["ms_per_step"] = counter.steps > 0 ? 1000.0 * seconds / double(counter.steps) : 0.0;
  state.counters["composites"] = composites / double(animations);
}
BENCHMARK(BM_OpenAndCloseSidePanel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
