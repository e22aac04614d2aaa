// The data build converts the deep-sky catalogue (some 14,000 objects, most with sizes and a
// text) each time its source changes, and the program opens it at every start: both must
// stay quick. A catalogue text of the same shape is made here; opening makes the custom data
// interface, which reads the header and the chunk indexes only, the auxiliary block and the
// pictures being left for later.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "layers/CustomHeader.h"
#include "layers/TCustomConverter.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr int kObjects = 14000;

std::string CatalogueText() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), turn(0.0, 360.0), magnitude(2.0, 18.0), size(0.1, 60.0);
  std::string text =
      "#\tName\tDeep Sky\n#\tRecords\t14000\n#\tMagnitudeLimit\t30\n#\tFieldLabel\t2\tSize\n"
      "#\tFieldLabel\t3\tSecondSize\n#\tFieldLabel\t4\tAngle\n";
  char line[256];
  for (int i = 0; i < kObjects; ++i) {
    const double dec = std::asin(unit(random)) * 57.29577951308232;
    std::snprintf(line, sizeof line, "%d\t1\t%.2f\t%d\t%.9f\t%.9f\tNGC %d\tPGC %d, UGC %d\t%.2f\t%.2f\t%.0f\n", i + 1,
                  magnitude(random), i % 11, turn(random), dec, i + 1, 1000 + i, 20 + i, size(random), size(random),
                  turn(random) / 2.0);
    text += line;
  }
  return text;
}

struct Fixture {
  Fixture() : cache("XDG_CACHE_HOME", folder.MakeFolder("cache")), text(CatalogueText()) {}
  std::string Convert() {
    const std::string path = folder.PathTo("deep.cvdata");
    TCustomConverter converter(new LDataStream(text.data(), static_cast<SInt32>(text.size())));
    LFile output(path);
    converter.DoConversion(&output);
    return path;
  }
  testsupport::ScratchFolder folder{"custom-bench"};
  testsupport::ScopedEnv cache;
  std::string text;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void ConvertCatalogue(benchmark::State& state) {
  Fixture& fixture = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(fixture.Convert());
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(ConvertCatalogue)->Unit(benchmark::kMillisecond);

void OpenCatalogue(benchmark::State& state) {
  Fixture& fixture = Shared();
  const std::string path = fixture.Convert();
  for (auto _ : state) {
    auto stream = std::make_unique<LFileStream>(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    CustomHeader header(stream.get());
    // As the registry opens it: the header's tables, no auxiliary block, no picture.
    TCustomDI di(nullptr, stream.get(), &header, nullptr, false);
    stream.release();
    benchmark::DoNotOptimize(di.GetNumberOfStrips());
  }
}
BENCHMARK(OpenCatalogue)->Unit(benchmark::kMicrosecond);

}  // namespace
