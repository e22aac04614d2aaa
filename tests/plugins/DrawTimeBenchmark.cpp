// The cost of the plug-ins' draw-time functions over a frame of 100,000 stars: ten built-in
// plug-ins each register a function (a direction test against a cone, as a marking plug-in
// would do). With active functions every star gets its record and the ten calls; without
// (every set-up function answering 0) the frame skips the step after one look.
// Reported per frame, and per object through the items-per-second counter.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "plugins/TPlugin.h"
#include "plugins/UPlugins.h"

namespace {

constexpr int kStars = 100000;
constexpr int kPlugins = 10;
std::int32_t gActive = 1;
long gMarked = 0;

void MarkNearTheCentre(PDrawTimeObject* object) {
  // Within about 5 degrees of +z.
  if (object->z > 0.9962) object->mark = 1;
}
std::int32_t Setup(PDrawSetup*) { return gActive; }

class MarkingPlugin : public TPlugin {
 public:
  std::int32_t DoOperation(std::int32_t operation, void* record) override {
    if (operation == kCVDrawTimeFunctionsOp) {
      auto* registration = static_cast<PDrawTimeRegistration*>(record);
      registration->draw = &MarkNearTheCentre;
      registration->setup = &Setup;
    }
    return 0;
  }
};

struct Star {
  double x, y, z;
};

std::vector<Star> StarField() {
  std::mt19937 random(20261215);
  std::normal_distribution<double> normal;
  std::vector<Star> stars(kStars);
  for (Star& star : stars) {
    double x = normal(random), y = normal(random), z = normal(random);
    const double length = std::sqrt(x * x + y * y + z * z);
    star = {x / length, y / length, z / length};
  }
  return stars;
}

void DrawFrame(benchmark::State& state, std::int32_t active) {
  UPlugins host(nullptr, "", nullptr, [](TValueList*) {
    UPlugins::PluginList list;
    for (int i = 0; i < kPlugins; ++i) list.push_back(std::make_unique<MarkingPlugin>());
    return list;
  });
  const std::vector<Star> stars = StarField();
  gActive = active;
  for (auto _ : state) {
    host.SetupDrawTimeFunctions(nullptr);
    if (!host.HasActiveDrawTimeFunctions()) continue;  // as a drawing layer does
    for (int i = 0; i < kStars; ++i) {
      PDrawTimeObject object;
      host.InitializeDrawTimeObject(object);
      object.x = stars[i].x, object.y = stars[i].y, object.z = stars[i].z;
      object.index = i;
      if (host.DoDrawTimeFunctions(nullptr, &object, false)) ++gMarked;
    }
  }
  benchmark::DoNotOptimize(gMarked);
  state.SetItemsProcessed(state.iterations() * kStars);
}

void BM_FrameWithActiveDrawTimeFunctions(benchmark::State& state) { DrawFrame(state, 1); }
void BM_FrameWhoseSetUpSkipsThem(benchmark::State& state) { DrawFrame(state, 0); }

BENCHMARK(BM_FrameWithActiveDrawTimeFunctions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWhoseSetUpSkipsThem)->Unit(benchmark::kMicrosecond);

}  // namespace
