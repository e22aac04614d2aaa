// The 3D galaxy catalogue's costs: reading the catalogue text (the program's first start),
// writing and loading the cache (every later start), and one traversal of the visible cubes
// for a wide and a narrow view (every frame), over the built catalogue (Galaxies_3D.txt of
// the data folder, when there is one) and over 1,000,000 synthetic galaxies. The traversal
// reports its allocations, which must be 0.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "tests/layers/universe3d/GalaxyCatalogueFixture.h"
#include "tests/projection/ProjectionTestSupport.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CountedAllocations.h"
#include "tests/support/ScratchFolder.h"

namespace {

using projection_test::Kind;
using projection_test::SkyView;

// The catalogue texts: the built one and a synthetic million, written once.
std::string CataloguePath(int which) {
  static testsupport::ScratchFolder folder("galaxy-bench");
  if (which == 0) return testsupport::BuiltDataFolder() + "/Galaxies_3D.txt";
  const std::string path = folder.PathTo("Synthetic_3D.txt");
  if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary) << galaxy_test::SyntheticCatalogue(1000000);
  return path;
}

std::unique_ptr<T3dLayerHandler> ReadText(const std::string& path) {
  galaxy_test::ResetGalaxyStatics();
  T3dLayerHandler::s3dLayerH = nullptr;
  auto handler = std::make_unique<T3dLayerHandler>(nullptr);
  LFileStream stream{LFile(path)};
  stream.OpenDataFork(fsRdPerm);
  handler->LoadFromTextFile(&stream);
  return handler;
}

// The handler of a catalogue, read once.
T3dLayerHandler& Loaded(int which) {
  static std::unique_ptr<T3dLayerHandler> handlers[2];
  if (!handlers[which]) handlers[which] = ReadText(CataloguePath(which));
  return *handlers[which];
}

bool Present(benchmark::State& state, int which) {
  if (std::filesystem::exists(CataloguePath(which))) return true;
  state.SkipWithError("the data folder has no Galaxies_3D.txt");
  return false;
}

void BM_ReadCatalogueText(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  if (!Present(state, which)) return;
  for (auto _ : state) benchmark::DoNotOptimize(ReadText(CataloguePath(which)));
}
BENCHMARK(BM_ReadCatalogueText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WriteCache(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  if (!Present(state, which)) return;
  T3dLayerHandler& handler = Loaded(which);
  for (auto _ : state) {
    LHandleStream out;
    handler.WriteToStream(&out);
    state.counters["bytes"] = out.GetLength();
  }
}
BENCHMARK(BM_WriteCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadCache(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  if (!Present(state, which)) return;
  LHandleStream out;
  Loaded(which).WriteToStream(&out);
  std::string bytes(static_cast<size_t>(out.GetLength()), '\0');
  out.SetMarker(0, streamFrom_Start);
  out.ReadBlock(bytes.data(), out.GetLength());
  for (auto _ : state) {
    galaxy_test::ResetGalaxyStatics();
    T3dLayerHandler handler(nullptr);
    LDataStream in(bytes.data(), static_cast<SInt32>(bytes.size()));
    handler.ReadFromStream(&in);
  }
}
BENCHMARK(BM_LoadCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

class Counter : public T3dChunkActionMixin {
 public:
  void Take(const void*, SInt32 count, double) { fGalaxies += count; }
  long fGalaxies = 0;
};

// range(0): the catalogue; range(1): 1 wide (the whole window), 0 narrow (a 40-pixel square).
void BM_Traversal(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  if (!Present(state, which)) return;
  T3dDataInterface* store = Loaded(which).GetDataInterface();
  SkyView view(Kind::kFlat, FPoint(800, 1200));
  const VRect rect = state.range(1) != 0 ? VRect(0, 0, 800, 1200) : VRect(380, 580, 420, 620);
  Counter counter;
  long allocations = 0;
  for (auto _ : state) {
    const long before = testsupport::CountedAllocations();
    store->TraverseVisibleChunks(&view.scene, rect, TCartesian(1e6, -2e6, 3e5), 1e12, &counter,
                                 static_cast<T3dChunkAction>(&Counter::Take));
    allocations = std::max(allocations, testsupport::CountedAllocations() - before);
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["visible chunks"] = store->GetDrawListCount();
  state.counters["cubes tested"] = store->GetCubesTested();
}
BENCHMARK(BM_Traversal)->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
