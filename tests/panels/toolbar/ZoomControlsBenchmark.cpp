// The zoom controls and the toolbar's slide in a new document's sky window (1024 x 768,
// software GL, stars on, as the program makes it; the default edition's layout):
//   - BM_DragZoomSlider: the knob dragged from one end of its track to the other in 200
//     steps (and back, on the next iteration), each step a live zoom drawn at once;
//   - BM_HoldZoomIn: the zoom-in icon held for 5 s of the scripted clock (300 ticks: a step
//     at 15 ticks, then one every 2), the sky drawn fast at every step;
//   - BM_SlideToolbar: the toolbar slid out and back in with the animation preference on.
// Counters: "frame_ms_mean" and "frame_ms_p95" (the time from one live step's frame to the
// next), "steps" and "undo_actions" per drag or press (one each: the change is recorded on
// release), "ms_per_slide". Needs the data folder (target corvantis_data); run under
// SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb). Built, not run by CTest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "framework/LScriptedTracking.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TZoomIcon.h"
#include "panels/toolbar/TZoomSlider.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/ui/ScriptedMouse.h"

namespace {

using Clock = std::chrono::steady_clock;

// The time of every live step: the controls broadcast their value after the step's frame.
struct StepTimes : LListener {
  explicit StepTimes(SInt32 message) : fMessage(message) {}
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == fMessage) fTimes.push_back(Clock::now());
  }
  SInt32 fMessage;
  std::vector<Clock::time_point> fTimes;
};

struct FrameFigures {
  std::vector<double> ms;
  void Add(const std::vector<Clock::time_point>& times, Clock::time_point start) {
    Clock::time_point previous = start;
    for (const Clock::time_point& t : times) {
      ms.push_back(std::chrono::duration<double, std::milli>(t - previous).count());
      previous = t;
    }
  }
  void Report(benchmark::State& state) const {
    if (ms.empty()) return;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double v : sorted) sum += v;
    state.counters["frame_ms_mean"] = sum / double(sorted.size());
    state.counters["frame_ms_p95"] = sorted[std::min(sorted.size() - 1, std::size_t(0.95 * double(sorted.size())))];
  }
};

struct Program {
  Program() {
    for (const char* file : {"Planets.ssd", "Stars.cvdata"})
      if (!folders.TakeBuiltDataFile(file)) return;
    LWindow::sMakeSystemWindows = true;
    TXApplication::sSafeStartWait = 0;
    TXApplication::SetupEnvironment();
    if (!UOptions::CacheFolders()) return;
    TProduct::SetProduct(MakeEditionProfile('p').release());
    if (gTimer == nullptr) gTimer = new TTimer;
    TSituation::SetupToolboxStatics();
    app = std::make_unique<TXApplication>();
    gXApplication = app.get();
    app->Initialize();
    TCorvantisDoc* document = app->MakeNewDocument();
    if (document == nullptr || document->GetWindow() == nullptr) return;
    window = document->GetWindow();
    window->DoSetBounds(Rect{40, 40, 808, 1064}, false);
    situation = document->GetSituation();
    toolbar = dynamic_cast<TCVToolbarView*>(window->FindPaneByID('TolB'));
    slider = dynamic_cast<TZoomSlider*>(window->FindPaneByID('slFO'));
    zoomIn = dynamic_cast<TZoomIcon*>(window->FindPaneByID('ZoIn'));
    scene = dynamic_cast<TScene*>(window->FindPaneByID('SkyV'));
    RunEventLoopFor(0.2);
  }
  bool Ready() const {
    return toolbar != nullptr && slider != nullptr && zoomIn != nullptr && scene != nullptr && situation != nullptr;
  }
  SInt32 Undos() const { return situation->GetUndoer() != nullptr ? situation->GetUndoer()->GetCount() : 0; }

