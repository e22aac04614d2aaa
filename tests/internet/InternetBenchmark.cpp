// What the internet object's downloads cost the frames: a frame loop at 60 frames a second on
// the main thread (running the event loop's due work each frame, as the sky view's loop
// does) while a synchronous download waits on a server that never answers (the download's
// own time-out ends it), and while the background queue fetches twenty files of 1 MB. The
// counter longest_gap_ms is the longest time between two frames while downloads run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "internet/UNetscape.h"
#include "platform/EventLoop.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);

// Frames until done() answers true; start() runs on the third frame. The longest gap, in ms.
template <class Start, class Done>
double FrameLoop(Start start, Done done) {
  Clock::time_point last = Clock::now();
  double longest = 0.0;
  for (int frame = 0; frame < 100000; ++frame) {
    if (frame == 3) start();
    RunEventLoopOnce(0);
    if (frame > 3 && done()) break;
    std::this_thread::sleep_until(last + kFrame);
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  return longest;
}

// The synchronous download into a file against a silent server; the argument is the
// time-out in seconds (60 is the program's).
void SynchronousDownloadFromASilentServer(benchmark::State& state) {
  testsupport::LocalWebServer server;
  server.Serve("/silent", {200, "", testsupport::LocalWebServer::Behaviour::kStall, ""});
  testsupport::ScratchFolder folder("internet-benchmark");
  UNetscape connection;
  connection.SetTimeoutsForTesting(long(state.range(0)), long(state.range(0)));
  const std::string path = (folder.Path() / "file").string();
  double longest = 0.0;
  for (auto _ : state) {
    longest = FrameLoop([&] { connection.URLVerySimpleDownLoadNoUI(server.URL("/silent"), &path, nullptr); },
                        [] { return true; });
  }
  state.counters["longest_gap_ms"] = longest;
}
BENCHMARK(SynchronousDownloadFromASilentServer)->Arg(5)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

void BackgroundQueueOfTwentyFiles(benchmark::State& state) {
  testsupport::LocalWebServer server;
  server.Serve("/file", {200, std::string(1 << 20, 'x'), testsupport::LocalWebServer::Behaviour::kAnswer, ""});
  testsupport::ScratchFolder folder("internet-benchmark-queue");
  UNetscape connection;
  double longest = 0.0;
  for (auto _ : state) {
    int done = 0;
    longest = FrameLoop(
        [&] {
          for (int i = 0; i < 20; ++i) {
            const std::string path = (folder.Path() / ("file" + std::to_string(i))).string();
            connection.URLAsyncDownLoadToFile(server.URL("/file").c_str(), path.c_str(),
                                              [](long, void* data) { ++*static_cast<int*>(data); }, &done);
          }
        },
        [&] { return done == 20; });
    if (connection.CountQueued() != 0) state.SkipWithError("the queue did not empty");
  }
  state.counters["longest_gap_ms"] = longest;
}
BENCHMARK(BackgroundQueueOfTwentyFiles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
