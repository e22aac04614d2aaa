// The cost of selecting the visible chunks of a catalogue grid each frame, for a full-sky
// view and a narrow one, and of the projection of one direction.

#include <benchmark/benchmark.h>

#include "foundation/geometry/MathUtilities.h"
#include "projection/ProjectionMessages.h"
#include "projection/TChunker.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TSparseChunker.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

constexpr float kHeight = 768;
constexpr float kWidth = 1024;

enum ViewKind { kFullSky, kWide, kNarrow };

std::unique_ptr<SkyView> MakeView(ViewKind viewKind) {
  gProjectionPreferences.fAllowMaximumZoomOut = true;
  Kind const kind = viewKind == kFullSky ? Kind::kFisheye : Kind::kFlat;
  auto view = std::make_unique<SkyView>(kind, FPoint(kHeight, kWidth), 2460000.5, 0.6, 1.3);
  TProjector& p = *view->projector;
  switch (viewKind) {
    case kFullSky: {  // an all-sky fisheye: the whole hemisphere and more in the view
      double w = 0.0;
      double h = 0.0;
      p.GetLargestFOV(w, h, true);
      p.SetFieldOfView(w, h, true);
      p.SetGazeTheta(kOrientationCoordinates, kHalfPi, false);
      break;
    }
    case kWide:  // the standard 100-degree view
      p.SetFieldOfView(-1, -1, true);
      break;
    case kNarrow:  // one degree across
      p.SetFieldOfView(kRadiansPerDegree, 0.75 * kRadiansPerDegree, true);
      break;
  }
  return view;
}

// Arguments: view kind, columns of the grid (rows are half as many), use the corner cache.
void BM_SelectChunks(benchmark::State& state) {
  auto const view = MakeView(static_cast<ViewKind>(state.range(0)));
  long const nRA = state.range(1);
  GridTables tables(nRA, nRA / 2);
  TChunker chunker(kJ2000Coordinates, nRA, nRA / 2, &tables.tables, nullptr);
  VRect const area(0, 0, static_cast<SInt32>(kHeight), static_cast<SInt32>(kWidth));
  bool const useCache = state.range(2) != 0;
  for (auto _ : state) {
    chunker.SelectChunks(&view->scene, area, useCache);
    if (useCache) chunker.TearDownWindowPointCache();
    benchmark::DoNotOptimize(chunker.GetChunkBounds());
  }
  long selected = 0;
  VRect const& b = chunker.GetChunkBounds();
  for (long row = b.top; row < b.bottom; ++row)
    for (long c = b.left; c < b.right; ++c) selected += chunker.IsChunkSet(c, row);
  state.counters["chunks"] = static_cast<double>(selected);
}

// The guide layers' sparse grid, sized to the view.
void BM_SelectSparseChunks(benchmark::State& state) {
  auto const view = MakeView(static_cast<ViewKind>(state.range(0)));
  long const nRA = state.range(1);
  TSparseChunker chunker(kJ2000Coordinates, nRA, nRA / 2, nullptr);
  VRect const area(0, 0, static_cast<SInt32>(kHeight), static_cast<SInt32>(kWidth));
  for (auto _ : state) {
    chunker.SelectChunks(&view->scene, area, false);
    benchmark::DoNotOptimize(chunker.GetChunkBounds());
  }
  state.counters["chunks"] = static_cast<double>(chunker.GetChunks().size());
}

void BM_CoordSphere2Window(benchmark::State& state) {
  auto const view = MakeView(static_cast<ViewKind>(state.range(0)));
  std::vector<TCartesian> const directions = SphereDirections(1024);
  FPoint out;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(view->projector->CoordSphere2Window(kJ2000Coordinates, directions[i], out));
    i = (i + 1) % directions.size();
  }
}

}  // namespace

BENCHMARK(BM_SelectChunks)
    ->ArgNames({"view", "nRA", "cache"})
    ->Args({kFullSky, 72, 0})
    ->Args({kFullSky, 72, 1})
    ->Args({kFullSky, 360, 1})
    ->Args({kWide, 72, 1})
    ->Args({kWide, 360, 1})
    ->Args({kNarrow, 72, 1})
    ->Args({kNarrow, 360, 0})
    ->Args({kNarrow, 360, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectSparseChunks)
    ->ArgNames({"view", "nRA"})
    ->Args({kFullSky, 72})
    ->Args({kNarrow, 72})
    ->Args({kNarrow, 1440})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoordSphere2Window)->ArgNames({"view"})->Arg(kWide)->Arg(kFullSky);
