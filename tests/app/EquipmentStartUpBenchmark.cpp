// Reading the equipment at start-up: the nine user lists (a few items each) and the eight
// catalogues, once with the shipped catalogues of the built data folder and once with
// catalogues of 10,000 lines each.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/StartUpEquipment.h"
#include "document/UOptions.h"
#include "equipment/TEquipmentLists.h"
#include "equipment/TTelescope.h"
#include "foundation/files/LFile.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/equipment/DefaultEquipment.h"

namespace {

const char* const kCatalogues[] = {"Telescopes.txt",  "Eyepieces.txt",   "Barlow Lenses.txt", "Focal Reducers.txt",
                                   "Finderscopes.txt", "CCD Cameras.txt", "DSLR Cameras.txt",  "Binoculars.txt"};

void ClearCatalogues() {
  TTelescope::sTelescopesDB.clear();
  TEyepiece::sEyepiecesDB.clear();
  TBarlow::sBarlowsDB.clear();
  TFocalReducer::sFocalReducersDB.clear();
  TFinderscope::sFinderscopesDB.clear();
  TCCD::sCCDsDB.clear();
  TDSLR::sDSLRsDB.clear();
  TBinoculars::sBinocularsDB.clear();
}

// The user's lists: the test equipment with a finder, binoculars and lenses, written by the
// program's own writer.
void WriteUserLists(const testsupport::ScopedFolders& folders) {
  testsupport::DefaultEquipment equipment;
  testsupport::DefaultEquipment::AddBinoculars();
  testsupport::DefaultEquipment::AddFinder("Telrad", 1, 4.0);
  TBarlow::sBarlows.push_back(std::make_unique<TBarlow>(LStr255("2x")));
  TFocalReducer::sFocalReducers.push_back(std::make_unique<TFocalReducer>(LStr255("f/6.3")));
  std::filesystem::create_directories(folders.PreferencesPath("Equipment"));
  startup_equipment::WriteEquipmentLists();
}

void ReadAll(benchmark::State& state) {
  for (auto _ : state) {
    startup_equipment::ReadEquipmentLists();
    state.PauseTiming();
    testsupport::DefaultEquipment::Clear();
    ClearCatalogues();
    state.ResumeTiming();
  }
}

void BM_ShippedCatalogues(benchmark::State& state) {
  // The built data folder, taken before the scratch folders take its variable's place.
  const std::filesystem::path shipped = testsupport::BuiltDataFolder() + "/Equipment";
  testsupport::ScopedFolders folders("equipment-bench");
  if (!std::filesystem::exists(shipped / "Telescopes.txt")) {
    state.SkipWithError("no equipment catalogues in the built data folder");
    return;
  }
  std::filesystem::copy(shipped, folders.DataPath("Equipment"));
  UOptions::ForgetFolders();
  UOptions::CacheFolders();
  WriteUserLists(folders);
  ReadAll(state);
}
BENCHMARK(BM_ShippedCatalogues)->Unit(benchmark::kMillisecond);

void BM_TenThousandLineCatalogues(benchmark::State& state) {
  testsupport::ScopedFolders folders("equipment-bench");
  std::filesystem::create_directories(folders.DataPath("Equipment"));
  for (const char* name : kCatalogues) {
    std::ofstream out(folders.DataPath(std::string("Equipment/") + name), std::ios::binary);
    for (int i = 0; i < 10000; ++i) out << "Item " << i << ",80,7.5,22.2,14.8,1,5.5,657,495,4.9,3.7\n";
  }
  UOptions::ForgetFolders();
  UOptions::CacheFolders();
  WriteUserLists(folders);
  ReadAll(state);
}
BENCHMARK(BM_TenThousandLineCatalogues)->Unit(benchmark::kMillisecond);

}  // namespace
