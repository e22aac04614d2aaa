// A movie of the movies folder played as a slide in the running program's sky view: the
// cache entry's play command goes through the scene's slide player, the movie's pictures
// reach the slide's texture as it plays, and the slide leaves the sky when the movie has
// ended. Screenshots of the three moments are written (kept with
// CORVANTIS_SCREENSHOT_DIR).

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ApplicationTest.h"
#include "SceneScreenshot.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/MoviePlayer.h"
#include "presentation/movies/TMoviesCache.h"
#include "presentation/movies/TSingleMovieCache.h"
#include "presentation/slides/TSlide.h"
#include "presentation/slides/TSlidePlayer.h"
#include "render/TOpenGLDrawer.h"
#include "tests/support/TestMedia.h"

namespace {

double gNow = 5000;
double Now() { return gNow; }

class MovieSlideStartUp : public ApplicationTest {
 protected:
  MovieSlideStartUp() : ApplicationTest("movie_slide") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TestMediaSpec spec;
    spec.width = 320;
    spec.height = 240;
    spec.seconds = 4;
    spec.sound = false;
    const std::string path = fFolders->DataPath("Movies/flight.mov");
    fFolders->Write(path, "");
    ASSERT_TRUE(WriteTestMedia(path, spec));
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    ASSERT_TRUE(fScene->OpenGLAvailable());
    fApp->GetPreferences().moviePlayerType = 1;
    MoviePlayer::SetClockForTests(&Now);
    fSavedClock = TSlide::sClock;
    TSlide::sClock = &Now;
  }
  void TearDown() override {
    TMoviesCache::Dispose();  // the program deletes it after the application object
    MoviePlayer::SetClockForTests(nullptr);
    if (fSavedClock != nullptr) TSlide::sClock = fSavedClock;
    ApplicationTest::TearDown();
  }
  // Advances the clocks and draws one frame.
  void DrawAt(double seconds) {
    gNow = 5000 + seconds;
    fScene->Draw(nullptr);
  }
  // The middle ninth of the view, RGBA.
  std::vector<std::uint8_t> Middle() {
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    Rect frame;
    fScene->CalcLocalFrameRect(frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    drawer.StopDrawing();
    std::vector<std::uint8_t> middle;
    for (int y = height / 3; y < 2 * height / 3; ++y)
      for (int x = width / 3; x < 2 * width / 3; ++x) {
        const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
        middle.insert(middle.end(), p, p + 3);
      }
    return middle;
  }
  // How far the middle of the view lies from the sky alone: the mean difference of its
  // colour bytes, 0..255.
  static double Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return a.empty() ? 0 : sum / double(a.size());
  }
  TSlidePlayer* Player() { return dynamic_cast<TSlidePlayer*>(fScene->GetSlidePlayer(false)); }

  TScene* fScene = nullptr;
  double (*fSavedClock)() = nullptr;
};

TEST_F(MovieSlideStartUp, AMovieOfTheMoviesFolderPlaysAsASlideAndLeavesWhenItEnds) {
  if (!StartedUp()) return;
  TSingleMovieCache* movie = TMoviesCache::RefreshMoviesCache()->FindMovieWithNameAndPath(LStr255("flight.mov"));
  ASSERT_NE(movie, nullptr);
  DrawAt(0);
  const std::vector<std::uint8_t> sky = Middle();
  // A transparent slide of the movie in the middle of the view, at once (no transition);
  // then the cache entry's play command, all but opaque, fades it in over the entry's two
  // seconds (an opacity of exactly 1 would draw it opaque at once, without blending).
  TValueList transparent(1, 2);
  transparent.SetBoolean(10193, 13, true, 0);
  LStr255 name;
  movie->GetFileNameWithRelativePath(name);
  transparent.Set(slide_keys::kList, slide_keys::kName, name, 0);
  transparent.Set(slide_keys::kList, slide_keys::kAllTransitionsTime, LStr255("0"), 0);
  transparent.Set(slide_keys::kList, slide_keys::kColour, LStr255("1,1,1,0"), 0);
  transparent.Set(slide_keys::kList, slide_keys::kDrawState, LStr255("4"), 0);
  transparent.Set(slide_keys::kList, slide_keys::kPlacement, LStr255("Centred"), 0);
  fScene->HandleSlideCommand(&transparent);
  ASSERT_NE(Player(), nullptr);
  ASSERT_EQ(Player()->GetSlides().size(), 1u);
  DrawAt(0);
  movie->SetProjectionMode(TSingleMovieCache::kCentred);
  movie->SetOpacity(0.999);
  ASSERT_TRUE(movie->PlayMovie(fScene, 0, 1));
  ASSERT_EQ(Player()->GetSlides().size(), 1u);
  EXPECT_TRUE(movie->IsMoviePlaying());
  std::vector<double> difference;
  std::vector<std::vector<std::uint8_t>> middles;
  // Frames every twentieth of a second (a slide's step is at most a tenth).
  for (int step = 1; step <= 50; ++step) {
    const double t = step * 0.05;
    DrawAt(t);
    if (step == 1 || step == 20 || step == 50) {
      middles.push_back(Middle());
      difference.push_back(Difference(middles.back(), sky));
      std::printf("screenshot: %s\n",
                  testsupport::SaveSceneScreenshot(fScene, fFolders->Root().PathTo(""),
                                                   "movie_slide_" + std::to_string(step * 50) + "ms")
                      .c_str());
    }
  }
  // The movie's black and white bars stand out from the sky, and its pictures move on: the
  // slide's texture follows the playing movie.
  std::printf("difference from the sky: %.1f %.1f %.1f\n", difference[0], difference[1], difference[2]);
  EXPECT_GT(difference[2], 20);
  EXPECT_GT(Difference(middles[1], middles[2]), 10);
  // Four seconds long: once it has ended, the slide is gone before the next frame.
  DrawAt(4.5);
  DrawAt(4.6);
  EXPECT_TRUE(Player()->GetSlides().empty());
}

}  // namespace
