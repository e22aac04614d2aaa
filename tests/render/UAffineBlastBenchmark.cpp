// The affine blast's speed: a 512 x 512 32-bit source onto a parallelogram turned by 30
// degrees (about 512 x 512 destination pixels) in a 1024 x 1024 destination, in copy mode
// and in the smooth (bilinear) add and shade modes. Counter "pixels_per_second": the
// destination pixels of the shape per second of blasting.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/UAffineBlast.h"

namespace {

constexpr int kSource = 512, kDestination = 1024;

struct Map {
  Map(int width, int height) : pixels(std::size_t(width) * height) {
    map.baseAddr = reinterpret_cast<Ptr>(pixels.data());
    map.rowBytes = SInt16((width * 4) & 0x3FFF);
    map.bounds = Rect{0, 0, SInt16(height), SInt16(width)};
    map.pixelSize = 32;
    pointer = &map;
  }
  std::vector<UInt32> pixels;
  PixMap map{};
  PixMap* pointer = nullptr;
};

void BM_Blast(benchmark::State& state) {
  const short mode = short(state.range(0));
  const bool smooth = state.range(1) != 0;
  Map source(kSource, kSource), destination(kDestination, kDestination);
  // A source of noise, so that no two neighbours agree.
  for (int i = 0; i < kSource * kSource; ++i) source.pixels[std::size_t(i)] = UInt32(i * 2654435761u) & 0x00FFFFFF;
  const double angle = 30.0 * 3.141592653589793 / 180.0, c = std::cos(angle), s = std::sin(angle);
  const FPoint d1(100.0f, 400.0f);
  const FPoint d2(float(d1.v + kSource * s), float(d1.h + kSource * c));
  const FPoint d3(float(d1.v + kSource * c), float(d1.h - kSource * s));
  const FPoint s1(0, 0), s2(0, kSource), s3(kSource, 0);
  SetInterpolatedBlits(smooth);
  const long factor = mode == kBlastShade ? long(0xFFC08000) : 65536;
  PixMap* src = &source.map;
  PixMap* dst = &destination.map;
  for (auto _ : state) {
    AffineBlastFromRect(&src, &dst, s1, s2, s3, d1, d2, d3, 0xFF000000, mode, factor, 0, 0, false);
    benchmark::DoNotOptimize(destination.pixels.data());
  }
  SetInterpolatedBlits(false);
  state.counters["pixels_per_second"] =
      benchmark::Counter(double(kSource) * kSource * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Blast)
    ->Args({kBlastCopy, 0})
    ->Args({kBlastAdd, 1})
    ->Args({kBlastShade, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
