// Reading the supplemental catalogues at start-up: the built data folder's planets with
// 600 of its comets, 10,000 asteroid lines (its asteroid catalogue's lines repeated) and its
// 979 satellites, read by the planet data interface as the start-up reads them. Skipped
// without the built catalogues.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetDI.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"

namespace {

LFileStream* Open(const std::string& path) {
  auto* stream = new LFileStream(LFile(path));
  stream->OpenDataFork(fsRdPerm);
  return stream;
}

void BM_ReadSmallBodyCatalogues(benchmark::State& state) {
  const std::string built = testsupport::BuiltDataFolder();
  for (const char* name : {"Planets.ssd", "Comets.txt", "Asteroids.txt", "Satellites.txt"})
    if (!std::filesystem::exists(built + "/" + name)) {
      state.SkipWithError("the data folder's catalogues are not built");
      return;
    }
  testsupport::ScratchFolder scratch{"small-body-bench"};
  {
    std::ifstream in(built + "/Asteroids.txt");
    std::ofstream out(scratch.PathTo("Asteroids.txt"));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    for (int n = 0; n < 10000 && !lines.empty(); ++n) out << lines[size_t(n) % lines.size()] << '\n';
  }
  std::size_t bodies = 0;
  for (auto _ : state) {
    TPlanetDI data;
    data.SetCatalogueLimits({979, 10000, 600});
    data.AddFile(Open(built + "/Planets.ssd"));
    data.TakeCatalogueFile(Open(built + "/Comets.txt"), LStr255("Comets.txt"));
    data.TakeCatalogueFile(Open(scratch.PathTo("Asteroids.txt")), LStr255("Asteroids.txt"));
    data.TakeCatalogueFile(Open(built + "/Satellites.txt"), LStr255("Satellites.txt"));
    data.ReadPlanetsFromDisk();
    bodies = data.GetRootPlanet() != nullptr ? data.GetRootPlanet()->GetChildren().size() : 0;
  }
  state.counters["sun_children"] = double(bodies);
}
BENCHMARK(BM_ReadSmallBodyCatalogues)->Unit(benchmark::kMillisecond);

}  // namespace
