// The cost of WhichConstellation over random directions of the whole sky (the picker grid's
// lookup and at most three boundary tests), over the tables built into the data folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "layers/constellations/TConstellationDI.h"
#include "platform/Resources.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"

namespace {

void BM_WhichConstellation(benchmark::State& state) {
  const std::string data = testsupport::BuiltDataFolder();
  if (!std::filesystem::exists(std::filesystem::path(data) / "Resources" / "CoD2" / "0.hex")) {
    state.SkipWithError("the constellation tables are not built");
    return;
  }
  testsupport::ScopedEnv folder("CORVANTIS_DATA", data);
  SetResourcesFolder({});
  TConstellationDI di;
  std::mt19937 random(2000);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<TCartesian> directions;
  while (directions.size() < 4096) {
    TCartesian v(unit(random), unit(random), unit(random));
    if (v.GetLengthSquared() > 1.0 || v.GetLengthSquared() < 1e-6) continue;
    v.Normalize();
    directions.push_back(v);
  }
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(di.WhichConstellation(directions[k]));
    k = (k + 1) % directions.size();
  }
}
BENCHMARK(BM_WhichConstellation);

}  // namespace
