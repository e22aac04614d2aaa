// Slides in a 1024 x 768 view drawn into its frame buffer: whole frames without slides and
// with 20 slides of one picture on the sky (one shared texture), and with 20 slides of 20
// pictures. The "fps" counters are the figures to read; "uploads" counts the picture uploads
// of the run (one a file: slides of one file share one texture).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "platform/ImagePNG.h"
#include "presentation/slides/TSlide.h"
#include "presentation/slides/TSlidePlayer.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

using namespace slide_keys;
constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;

// Building this sets up a whole drawing environment. The members are ready before the constructor
// body runs, so the folder, hooks and registry exist when their paths and addresses are handed
// out.
struct SlideView {
  SlideView() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    UOptions::sDataFolder = LFile(scratch.String());
    // 262144 bytes of one value, written to all 20 files. The files differ in name alone, so the
    // run with 20 pictures measures separate textures, not different contents.
    std::vector<UInt8> pixels(256 * 256 * 4, 200);
    for (int k = 0; k < 20; ++k)
      PNGEncoder::WriteBGRA(scratch.PathTo("picture" + std::to_string(k) + ".png"), pixels.data(), 256, 256, false);
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    TSlidePlayer::Install();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    // The cast gives the null a type, which selects the constructor taking a context.
    window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(kWidth, kHeight, false);
    window->Show();
    SPaneInfo pane;
    pane.width = kWidth;
    pane.height = kHeight;
    pane.enabled = true;
    scene = new TScene(pane, SViewInfo(), situation.get(), 0.3, 1.0, -1.0, -1.0, true);
    scene->PutInside(window.get());
    scene->Show();
    scene->FinishCreate();
  }
  // The window goes first because it owns the scene, which was built on the situation. The
  // registry and hooks are members, so their static pointers are cleared before the members are
  // destroyed.
  ~SlideView() {
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }
  // The removal is a command of its own, because one that carries both All and a name creates
  // nothing.
  void Show(int count, bool oneFile) {
    TValueList kill("");
    kill.Set(kList, kKill, std::string("All"), 0);
    scene->HandleSlideCommand(&kill);
    for (int k = 0; k < count; ++k) {
      TValueList command("");
      // The text before the comma names the file, and the whole text identifies the slide. With
      // oneFile, k = 7 gives "picture0.png,7"; without the suffix all 20 commands would update a
      // single slide.
      command.Set(kList, kName, "picture" + std::to_string(oneFile ? 0 : k) + ".png," + std::to_string(k), 0);
      // Altitudes cycle through 40, 50, 60 and 70 while azimuths step by 18 degrees from 0 to 342,
      // which spreads 20 slides round the sky.
      command.Set(kList, kAltitude, std::to_string(40 + (k % 4) * 10), 0);
      command.Set(kList, kAzimuth, std::to_string(k * 18), 0);
      command.Set(kList, kSize, std::string("15"), 0);
      command.Set(kList, kDrawState, std::string("4"), 0);
      scene->HandleSlideCommand(&command);
    }
  }

  testsupport::ScratchFolder scratch{"slides-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;  // owned by the window
};

// Built on the first call and then shared by all the benchmarks, so slides left by one run are
// still there until Show removes them.
SlideView& TheView() {
  static SlideView view;
  return view;
}

void Frames(benchmark::State& state, int count, bool oneFile) {
  SlideView& view = TheView();
  if (!view.scene->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  view.Show(count, oneFile);
  // Read after the commands and before the first frame, so the counter covers only uploads made
  // while drawing.
  const SInt32 uploads = TSlide::sTextureUploads;
  for (auto _ : state) {
    view.scene->RefreshInvalidate();
    view.scene->Draw(nullptr);
  }
  // A rate counter is divided by the elapsed time, which UseRealTime makes wall-clock time: 300
  // frames in 2 seconds read as 150.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["uploads"] = double(TSlide::sTextureUploads - uploads);
}

void BM_FrameWithoutSlides(benchmark::State& state) { Frames(state, 0, true); }
void BM_FrameWith20SlidesOfOnePicture(benchmark::State& state) { Frames(state, 20, true); }
void BM_FrameWith20SlidesOf20Pictures(benchmark::State& state) { Frames(state, 20, false); }
BENCHMARK(BM_FrameWithoutSlides)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWith20SlidesOfOnePicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWith20SlidesOf20Pictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
