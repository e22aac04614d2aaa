// A star-contrast slider dragged on the Stars page over a sky view: each step of the drag is
// one message to the page, one change list read by the application record, and one sky view
// drawn at once (the slider's tracking flag is on while it is dragged). Reports the time
// from the slider's step to the drawn sky, and the share of it spent outside drawing.
// Built, not run by CTest: build/tests/test_panels_preferences_benchmark.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "layers/TLHList.h"
#include "panels/preferences/TPrefPanel.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/TPreferencesDialogServices.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "ui/controls/URegistrarUI.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// A slider whose drag the benchmark steps itself: the tracking flag as a drag sets it.
class SteppedSlider : public TNeoSlider {
 public:
  explicit SteppedSlider(LStream* stream) : TNeoSlider(stream) {}
  void Step(double value) {
    fTracking = true;
    SetRightValue(value, true);
    BroadcastValueMessage();
    fTracking = false;
  }
};

// The application's record as a value list that each change list is read into; the sky
// views drawn as the program draws them.
class RecordServices : public TPreferencesDialogServices {
 public:
  void ReadPrefsFromValueList(TValueList& list) override {
    for (const TValuePair* pair : list.GetPairs()) {
      LStr255 name, value;
      pair->GetLabel(name);
      pair->GetValue(value);
      fRecord.Set(name, value, 0);
    }
  }
  void RefreshAllScenes(bool now) override {
    const auto start = std::chrono::steady_clock::now();
    TScene::RefreshAllScenes(now);
    fDrawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  TValueList fRecord{1, 2};
  double fDrawSeconds = 0.0;
};

void BM_DragStarContrastToDrawnSky(benchmark::State& state) {
  TPaneDrawerHooks hooks;
  TOpenGLDrawer::SetHooks(&hooks);
  LWindow::sMakeSystemWindows = false;
  SetResourcesFolder(std::string(CORVANTIS_SOURCE_DIR) + "/resources");
  RegisterAllPPClasses();
  RegisterUIClasses();
  URegistrar::RegisterClass<SteppedSlider>(TNeoSlider::class_ID);
  TPrefPanel::RegisterClass();
  URegistrar::RegisterClass<TPreferenceDialog>(TPreferenceDialog::class_ID);
  if (!URegistrar::IsRegistered('StBr')) URegistrar::RegisterClass<LView>('StBr');
  RecordServices services;
  TPreferencesDialogServices::Set(&services);

  TLHList registry;
  TLHList::SetApplicationRegistry(&registry);
  TSituation::SetupToolboxStatics();
  auto situation = std::make_unique<TSituation>();
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDate(2451545.0);
  auto window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
  window->ResizeFrameTo(800, 600, false);
  SPaneInfo info;
  info.width = 800;
  info.height = 600;
  info.visible = info.enabled = 1;
  auto* scene = new TScene(info, SViewInfo(), situation.get(), 0.0, 0.0, -1.0, -1.0, true);
  scene->PutInside(window.get());
  scene->Show();
  scene->FinishCreate();
  window->Show();
  if (!scene->GetDrawer().OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    TOpenGLDrawer::SetHooks(nullptr);
    return;
  }

  // The whole preferences window of the default edition, every page made; the Stars page
  // holds the slider.
  auto* dialog = dynamic_cast<TPreferenceDialog*>(UReanimator::CreateWindow(4010, nullptr));
  if (dialog == nullptr) {
    state.SkipWithError("no preferences window");
    return;
  }
  TPreferenceDialog::sClientInstance = dialog;
  auto* slider = dynamic_cast<SteppedSlider*>(dialog->FindPaneByID('StCo'));
  if (slider == nullptr) {
    state.SkipWithError("no star-contrast slider on the Stars page");
    return;
  }
  long steps = 0;
  double stepSeconds = 0.0;
  for (auto _ : state) {
    for (int i = 0; i <= 100; ++i) {
      const auto start = std::chrono::steady_clock::now();
      slider->Step(i / 100.0);
      stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++steps;
    }
  }
  state.counters["ms_per_step_to_drawn_sky"] = 1000.0 * stepSeconds / double(steps);
  state.counters["ms_per_step_outside_drawing"] = 1000.0 * (stepSeconds - services.fDrawSeconds) / double(steps);
  delete dialog;
  window.reset();
  TPreferencesDialogServices::Set(nullptr);
  TLHList::SetApplicationRegistry(nullptr);
  TOpenGLDrawer::SetHooks(nullptr);
}

}  // namespace

BENCHMARK(BM_DragStarContrastToDrawnSky)->Unit(benchmark::kMillisecond)->Iterations(3);
