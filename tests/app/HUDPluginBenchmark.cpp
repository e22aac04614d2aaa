// The heads-up display over a dense star field: the whole program's sky window at night
// (1024 x 768, every star of the catalogue above the horizon), the gaze 60 degrees up with
// a 60 degree field, the mouse moved across the view for 600 frames, a step each frame. Each frame is what the
// event loop gives the pointer: the motion event, the mouse tracker's tick, the sky view
// drawn. The hover delay runs on a clock that moves a tick (1/60 s) a frame.
//
//   box=0  the box switched off (no search runs at all)
//   box=1  the box on with the default hover delay: it shows only where the pointer rests
//          on one star long enough
//   box=2  the box on without a delay: it is drawn in every frame with a star under the
//          pointer
//
// Counters: "frames", "frame_ms" (mean), "frame_p99_ms", "searches_per_frame" (the
// plug-in's closest-object searches, mean) and "searches_max" (the most in any one frame:
// at most one), "object_frames" (frames with an object under the pointer), "stars" drawn in
// the last frame.
//
// BM_HUDStillSky: the same window with the catalogue's own limits, the time stopped, the box on
// with its default delay and the pointer resting on bare sky in the middle of the view: 200
// frames of a still sky, each with the tracker's tick. Counters: "frame_ms", "searches_per_frame"
// and "body_walks_per_frame" (walks of the body tree for the body under the pointer, mean).
// For instruction counts of the main thread:
//   valgrind --tool=callgrind --separate-threads=yes --collect-atstart=no \
//     --toggle-collect='*DrawStillFrames*' app_benchmark --benchmark_filter=HUDStillSky
//
// Needs the data folder (target corvantis_data); run under SDL_VIDEODRIVER=offscreen
// LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "NightSkyProgram.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/EventLoop.h"
#include "app/NCursor.h"
#include "foundation/geometry/TPolar.h"
#include "render/LCommander.h"
#include "layers/stars/TStarOptions.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "document/TSituation.h"
#include "plugins/THUDPlugin.h"
#include "projection/TProjector.h"
#include "render/UDrawingUtils.h"

namespace {

using nightsky::NightSkyProgram;
using nightsky::TheNightSkyProgram;

constexpr double kTick = 1e6 / 60.0;  // microseconds
constexpr int kFrames = 600;
constexpr int kStillFrames = 200;

struct HUDBenchClock {
  double now = 0.0;  // microseconds
};
class HUDBenchHoverTimer : public TTimer {
 public:
  explicit HUDBenchHoverTimer(HUDBenchClock& clock) : fClock(clock) { fStartTime = clock.now; }
  void Reset() override { fStartTime = fClock.now; }
  double ElapsedMicroseconds() override { return fClock.now - fStartTime; }

 private:
  HUDBenchClock& fClock;
};

// No modifier keys held, read at once.
UInt16 HUDBenchNoModifiers() { return 0; }
class HUDBenchKeysTimer : public TTimer {
 public:
  double ElapsedMicroseconds() override { return 1e6; }
};

// The pointer at a local point of the sky view, as the event loop hands it to the tracker.
void HUDBenchMoveMouse(TScene* scene, FPoint local) {
  Point where{SInt16(local.v), SInt16(local.h)};
  scene->LocalToPortPoint(where);
  scene->PortToGlobalPoint(where);
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = where.h;
  motion.motion.y = where.v;
  SDL_PushEvent(&motion);
  gMouseTracker->SpendTime(EventRecord{});
}

void BM_HUDOverDenseStars(benchmark::State& state) {
  NightSkyProgram& program = TheNightSkyProgram();
  if (program.scene == nullptr || program.stars == nullptr || program.stars->GetStarOptions() == nullptr ||
      gMouseInfo == nullptr || gMouseTracker == nullptr) {
    state.SkipWithError("no sky window with stars and the heads-up display (build corvantis_data, run with a GL display)");
    return;
  }
  program.SizeSkyView(1024, 768);
  TScene* scene = program.scene;
  if (LWindow* window = scene->GetWindow()) {
    window->Activate();
    LCommander::SwitchTarget(window);
  }
  TStarOptions* options = program.stars->GetStarOptions();
  const SInt32 offset = options->GetMagnitudeOffset();
  const bool cutOn = options->GetCutOn();
  const SInt32 brightest = options->GetBrightestCut(), dimmest = options->GetDimmestCut();
  options->SetMagnitudeOffset(3000);
  options->SetCutOn(true);
  options->TakeCutRangeSliderValues(-30.0, 16.0);
  TProjector* projector = scene->GetProjector();
  projector->SetFieldOfView(60.0 * kRadiansPerDegree, 45.0 * kRadiansPerDegree, false);
  projector->SetGazePolar(kLocalCoordinates, TPolar(200.0 * kRadiansPerDegree, 60.0 * kRadiansPerDegree, 1.0), false);

  HUDBenchClock clock;
  HUDBenchKeysTimer expired;
  gMouseInfo->UseTimers(std::make_unique<HUDBenchHoverTimer>(clock), std::make_unique<HUDBenchHoverTimer>(clock));
  TModiferKeys::sReadModifiers = &HUDBenchNoModifiers;
  TModiferKeys::sStopwatch = &expired;
  const bool showHUD = gMouseInfo->prefs.showHUD;
  const double delay = gMouseInfo->prefs.delayTicks;
  gMouseInfo->prefs.showHUD = state.range(0) != 0;
  if (state.range(0) == 2) gMouseInfo->prefs.delayTicks = 0.0;

  SDimension16 size;
  scene->GetFrameSize(size);
  std::vector<double> milliseconds;
  std::uint64_t searches = 0, most = 0;
  int objectFrames = 0;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      // Left to right across the view, weaving up and down.
      const double along = double(frame) / kFrames;
      const FPoint at(float(size.height * (0.5 + 0.3 * std::sin(along * 6.0 * 3.14159265358979))),
                      float(size.width * (0.1 + 0.8 * along)));
      const std::uint64_t before = gMouseInfo->CountObjectSearches();
      const auto start = std::chrono::steady_clock::now();
      HUDBenchMoveMouse(scene, at);
      scene->RefreshInvalidate();
      scene->Draw(nullptr);
      milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      const std::uint64_t ran = gMouseInfo->CountObjectSearches() - before;
      searches += ran;
      most = std::max(most, ran);
      if (gMouseTracker->GetCurrentObject() != nullptr) ++objectFrames;
      clock.now += kTick;
    }
  }

  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
  gMouseInfo->prefs.showHUD = showHUD;
  gMouseInfo->prefs.delayTicks = delay;
  gMouseInfo->UseTimers(std::make_unique<TTimer>(), std::make_unique<TTimer>());
  TModiferKeys::sReadModifiers = &GetCurrentKeyModifiers;
  TModiferKeys::sStopwatch = nullptr;
  ValidateModifierKeyStates();
  options->SetMagnitudeOffset(offset);
  options->SetCutOn(cutOn);
  options->TakeCutRangeSliderValues(brightest / 100.0, dimmest / 100.0);

  const double frames = double(milliseconds.size());
  double sum = 0;
  for (double t : milliseconds) sum += t;
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["frames"] = frames;
  state.counters["frame_ms"] = sum / frames;
  state.counters["frame_p99_ms"] = milliseconds[std::size_t(std::lround(0.99 * (frames - 1)))];
  state.counters["searches_per_frame"] = double(searches) / frames;
  state.counters["searches_max"] = double(most);
  state.counters["object_frames"] = objectFrames;
  state.counters["stars"] = program.stars->fStarsDrawn;
}
BENCHMARK(BM_HUDOverDenseStars)->ArgName("box")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames of the still sky, each with the tracker's tick: a function of their own, for
// callgrind's --toggle-collect.
[[gnu::noinline]] void DrawStillFrames(TScene* scene, HUDBenchClock& clock, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    gMouseTracker->SpendTime(EventRecord{});
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
    clock.now += kTick;
  }
}