  testsupport::ScopedFolders folders{"zoom-controls-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  std::unique_ptr<TXApplication> app;
  LWindow* window = nullptr;
  TSituation* situation = nullptr;
  TCVToolbarView* toolbar = nullptr;
  TZoomSlider* slider = nullptr;
  TZoomIcon* zoomIn = nullptr;
  TScene* scene = nullptr;
};

Program& TheProgram() {
  static Program program;
  return program;
}

Point Centre(LPane* pane) {
  Rect frame;
  pane->CalcLocalFrameRect(frame);
  return Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
}

void BM_DragZoomSlider(benchmark::State& state) {
  Program& program = TheProgram();
  if (!program.Ready()) {
    state.SkipWithError("no sky window with the main toolbar (build corvantis_data, run with a GL display)");
    return;
  }
  constexpr int kSteps = 200;
  TZoomSlider* slider = program.slider;
  StepTimes times('slFO');
  slider->AddListener(&times);
  FrameFigures figures;
  long drags = 0, undos = 0, steps = 0;
  bool inward = true;
  for (auto _ : state) {
    state.PauseTiming();
    const double from = inward ? 0.0 : slider->GetMaxValueDouble();
    const double to = inward ? slider->GetMaxValueDouble() : 0.0;
    slider->SetRightValue(from, false);
    const SInt32 left = slider->ValueToPixel(from), right = slider->ValueToPixel(to);
    const Point press{Centre(slider).v, SInt16(left)};
    std::vector<Point> through;
    for (int i = 1; i <= kSteps; ++i) through.push_back(Point{press.v, SInt16(left + (right - left) * i / kSteps)});
    testsupport::ScriptedMouse mouse;
    TOstrelOSHooks* saved = gOS.GetHooks();
    gOS.SetHooks(&mouse);
    times.fTimes.clear();
    const SInt32 before = program.Undos();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    const bool dragged = mouse.Drag(slider, press, through);
    state.PauseTiming();
    gOS.SetHooks(saved);
    if (!dragged) {
      state.SkipWithError("the event loop did not take the press");
      break;
    }
    figures.Add(times.fTimes, start);
    steps += long(times.fTimes.size());
    undos += program.Undos() - before;
    ++drags;
    inward = !inward;
    state.ResumeTiming();
  }
  slider->RemoveListener(&times);
  figures.Report(state);
  state.counters["steps"] = drags > 0 ? double(steps) / double(drags) : 0.0;
  state.counters["undo_actions"] = drags > 0 ? double(undos) / double(drags) : 0.0;
}
BENCHMARK(BM_DragZoomSlider)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_HoldZoomIn(benchmark::State& state) {
  Program& program = TheProgram();
  if (!program.Ready()) {
    state.SkipWithError("no sky window with the main toolbar (build corvantis_data, run with a GL display)");
    return;
  }
  constexpr UInt32 kFiveSeconds = 300;  // ticks
  TZoomIcon* icon = program.zoomIn;
  StepTimes times('ZoIn');
  icon->AddListener(&times);
  FrameFigures figures;
  long presses = 0, undos = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    program.scene->SetFieldOfView(-1.0, -1.0);  // the standard field: room to zoom in
    Point at = Centre(icon);
    icon->LocalToPortPoint(at);
    times.fTimes.clear();
    const SInt32 before = program.Undos();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    {
      LScriptedTracking script({{at, kFiveSeconds}});
      SMouseDownEvent down;
      down.wherePort = at;
      down.whereLocal = Centre(icon);
      down.macEvent.what = mouseDown;
      icon->ClickSelf(down);
    }
    state.PauseTiming();
    figures.Add(times.fTimes, start);
    // The release inside the button broadcasts once more, without a step.
    if (!times.fTimes.empty()) steps += long(times.fTimes.size()) - 1;
    undos += program.Undos() - before;
    ++presses;
    state.ResumeTiming();
  }
  icon->RemoveListener(&times);
  figures.Report(state);
  state.counters["steps"] = presses > 0 ? double(steps) / double(presses) : 0.0;
  state.counters["undo_actions"] = presses > 0 ? double(undos) / double(presses) : 0.0;
}
BENCHMARK(BM_HoldZoomIn)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_SlideToolbar(benchmark::State& state) {
  Program& program = TheProgram();
  if (!program.Ready()) {
    state.SkipWithError("no sky window with the main toolbar (build corvantis_data, run with a GL display)");
    return;
  }
  program.app->GetPreferences().sidePanelFlag58 = true;  // the animation preference
  double seconds = 0.0;
  long slides = 0;
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      const Clock::time_point start = Clock::now();
      program.toolbar->WidgetToggled();
      program.window->UpdatePort();
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
      ++slides;
    }
  }
  state.counters["ms_per_slide"] = 1000.0 * seconds / double(slides);
}
BENCHMARK(BM_SlideToolbar)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
