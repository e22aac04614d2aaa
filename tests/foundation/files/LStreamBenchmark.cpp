// Typed big-endian reads of a few megabytes from memory streams and from a file stream.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFastHandleStream.h"

namespace {

// Four and eight divide this exactly, giving 1,048,576 int32 or 524,288 double reads per pass.
// Fifteen does not: 279,620 mixed records cover 4,194,300 bytes.
constexpr SInt32 kBytes = 4 * 1024 * 1024;

std::vector<unsigned char> SampleBytes() {
  std::vector<unsigned char> bytes(kBytes);
  // The cast keeps the low byte: 7, 138, then 269 as 13. The factor is odd, so 256 successive
  // bytes hold each value once.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 131 + 7);
  return bytes;
}

void BM_DataStreamReadInt32(benchmark::State& state) {
  auto bytes = SampleBytes();
  for (auto _ : state) {
    // A new stream per pass starts at the first byte, while the sample bytes are made once,
    // outside the timing.
    LDataStream stream(bytes.data(), kBytes);
    SInt32 sum = 0;
    for (SInt32 i = 0; i < kBytes / 4; ++i) sum += stream.ReadInt32();
    // Using the sum here keeps the compiler from dropping the reads as dead code.
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_DataStreamReadInt32)->Unit(benchmark::kMillisecond);

void BM_DataStreamReadDouble(benchmark::State& state) {
  auto bytes = SampleBytes();
  for (auto _ : state) {
    LDataStream stream(bytes.data(), kBytes);
    double sum = 0;
    for (SInt32 i = 0; i < kBytes / 8; ++i) sum += stream.ReadDouble();
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_DataStreamReadDouble)->Unit(benchmark::kMillisecond);

void BM_HandleStreamMixedRecord(benchmark::State& state) {
  // Records of an int32, a double, an int16 and a boolean: 15 bytes.
  LHandleStream stream;
  for (SInt32 i = 0; i < kBytes / 15; ++i) {
    stream.WriteInt32(i);
    stream.WriteDouble(i * 0.5);
    stream.WriteInt16(SInt16(i));
    stream.WriteBoolean(i & 1);
  }
  // The records were written before this loop, so the timing covers reads alone.
  for (auto _ : state) {
    // Writing left the marker at the end, and so does each pass. Without the rewind the reads
    // would find no bytes left.
    stream.SetMarker(0, streamFrom_Start);
    double sum = 0;
    for (SInt32 i = 0; i < kBytes / 15; ++i) {
      sum += stream.ReadInt32();
      sum += stream.ReadDouble();
      sum += stream.ReadInt16();
      sum += stream.ReadBoolean();
    }
    benchmark::DoNotOptimize(sum);
  }
  // The real length is used because whole records stop short of kBytes.
  state.SetBytesProcessed(state.iterations() * stream.GetLength());
}
BENCHMARK(BM_HandleStreamMixedRecord)->Unit(benchmark::kMillisecond);

void BM_FastHandleStreamWriteInt32(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the timed loop, so growth from a new stream is part of each measurement.
    TFastHandleStream stream(500);
    for (SInt32 i = 0; i < kBytes / 4; ++i) stream.WriteInt32(i);
    benchmark::DoNotOptimize(stream.GetLength());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FastHandleStreamWriteInt32)->Unit(benchmark::kMillisecond);

// Each typed read of a file stream is one read of the open fork.
void BM_FileStreamReadInt32(benchmark::State& state) {
  // The process id keeps two runs at the same time from writing to one file.
  const std::string path = "/tmp/corvantis-stream-benchmark-" + std::to_string(getpid());
  {
    auto bytes = SampleBytes();
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes the buffered bytes, so the stream opened next sees the complete file.
    std::fclose(f);
  }
  {
    // The enclosing block destroys the stream before the file is removed.
    LFileStream stream(LFile{path});
    stream.OpenDataFork(fsRdPerm);
    for (auto _ : state) {
      stream.SetMarker(0, streamFrom_Start);
      SInt32 sum = 0;
      for (SInt32 i = 0; i < kBytes / 4; ++i) sum += stream.ReadInt32();
      benchmark::DoNotOptimize(sum);
    }
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FileStreamReadInt32)->Unit(benchmark::kMillisecond);

void BM_FileStreamReadAllThenParse(benchmark::State& state) {
  // The way to read a large file quickly: one read into memory, then a memory stream.
  const std::string path = "/tmp/corvantis-stream-benchmark-all-" + std::to_string(getpid());
  {
    auto bytes = SampleBytes();
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  {
    LFileStream file(LFile{path});
    file.OpenDataFork(fsRdPerm);
    for (auto _ : state) {
      // The copy starts at the source marker, which the previous pass left at the end of the file.
      file.SetMarker(0, streamFrom_Start);
      LHandleStream memory;
      memory.AddBytesFromStream(&file, file.GetLength());
      // Appending leaves the memory stream's marker after the last byte, so it must go back before
      // parsing.
      memory.SetMarker(0, streamFrom_Start);
      SInt32 sum = 0;
      for (SInt32 i = 0; i < kBytes / 4; ++i) sum += memory.ReadInt32();
      benchmark::DoNotOptimize(sum);
    }
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FileStreamReadAllThenParse)->Unit(benchmark::kMillisecond);

}  // namespace
