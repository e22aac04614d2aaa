// The cost of the plug-in drawing functions against the program's own drawing: a frame of
// the night-sky program's sky view (1024 x 768) into which 10,000 lines and 10,000 star
// images are drawn, between the view's pre-draw and post-draw steps as a plug-in's layer
// draws them, once through the exported functions (cv_LineTo, cv_PlotStar: a document
// looked up per call, the checks of the frame and the point) and once straight through the
// program's drawing (the global clipper, the star painter). Stars go into the star painter's
// batch in both and are drawn together when the frame ends. Counters: "frame_ms" (mean
// time of the drawing calls and the frame's end) and "per_call_ns".
//
// Needs the data folder (target corvantis_data); run under SDL_VIDEODRIVER=offscreen
// LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "NightSkyProgram.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLayer.h"
#include "plugins/api/CorvantisPlugin.h"
#include "render/TClipper.h"
#include "render/TOpenGLColour.h"
#include "render/TSkyDrawingServices.h"
#include "render/TStarDrawer.h"

namespace {

constexpr int kObjects = 10000;

struct Place {
  float x, y, x2, y2;
  double magnitude, colour;
};

std::vector<Place> Places() {
  std::mt19937 random(20261216);
  std::uniform_real_distribution<float> h(0.0f, 1023.0f), v(0.0f, 767.0f);
  std::uniform_real_distribution<double> magnitude(-2.0, 6.0), colour(-300000.0, 2000000.0);
  std::vector<Place> places(kObjects);
  for (Place& p : places) p = {h(random), v(random), h(random), v(random), magnitude(random), colour(random)};
  return places;
}

void DrawFrame(benchmark::State& state, bool throughTheFunctions) {
  nightsky::NightSkyProgram& program = nightsky::TheNightSkyProgram();
  if (program.scene == nullptr) {
    state.SkipWithError("no data folder or no display");
    return;
  }
  program.SizeSkyView(1024, 768);
  TScene* scene = program.scene;
  const std::vector<Place> places = Places();
  const TOpenGLColour orange(1.0f, 0.55f, 0.1f, 1.0f);
  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  double total = 0.0;
  long frames = 0;
  for (auto _ : state) {
    scene->PreDraw(true);
    const auto start = std::chrono::steady_clock::now();
    if (throughTheFunctions) {
      for (const Place& p : places) cv_LineTo(p.x, p.y, p.x2, p.y2, 1.0f, 0.55f, 0.1f, 1.0f, 0xFFFF);
      for (const Place& p : places) cv_PlotStar(0, p.x, p.y, p.magnitude, p.colour);
    } else {
      TScreenEnvironment* environment = services.GetScreenEnvironment(scene);
      const bool white = services.CurrentlyDrawingOverWhiteSky(scene);
      TStarColours& colours = TStarColours::Current();
      for (const Place& p : places) gClipper.LineTo(FPoint(p.y, p.x), FPoint(p.y2, p.x2), orange, 1.0f, 0xFFFF);
      for (const Place& p : places) {
        const TOpenGLColour* colour = colours.BV2Colour(static_cast<SInt32>(p.colour * 0.001), false);
        const double diameter = colours.Magnitude2PixelDiameter(services.GetPrintInfo(scene), colour, p.magnitude, 5.0);
        TStarLayer::RawDrawStar(FPoint(p.y, p.x), static_cast<float>(diameter), colour, environment, white, false, 1.0,
                                false, 0);
      }
    }
    TStarDrawer::DrawStars();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++frames;
    scene->PostDraw(true);
  }
  state.counters["frame_ms"] = frames > 0 ? total / double(frames) : 0.0;
  state.counters["per_call_ns"] = frames > 0 ? total * 1e6 / double(frames) / (2.0 * kObjects) : 0.0;
}

void BM_ThroughThePluginFunctions(benchmark::State& state) { DrawFrame(state, true); }
void BM_ThroughTheProgramsOwnDrawing(benchmark::State& state) { DrawFrame(state, false); }

BENCHMARK(BM_ThroughThePluginFunctions)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ThroughTheProgramsOwnDrawing)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
