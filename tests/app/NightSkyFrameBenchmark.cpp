// The whole program's night sky: a new document's sky window, every layer as the program
// makes it (ground, atmosphere, stars, planets, names), the sky view sized 1024 x 768 and
// 1920 x 1080, drawn frame after frame to the screen (each frame composited, as the event
// loop draws it). Arguments: the sky view's width and height, and the faintest magnitude
// in tenths (0: the program's default limits; else the stars cut there, with the star sizes
// left as the view draws them, for a comparison with another program limited to the same
// magnitude; 160 and fainter: every catalogue star, the view's limit pushed past its own, which
// also draws every star larger). Counters: "fps", "p50_ms", "p99_ms", "stars" drawn a frame,
// "limit" (the faintest magnitude the stars were drawn to, which is the view's own where that
// is brighter than the cut: the limit to give the other program), and the sky view's size. The time is stopped at a
// night at the start-up place. With CORVANTIS_BENCH_SHOT=<prefix> each case's last frame is
// written to <prefix>-<w>x<h>-<faintest>.ppm, to look at. Needs the data folder (target corvantis_data); run under
// SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NightSkyProgram.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "time/TFlowingTime.h"

namespace {

using nightsky::NightSkyProgram;
using nightsky::TheNightSkyProgram;

// The sky view's last frame as a binary PPM (read from the view's own frame buffer, which
// keeps the frame after the window is composed).
void WriteFrame(TScene* scene, const std::string& path) {
  TOpenGLDrawer* drawer = scene->GetViewOpenGLDrawer();
  if (drawer == nullptr) return;
  SDimension16 size;
  scene->GetFrameSize(size);
  drawer->StartDrawing();
  if (!drawer->IsDrawing()) return;
  std::vector<unsigned char> pixels(std::size_t(size.width) * size.height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  drawer->StopDrawing();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", int(size.width), int(size.height));
  // Bottom row first in GL; top row first in the file.
  for (int row = size.height - 1; row >= 0; --row)
    std::fwrite(&pixels[std::size_t(row) * size.width * 3], 1, std::size_t(size.width) * 3, file);
  std::fclose(file);
}

void BM_NightSky(benchmark::State& state) {
  NightSkyProgram& program = TheNightSkyProgram();
  if (program.scene == nullptr || program.stars == nullptr || program.stars->GetStarOptions() == nullptr) {
    state.SkipWithError("no sky window with stars (build corvantis_data, run with a GL display)");
    return;
  }
  program.SizeSkyView(SInt16(state.range(0)), SInt16(state.range(1)));
  TStarOptions* options = program.stars->GetStarOptions();
  const SInt32 offset = options->GetMagnitudeOffset();
  const bool cutOn = options->GetCutOn();
  const SInt32 brightest = options->GetBrightestCut(), dimmest = options->GetDimmestCut();
  constexpr SInt32 kEveryStar = 160;
  if (state.range(2) != 0) {
    // The stress case goes past the view's own limit; a comparison only cuts.
    if (state.range(2) >= kEveryStar) options->SetMagnitudeOffset(3000);
    options->SetCutOn(true);
    options->TakeCutRangeSliderValues(-30.0, double(state.range(2)) / 10.0);
  }
  std::vector<double> milliseconds;
  double drawn = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    program.scene->RefreshInvalidate();
    program.scene->Draw(nullptr);
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    drawn += program.stars->fStarsDrawn;
  }
  const double limit = program.stars->GetLimitingMagnitude() / 100.0;
  if (const char* prefix = std::getenv("CORVANTIS_BENCH_SHOT")) {
    WriteFrame(program.scene, std::string(prefix) + "-" + std::to_string(state.range(0)) + "x" +
                                  std::to_string(state.range(1)) + "-" + std::to_string(state.range(2)) + ".ppm");
  }
  options->SetMagnitudeOffset(offset);
  options->SetCutOn(cutOn);
  options->TakeCutRangeSliderValues(brightest / 100.0, dimmest / 100.0);

  std::sort(milliseconds.begin(), milliseconds.end());
  double sum = 0;
  for (double t : milliseconds) sum += t;
  auto at = [&](double p) { return milliseconds[std::size_t(std::lround(p * double(milliseconds.size() - 1)))]; };
  // From the mean wall-clock frame: the renderer's threads do most of the work.
  state.counters["fps"] = 1000.0 * double(milliseconds.size()) / sum;
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["stars"] = drawn / double(milliseconds.size());
  state.counters["limit"] = limit;
  SDimension16 size;
  program.scene->GetFrameSize(size);
  state.counters["view_w"] = size.width;
  state.counters["view_h"] = size.height;
  // The field (degrees) and the gaze's altitude and azimuth (degrees), to set up the same
  // view in another program.
  if (TProjector* projector = program.scene->GetProjector()) {
    double width = 0, height = 0;
    projector->GetFieldOfView(width, height, false);
    TPolar gaze;
    projector->GetGazePolarAltAz(gaze);
    state.counters["field_w"] = width * kDegreesPerRadian;
    state.counters["field_h"] = height * kDegreesPerRadian;
    state.counters["gaze_alt"] = gaze.theta * kDegreesPerRadian;
    state.counters["gaze_az"] = gaze.phi * kDegreesPerRadian;
  }
}
BENCHMARK(BM_NightSky)
    ->ArgNames({"w", "h", "faintest"})
    ->ArgsProduct({{1024}, {768}, {0, 60}})
    ->ArgsProduct({{1920}, {1080}, {0, 60}})
    // Every star of the catalogue above the horizon (cut past its faintest star).
    ->Args({1024, 768, 160})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
