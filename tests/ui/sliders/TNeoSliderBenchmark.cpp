// Dragging a two-knob slider whose knobs are linked to text fields across its whole track in
// 500 steps: each step moves the knob, rewrites its field, broadcasts to a listener that reads
// both knobs and both fields, and redraws the view off screen. Reports the time per step.
// Built, not run by CTest: build/tests/test_ui_sliders_benchmark.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LCarbonApp.h"
#include "framework/LEditText.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

constexpr int kSteps = 500;
constexpr PaneIDT kLeftField = 41, kRightField = 42;

SPaneInfo PaneAt(PaneIDT id, SInt16 h, SInt16 v, SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.paneID = id;
  info.left = h;
  info.top = v;
  info.width = width;
  info.height = height;
  info.visible = info.enabled = 1;
  return info;
}

// Reads what a panel would, then redraws the view.
class Panel : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane());
    if (slider == nullptr) return;  // the slider going away
    fSum += slider->GetLeftValue() + slider->GetRightValue();
    fSum += double(fLeft->GetText().size() + fRight->GetText().size());
    TOpenGLDrawer& drawer = fView->GetDrawer();
    if (!drawer.OpenGLAvailable()) return;
    drawer.StartDrawing();
    if (!drawer.IsDrawing()) return;
    fView->Draw(nullptr);
    glFinish();
    drawer.StopDrawing();
    LView::OutOfFocus(nullptr);
  }
  TOpenGLView* fView = nullptr;
  LEditText* fLeft = nullptr;
  LEditText* fRight = nullptr;
  double fSum = 0.0;
};

void BM_DragTwoKnobSliderWithFields(benchmark::State& state) {
  LWindow::sMakeSystemWindows = false;
  InitEventLoop();
  auto app = std::make_unique<LCarbonApp>();
  testsupport::ScriptedMouse mouse;
  TOstrelOSHooks* saved = gOS.GetHooks();
  gOS.SetHooks(&mouse);
  // The knob pictures of the source tree in a data folder of the benchmark's own.
  namespace fs = std::filesystem;
  testsupport::ScratchFolder folder("sliders-benchmark");
  const fs::path interface = folder.MakeFolder("Interface");
  for (const auto& entry : fs::directory_iterator(fs::path(CORVANTIS_SOURCE_DIR) / "data" / "interface")) {
    if (entry.path().extension() == ".png") fs::copy_file(entry.path(), interface / entry.path().filename());
  }
  auto data = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", folder.String());
  auto* window = new LWindow(static_cast<GLContext*>(nullptr));
  window->ResizeFrameTo(640, 200, false);
  auto* view = new TOpenGLView;
  view->PutInside(window);
  view->ResizeFrameTo(640, 200, false);
  Panel panel;
  panel.fView = view;
  panel.fLeft = new LEditText(PaneAt(kLeftField, 10, 60, 80, 20), window, LStr255(""), 16, kLeftField);
  panel.fRight = new LEditText(PaneAt(kRightField, 100, 60, 80, 20), window, LStr255(""), 16, kRightField);
  panel.fLeft->PutInside(view);
  panel.fRight->PutInside(view);
  TNeoSlider::SSliderInfo info;
  info.valueMessage = 4100;
  info.hasLeftKnob = true;
  info.maximum = 1000.0;
  info.rightValue = 1000.0;
  info.leftFieldID = kLeftField;
  info.rightFieldID = kRightField;
  auto* slider = new TNeoSlider(PaneAt(40, 10, 10, 600, 30), info);
  slider->PutInside(view);
  window->Show();
  view->Show();
  slider->FinishCreate();
  slider->AddListener(&panel);

  for (auto _ : state) {
    // The left knob from its start across the track and back to the start.
    slider->SetLeftValue(0.0, true);
    Rect knob;
    slider->GetLeftKnobRect(0.0, knob);
    const SInt16 h = SInt16((knob.left + knob.right) / 2), v = SInt16((knob.top + knob.bottom) / 2);
    std::vector<Point> through;
    for (int i = 1; i <= kSteps; ++i) through.push_back(Point{v, SInt16(h + i * 580 / kSteps)});
    mouse.Drag(slider, Point{v, h}, through);
  }
  state.counters["per_step"] =
      benchmark::Counter(double(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(panel.fSum);

  delete window;
  gOS.SetHooks(saved);
  app.reset();
  data.reset();
  LWindow::sMakeSystemWindows = true;
}
BENCHMARK(BM_DragTwoKnobSliderWithFields)->Unit(benchmark::kMillisecond);

}  // namespace
