// What the plug-in boundary adds to the view's conversions: 10,000 directions converted
// from J2000 to the horizon system and projected to window points, once through the
// functions the program exports to plug-ins (called through the dynamic symbols, as a
// plug-in calls them) and once through the program's own localizer and projector.
// Reported per batch of 10,000 and per direction (items per second). Needs the data folder
// (target corvantis_data); run under SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <random>
#include <vector>

#include "NightSkyProgram.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "plugins/UPlugins.h"
#include "plugins/api/CorvantisPlugin.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"

namespace {

using nightsky::TheNightSkyProgram;

constexpr int kDirections = 10000;

std::vector<PCartesian> Directions() {
  std::mt19937 random(20261216);
  std::normal_distribution<double> normal;
  std::vector<PCartesian> directions(kDirections);
  for (PCartesian& d : directions) {
    d = {normal(random), normal(random), normal(random)};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    d = {d.x / length, d.y / length, d.z / length};
  }
  return directions;
}

using ConversionProc = std::int32_t (*)(std::uint32_t, std::int32_t, std::int32_t, PCartesian, double*);
using WindowPointProc = std::int32_t (*)(std::uint32_t, std::int32_t, PCartesian, double*, double*, std::uint8_t*);

void BM_ThroughThePluginFunctions(benchmark::State& state) {
  auto& program = TheNightSkyProgram();
  if (program.scene == nullptr) {
    state.SkipWithError("no sky window (build corvantis_data)");
    return;
  }
  auto convert = reinterpret_cast<ConversionProc>(dlsym(RTLD_DEFAULT, "cv_CoordinateConversion"));
  auto project = reinterpret_cast<WindowPointProc>(dlsym(RTLD_DEFAULT, "cv_XYZToWindowPoint"));
  if (convert == nullptr || project == nullptr) {
    state.SkipWithError("the program does not export the plug-in functions");
    return;
  }
  const std::uint32_t document = std::uint32_t(UPlugins::DocumentReference(program.scene));
  const std::vector<PCartesian> directions = Directions();
  double sum = 0.0;
  for (auto _ : state) {
    for (const PCartesian& d : directions) {
      double local[3];
      convert(document, kCVSystemJ2000, kCVSystemHorizon, d, local);
      double h = 0.0, v = 0.0;
      std::uint8_t visible = 0;
      project(document, kCVSystemHorizon, PCartesian{local[0], local[1], local[2]}, &h, &v, &visible);
      sum += h + v + visible;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kDirections);
}

void BM_InsideTheProgram(benchmark::State& state) {
  auto& program = TheNightSkyProgram();
  if (program.scene == nullptr) {
    state.SkipWithError("no sky window (build corvantis_data)");
    return;
  }
  TLocalizer* localizer = program.scene->GetSituation()->GetLocalizer();
  TProjector* projector = program.scene->GetProjector();
  const std::vector<PCartesian> directions = Directions();
  double sum = 0.0;
  for (auto _ : state) {
    for (const PCartesian& d : directions) {
      TCartesian local;
      localizer->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, TCartesian(d.x, d.y, d.z), local);
      VPoint point;
      const bool visible = projector->CoordSphere2Window8PointFloat(kLocalCoordinates, local, point);
      sum += point.h / 256.0 + point.v / 256.0 + (visible ? 1 : 0);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kDirections);
}

BENCHMARK(BM_ThroughThePluginFunctions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsideTheProgram)->Unit(benchmark::kMicrosecond);

}  // namespace
