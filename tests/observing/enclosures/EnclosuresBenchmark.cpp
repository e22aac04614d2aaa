// The enclosures plug-in's costs: a frame's draw-time step over 100,000 drawn objects of
// which 10,000 have log entries, with the log markers on and off (one key search per object
// and no record read: the read counter is checked to stay put); and opening an index of
// 100,000 records.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/UKeyedList.h"
#include "foundation/system/TProduct.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "plugins/UPlugins.h"
#include "tests/support/ScopedFolders.h"

namespace {

constexpr int kDrawn = 100000;
constexpr int kWithEntries = 10000;

// Keys spread over the 32-bit range; every tenth drawn object has entries.
UInt32 KeyOf(int i) { return UInt32(i) * 2654435761u; }

struct Program {
  Program() : folders("enclosures-benchmark") {
    TProduct::SetProduct(nullptr);
    UOptions::ForgetFolders();
    UOptions::CacheFolders();
  }
  ~Program() { UOptions::ForgetFolders(); }
  testsupport::ScopedFolders folders;
};

void MarkersFrame(benchmark::State& state) {
  Program program;
  UPlugins host(nullptr, "", nullptr, [](TValueList*) {
    UPlugins::PluginList list;
    list.push_back(std::make_unique<TDudiPlugin>(nullptr));
    return list;
  });
  TDudiPlugin* plugin = TDudiPlugin::sOnlyInstance;
  for (int i = 0; i < kWithEntries; ++i) {
    TLogEnclosure entry(LStr255("star"), KeyOf(i * 10), 0, 2451545.0 + i);
    plugin->AddEnclosureToDatabase(&entry);
  }
  if ((state.range(0) != 0) != plugin->GetShowLogMarkers()) plugin->ObeyCommand(TDudiPlugin::kLogMarkersCommand, nullptr);
  const std::size_t reads = TDudiPlugin::sRecordReads;
  long marked = 0;
  for (auto _ : state) {
    host.SetupDrawTimeFunctions(nullptr);
    if (!host.HasActiveDrawTimeFunctions()) continue;  // the layers skip the step
    for (int i = 0; i < kDrawn; ++i) {
      PDrawTimeObject object;
      host.InitializeDrawTimeObject(object);
      object.objectID = std::int32_t(KeyOf(i));
      if (host.DoDrawTimeFunctions(nullptr, &object, false)) ++marked;
    }
  }
  if (TDudiPlugin::sRecordReads != reads) state.SkipWithError("a record was read while drawing");
  state.counters["marked_per_frame"] = double(marked) / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * kDrawn);
}
BENCHMARK(MarkersFrame)->Arg(0)->Arg(1)->ArgName("markers")->Unit(benchmark::kMillisecond);

void OpenIndex(benchmark::State& state) {
  Program program;
  const int records = int(state.range(0));
  {
    TDudiPlugin plugin(nullptr);
    for (int i = 0; i < records; ++i) {
      TLogEnclosure entry(LStr255("Observed object"), KeyOf(i % (records / 4)), 0, 2451545.0 + i);
      plugin.AddEnclosureToDatabase(&entry);
    }
  }  // written back
  for (auto _ : state) {
    auto plugin = std::make_unique<TDudiPlugin>(nullptr);
    benchmark::DoNotOptimize(plugin->GetKeyedList());
    state.PauseTiming();
    plugin.reset();  // writing back is not opening
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(OpenIndex)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
