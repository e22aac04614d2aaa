/*
 * Gives each movie test a fresh data folder of generated clips, a clock that moves when the test
 * adds to gClock, and a host that answers from two plain fields. SetUp installs the clock and
 * host, writes the files, then has UOptions look the folders up again; TearDown undoes this. A
 * test may add files under fMovies, but a cache already scanned has to be refreshed to list them.
 */
#pragma once
// A data folder with two movies folders (items 15 and 27 of string list 5001) holding clips,
// a sound, a picture and files the cache skips, made at test time; the movie clock under the
// test's hand; and a movies host whose preferences the test sets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/UOptions.h"
#include "foundation/strings/LString.h"
#include "platform/MoviePlayer.h"
#include "presentation/movies/TMoviesCache.h"
#include "presentation/movies/TMoviesHost.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/TestMedia.h"

namespace movies_test {

inline double gClock = 1000;
inline double Clock() { return gClock; }

class TestMoviesHost : public TMoviesHost {
 public:
  UInt8 GetMoviePlayerType() override { return fPlayerType; }
  bool GetThreadedMoviePlayback() override { return fThreaded; }
  bool HasMoviePreferenceList() override { return true; }
  UInt8 fPlayerType = 1;
  bool fThreaded = false;
};

class MoviesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gClock = 1000;
    MoviePlayer::SetClockForTests(&Clock);
    TMoviesHost::Set(&fHost);
    const std::string movies = fFolders.DataPath(Text(LStr255(TMoviesCache::kFolderStrings, TMoviesCache::kMoviesFolderItem)));
    const std::string second =
        fFolders.DataPath(Text(LStr255(TMoviesCache::kFolderStrings, TMoviesCache::kSecondMoviesFolderItem)));
    fMovies = movies;
    TestMediaRecipe titled;
    titled.title = "Flight to the Ring Nebula";
    // MakeFolder runs first, so the movies folder exists before the writes below use its path
    // directly.
    ASSERT_TRUE(WriteTestMedia(fFolders.Root().MakeFolder("data/" + Relative(movies)) + "/clip.mov", titled));
    TestMediaRecipe shortClip;
    // One second falls below the two-second mark: the duration reads "less than 2 s", where
    // clip.mov gives 00:00:02.
    shortClip.seconds = 1.0;
    ASSERT_TRUE(WriteTestMedia(movies + "/short.mov", shortClip));
    ASSERT_TRUE(WriteTestMedia(movies + "/tone.wav"));
    ASSERT_TRUE(WriteTestMedia(movies + "/still.png"));
    fFolders.Write(movies + "/notes.txt", "Words, not a movie.");
    fFolders.Write(movies + "/garbage.xyz", "Not a movie either, but nothing says so by its name.");
    fFolders.Root().MakeFolder("data/" + Relative(movies) + "/.sub");
    ASSERT_TRUE(WriteTestMedia(movies + "/.sub/inner.mov"));
    ASSERT_TRUE(WriteTestMedia(movies + "/.hidden.mov"));
    fFolders.Root().MakeFolder("data/" + Relative(second));
    ASSERT_TRUE(WriteTestMedia(second + "/second.mov"));
    UOptions::ForgetFolders();
    UOptions::CacheFolders();
  }
  void TearDown() override {
    // Disposed first, while the host and clock are still set; a cache left over would list this
    // test's files in the next.
    TMoviesCache::Dispose();
    TMoviesHost::Set(nullptr);
    MoviePlayer::SetClockForTests(nullptr);
    UOptions::ForgetFolders();
  }
  static std::string Text(const LStr255& text) {
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
  }
  std::string Relative(const std::string& dataPath) const {
    // Cuts by length alone: dataPath must begin with the data folder's path, and a shorter string
    // makes substr throw.
    return dataPath.substr(fFolders.DataPath("").size());
  }

  testsupport::ScopedEnv fAudio{"SDL_AUDIODRIVER", "dummy"};
  testsupport::ScopedFolders fFolders{"movies"};
  TestMoviesHost fHost;
  std::string fMovies;
};

}  // namespace movies_test
