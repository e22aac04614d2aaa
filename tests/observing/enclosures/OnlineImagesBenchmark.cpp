// What a survey picture's download costs the frames: a frame loop at 60 frames a second on
// the main thread fetches a picture from a loopback server that answers after 5 seconds,
// as the survey's download does (on the calling thread), and as the background download
// queue would (completions handed to the frame loop). The counter longest_gap_ms is the
// longest time between two frames while the download is in progress.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "document/UOptions.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "platform/EventLoop.h"
#include "platform/Image.h"
#include "platform/ImageJPEG.h"
#include "platform/Resources.h"
#include "tests/support/InternetForTests.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr int kAnswerDelayMilliseconds = 5000;

std::string JPEGPicture(int side) {
  std::vector<UInt8> argb(std::size_t(side) * side * 4, 128);
  std::vector<UInt8> out;
  EncodeARGBAsJPEG(argb.data(), side, side, side * 4, 90, out);
  return std::string(out.begin(), out.end());
}

// The program's folders, a connection, and the survey's template pointing at the server.
struct SurveyServer {
  SurveyServer() : folders("online-images-benchmark"), resources("online-images-resources") {
    TProduct::SetProduct(nullptr);
    UOptions::ForgetFolders();
    UOptions::CacheFolders();
    testsupport::ConnectInternet([](const std::string&) { return true; });
    const std::string strings = (resources.Path() / "strings").string();
    std::filesystem::create_directories(strings);
    for (const auto& entry : std::filesystem::directory_iterator(GetResourcesFolder() + "/strings"))
      std::filesystem::copy_file(entry.path(), strings + "/" + entry.path().filename().string());
    std::ofstream(strings + "/10067.txt") << server.URL("/dss?ra=_r_&dec=_d_&w=_w_&h=_h_&band=_co_&direct=_s_") << "\n";
    SetResourcesFolder(resources.Path().string());
    server.Serve("/dss", {200, JPEGPicture(512), false, kAnswerDelayMilliseconds});
  }
  ~SurveyServer() {
    SetResourcesFolder("");
    testsupport::DisconnectInternet();
    UOptions::ForgetFolders();
  }
  testsupport::ScopedFolders folders;
  testsupport::ScratchFolder resources;
  testsupport::LoopbackHttpServer server;
};

// Frames at 60 a second until done() answers true; the download starts on the third frame.
// The longest gap between two frames, in milliseconds.
template <class Start, class Done>
double FrameLoop(Start start, Done done) {
  Clock::time_point last = Clock::now();
  double longest = 0.0;
  for (int frame = 0; frame < 100000; ++frame) {
    if (frame == 3) start();
    if (frame > 3 && done()) break;
    std::this_thread::sleep_until(last + kFrame);
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  return longest;
}

void SurveyDownloadOnTheMainThread(benchmark::State& state) {
  SurveyServer survey;
  double longest = 0.0;
  for (auto _ : state) {
    bool fetched = false;
    longest = FrameLoop(
        [&] {
          RGBAImage picture;
          fetched = TDudiPlugin::DownloadImageToGWorld(0, 3.5, 0.8, 0.005, 0.005, picture);
        },
        [&] { return true; });
    if (!fetched) state.SkipWithError("no picture came");
  }
  state.counters["longest_gap_ms"] = longest;
}
BENCHMARK(SurveyDownloadOnTheMainThread)->Iterations(1)->Unit(benchmark::kMillisecond);

void SurveyDownloadInTheBackgroundQueue(benchmark::State& state) {
  SurveyServer survey;
  testsupport::ScratchFolder target("online-images-target");
  const std::string path = (target.Path() / "picture.jpg").string();
  double longest = 0.0;
  for (auto _ : state) {
    long status = 1;
    longest = FrameLoop(
        [&] {
          gInternetConnection->URLAsyncDownLoadToFile(
              survey.server.URL("/dss").c_str(), path.c_str(),
              [](long answer, void* data) { *static_cast<long*>(data) = answer; }, &status);
        },
        [&] {
          RunPostedEventLoopMessages();
          return status != 1;
        });
    if (status != 0) state.SkipWithError("the download failed");
  }
  state.counters["longest_gap_ms"] = longest;
}
BENCHMARK(SurveyDownloadInTheBackgroundQueue)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
