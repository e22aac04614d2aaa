// A scene's media player without a window system: the kind chosen by the file's name, the
// failures it reports (a missing picture, a file no decoder takes, a window that cannot be
// made), and the media server's description read as outside input.

#include "presentation/movies/TSceneMedia.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/presentation/movies/MoviesFixture.h"

namespace {

using TSceneMediaTest = movies_test::MoviesFixture;

TEST_F(TSceneMediaTest, TheKindComesFromTheWholePathAndAFailureIsReported) {
  TSceneMedia media(nullptr);
  struct Case {
    std::string file;
    TSceneMedia::MediaType kind;
    TSceneMedia::MediaType chosen;
    OSErr status;
  } cases[] = {
      // A picture: without a window to show it in, the load fails rather than showing nothing.
      {fMovies + "/still.png", TSceneMedia::kChooseByName, TSceneMedia::kPicture, TSceneMedia::kNoWindow},
      {fMovies + "/missing.png", TSceneMedia::kChooseByName, TSceneMedia::kPicture, TSceneMedia::kNoMedium},
      // ".GIF" anywhere in the path makes a picture; the four-letter "JPEG" does not.
      {fMovies + "/clip.gif.mov", TSceneMedia::kChooseByName, TSceneMedia::kPicture, TSceneMedia::kNoMedium},
      {fMovies + "/photo.jpeg", TSceneMedia::kChooseByName, TSceneMedia::kMovie, -43},
      {fMovies + "/clip.mov", TSceneMedia::kChooseByName, TSceneMedia::kMovie, TSceneMedia::kNoWindow},
      {fMovies + "/tone.wav", TSceneMedia::kSound, TSceneMedia::kSound, TSceneMedia::kNoWindow},
      {fMovies + "/garbage.xyz", TSceneMedia::kMovie, TSceneMedia::kMovie, -2048},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(media.LoadMediaFromFile(LFile(c.file), c.kind)) << c.file;
    EXPECT_EQ(media.GetMediaType(), c.chosen) << c.file;
    EXPECT_EQ(media.GetStatus(), c.status) << c.file;
    EXPECT_FALSE(media.IsMediaLoaded()) << c.file;
  }
  // An empty path changes nothing.
  EXPECT_FALSE(media.LoadMediaFromFile(LFile(), TSceneMedia::kMovie));
  EXPECT_EQ(media.GetStatus(), -2048);
  media.PlayMedia(false);
  EXPECT_TRUE(media.IsPlaying());
  media.ClearMedia();
  EXPECT_EQ(media.GetStatus(), TSceneMedia::kNoMedium);
  EXPECT_TRUE(media.IsPlaying());  // once set, for the player's life
}

TEST_F(TSceneMediaTest, TheMediaDescriptionIsReadOnlyWithinItsLimits) {
  auto entry = [](const std::string& name, const std::string& value) {
    return "<Entry name=\"" + name + "\" value=\"" + value + "\">\n";
  };
  auto description = [](const std::string& body) { return "<CorvantisValueList>\n" + body + "</CorvantisValueList>\n"; };
  struct Case {
    std::string bytes;
    bool read;
    UInt8 kind;
    double minutes;
    const char* address;
  } cases[] = {
      {description(entry("RefreshInterval", "5") + entry("MediaAddress", "https://corvantis.example/m.mov") + entry("MediaKind", "2")), true, 2, 5,
       "https://corvantis.example/m.mov"},
      {description(entry("MediaAddress", "https://corvantis.example/p.jpg") + entry("MediaKind", "257")), true, 1, 20,
       "https://corvantis.example/p.jpg"},  // the low byte of the kind; the interval's default
      {description(entry("MediaKind", "4")), false, 0, 0, ""},
      {description(entry("RefreshInterval", "5")), false, 0, 0, ""},
      {"", false, 0, 0, ""},
      {description(entry("MediaKind", "3") + "<RawEntry name=\"Padding\">\r" +
                   std::string(TSceneMedia::kMostDescriptionBytes, 'x') + "\r\r</RawEntry>\n"), false, 0,
       0, ""},
  };
  for (const Case& c : cases) {
    TMediaDescription read;
    EXPECT_EQ(TSceneMedia::ReadMediaDescription(c.bytes, read), c.read) << c.bytes.substr(0, 60);
    if (!c.read) continue;
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(read.refreshMinutes, c.minutes);
    EXPECT_EQ(read.address, c.address);
  }
}

}  // namespace
