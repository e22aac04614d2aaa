// The cost of finding stars by designation over the data folder's whole star file: 10,000
// searches each by Hipparcos number, by Bayer designation and by Flamsteed designation, with
// the heap allocations counted (per query, and per name record walked, which tells whether a
// walk allocates for every star it looks at). Uses the built data folder (skipped without it).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/stars/AuxillaryRecord2.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTStarsDI.h"
#include "layers/stars/THipparcosFinderHelper.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelection.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/CountedAllocations.h"

namespace {

// Measures searches of the star database by designation, with time, hits and heap allocations per
// query. Open prepares one shared data interface on first use, and the three benchmarks differ
// only in the query texts they pass to Run. Run parses the queries before timing, then searches
// with each of them and deletes the selections it gets back. The number of name records is
// reported beside the allocations, so a count that grows with the records walked can be
// recognised.
constexpr int kQueries = 10000;

// The interface is declared after the folders and so destroyed first, while the folder that holds
// its file still exists.
struct StarFile {
  std::unique_ptr<testsupport::ScopedFolders> folders;
  std::unique_ptr<THTStarsDI> di;
  long namedStars = 0;
};

// Loads the file once for the whole process. If a data file cannot be taken, di stays null, Run
// skips, and the next call tries again.
StarFile& Open() {
  static StarFile file;
  if (file.di) return file;
  file.folders = std::make_unique<testsupport::ScopedFolders>("star-search-bench");
  if (!file.folders->TakeBuiltDataFile("Stars.cvdata") || !file.folders->TakeBuiltDataFile("HIP Locations.dat"))
    return file;
  UOptions::CacheFolders();
  auto stream = std::make_unique<LFileStream>(LFile(file.folders->DataPath("Stars.cvdata")));
  stream->OpenDataFork(fsRdPerm);
  THTHeader header(stream.get());
  file.di = std::make_unique<THTStarsDI>(stream.release(), &header);
  TAuxillaryData* aux = file.di->GetAuxillaryData();
  // Loading the names here keeps that one-time cost out of the first benchmark's timing. The reset
  // then lets the count start at the first record.
  aux->LoadAuxillaryData();
  aux->ResetToStart();
  LStr255 text;
  AuxillaryRecord2 head;
  while (!aux->IsFinished() && aux->NextRecord(text, head) == 0) ++file.namedStars;
  return file;
}

void Run(benchmark::State& state, const std::vector<std::string>& queries) {
  StarFile& file = Open();
  if (!file.di) {
    state.SkipWithError("the data folder is not built");
    return;
  }
  // Built outside the timed loop, so parsing the query text adds neither time nor allocations.
  std::vector<TSearchQuery> prepared;
  for (const std::string& q : queries) prepared.emplace_back(LStr255(q.c_str()), kSearchEquals, kSearchStarDatabase);
  long found = 0;
  long allocations = 0;
  for (auto _ : state) {
    const long before = testsupport::CountedAllocations();
    for (const TSearchQuery& query : prepared) {
      std::vector<TSelection*> results;
      file.di->SearchForCatalogue(nullptr, query, &results, nullptr);
      found += static_cast<long>(results.size());
      // The results belong to the caller; deleting them is part of the measured time.
      for (TSelection* s : results) delete s;
    }
    // Differences are summed, so allocations made before the loop do not count, but those of the
    // results vector and its selections do.
    allocations += testsupport::CountedAllocations() - before;
  }
  const double queriesRun = static_cast<double>(state.iterations()) * prepared.size();
  // A rate inverted is seconds per query: 10,000 queries in 2 seconds give 0.0002.
  state.counters["per_query"] = benchmark::Counter(queriesRun, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["found_per_query"] = found / queriesRun;
  state.counters["allocs_per_query"] = allocations / queriesRun;
  state.counters["named_stars"] = static_cast<double>(file.namedStars);
}

void BM_SearchByHipparcosNumber(benchmark::State& state) {
  std::vector<std::string> queries;
  // A fixed seed repeats the same numbers on each run with the same C library. They range from 1
  // to 118000, and a number without a star simply adds no hit.
  std::srand(7);
  for (int i = 0; i < kQueries; ++i) queries.push_back("HIP " + std::to_string(1 + std::rand() % 118000));
  Run(state, queries);
}

void BM_SearchByBayerDesignation(benchmark::State& state) {
  const char* const kTyped[] = {"alpha CMa", "Alp Ori", "beta Ori", "gamma Leo", "delta Cru", "eps UMa", "alpha UMi"};
  std::vector<std::string> queries;
  // The 7 has to match the length of the list. Over 10,000 queries the first four texts come up
  // 1,429 times, the other three 1,428 times.
  for (int i = 0; i < kQueries; ++i) queries.push_back(kTyped[i % 7]);
  Run(state, queries);
}

void BM_SearchByFlamsteedDesignation(benchmark::State& state) {
  const char* const kTyped[] = {"9 CMa", "58 Ori", "19 Ori", "32 Leo", "50 UMa", "1 UMi", "3 Lyr"};
  std::vector<std::string> queries;
  for (int i = 0; i < kQueries; ++i) queries.push_back(kTyped[i % 7]);
  Run(state, queries);
}

}  // namespace

// One iteration is enough, as it already averages over 10,000 searches.
BENCHMARK(BM_SearchByHipparcosNumber)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchByBayerDesignation)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchByFlamsteedDesignation)->Unit(benchmark::kMillisecond)->Iterations(1);
