// The star file's costs: the whole build of the data folder's star file, the conversion of
// its 603,418 stars alone, and reading every chunk through a memory map and through the
// file stream. Uses the built data folder (skipped without it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/THTStarConverter.h"
#include "platform/Folders.h"
#include "tests/support/BuildFolders.h"

namespace fs = std::filesystem;

namespace {

using testsupport::BuildFolder;

std::string StarFile() { return BuildFolder() + "/data/Stars.cvdata"; }

// The header has to be read before the interface is built from it, and it lives with the caller
// because its address is passed on. The stream is released once the constructor has returned, so
// that this function's pointer does not delete it under the returned interface.
std::unique_ptr<TMetaChunkedDI> Open(THTHeader& header, bool mapped) {
  auto stream = std::make_unique<LFileStream>(LFile(StarFile()));
  stream->OpenDataFork(fsRdPerm);
  header = THTHeader(stream.get());
  auto di = std::make_unique<TMetaChunkedDI>(stream.get(), &header, mapped);
  stream.release();
  return di;
}

// Opens the file and reads the records of every chunk.
void ReadEveryChunk(benchmark::State& state, bool mapped) {
  if (!fs::exists(StarFile())) {
    state.SkipWithError("the data folder is not built");
    return;
  }
  long stars = 0;
  for (auto _ : state) {
    // A new header and interface in each iteration put the opening of the file into the measured
    // time and keep one iteration from reusing chunks that another one's interface loaded.
    THTHeader header;
    std::unique_ptr<TMetaChunkedDI> di = Open(header, mapped);
    long sum = 0;
    // Reset for each pass, so the counter reports the stars of one pass and not a sum over the
    // iterations.
    stars = 0;
    for (long ra = 0; ra < di->GetNumberOfRAChunks(); ++ra) {
      for (long strip = 0; strip < di->GetNumberOfStrips(); ++strip) {
        // The first and last strips are visited at ra 0 only. With 24 RA chunks and 12 strips,
        // that makes 24 * 10 + 2 = 242 chunks instead of 288.
        if ((strip == 0 || strip == di->GetNumberOfStrips() - 1) && ra != 0) continue;
        long offset = 0, length = 0;
        short magnitude = 0;
        di->GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
        // The offset counts from the start of the metachunk that holds the chunk, not from the
        // start of the file; the length is in bytes, hence the step of one record.
        char* data = di->LoadMetaChunk(di->WhichMetaChunk(ra, strip), nullptr);
        for (long at = 0; at < length; at += THTStar::kLength) {
          sum += THTStar::At(data + offset + at).GetMagnitude();
          ++stars;
        }
      }
    }
    // Keeps the compiler from dropping the sum, and with it the record reads that are being timed.
    benchmark::DoNotOptimize(sum);
  }
  state.counters["stars"] = static_cast<double>(stars);
}

void BM_ReadEveryChunkMapped(benchmark::State& state) { ReadEveryChunk(state, true); }
void BM_ReadEveryChunkThroughStreams(benchmark::State& state) { ReadEveryChunk(state, false); }
BENCHMARK(BM_ReadEveryChunkMapped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryChunkThroughStreams)->Unit(benchmark::kMillisecond);

// The converter's source for every star of the built file, sorted from south to north.
std::string SourceFromStarFile() {
  THTHeader header;
  std::unique_ptr<TMetaChunkedDI> di = Open(header, true);
  TAuxillaryData aux(header.fAuxSize, header.fAuxOffset, di->GetStream(), 2);
  struct Line {
    double dec;
    std::string text;
  };
  std::vector<Line> lines;
  for (long ra = 0; ra < di->GetNumberOfRAChunks(); ++ra) {
    for (long strip = 0; strip < di->GetNumberOfStrips(); ++strip) {
      if ((strip == 0 || strip == di->GetNumberOfStrips() - 1) && ra != 0) continue;
      long offset = 0, length = 0;
      short magnitude = 0;
      di->GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
      char* data = di->LoadMetaChunk(di->WhichMetaChunk(ra, strip), nullptr);
      for (long at = 0; at < length; at += THTStar::kLength) {
        THTStar const& star = THTStar::At(data + offset + at);
        TCartesian u;
        star.GetXYZFloat(u);
        u.Normalize();
        // The asin needs a unit vector, hence the Normalize before it: z = 0.5 gives a declination
        // of 30 degrees.
        const double dec = std::asin(u.z) * 180.0 / M_PI;
        double r = std::atan2(u.y, u.x) * 180.0 / M_PI;
        // atan2 returns -180 to 180 degrees, so -90 becomes a right ascension of 270.
        if (r < 0) r += 360.0;
        LStr255 name;
        // The auxiliary text is fetched first because GetCatalogueNumbers takes it as an argument.
        star.GetAuxillaryRecord(name, &aux);
        long hip, tyc1, tyc2, tyc3;
        star.GetCatalogueNumbers(name, hip, tyc1, tyc2, tyc3);
        bool known;
        const double bv = star.GetBMinusV(known);
        char text[256];
        // The stored integers become decimals: a magnitude of 1234 is written as 12.34, a raw
        // parallax of 100 as 5.00, a raw proper motion of 10 as 4.0.
        std::snprintf(text, sizeof text, "%.9f\t%.9f\t%.2f\t%.3f\t%.2f\t%.1f\t%.1f\t%ld\t0\t0\t0\t%d\t%d\n", dec, r,
                      star.GetMagnitude() * 0.01, bv, star.GetParallaxRaw() * 0.05, star.GetProperMotionRA() * 0.4,
                      star.GetProperMotionDec() * 0.4, hip, star.GetVariability(), star.IsMultiple() ? 1 : 0);
        lines.push_back({dec, text});
      }
    }
  }
  // The records arrive chunk by chunk, so the lines have to be sorted by declination to run from
  // south to north.
  std::sort(lines.begin(), lines.end(), [](Line const& a, Line const& b) { return a.dec < b.dec; });
  std::string source;
  for (Line const& line : lines) source += line.text;
  return source;
}

void BM_ConvertEveryStar(benchmark::State& state) {
  if (!fs::exists(StarFile())) {
    state.SkipWithError("the data folder is not built");
    return;
  }
  // Built once, outside the timed loop, so reading the old file is not counted as conversion.
  const std::string source = SourceFromStarFile();
  const std::string output = (fs::temp_directory_path() / "corvantis-benchmark-stars.cvdata").string();
  for (auto _ : state) {
    // The stream gets a pointer into this copy, which is declared before the converter and so
    // outlives it. A line has at most 255 characters, so 603,418 lines stay under 153,871,590
    // bytes and the size fits an SInt32.
    std::string copy = source;
    THTStarConverter converter(new LDataStream(copy.data(), static_cast<SInt32>(copy.size())), 603418, 5.0, 500.0);
    LFile file(output);
    converter.DoConversion(&file);
    benchmark::DoNotOptimize(converter.GetStarsWritten());
  }
  fs::remove(output);
}
BENCHMARK(BM_ConvertEveryStar)->Unit(benchmark::kMillisecond)->Iterations(3);

// The data folder's build step: decoding the source packages, the conversion, the location
// file and the spectral-type file, as the build runs it.
void BM_BuildStarData(benchmark::State& state) {
  const std::string tool = BuildFolder() + "/tools/build_star_data";
  const std::string sources = BuildFolder() + "/sources";
  if (!fs::exists(tool) || !fs::exists(sources + "/d3-celestial")) {
    state.SkipWithError("the tool or the source packages are not built");
    return;
  }
  const std::string out = fs::temp_directory_path().string();
  const std::string command = tool + " " + sources + "/stellarium-data/usr/share/stellarium/stars/default " + sources +
                              "/d3-celestial/package/data/starnames.json " + out + "/corvantis-bench.cvdata " + out +
                              "/corvantis-bench-locations.dat " + out + "/corvantis-bench-types.dat > /dev/null";
  // The tool runs as a child process, so its cost shows in the real time and not in this process's
  // CPU time.
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("build_star_data failed");
  }
  fs::remove(out + "/corvantis-bench.cvdata");
  fs::remove(out + "/corvantis-bench-locations.dat");
  fs::remove(out + "/corvantis-bench-types.dat");
}
BENCHMARK(BM_BuildStarData)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
