// The cost of choosing the object under the pointer among the candidates a dense star field
// offers in one frame, with the heap allocations it makes, and of looking up the text
// descriptions of 10,000 objects that have none, with the file-system queries it makes.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "selection/TSelection.h"
#include "tests/support/CountedAllocations.h"

namespace {

// A star of a dense field: a magnitude and its distance from the pointer (radians).
class Candidate : public TSelection {
 public:
  Candidate(double magnitude, double radians) : fMagnitude(magnitude) { SetAngularDistance(radians); }
  TSelection* Clone() const override { return new Candidate(*this); }
  bool AreEqual(const TSelection* other) const override { return other == this; }
  ObjectType GetObjectTypeID() const override { return 'Sxxx'; }
  bool GetMagnitude(const TSituation*, double& magnitude) const override {
    magnitude = fMagnitude;
    return true;
  }

 private:
  double fMagnitude;
};

// The candidates within the pick radius (8 pixels at 1000 pixels a radian) in one frame of a
// Milky Way field at the default limit: a few thousand in the whole view, some tens near the
// pointer; the benchmark takes the count as its argument.
std::vector<Candidate> Field(int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> distance(0.0, 0.008);
  std::uniform_real_distribution<double> magnitude(-1.0, 9.5);
  std::vector<Candidate> field;
  field.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) field.emplace_back(magnitude(random), distance(random));
  return field;
}

void BM_ClosestSelection(benchmark::State& state) {
  const std::vector<Candidate> field = Field(int(state.range(0)));
  long allocations = 0;
  for (auto _ : state) {
    const long before = testsupport::CountedAllocations();
    const TSelection* best = nullptr;
    for (const Candidate& c : field)
      if (TSelection::IsCloserSelection(best, &c, nullptr, 1000.0)) best = &c;
    benchmark::DoNotOptimize(best);
    allocations += testsupport::CountedAllocations() - before;
  }
  state.counters["allocations/search"] = double(allocations) / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClosestSelection)->Arg(64)->Arg(4096);

void BM_ClosestFloat(benchmark::State& state) {
  const std::vector<Candidate> field = Field(int(state.range(0)));
  for (auto _ : state) {
    double bestDistance = 1.0, bestMagnitude = kNoMagnitude;
    for (const Candidate& c : field) {
      double magnitude = 0.0;
      c.GetMagnitude(nullptr, magnitude);
      if (TSelection::IsCloserFloat(bestDistance, bestMagnitude, c.GetAngularDistance(), magnitude, 1000.0)) {
        bestDistance = c.GetAngularDistance();
        bestMagnitude = magnitude;
      }
    }
    benchmark::DoNotOptimize(bestDistance);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClosestFloat)->Arg(4096);

class CountingFolders : public TFolderModel {
 public:
  OSErr CreateLocalizedLFile(EFileLocation location, const LStr255& subFolder, const LStr255& baseName,
                             const LStr255& extension, LFile& outFile, unsigned char create,
                             unsigned char preferLanguage) override {
    ++fQueries;
    return TFolderModel::CreateLocalizedLFile(location, subFolder, baseName, extension, outFile, create,
                                              preferLanguage);
  }
  long fQueries = 0;
};

class Named : public TSelection {
 public:
  explicit Named(const std::string& name) { SetName(LStr255(name.c_str())); }
  TSelection* Clone() const override { return new Named(*this); }
  bool AreEqual(const TSelection* other) const override { return other == this; }
};

void BM_DescriptionsWithoutFiles(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "corvantis-bench-descriptions";
  std::filesystem::create_directories(data / "Descriptions");
  auto* folders = new CountingFolders;
  folders->SetLocationFolder(TFolderModel::kDataLocation, LFile(data.string()));
  TFolderModel::Set(folders);
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i) names.push_back("HIP " + std::to_string(i + 1));
  long queries = 0, lookups = 0;
  for (auto _ : state) {
    const long before = folders->fQueries;
    for (const std::string& name : names) {
      Named object(name);
      // The second ask answers from the selection's cache.
      benchmark::DoNotOptimize(object.HasTextDescription(nullptr));
      benchmark::DoNotOptimize(object.HasTextDescription(nullptr));
    }
    queries += folders->fQueries - before;
    lookups += long(names.size());
  }
  state.counters["fs_queries/name"] = double(queries) / double(lookups);
  TFolderModel::Set(nullptr);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_DescriptionsWithoutFiles)->Unit(benchmark::kMillisecond);

}  // namespace

