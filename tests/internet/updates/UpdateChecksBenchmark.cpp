// What the update checks cost. The start-up check runs on the main thread before the first
// sky window: against a server that takes the connection and never answers, the frame loop
// stands still until each request's own time-out ends it (counter longest_gap_ms, with
// time-outs of 2 s a request here; the program's own are 20 s for a description). And the
// time to verify an archive of 50 MB against its signed SHA-256 digest and size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "document/UOptions.h"
#include "foundation/system/TProduct.h"
#include "internet/UNetscape.h"
#include "internet/UUpdateSignature.h"
#include "internet/updates/UApplicationUpdateCheck.h"
#include "internet/updates/UStartUpUpdateChecks.h"
#include "internet/updates/UUpdateCheckServices.h"
#include "platform/EventLoop.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UpdateFixtures.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);

SInt32 DeclineAll(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16) { return 'not!'; }

void BM_StartUpCheckAgainstAStallingServer(benchmark::State& state) {
  testsupport::LocalWebServer server;
  testsupport::TestSigningKey key;
  testsupport::ScratchFolder folder("update_bench");
  server.Serve("/asdf.html", {404, "", testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  server.Serve("/data.txt", {200, "", testsupport::LocalWebServer::Behaviour::kStall, ""});
  server.Serve("/latest.txt", {200, "", testsupport::LocalWebServer::Behaviour::kStall, ""});
  TProduct::GetProduct(true);
  UOptions::sDataFolder.SetPath(folder.MakeFolder("data"));
  UNetscape internet;
  internet.SetTimeoutsForTesting(2, 2);
  internet.SetProbeAddress(server.URL("/asdf.html"));
  UUpdateCheckServices& services = UUpdateCheckServices::Get();
  services.key = key.PublicKey();
  services.ask = &DeclineAll;
  services.productChar = 'a';  // quiet: no question before the data update
  services.applicationDescription = server.URL("/latest.txt");
  services.dataDescription = server.URL("/data.txt");
  double longest = 0.0;
  for (auto _ : state) {
    internet.SetLastUpdateCheck(0.0);
    Clock::time_point last = Clock::now();
    for (int frame = 0; frame < 10; ++frame) {
      if (frame == 3) startup_update_checks::RunWhenDue(internet, nullptr, true, nullptr);
      RunEventLoopOnce(0);
      std::this_thread::sleep_until(last + kFrame);
      const Clock::time_point now = Clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    }
  }
  state.counters["longest_gap_ms"] = longest;
  UUpdateCheckServices::Reset();
  UOptions::sDataFolder = LFile();
}
BENCHMARK(BM_StartUpCheckAgainstAStallingServer)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_VerifyAFiftyMegabyteArchive(benchmark::State& state) {
  testsupport::ScratchFolder folder("update_bench_archive");
  const std::string path = folder.PathTo("U.zip");
  std::string bytes(50u << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 2654435761u) >> 24);
  std::ofstream(path, std::ios::binary) << bytes;
  const std::string digest = testsupport::SHA256Text(bytes);
  bytes.clear();
  bytes.shrink_to_fit();
  for (auto _ : state) {
    if (!UApplicationUpdateCheck::ArchiveMatches(path, digest, 50u << 20)) state.SkipWithError("no match");
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * (50 << 20));
}
BENCHMARK(BM_VerifyAFiftyMegabyteArchive)->Unit(benchmark::kMillisecond);

}  // namespace
