// The all-sky image's costs: decoding the six level-1 faces as the start-up does, one tile
// decode at each texture quality (a quarter, half and full size), and the walk over the
// tiles a wide and a narrow view need.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "platform/ImageJPEG.h"
#include "tests/projection/ProjectionTestSupport.h"
#include "tests/support/BuildFolders.h"

using namespace projection_test;

namespace {

std::string TilePath(int n, int face, int x, int y) {
  const std::string name = TAllSkyImageTextureManager::GetTextureFileName(n, face, x, y);
  return testsupport::BuiltDataFolder() + "/Milky Way/" + name.substr(0, 3) + "/" + name + ".jpg";
}

bool Decode(const std::string& path, unsigned denominator, std::vector<UInt8>& pixels) {
  JPEGDecoder decoder;
  if (decoder.Open(path) != JPEGDecoder::kOK) return false;
  SInt32 width = 0;
  SInt32 height = 0;
  if (decoder.SetScaleDenominator(denominator, width, height) != JPEGDecoder::kOK) return false;
  pixels.resize(std::size_t(width) * height * 4);
  return decoder.DecodeBGRA(pixels.data(), std::size_t(width) * 4, pixels.size()) == JPEGDecoder::kOK;
}

void BM_DecodeSixFaces(benchmark::State& state) {
  std::vector<UInt8> pixels;
  for (auto _ : state)
    for (int face = 0; face < 6; ++face)
      if (!Decode(TilePath(1, face, 0, 0), 2, pixels)) state.SkipWithError("no Milky Way tiles in the data folder");
}
BENCHMARK(BM_DecodeSixFaces)->Unit(benchmark::kMillisecond);

// Argument: the texture quality (1 decodes at a quarter, 2 at half, 3 at full size).
void BM_DecodeOneTile(benchmark::State& state) {
  const unsigned denominator = unsigned(TAllSkyImageTextureManager::LoadReduction(UInt32(state.range(0)), false));
  std::vector<UInt8> pixels;
  for (auto _ : state)
    if (!Decode(TilePath(4, 2, 1, 2), denominator, pixels)) state.SkipWithError("no Milky Way tiles in the data folder");
}
BENCHMARK(BM_DecodeOneTile)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Arguments: field of view in degrees, level index.
void BM_VisibleTiles(benchmark::State& state) {
  SkyView view(Kind::kFlat, FPoint(768, 1024));
  const double field = double(state.range(0)) * kRadiansPerDegree;
  view.projector->SetFieldOfView(field, field * 0.75, true);
  view.projector->SetGazePolar(kJ2000Coordinates, TPolar(1.2, 0.4, 1.0), false);
  TAllSkyImageDI data;
  data.SetLevelIndex(int(state.range(1)));
  const VRect rect(0, 0, 768, 1024);
  std::map<std::string, TCubeFaceTile> tiles;
  for (auto _ : state) {
    data.CalculateVisibleTiles(*view.projector, 0, rect, tiles);
    benchmark::DoNotOptimize(tiles.size());
  }
  state.counters["tiles"] = double(tiles.size());
}
BENCHMARK(BM_VisibleTiles)->Args({90, 1})->Args({5, 4})->Unit(benchmark::kMicrosecond);

}  // namespace
