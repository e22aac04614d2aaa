// The image editor's answer to its buttons: from the press of a nudge button (a turn) to the
// preview drawn again, with the image's 512 x 512 picture filling the 340 x 340 preview
// ("mean_ms" a press). The same for a transparency change, which loads the picture again.

#include <benchmark/benchmark.h>

#include <chrono>

#include "layers/images/TImageObject.h"
#include "layers/images/editor/TImageEditor.h"
#include "tests/layers/images/editor/ImageEditorFixture.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

class BenchSky : public imageeditortest::ImageEditorSky {
 public:
  void TestBody() override {}
  void Start() { SetUp(); }
  void Stop() { TearDown(); }
  static void Press(TImageEditor* editor, PaneIDT message) { Send(editor, message); }
  TImageEditor* Open() {
    imageeditortest::SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 10 * 3.141592653589793 / 180 / 60);
    TImageEditor* editor = AddImageAround(m51);
    if (editor == nullptr) return nullptr;
    const RGBAImage picture = Picture(512, 512);
    editor->MessagePaste(&picture);
    editor->RedrawPreview();
    return editor;
  }
};

void Report(benchmark::State& state, double totalMs, long presses) {
  state.counters["mean_ms"] = presses > 0 ? totalMs / double(presses) : 0.0;
}

void BM_NudgeToRedrawnPreview(benchmark::State& state) {
  BenchSky sky;
  sky.Start();
  TImageEditor* editor = sky.Open();
  if (editor == nullptr) {
    state.SkipWithError("no editor");
    sky.Stop();
    return;
  }
  double total = 0.0;
  long presses = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    BenchSky::Press(editor, 'RTLe');  // the step and the preview drawn at once
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++presses;
  }
  Report(state, total, presses);
  sky.Stop();
}
BENCHMARK(BM_NudgeToRedrawnPreview)->Unit(benchmark::kMillisecond);

void BM_TransparencyToRedrawnPreview(benchmark::State& state) {
  BenchSky sky;
  sky.Start();
  TImageEditor* editor = sky.Open();
  auto* slider = editor != nullptr ? dynamic_cast<TNeoSlider*>(editor->FindPaneByID(TImageEditor::kTransparency)) : nullptr;
  if (slider == nullptr) {
    state.SkipWithError("no editor");
    sky.Stop();
    return;
  }
  double total = 0.0;
  long presses = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    slider->SetRightValue(double(presses % 200), true);
    slider->BroadcastValueMessage();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++presses;
  }
  Report(state, total, presses);
  sky.Stop();
}
BENCHMARK(BM_TransparencyToRedrawnPreview)->Unit(benchmark::kMillisecond);

}  // namespace
