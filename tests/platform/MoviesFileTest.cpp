// Movie files written and read back by the program itself: tracks, samples, descriptions,
// references and user data come back as they went in; a replaced file is replaced whole; and
// files whose tables claim more than they hold are refused, not followed.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Handles.h"
#include "platform/Movies.h"
#include "tests/support/MovieAtoms.h"
#include "tests/support/MovieTools.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A movie of a video track of three samples and a second track of another kind referring to
// it, with a user data item.
Movie MakeMovie() {
  Movie movie = NewMovie();
  SetMovieTimeScale(movie, 3600);
  Track video = NewMovieTrack(movie, 32 * kFixed1, 16 * kFixed1, kNoVolume);
  Media media = NewTrackMedia(video, FourCC("vide"), 600);
  SampleDescription description;
  description.dataFormat = FourCC("jpeg");
  description.width = 32;
  description.height = 16;
  description.depth = 24;
  SampleDescription* pointer = &description;
  for (int i = 0; i < 3; ++i) {
    Handle data = NewHandle(5 + i);
    std::memset(*data, 'a' + i, std::size_t(5 + i));
    EXPECT_EQ(AddMediaSample(media, data, 0, 5 + i, 20 * (i + 1), &pointer, 1, i == 2 ? mediaSampleNotSync : 0, nullptr),
              noErr);
    DisposeHandle(data);
  }
  EXPECT_EQ(InsertMediaIntoTrack(video, 0, 0, (*media)->duration, kFixed1), noErr);
  SetTrackEnabled(video, false);

  Track other = NewMovieTrack(movie, 320 * kFixed1, 200 * kFixed1, kFullVolume);
  Media otherMedia = NewTrackMedia(other, FourCC("pano"), 3600);
  const std::vector<UInt8> sample = {1, 2, 3, 4};
  const std::vector<UInt8> otherDescription = {0, 0, 0, 0, 'q', 't', 'v', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 9, 9};
  EXPECT_EQ(AddMediaSampleWithDescription(otherMedia, sample, 7200, otherDescription, 0), noErr);
  EXPECT_EQ(InsertMediaIntoTrack(other, 0, 0, 7200, kFixed1), noErr);
  long index = 0;
  EXPECT_EQ(AddTrackReference(other, video, FourCC("imgt"), &index), noErr);
  EXPECT_EQ(index, 1);
  const UInt8 controller[4] = {'q', 't', 'v', 'r'};
  EXPECT_EQ(AddUserData(movie, FourCC("ctyp"), controller), noErr);
  return movie;
}

TEST(MovieFile, WhatIsWrittenIsReadBack) {
  testsupport::ScratchFolder folder("movie-file");
  const std::string path = folder.PathTo("movie.mov");
  Movie written = MakeMovie();
  ASSERT_EQ(FlattenMovieToFile(written, path), noErr);
  Movie read = nullptr;
  ASSERT_EQ(NewMovieFromFile(path, &read), noErr);
  EXPECT_EQ(read->timeScale, 3600);
  EXPECT_EQ(GetMovieDuration(read), 7200);
  ASSERT_EQ(read->tracks.size(), 2u);
  const TrackType& video = *read->tracks[0];
  EXPECT_FALSE(video.enabled);
  EXPECT_EQ(video.width, 32 * kFixed1);
  ASSERT_EQ((*video.media)->samples.size(), 3u);
  EXPECT_EQ((*video.media)->timeScale, 600);
  for (int i = 0; i < 3; ++i) {
    const MediaSample& s = (*video.media)->samples[i];
    EXPECT_EQ(s.data, std::vector<UInt8>(std::size_t(5 + i), UInt8('a' + i)));
    EXPECT_EQ(s.duration, 20 * (i + 1));
    EXPECT_EQ(s.description.dataFormat, FourCC("jpeg"));
    EXPECT_EQ(s.description.width, 32);
    EXPECT_EQ(s.flags, i == 2 ? mediaSampleNotSync : 0);
  }
  const TrackType& other = *read->tracks[1];
  EXPECT_EQ(other.volume, kFullVolume);
  ASSERT_EQ(other.references.size(), 1u);
  EXPECT_EQ(other.references[0].type, FourCC("imgt"));
  EXPECT_EQ(other.references[0].trackIDs, std::vector<SInt32>{1});
  ASSERT_EQ((*other.media)->samples.size(), 1u);
  const std::vector<UInt8>& description = (*other.media)->samples[0].descriptionBytes;
  ASSERT_EQ(description.size(), 18u);
  EXPECT_EQ(description[3], 18) << "the description's size is its length";
  EXPECT_EQ(description[17], 9);
  ASSERT_EQ(read->userData.size(), 1u);
  EXPECT_EQ(read->userData[0].type, FourCC("ctyp"));

  // Written again from what was read, the file is the same.
  const std::string again = folder.PathTo("again.mov");
  ASSERT_EQ(FlattenMovieToFile(read, again), noErr);
  EXPECT_EQ(testsupport::ReadFileBytes(again), testsupport::ReadFileBytes(path));
  DisposeMovie(read);
  DisposeMovie(written);
}

