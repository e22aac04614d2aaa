// How long a key takes in an edit field: 1,000 characters typed one at a time through the
// window system's text input, each followed by the redraw of the window that holds the field
// (a 240-pixel field in an OpenGL view drawn off screen). The field is emptied every 200
// characters so that it never reaches its limit. state.range(0) 0 leaves out the redraw, to
// tell the field's own work from the window's drawing.
// Built, not run by CTest: build/tests/test_framework_benchmark.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/files/LStream.h"
#include "framework/LCarbonApp.h"
#include "framework/LEditText.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"

namespace {

void BM_TypeAThousandCharactersWithRedraw(benchmark::State& state) {
  constexpr int kKeys = 1000;
  LWindow::sMakeSystemWindows = false;
  auto app = std::make_unique<LCarbonApp>();
  auto* window = new LWindow(static_cast<GLContext*>(nullptr));
  window->ResizeFrameTo(320, 80, false);
  auto* content = new TOpenGLView;
  content->PutInside(window);
  content->ResizeFrameTo(320, 80, false);
  SPaneInfo info;
  info.width = 240;
  info.height = 22;
  info.left = 20;
  info.top = 20;
  info.visible = info.enabled = 1;
  auto* field = new LEditText(info, window, nullptr, 255, 'Fiel');
  field->PutInside(content);
  content->Show();
  window->Select();
  LCommander::SwitchTarget(field);
  LEditText::SetAlertProc([] {});
  // Letters, a space, digits and accented letters: "Véga 7 ".
  const std::string keys[] = {"V", "\xC3\xA9", "g", "a", " ", "7", " "};
  for (auto _ : state) {
    for (int i = 0; i < kKeys; ++i) {
      if (i % 200 == 0) field->SetText("");
      field->TypeUTF8(keys[i % 7]);
      if (state.range(0) != 0) window->DrawAll();
    }
  }
  if (field->GetText().size() != 200) state.SkipWithError("a key was lost");
  state.SetItemsProcessed(state.iterations() * kKeys);
  state.counters["per_key"] = benchmark::Counter(double(state.iterations()) * kKeys,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  LEditText::SetAlertProc(nullptr);
  delete window;
  app.reset();
}
BENCHMARK(BM_TypeAThousandCharactersWithRedraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
