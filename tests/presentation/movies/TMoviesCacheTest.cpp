// The movie cache over a data folder made at test time: the scan (no file opened, what is
// skipped), reading an entry's kind, name and duration, the poster's size, looking entries up
// by name, and the placement command with its clamping.

#include "presentation/movies/TMoviesCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "foundation/valuelists/TValueList.h"
#include "render/TOpenGLColour.h"
#include "presentation/movies/TSingleMovieCache.h"
#include "tests/presentation/movies/MoviesFixture.h"

namespace {

using movies_test::MoviesFixture;

std::string FileName(const TSingleMovieCache* movie) {
  std::string name;
  movie->GetFile().GetFileName(name);
  return name;
}

TSingleMovieCache* Entry(TMoviesCache* cache, const std::string& name) {
  for (TSingleMovieCache* movie : cache->GetMovies())
    if (FileName(movie) == name) return movie;
  return nullptr;
}

using MoviesCacheTest = MoviesFixture;

TEST_F(MoviesCacheTest, ScansBothFoldersWithoutOpeningAFile) {
  TMoviesCache* cache = TMoviesCache::GetMoviesCache();
  std::vector<std::string> names;
  for (TSingleMovieCache* movie : cache->GetMovies()) {
    names.push_back(FileName(movie));
    EXPECT_FALSE(movie->MovieDataRead()) << FileName(movie);
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // Text files and hidden files are left out; a hidden folder's files and a file of no known
  // kind are kept.
  EXPECT_EQ(sorted, (std::vector<std::string>{"clip.mov", "garbage.xyz", "inner.mov", "second.mov", "short.mov",
                                              "still.png", "tone.wav"}));
  EXPECT_EQ(TMoviesCache::GetMoviesCache(), cache);
  // A refresh scans again: a new cache with the same files.
  TMoviesCache* again = TMoviesCache::RefreshMoviesCache();
  EXPECT_EQ(again->GetMovies().size(), names.size());
}

TEST_F(MoviesCacheTest, AnEntryOwnedElsewhereOutlivesRefreshesAndTheCacheItself) {
  // A media favourite's record: listed in the cache (slides find it) but kept by its row.
  auto outside = std::make_unique<TSingleMovieCache>(LFile(fFolders.DataPath("Stored Views/Bell.wav")), 0);
  TMoviesCache* cache = TMoviesCache::GetMoviesCache();
  const std::size_t scanned = cache->GetMovies().size();
  cache->AddMovieOwnedElsewhere(outside.get());
  cache->AddMovieOwnedElsewhere(outside.get());
  EXPECT_EQ(cache->GetMovies().size(), scanned + 1) << "listed once";
  cache = TMoviesCache::RefreshMoviesCache();
  ASSERT_EQ(cache->GetMovies().size(), scanned + 1);
  EXPECT_NE(std::find(cache->GetMovies().begin(), cache->GetMovies().end(), outside.get()), cache->GetMovies().end());
  cache->RemoveMovie(outside.get());
  EXPECT_EQ(cache->GetMovies().size(), scanned);
  cache->AddMovieOwnedElsewhere(outside.get());
  TMoviesCache::Dispose();
  // Still the owner's (a sanitizer build reports a use after free here otherwise).
  EXPECT_EQ(FileName(outside.get()), "Bell.wav");
}

TEST_F(MoviesCacheTest, ReadingAnEntryFindsItsKindNameAndDuration) {
  TMoviesCache* cache = TMoviesCache::GetMoviesCache();
  struct Case {
    const char* file;
    bool opens, movie, sound, still, hasSound;
    const char* name;
    bool durationShown;
    const char* duration;
  } cases[] = {
      {"clip.mov", true, true, false, false, true, "Flight to the Ring Nebula", true, "00:00:02"},
      {"short.mov", true, true, false, false, true, "short", false, "less than 2 s"},
      {"tone.wav", true, false, true, false, true, "tone", true, "00:00:02"},
      {"still.png", true, false, false, true, false, "still", true, "less than 2 s"},
      {"garbage.xyz", false, false, false, false, false, "", true, "less than 2 s"},
  };
  for (const Case& c : cases) {
    TSingleMovieCache* movie = Entry(cache, c.file);
    ASSERT_NE(movie, nullptr) << c.file;
    EXPECT_EQ(movie->ReadMovieData(), c.opens) << c.file;
    EXPECT_TRUE(movie->MovieDataRead()) << c.file;
    EXPECT_EQ(movie->IsMovie(), c.movie) << c.file;
    EXPECT_EQ(movie->IsSoundOnly(), c.sound) << c.file;
    EXPECT_EQ(movie->IsStill(), c.still) << c.file;
    EXPECT_EQ(movie->HasSound(), c.hasSound) << c.file;
    EXPECT_EQ(movie->GetName(), c.name) << c.file;
    LStr255 duration;
    EXPECT_EQ(movie->GetMovieDurationStringFromFile(duration), c.durationShown) << c.file;
    EXPECT_EQ(MoviesFixture::Text(duration), c.duration) << c.file;
    EXPECT_FALSE(movie->IsMoviePlaying()) << c.file;
  }
  // A file that cannot be opened stays closed: no poster, and no second try.
  TSingleMovieCache* garbage = Entry(cache, "garbage.xyz");
  EXPECT_EQ(garbage->GetPoster(), nullptr);
  EXPECT_EQ(garbage->GetMovie(), nullptr);
}

TEST_F(MoviesCacheTest, APosterIsAtMost268PixelsWide) {
  TestMediaRecipe wide;
  wide.width = 536;
  wide.height = 300;
  ASSERT_TRUE(WriteTestMedia(fMovies + "/wide.mov", wide));
  TMoviesCache* cache = TMoviesCache::RefreshMoviesCache();
  const TMoviePoster* poster = Entry(cache, "wide.mov")->GetPoster();
  ASSERT_NE(poster, nullptr);
  EXPECT_EQ(poster->width, 268);
  EXPECT_EQ(poster->height, 150);
  EXPECT_EQ(poster->rgba.size(), 268u * 150 * 4);
  EXPECT_EQ(ReadTestFrameNumber(poster->rgba.data(), poster->width, poster->height), 0);
  const TMoviePoster* small = Entry(cache, "clip.mov")->GetPoster();
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width, 160);
  EXPECT_EQ(Entry(cache, "clip.mov")->GetPoster(), small);  // made once
  EXPECT_EQ(Entry(cache, "tone.wav")->GetPoster(), nullptr);
}

TEST_F(MoviesCacheTest, FindsEntriesByRelativeNameOnly) {
  TMoviesCache* cache = TMoviesCache::GetMoviesCache();
  const std::string folder = Relative(fMovies);
  struct Case {
    std::string name;
    const char* found;  // null: none
  } cases[] = {
      {"clip.mov", "clip.mov"},                // in the first movies folder
      {folder + "/clip.mov", "clip.mov"},      // relative to the data folder
      {".sub/inner.mov", "inner.mov"},
      {"second.mov", nullptr},                 // the second folder is not searched when the first exists
      {"missing.mov", nullptr},
      {"../data/" + folder + "/clip.mov", nullptr},  // climbing out is refused, even back in
      {folder + "/../" + folder + "/clip.mov", nullptr},
      {fMovies + "/clip.mov", nullptr},        // an absolute path
  };
  for (const Case& c : cases) {
    TSingleMovieCache* movie = cache->FindMovieWithNameAndPath(LStr255(c.name.c_str()));
    if (c.found == nullptr) {
      EXPECT_EQ(movie, nullptr) << c.name;
    } else {
      ASSERT_NE(movie, nullptr) << c.name;
      EXPECT_EQ(FileName(movie), c.found) << c.name;
    }
  }
}

TEST_F(MoviesCacheTest, PlacementIsClampedAndWrittenAsASlideCommand) {
  TMoviesCache* cache = TMoviesCache::GetMoviesCache();
  TSingleMovieCache* movie = Entry(cache, "clip.mov");
  const std::string folder = Relative(fMovies);
  movie->SetAzimuth(400);
  movie->SetAltitude(-5);
  movie->SetWidth(120);
  movie->SetVolume(2);
  EXPECT_EQ(movie->GetAzimuth(), 360);
  EXPECT_EQ(movie->GetAltitude(), 0);
  EXPECT_EQ(movie->GetWidth(), 90);
  EXPECT_EQ(movie->GetVolume(), 1);
  movie->SetOpacity(2);
  EXPECT_EQ(movie->GetOpacity(), 2);

  auto value = [](TValueList& list, SInt16 stringList, SInt16 item) {
    LStr255 text;
    list.Get(stringList, item, text);
    return MoviesFixture::Text(text);
  };
  struct Case {
    double opacity, brightness;
    TSingleMovieCache::ProjectionMode mode;
    const char* drawState;
    const char* placement;
    double red, alpha;
  } cases[] = {
      {0.999, 1.0, TSingleMovieCache::kOnTheSky, "4", "Sky", 1.0, 0.999},
      {1.0, 0.5, TSingleMovieCache::kCentred, "5", "Centred", 0.5, 1.0},
      {2.0, 3.0, TSingleMovieCache::kFullViewFlat, "4", "FullViewFlat", 1.0, 2.0},  // only red, green, blue clamped
  };
  for (const Case& c : cases) {
    movie->SetOpacity(c.opacity);
    movie->SetBrightnessField(c.brightness);
    movie->SetProjectionMode(c.mode);
    TValueList list(1, 2);
    movie->WriteToValueList(&list);
    EXPECT_EQ(value(list, 10193, 13), "Yes");
    EXPECT_EQ(value(list, 10214, 1), folder + "/clip.mov");
    EXPECT_EQ(value(list, 10214, 2), c.drawState) << c.opacity;
    EXPECT_EQ(value(list, 10214, 13), c.placement);
    double number = 0;
    ASSERT_TRUE(list.GetDouble(10214, 5, number));
    EXPECT_EQ(number, 360);
    ASSERT_TRUE(list.GetDouble(10214, 26, number));
    EXPECT_EQ(number, 1);
    TOpenGLColour colour;
    ASSERT_TRUE(colour.ReadFromValueList(&list, 10214, 8));
    EXPECT_NEAR(colour.red, c.red, 1e-6) << c.opacity;
    EXPECT_NEAR(colour.alpha, c.alpha, 1e-6) << c.opacity;
  }
}

}  // namespace
