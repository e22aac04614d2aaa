// Movie slides without a view: the volume's fixed-point form, which keys of a command play,
// pause and stop the movie, the worker thread that owns those calls when the threaded
// preference is on, the slide that ends with its movie, and names that are no movie.

#include "presentation/movies/TOpenGLMoviePlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/valuelists/TValueList.h"
#include "presentation/movies/TSingleMovieCache.h"
#include "tests/presentation/movies/MoviesFixture.h"

namespace {

using movies_test::MoviesFixture;
using namespace slide_keys;

using Keys = std::vector<std::pair<SInt16, std::string>>;

std::unique_ptr<TValueList> Command(Keys const& keys) {
  auto list = std::make_unique<TValueList>(1, 2);
  for (auto const& [item, value] : keys) list->Set(kList, item, value, 0);
  return list;
}

class TOpenGLMoviePlayerTest : public MoviesFixture {
 protected:
  // A movie slide as the slide player makes one: from its name, then the command read in.
  std::unique_ptr<TSlide> Slide(Keys const& keys) {
    auto command = Command(keys);
    LStr255 name;
    command->Get(kList, kName, name);
    std::unique_ptr<TSlide> slide(TOpenGLMoviePlayer::MakeMovieSlide(name));
    if (slide) slide->ReadFromValueList(command.get(), nullptr);
    return slide;
  }
  static MoviePlayer* MovieOf(TSlide* slide) {
    return static_cast<TOpenGLMoviePlayer*>(slide)->GetCacheEntry()->GetMovie();
  }
};

TEST_F(TOpenGLMoviePlayerTest, VolumeBecomesEightDotEightFixedPoint) {
  const std::pair<double, SInt16> cases[] = {{0.5, 128}, {2.0, 256}, {-1.0, 0}, {1.0, 256}, {0.25, 64}, {0.999, 255}};
  for (auto [volume, fixed] : cases) EXPECT_EQ(TOpenGLMoviePlayer::VolumeToFixed(volume), fixed) << volume;
  auto slide = Slide({{kName, "clip.mov"}, {kVolume, "0.5"}});
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(MovieOf(slide.get())->GetVolume(), 128);
}

TEST_F(TOpenGLMoviePlayerTest, PlayWinsOverStopAndStopOverPause) {
  struct Case {
    Keys keys;
    bool playing;
  } cases[] = {
      {{{kName, "clip.mov"}, {kPlay, "Yes"}}, true},
      {{{kName, "clip.mov"}, {kPlay, "Yes"}, {kStop, "Yes"}}, true},
      {{{kName, "clip.mov"}, {kPause, "Yes"}, {kStop, "Yes"}}, false},
      {{{kName, "clip.mov"}, {kPlay, "No"}}, true},  // only the key's presence counts
  };
  for (const Case& c : cases) {
    auto slide = Slide({{kName, "clip.mov"}, {kPlay, "Yes"}});
    ASSERT_NE(slide, nullptr);
    movies_test::gClock += 0.5;
    MovieOf(slide.get())->Task();
    auto command = Command(c.keys);
    slide->ReadFromValueList(command.get(), nullptr);
    EXPECT_EQ(MovieOf(slide.get())->GetRate() != 0, c.playing) << c.keys.size();
    if (!c.playing) {
      EXPECT_EQ(MovieOf(slide.get())->GetCurrentTime(), 0);  // stopped and rewound
    }
  }
}

TEST_F(TOpenGLMoviePlayerTest, AnEndedMovieEndsItsSlide) {
  auto slide = Slide({{kName, "clip.mov"}, {kPlay, "Yes"}, {kLifetime, "1"}});
  ASSERT_NE(slide, nullptr);
  EXPECT_FALSE(slide->IsSlideDone());
  movies_test::gClock += 1.5;
  slide->CallMaintenanceTask();
  EXPECT_FALSE(slide->IsSlideDone());  // its lifetime does not end it
  movies_test::gClock += 1.0;
  slide->CallMaintenanceTask();
  EXPECT_TRUE(slide->IsSlideDone());
}

TEST_F(TOpenGLMoviePlayerTest, OnlyMoviesAndSoundsOfTheCacheBecomeMovieSlides) {
  EXPECT_NE(Slide({{kName, "clip.mov"}}), nullptr);
  EXPECT_NE(Slide({{kName, "tone.wav,second copy"}}), nullptr);
  EXPECT_EQ(Slide({{kName, "still.png"}}), nullptr);
  EXPECT_EQ(Slide({{kName, "missing.mov"}}), nullptr);
  EXPECT_EQ(Slide({{kName, "../clip.mov"}}), nullptr);
  // A file the decoders refuse makes a slide that ends at once (the failure is reported).
  auto garbage = Slide({{kName, "garbage.xyz"}, {kPlay, "Yes"}});
  ASSERT_NE(garbage, nullptr);
  garbage->LoadTextureObject(nullptr);
  EXPECT_TRUE(garbage->IsSlideDone());
  EXPECT_NE(garbage->GetLoadStatus(), 0);
}

TEST_F(TOpenGLMoviePlayerTest, TheWorkerOwnsThePlayingInPostingOrder) {
  fHost.fThreaded = true;
  TThreadedQuicktimeHelper* worker = TOpenGLMoviePlayer::EnsureWorker();
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(TOpenGLMoviePlayer::EnsureWorker(), worker);  // one for every movie slide
  auto slide = Slide({{kName, "clip.mov"}, {kPlay, "Yes"}, {kVolume, "0.5"}});
  ASSERT_NE(slide, nullptr);
  auto* player = static_cast<TOpenGLMoviePlayer*>(slide.get());
  EXPECT_TRUE(player->InThreadMode());
  worker->WaitUntilHandled();
  EXPECT_NE(MovieOf(slide.get())->GetRate(), 0);
  EXPECT_EQ(MovieOf(slide.get())->GetVolume(), 128);
  // Pause, then a task: handled in order on the worker.
  auto pause = Command({{kName, "clip.mov"}, {kPause, "Yes"}});
  slide->ReadFromValueList(pause.get(), nullptr);
  slide->CallMaintenanceTask();
  worker->WaitUntilHandled();
  EXPECT_EQ(MovieOf(slide.get())->GetRate(), 0);
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  EXPECT_TRUE(MovieOf(slide.get())->TakeNewFrame(rgba, width, height));  // the task decoded the first picture
  slide.reset();  // waits for the worker before it goes
  fHost.fThreaded = false;
}

}  // namespace