TEST(MovieFile, MoviesThatCannotBeWrittenAreRefused) {
  testsupport::ScratchFolder folder("movie-refused");
  Movie empty = NewMovie();
  EXPECT_EQ(FlattenMovieToFile(empty, folder.PathTo("empty.mov")), paramErr) << "no tracks";
  NewMovieTrack(empty, 0, 0, 0);
  EXPECT_EQ(FlattenMovieToFile(empty, folder.PathTo("empty.mov")), paramErr) << "a track without samples";
  DisposeMovie(empty);
  Movie movie = MakeMovie();
  EXPECT_EQ(FlattenMovieToFile(movie, folder.PathTo("missing/movie.mov")), dirNFErr);
  DisposeMovie(movie);
}

// Patches the big-endian word at the offset of a file's bytes.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(value >> (24 - 8 * i));
}

TEST(MovieFile, TablesThatClaimMoreThanTheFileHoldsAreRefused) {
  testsupport::ScratchFolder folder("movie-damaged");
  const std::string path = folder.PathTo("movie.mov");
  Movie movie = MakeMovie();
  ASSERT_EQ(FlattenMovieToFile(movie, path), noErr);
  DisposeMovie(movie);
  const std::vector<std::uint8_t> good = testsupport::ReadFileBytes(path);
  std::vector<testsupport::MovieAtom> top;
  std::string error;
  ASSERT_TRUE(testsupport::ReadMovieAtoms(good, top, &error)) << error;
  const testsupport::MovieAtom* stbl =
      testsupport::FindAtom(top, "moov")->Child("trak")->Child("mdia")->Child("minf")->Child("stbl");
  ASSERT_NE(stbl, nullptr);
  const std::size_t stsz = stbl->Child("stsz")->offset, stts = stbl->Child("stts")->offset,
                    stco = stbl->Child("stco")->offset;

  struct Case {
    const char* what;
    void (*damage)(std::vector<std::uint8_t>&, std::size_t stsz, std::size_t stts, std::size_t stco);
    bool testReaderRefuses;  // it copies nothing, so samples sharing bytes do it no harm
  };
  const Case kCases[] = {
      {"a billion samples of one byte",
       [](std::vector<std::uint8_t>& b, std::size_t z, std::size_t t, std::size_t) {
         Put32(b, z + 4, 1);            // every sample one byte
         Put32(b, z + 8, 1000000000);   // and a billion of them
         Put32(b, t + 4, 1);            // one run of times
         Put32(b, t + 8, 1000000000);   // for all of them
       },
       true},
      {"every chunk at the same bytes, again and again",
       [](std::vector<std::uint8_t>& b, std::size_t z, std::size_t, std::size_t c) {
         Put32(b, z + 12, std::uint32_t(b.size() - 64));  // a sample of nearly the whole file
         Put32(b, z + 16, std::uint32_t(b.size() - 64));
         Put32(b, z + 20, std::uint32_t(b.size() - 64));
         for (int i = 0; i < 3; ++i) Put32(b, c + 8 + 4 * i, 0);
       },
       false},
      {"more chunks than the table holds",
       [](std::vector<std::uint8_t>& b, std::size_t, std::size_t, std::size_t c) { Put32(b, c + 4, 0x7FFFFFFF); },
       true},
      {"an atom larger than its parent",
       [](std::vector<std::uint8_t>& b, std::size_t z, std::size_t, std::size_t) { Put32(b, z - 8, 0x7FFFFFFF); },
       true},
  };
  for (const Case& c : kCases) {
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes, stsz, stts, stco);
    const std::string damaged = folder.Write("damaged.mov", std::string(bytes.begin(), bytes.end()));
    Movie read = nullptr;
    EXPECT_EQ(NewMovieFromFile(damaged, &read), paramErr) << c.what;
    EXPECT_EQ(read, nullptr) << c.what;
    std::vector<testsupport::MovieAtom> atoms;
    const bool readable = testsupport::ReadMovieAtoms(bytes, atoms, &error);
    if (readable && c.testReaderRefuses) {  // the tests' reader refuses the same tables
      testsupport::TrackSamples samples;
      EXPECT_FALSE(testsupport::ReadTrackSamples(bytes, *testsupport::FindAtom(atoms, "moov")->Child("trak"), samples,
                                                 &error))
          << c.what;
    }
  }
}

}  // namespace
