// One step of 5000 satellites, as a frame of the satellite layer asks for them: each
// orbit's position a little later than the last.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "time/orbits/cEci.h"
#include "time/orbits/cOrbit.h"
#include "time/orbits/cTle.h"

namespace {

// A set of elements written in the two-line format (checksums are not needed here).
std::unique_ptr<cOrbit> MakeOrbit(int k, double inclination, double eccentricity,
                                  double meanMotion) {
  char line1[80], line2[80];
  std::snprintf(line1, sizeof line1,
                "1 %05dU 98067A   24060.%08d  .00001234  00000-0  23456-4 0  999 ", k % 100000,
                (k * 7919) % 100000000);
  std::snprintf(line2, sizeof line2, "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d ", k % 100000,
                inclination, (k * 37) % 360 + 0.1234, int(eccentricity * 1e7), (k * 53) % 360 + 0.5,
                (k * 97) % 360 + 0.25, meanMotion, k % 100000);
  return std::make_unique<cOrbit>(cTle("", line1, line2));
}

std::vector<std::unique_ptr<cOrbit>> MakeOrbits(int count, int deepEvery) {
  std::vector<std::unique_ptr<cOrbit>> orbits;
  for (int k = 0; k < count; ++k) {
    if (deepEvery > 0 && k % deepEvery == 0) {
      // Deep space: geostationary, 12-hour Molniya and GPS-like orbits in turn.
      switch ((k / deepEvery) % 3) {
        case 0: orbits.push_back(MakeOrbit(k, 0.05 + k % 5, 0.0003, 1.0027)); break;
        case 1: orbits.push_back(MakeOrbit(k, 63.4, 0.72, 2.0062)); break;
        default: orbits.push_back(MakeOrbit(k, 55.0, 0.005, 2.0056)); break;
      }
    } else {
      orbits.push_back(MakeOrbit(k, 20.0 + k % 80, 0.0001 + (k % 50) * 0.0004,
                                 12.0 + (k % 400) * 0.01));
    }
  }
  return orbits;
}

void PropagateAll(benchmark::State& state, int deepEvery) {
  auto orbits = MakeOrbits(5000, deepEvery);
  double minutes = 0.0;
  cEci eci;
  for (auto _ : state) {
    minutes += 1.0 / 60.0;  // one second later each frame
    for (auto& orbit : orbits) {
      orbit->getPosition(minutes, &eci);
      benchmark::DoNotOptimize(eci);
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(orbits.size()));
}

// Near-Earth satellites only (SGP4).
void BM_Sgp4_5000Satellites(benchmark::State& state) { PropagateAll(state, 0); }
BENCHMARK(BM_Sgp4_5000Satellites)->Unit(benchmark::kMillisecond);

// A catalogue-like mix: one satellite in ten on a deep-space orbit (SDP4).
void BM_Mixed_5000Satellites(benchmark::State& state) { PropagateAll(state, 10); }
BENCHMARK(BM_Mixed_5000Satellites)->Unit(benchmark::kMillisecond);

// Making the orbits from their sets, as the satellite catalogue reader does.
void BM_Build_5000Orbits(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MakeOrbits(5000, 10));
}
BENCHMARK(BM_Build_5000Orbits)->Unit(benchmark::kMillisecond);

}  // namespace
