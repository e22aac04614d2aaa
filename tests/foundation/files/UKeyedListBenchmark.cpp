// Loading a keyed-list index: keys in file order and in reverse order, which would cost
// a copy of the key array per key if keys were inserted one at a time.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/files/LHandleStream.h"
#include "foundation/files/UKeyedList.h"

namespace {

void BM_KeyedListLoad(benchmark::State& state) {
  const auto keys = static_cast<SInt32>(state.range(0));
  const bool descending = state.range(1) != 0;
  LHandleStream file;
  file.WriteUInt32('KeyL');
  file.WriteInt32(0);
  file.WriteInt32(keys);
  for (SInt32 k = 0; k < keys; ++k) {
    file.WriteUInt32(UInt32(descending ? keys - k : k + 1));
    file.WriteInt32(1);
    file.WriteInt32(4);
    file.WriteInt32(k);
  }
  for (auto _ : state) {
    file.SetMarker(0, streamFrom_Start);
    std::vector<LStream*> streams{&file};
    UKeyedList list(&streams);
    benchmark::DoNotOptimize(list.RecordExists(1));
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_KeyedListLoad)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