void BM_HUDStillSky(benchmark::State& state) {
  NightSkyProgram& program = TheNightSkyProgram();
  if (program.scene == nullptr || gMouseInfo == nullptr || gMouseTracker == nullptr) {
    state.SkipWithError("no sky window with the heads-up display (build corvantis_data, run with a GL display)");
    return;
  }
  program.SizeSkyView(1024, 768);
  TScene* scene = program.scene;
  if (LWindow* window = scene->GetWindow()) {
    window->Activate();
    LCommander::SwitchTarget(window);
  }
  auto* planets = dynamic_cast<TPlanetLayer*>(scene->GetSituation()->FindLayer(10000));
  TProjector* projector = scene->GetProjector();
  projector->SetFieldOfView(60.0 * kRadiansPerDegree, 45.0 * kRadiansPerDegree, false);
  projector->SetGazePolar(kLocalCoordinates, TPolar(200.0 * kRadiansPerDegree, 60.0 * kRadiansPerDegree, 1.0), false);

  HUDBenchClock clock;
  HUDBenchKeysTimer expired;
  gMouseInfo->UseTimers(std::make_unique<HUDBenchHoverTimer>(clock), std::make_unique<HUDBenchHoverTimer>(clock));
  TModiferKeys::sReadModifiers = &HUDBenchNoModifiers;
  TModiferKeys::sStopwatch = &expired;
  const bool showHUD = gMouseInfo->prefs.showHUD;
  gMouseInfo->prefs.showHUD = true;

  SDimension16 size;
  scene->GetFrameSize(size);
  HUDBenchMoveMouse(scene, FPoint(float(size.height) * 0.5f, float(size.width) * 0.5f));
  // Settled first: the shaders made, the star chunks of the view read.
  for (int frame = 0; frame < 20; ++frame) {
    gMouseTracker->SpendTime(EventRecord{});
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
    RunEventLoopFor(0.01);
  }
  double milliseconds = 0.0;
  std::uint64_t searches = 0;
  SInt32 walks = 0;
  int frames = 0;
  for (auto _ : state) {
    const std::uint64_t searchesBefore = gMouseInfo->CountObjectSearches();
    const SInt32 walksBefore = planets != nullptr ? planets->GetClosestBodyWalks() : 0;
    const auto start = std::chrono::steady_clock::now();
    DrawStillFrames(scene, clock, kStillFrames);
    milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    searches += gMouseInfo->CountObjectSearches() - searchesBefore;
    walks += (planets != nullptr ? planets->GetClosestBodyWalks() : 0) - walksBefore;
    frames += kStillFrames;
  }

  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
  gMouseInfo->prefs.showHUD = showHUD;
  gMouseInfo->UseTimers(std::make_unique<TTimer>(), std::make_unique<TTimer>());
  TModiferKeys::sReadModifiers = &GetCurrentKeyModifiers;
  TModiferKeys::sStopwatch = nullptr;
  ValidateModifierKeyStates();

  state.counters["frame_ms"] = milliseconds / frames;
  state.counters["searches_per_frame"] = double(searches) / frames;
  state.counters["body_walks_per_frame"] = double(walks) / frames;
}
BENCHMARK(BM_HUDStillSky)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
