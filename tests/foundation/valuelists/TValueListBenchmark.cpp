// Writing and reading the text form of a value list of 100,000 entries (about 10 MB of text,
// the size of a large document with its option sets), and looking names up in it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"

namespace {

constexpr int kEntries = 100000;

// Fifty consecutive entries share a group: 123 gives Group2_Entry123.
std::string NameOf(int i) { return "Group" + std::to_string(i / 50) + "_Entry" + std::to_string(i); }

// Doubles as vectors store them, integers, colours, text of up to 120 bytes and, every 100th
// entry, a raw block of 1000 bytes.
std::unique_ptr<TValueList> MakeList() {
  auto list = std::make_unique<TValueList>(1, 2);
  for (int i = 0; i < kEntries; ++i) {
    LStr255 name(NameOf(i).c_str());
    switch (i % 5) {
      case 0: list->SetDouble(name, i * 1.2345678901234e-3, 0, 15, false); break;
      case 1: list->SetInt32(name, i * 7919, false); break;
      case 2: {
        // The components wrap at 65536: for i = 30002 the green value is 90006 - 65536 = 24470.
        RGBColor colour{UInt16(i), UInt16(i * 3), UInt16(i * 7)};
        list->SetRGB(name, &colour, false);
        break;
      }
      // Lengths run from 40 to 119 bytes: i = 3 gives 43 times the letter d.
      case 3: list->Set(name, std::string(size_t(40 + i % 80), char('a' + i % 26)), false); break;
      default:
        // Only numbers ending in 4 or 9 get here; those ending in 04 become blocks, 1000 of them
        // in all, and the rest are booleans.
        if (i % 100 == 4) {
          auto* block = static_cast<unsigned char*>(std::malloc(1000));
          for (int b = 0; b < 1000; ++b) block[b] = static_cast<unsigned char>(b * 31 + i);
          // The malloc block is handed to the list and not freed here.
          list->SetText(name, block, 1000, false);
        } else {
          list->SetBoolean(name, i % 2, false);
        }
        break;
    }
  }
  return list;
}

std::string WriteText(TValueList& list) {
  TFastHandleStream out(1000000);
  list.WriteSelf(out, 10093, 7);
  std::string text(static_cast<size_t>(out.GetLength()), '\0');
  // Writing leaves the marker at the end, so it has to go back before the text can be read out.
  out.SetMarker(0, streamFrom_Start);
  out.ReadBlock(text.data(), out.GetLength());
  return text;
}

void BM_WriteText(benchmark::State& state) {
  // Fetched outside the timed loop, so that setting up the product, which the header's entries
  // come from, is not measured.
  TProduct::GetProduct(true);
  auto list = MakeList();
  size_t bytes = 0;
  for (auto _ : state) {
    // A new stream for each pass, so each one writes the whole text from an empty start.
    TFastHandleStream out(1000000);
    list->WriteSelf(out, 10093, 7);
    bytes = static_cast<size_t>(out.GetLength());
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["text_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond);

void BM_ReadText(benchmark::State& state) {
  TProduct::GetProduct(true);
  auto list = MakeList();
  // The text is made once before the timing and outlives the streams that read from it.
  std::string text = WriteText(*list);
  for (auto _ : state) {
    // A fresh stream starts at the beginning of the text; a used one would be at its end and give
    // an empty list.
    LDataStream in(text.data(), static_cast<SInt32>(text.size()));
    TValueList back(&in, true, nullptr, true);
    benchmark::DoNotOptimize(back.GetNumberOfEntries());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["text_MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond);

void BM_LookUpEveryName(benchmark::State& state) {
  auto list = MakeList();
  for (auto _ : state) {
    long found = 0;
    // A step of 7 touches 14,286 names and, as 7 and 5 share no factor, all five kinds of entry.
    // Building each name is part of the measured time.
    for (int i = 0; i < kEntries; i += 7) {
      double value;
      found += list->GetDouble(LStr255(NameOf(i).c_str()), value);
    }
    // Using the count keeps the compiler from dropping the lookups.
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_LookUpEveryName)->Unit(benchmark::kMillisecond);

}  // namespace
