// A scripted pan of ten seconds (600 frames at 60 a second, the gaze turning a quarter of a
// degree a frame) under the toolbar's displays: the sky view draws each frame and the
// displays reload on its notices and redraw when their texts changed. Reports each
// display's redraws a second, their share of the frame time, and how many redraws showed an
// unchanged text. Built, not run by CTest: build/tests/test_panels_toolbar_benchmark
// (cmake -DCORVANTIS_BENCHMARKS=ON).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "document/TSituation.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "layers/TLHList.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/ToolbarDisplays.h"
#include "projection/TProjector.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"

namespace {

constexpr int kFrames = 600;
constexpr double kSeconds = 10.0;

// Each display drawn when its text changed since it was last drawn, as an update would.
template <class Display>
double DrawIfChanged(Display* display, LStr255& lastDrawn, long& draws) {
  if (display->GetText().CompareTo(lastDrawn) == 0) return 0.0;
  const auto start = std::chrono::steady_clock::now();
  display->Draw(nullptr);
  lastDrawn = display->GetText();
  ++draws;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PanUnderTheToolbarDisplays(benchmark::State& state) {
  TPaneDrawerHooks hooks;
  TOpenGLDrawer::SetHooks(&hooks);
  LWindow::sMakeSystemWindows = false;
  TLHList registry;
  TLHList::SetApplicationRegistry(&registry);
  TSituation::SetupToolboxStatics();
  auto situation = std::make_unique<TSituation>();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDate(2451545.0);
  auto window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
  window->ResizeFrameTo(800, 640, false);
  SPaneInfo info;
  info.width = 800;
  info.height = 600;
  info.visible = info.enabled = 1;
  info.top = 40;
  auto* scene = new TScene(info, SViewInfo(), situation.get(), 0.0, 0.0, -1.0, -1.0, true);
  scene->PutInside(window.get());
  auto* strip = new TOpenGLView;
  strip->PutInside(window.get());
  strip->ResizeFrameTo(800, 40, false);
  scene->Show();
  scene->FinishCreate();
  strip->Show();
  window->Show();
  // The main toolbar in the strip relays the view's notices to its displays.
  SPaneInfo toolbarInfo;
  toolbarInfo.width = 800;
  toolbarInfo.height = 40;
  toolbarInfo.visible = toolbarInfo.enabled = 1;
  auto* toolbar = new TCVToolbarView(toolbarInfo, SViewInfo(), false, false, 0);
  toolbar->PutInside(strip);
  const ToolbarDisplays panes = AddToolbarDisplays(toolbar, scene);
  if (!scene->GetDrawer().OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    TOpenGLDrawer::SetHooks(nullptr);
    return;
  }
  long gazeDraws = 0, fieldDraws = 0, placeDraws = 0;
  double displaySeconds = 0.0, frameSeconds = 0.0;
  for (auto _ : state) {
    LStr255 gazeShown, fieldShown, placeShown;
    for (int frame = 0; frame < kFrames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      scene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(frame * 0.25 * kRadiansPerDegree, 20.0 * kRadiansPerDegree, 1.0),
                                          false);
      scene->Draw(nullptr);
      strip->GetDrawer().StartDrawing();
      displaySeconds += DrawIfChanged(panes.gaze, gazeShown, gazeDraws);
      displaySeconds += DrawIfChanged(panes.fieldOfView, fieldShown, fieldDraws);
      displaySeconds += DrawIfChanged(panes.location, placeShown, placeDraws);
      strip->GetDrawer().StopDrawing();
      frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  const double runs = double(state.iterations());
  state.counters["gaze_redraws_per_s"] = gazeDraws / runs / kSeconds;
  state.counters["fov_redraws_per_s"] = fieldDraws / runs / kSeconds;
  state.counters["location_redraws_per_s"] = placeDraws / runs / kSeconds;
  state.counters["display_share_of_frame"] = frameSeconds > 0.0 ? displaySeconds / frameSeconds : 0.0;
  state.counters["unchanged_redraws"] = double(panes.gaze->GetUnchangedDrawCount() +
                                               panes.fieldOfView->GetUnchangedDrawCount() +
                                               panes.location->GetUnchangedDrawCount());
  window.reset();
  TLHList::SetApplicationRegistry(nullptr);
  TOpenGLDrawer::SetHooks(nullptr);
}

}  // namespace

BENCHMARK(BM_PanUnderTheToolbarDisplays)->Unit(benchmark::kMillisecond)->Iterations(1);
