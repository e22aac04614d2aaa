// The movie recorder's controller: its strip under the movie and its text of frames and whole
// seconds.

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"
#include "scene/TSceneMovieRecorder.h"
#include "tests/support/Text.h"

namespace {

TEST(MovieController, TheTextCountsFramesAndTruncatedSeconds) {
  struct Case {
    long frames;
    TimeValue duration;
    TimeScale scale;
    const char* seconds;
  };
  const Case kCases[] = {
      {57, 5694, 2997, "1"},  // 1.9 s at 29.97 frames a second
      {0, 0, 2997, "0"},
      {30, 2997, 2997, "1"},  // exactly one second
      {299, 29900, 2997, "9"},
  };
  for (const Case& c : kCases) {
    LStr255 text;
    TSceneMovieRecorder::ControllerText(c.frames, c.duration, c.scale, text);
    const std::string expected = Text(LStr255(10006, 8)) + std::to_string(c.frames) + Text(LStr255(10006, 9)) +
                                 c.seconds + Text(LStr255(10006, 10));
    EXPECT_EQ(Text(text), expected) << c.duration;
  }
}

TEST(MovieController, TheStripRunsUnderTheMovieOnePixelWider) {
  const QDRect strip = TSceneMovieRecorder::ControllerRect(QDRect(10, 20, 110, 220));
  EXPECT_EQ(strip, QDRect(110, 19, 129, 221));
}

}  // namespace
