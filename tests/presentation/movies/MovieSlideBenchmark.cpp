// Movies at speed: the work a 1280 x 720 movie slide adds to each drawn frame (the decoder's
// task and the newest picture handed to a GL texture of an off-screen context), with the
// task on the main thread and on the movie worker; and the memory the cache holds after 500
// media have been browsed (each opened and its poster made), as the resident size grows.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "document/UOptions.h"
#include "platform/GLContext.h"
#include "platform/MoviePlayer.h"
#include "presentation/movies/TMovieFrameTexture.h"
#include "presentation/movies/TMoviesCache.h"
#include "presentation/movies/TOpenGLMoviePlayer.h"
#include "presentation/movies/TSingleMovieCache.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/TestMedia.h"

namespace {

double gClock = 0;
double Clock() { return gClock; }

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

void BM_MovieSlideFrame(benchmark::State& state) {
  const bool threaded = state.range(0) != 0;
  testsupport::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  testsupport::ScopedFolders folders("movie-frame-benchmark");
  TestMediaRecipe recipe;
  recipe.width = 1280;
  recipe.height = 720;
  recipe.framesPerSecond = 30;
  recipe.seconds = 4;
  const std::string path = folders.DataPath("hd.mov");
  folders.Write(path, "");
  if (!WriteTestMedia(path, recipe)) {
    state.SkipWithError("the test clip could not be written");
    return;
  }
  std::unique_ptr<GLContext> context = GLContext::OpenOffscreen(64, 64, GLPixelFormat{});
  if (!context) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  MoviePlayer::SetClockForTests(&Clock);
  MoviePlayer movie;
  movie.Open(path);
  movie.Start();
  TThreadedQuicktimeHelper* worker = threaded ? TOpenGLMoviePlayer::EnsureWorker() : nullptr;
  TMovieFrameTexture texture;
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    gClock += 1.0 / 60;  // a drawn frame at 60 a second
    if (movie.IsDone()) {
      movie.GoToBeginning();
      movie.Start();
    }
    if (movie.TakeNewFrame(rgba, width, height)) {
      texture.Upload(rgba, width, height);
      ++frames;
    }
    // After the swap: the decoder's time.
    if (worker != nullptr)
      worker->Post(TThreadedQuicktimeHelper::kTask, &movie);
    else
      movie.Task();
    // The main thread's share of the frame is what counts; the rest of the sixtieth of a
    // second is left to the worker, as the sky's own drawing would.
    const auto spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
  if (worker != nullptr) worker->WaitUntilHandled();
  state.counters["pictures_uploaded"] = benchmark::Counter(double(frames));
  texture.Release();
  MoviePlayer::SetClockForTests(nullptr);
}
BENCHMARK(BM_MovieSlideFrame)->Arg(0)->Arg(1)->ArgNames({"worker"})->Unit(benchmark::kMillisecond)->Iterations(240)->UseManualTime();

void BM_BrowseCachedMedia(benchmark::State& state) {
  testsupport::ScopedFolders folders("movie-cache-benchmark");
  TestMediaRecipe recipe;
  recipe.seconds = 1;
  recipe.sound = false;
  const std::string first = folders.DataPath("Movies/clip0.mov");
  folders.Write(first, "");
  WriteTestMedia(first, recipe);
  for (int i = 1; i < 500; ++i) {
    const std::string name = folders.DataPath("Movies/clip" + std::to_string(i) + ".mov");
    link(first.c_str(), name.c_str());
  }
  UOptions::ForgetFolders();
  UOptions::CacheFolders();
  for (auto _ : state) {
    const long before = ResidentBytes();
    TMoviesCache* cache = TMoviesCache::RefreshMoviesCache();
    for (TSingleMovieCache* movie : cache->GetMovies()) {
      movie->ReadMovieData();
      movie->GetPoster();
    }
    state.counters["entries"] = double(cache->GetMovies().size());
    state.counters["resident_MB_added"] = double(ResidentBytes() - before) / (1024.0 * 1024.0);
    TMoviesCache::Dispose();
  }
  UOptions::ForgetFolders();
}
BENCHMARK(BM_BrowseCachedMedia)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
