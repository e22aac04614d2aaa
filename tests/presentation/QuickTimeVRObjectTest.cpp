// Object movies made from a recorded linear movie: the grid of pans and tilts, the tracks
// and their references, the object sample, the temporary movie, failures, and the frames
// FFmpeg decodes from the copied video track.

#include "presentation/QuickTimeVRObject.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "MovieImagesFixture.h"
#include "platform/Handles.h"
#include "presentation/UCompression.h"
#include "tests/support/MovieAtoms.h"
#include "tests/support/MovieTools.h"
#include "tests/support/ScratchFolder.h"

namespace {

using testsupport::FieldReader;
using testsupport::FindAtom;
using testsupport::FourCharCode;
using testsupport::QTAtomNode;

constexpr int kWidth = 96, kHeight = 64;
constexpr TimeValue kFrameDuration = 60;  // of a 600-a-second media: ten frames a second

// Records the frames (one generated picture each) as a Photo-JPEG movie at path, the way the
// sky view's recording appends them; the pictures' R, G, B rows to frames.
void RecordLinearMovie(const std::string& path, int count, std::vector<std::vector<std::uint8_t>>& frames) {
  UCompression compression;
  Movie movie = NewMovie();
  Track track = NewMovieTrack(movie, kWidth * kFixed1, kHeight * kFixed1, kNoVolume);
  Media media = NewTrackMedia(track, FourCC("vide"), 600);
  // The frame number is also the picture's seed, so the views differ and frames[i] is what decoded
  // frame i is later compared with.
  for (int i = 0; i < count; ++i) {
    GWorldPtr world = movietest::MakeTestImage(kWidth, kHeight, i);
    // The pixels are kept before compression, so the later comparison measures what the whole trip
    // through JPEG and the movie file cost.
    frames.push_back(testsupport::RGBOfWorld(world));
    char** data = nullptr;
    long size = 0;
    short flags = 0;
    // A Rect runs top, left, bottom, right, so the height comes before the width.
    const Rect area{0, 0, kHeight, kWidth};
    // A failed ASSERT only returns from this helper, which must therefore be void, and callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(compression.CompressFrame(GetGWorldPixMap(world), area, data, size, flags));
    // The image description is asked for once the frame has been compressed, and the flags that
    // CompressFrame set go in with the sample.
    ASSERT_EQ(AddMediaSample(media, data, 0, size, kFrameDuration, compression.GetImageDescription(), 1, flags, nullptr),
              noErr);
    DisposeHandle(data);
    DisposeGWorld(world);
  }
  compression.StopCompressing();
  // The media goes in at time 0, at normal rate and over its full duration: 36 frames of 60 units
  // make 2160.
  ASSERT_EQ(InsertMediaIntoTrack(track, 0, 0, (*media)->duration, kFixed1), noErr);
  ASSERT_EQ(FlattenMovieToFile(movie, path), noErr);
  DisposeMovie(movie);
}

// A frame's column is frame % columns and its row frame / columns. A full turn is divided by the
// number of columns, so 36 columns step by 10 degrees and end on 350, as 360 would repeat the
// first view. A partial turn is divided by columns - 1, so 4 columns over 90 degrees step by 30
// and reach 90. Frame 5 of 4 by 3 is column 1, row 1: pan 30, tilt 0.
TEST(ObjectMovie, PansAndTiltsFollowTheGridRowByRow) {
  struct Case {
    const char* what;
    short columns, rows;
    float minPan, maxPan;
    long frame;
    float pan, tilt;
  };
  // First-row tilt 60, last-row tilt -60.
  constexpr Case kCases[] = {
      {"36 columns: the first", 36, 1, 0, 360, 0, 0, 60},
      {"36 columns: the second", 36, 1, 0, 360, 1, 10, 60},
      {"36 columns: the last", 36, 1, 0, 360, 35, 350, 60},
      {"one column keeps the minimum pan", 1, 3, 0, 360, 2, 0, -60},
      {"a partial turn ends on its maximum", 4, 3, 0, 90, 3, 90, 60},
      {"the second row", 4, 3, 0, 90, 5, 30, 0},
      {"the last row", 4, 3, 0, 90, 11, 90, -60},
  };
  for (const Case& c : kCases) {
    // No case expects -1, so an output the function never wrote would fail the comparison.
    float pan = -1, tilt = -1;
    EXPECT_EQ(VRObject_GetPanAndTiltFromTime(c.frame * 60, 60, c.columns, c.rows, 1, c.minPan, c.maxPan, 60, -60, &pan,
                                             &tilt),
              noErr);
    EXPECT_FLOAT_EQ(pan, c.pan) << c.what;
    EXPECT_FLOAT_EQ(tilt, c.tilt) << c.what;
  }
  // Every view of a 36-column turn, each 10 degrees on, at one tilt.
  for (long frame = 0; frame < 36; ++frame) {
    float pan = 0, tilt = 0;
    VRObject_GetPanAndTiltFromTime(frame * 60, 60, 36, 1, 1, 0, 360, 60, -60, &pan, &tilt);
    EXPECT_FLOAT_EQ(pan, 10.0f * frame);
    // A single row has no step towards the last row's tilt, so it stays on the first row's.
    EXPECT_FLOAT_EQ(tilt, 60.0f);
  }
}

TEST(ObjectMovie, ATurnOf36ViewsBecomesAnObjectMovieOfTheFormat) {
  testsupport::ScratchFolder folder("object");
  const std::string source = folder.PathTo("Turn.mov"), destination = folder.PathTo("Turn VR.mov");
  std::vector<std::vector<std::uint8_t>> frames;
  ASSERT_NO_FATAL_FAILURE(RecordLinearMovie(source, 36, frames));
  // The row tilts are kept between calls rather than passed to VRObject_MakeObjectMovie, so they
  // have to be set before it runs. The two values differ in size as well as sign, which shows a
  // swap in the sample fields below.
  VRObject_SetRowTilts(40, -20);
  ASSERT_EQ(VRObject_MakeObjectMovie(source, destination, 36, 1), noErr);
  EXPECT_FALSE(std::filesystem::exists(destination + "TMP")) << "the temporary movie is gone";

  const std::vector<std::uint8_t> bytes = testsupport::ReadFileBytes(destination);
  std::vector<testsupport::MovieAtom> top;
  std::string error;
  ASSERT_TRUE(testsupport::ReadMovieAtoms(bytes, top, &error)) << error;
  const testsupport::MovieAtom* moov = FindAtom(top, "moov");
  ASSERT_NE(moov, nullptr);
  ASSERT_EQ(moov->Count("trak"), 3u);
  testsupport::TrackSamples video, vr, object;
  // The order of the tracks matters here: video first, then VR, then object. The samples and
  // descriptions come back as spans, not copies, so bytes has to stay alive and unchanged while
  // they are used.
  ASSERT_TRUE(testsupport::ReadTrackSamples(bytes, *moov->Child("trak", 0), video, &error)) << error;
  ASSERT_TRUE(testsupport::ReadTrackSamples(bytes, *moov->Child("trak", 1), vr, &error)) << error;
  ASSERT_TRUE(testsupport::ReadTrackSamples(bytes, *moov->Child("trak", 2), object, &error)) << error;
  EXPECT_EQ(video.handlerType, FourCharCode("vide"));
  EXPECT_EQ(vr.handlerType, FourCharCode("qtvr"));
  EXPECT_EQ(object.handlerType, FourCharCode("obje"));
  EXPECT_EQ(video.data.size(), 36u);
  // A JPEG stream starts with the byte 0xFF, so a wrong sample offset would probably show here
  // before any decoding.
  for (std::size_t i = 0; i < video.data.size(); ++i) EXPECT_EQ(video.data[i][0], 0xFF) << i;
  const std::uint32_t movieDuration = 36 * kFrameDuration;
  // The VR and object tracks each hold one sample that spans all 36 views, 2160 units, instead of
  // one sample a view.
  ASSERT_EQ(vr.durations.size(), 1u);
  EXPECT_EQ(vr.durations[0], movieDuration);
  ASSERT_EQ(object.durations.size(), 1u);
  EXPECT_EQ(object.durations[0], movieDuration);

  // References: VR track to the object track, object track to the video.
  auto reference = [&](std::size_t track, const char (&type)[5]) {
    const testsupport::MovieAtom* tref = moov->Child("trak", track)->Child("tref");
    if (tref == nullptr || tref->Child(type) == nullptr) return std::uint32_t(0);
    return FieldReader(std::span<const std::uint8_t>(bytes).subspan(tref->Child(type)->offset)).U32();
  };
  // Track IDs count from 1 while Child counts the tracks from 0, so ID 3 is the object track at
  // index 2 and ID 1 the video at index 0.
  EXPECT_EQ(reference(1, "obje"), 3u);
  EXPECT_EQ(reference(2, "imgt"), 1u);

  // The world names one object node.
  QTAtomNode world;
  // The atom container starts after the 16 header bytes of the sample description. Node offsets
  // count from the container's start, so they are applied to worldBytes and not to the file's
  // bytes.
  const auto worldBytes = vr.descriptions[0].subspan(16);
  ASSERT_TRUE(testsupport::ReadQTAtomContainer(worldBytes, world, &error)) << error;
  const QTAtomNode* nloc = world.Child("vrnp", 1)->Child("vrni", 1)->Child("nloc", 1);
  ASSERT_NE(nloc, nullptr);
  // Reading starts at byte 4, past the two 16-bit version numbers, where the node's type stands.
  FieldReader location(worldBytes.subspan(nloc->offset, nloc->size), 4);
  EXPECT_EQ(location.U32(), FourCharCode("obje"));
  const auto imaging = world.Child("imgp", 1)->All("impn");
  ASSERT_EQ(imaging.size(), 2u);
  // The quality stands at byte 16 of each entry: 4 bytes of version numbers, then three 32-bit
  // fields.
  EXPECT_EQ(FieldReader(worldBytes.subspan(imaging[0]->offset), 16).U32(), 0x100u);
  EXPECT_EQ(FieldReader(worldBytes.subspan(imaging[1]->offset), 16).U32(), 0x300u);
  QTAtomNode node;
  ASSERT_TRUE(testsupport::ReadQTAtomContainer(vr.data[0], node, &error)) << error;
  FieldReader ndhd(vr.data[0].subspan(node.Child("ndhd", 1)->offset));
  EXPECT_EQ(ndhd.U16(), 2u);
  EXPECT_EQ(ndhd.U16(), 0u);
  EXPECT_EQ(ndhd.U32(), FourCharCode("obje"));

  // The object sample.
  QTAtomNode sample;
  ASSERT_TRUE(testsupport::ReadQTAtomContainer(object.data[0], sample, &error)) << error;
  const QTAtomNode* obji = sample.Child("obji", 1);
  ASSERT_NE(obji, nullptr);
  // The reads and the skip below take exactly these 88 bytes: 12 of 16-bit fields, 12 of frame
  // duration, columns and rows, 40 of floats, 8 skipped, then 16 more. A field added or dropped in
  // the writer shifts all that follow it.
  ASSERT_EQ(obji->size, 88u);
  FieldReader f(object.data[0].subspan(obji->offset, obji->size));
  EXPECT_EQ(f.U16(), 2u);
  EXPECT_EQ(f.U16(), 0u);
  EXPECT_EQ(f.U16(), 1u) << "movie type";
  EXPECT_EQ(f.U16(), 1u) << "view states";
  EXPECT_EQ(f.U16(), 1u);
  EXPECT_EQ(f.U16(), 1u);
  EXPECT_EQ(f.U32(), std::uint32_t(kFrameDuration)) << "a view lasts one frame";
  EXPECT_EQ(f.U32(), 36u) << "columns";
  EXPECT_EQ(f.U32(), 1u) << "rows";
  EXPECT_EQ(f.F32(), 180.0f);
  EXPECT_EQ(f.F32(), 0.0f);
  EXPECT_EQ(f.F32(), 360.0f);
  EXPECT_EQ(f.F32(), 0.0f) << "default pan: the first frame's";
  // The minimum holds the first row's tilt even when it is the larger number, so the pair tells
  // the order of the rows, not the numeric order.
  EXPECT_EQ(f.F32(), 40.0f) << "minimum tilt: the first row's";
  EXPECT_EQ(f.F32(), -20.0f) << "maximum tilt: the last row's";
  EXPECT_EQ(f.F32(), 40.0f) << "default tilt";
  EXPECT_EQ(f.F32(), 8.0f);
  EXPECT_EQ(f.F32(), 180.0f);
  EXPECT_EQ(f.F32(), 180.0f);
  f.Skip(8);
  EXPECT_EQ(f.F32(), 1.0f);
  EXPECT_EQ(f.F32(), 1.0f);
  EXPECT_EQ(f.U32(), 0u);
  EXPECT_EQ(f.U32(), 0x45u);
  // Checked once after the last read, this covers the whole walk through the atom.
  EXPECT_FALSE(f.Failed());

  // FFmpeg plays the views as the Photo-JPEG frames that went in.
  ASSERT_TRUE(testsupport::MovieToolsAvailable()) << "ffprobe and ffmpeg are missing: run scripts/setup";
  // The recording is checked as well as the object movie, so a bad frame can be traced to the
  // recording or to the conversion.
  for (const std::string& path : {source, destination}) {
    for (const auto& line : testsupport::ProbeStreams(path)) {
      std::cout << "ffprobe " << std::filesystem::path(path).filename() << ": " << line << "\n";
      if (testsupport::ProbeValue(line, "codec_type") != "video") continue;
      EXPECT_EQ(testsupport::ProbeValue(line, "codec_name"), "mjpeg");
      EXPECT_EQ(testsupport::ProbeValue(line, "nb_frames"), "36");
    }
    std::vector<std::vector<std::uint8_t>> decoded;
    ASSERT_TRUE(testsupport::DecodeVideoFrames(path, 0, kWidth, kHeight, decoded));
    ASSERT_EQ(decoded.size(), 36u);
    for (std::size_t i = 0; i < 36; ++i) {
      // Both movies are held against the generated pixels. JPEG loses detail, so only the mean
      // difference is bounded.
      EXPECT_LT(testsupport::MeanDifference(decoded[i], frames[i]), testsupport::kJPEGMeanError) << path << " " << i;
    }
  }
  // Later tests in this process would otherwise inherit the tilts 40 and -20.
  VRObject_SetRowTilts(80, -80);
}

TEST(ObjectMovie, FailuresAreReportedAndLeaveNoTemporaryMovie) {
  testsupport::ScratchFolder folder("object-fail");
  const std::string source = folder.PathTo("Turn.mov");
  std::vector<std::vector<std::uint8_t>> frames;
  ASSERT_NO_FATAL_FAILURE(RecordLinearMovie(source, 4, frames));
  folder.Write("not a movie.mov", "plain text");
  struct Case {
    const char* what;
    std::string source, destination;
    long columns, rows;
    OSErr status;
  };
  // Each case has one thing wrong and is otherwise valid, so the status can be put down to that. A
  // missing source and an unreadable one have different codes, and so does a missing destination
  // folder.
  const Case kCases[] = {
      {"no source", folder.PathTo("missing.mov"), folder.PathTo("out.mov"), 4, 1, fnfErr},
      {"a source that is not a movie", folder.PathTo("not a movie.mov"), folder.PathTo("out.mov"), 4, 1, paramErr},
      {"no columns", source, folder.PathTo("out.mov"), 0, 1, paramErr},
      {"a destination folder that is missing", source, folder.PathTo("gone/out.mov"), 4, 1, dirNFErr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(VRObject_MakeObjectMovie(c.source, c.destination, c.columns, c.rows), c.status);
    EXPECT_FALSE(std::filesystem::exists(c.destination));
    EXPECT_FALSE(std::filesystem::exists(c.destination + "TMP"));
  }
  // The object movie is made, but its destination cannot take it (a folder is in the way):
  // the export failed, whatever went right before.
  const std::string blocked = folder.MakeFolder("blocked.mov");
  // Any error will do here, as the test asks only that the failure is not hidden. The folder in
  // the way must survive it.
  EXPECT_NE(VRObject_MakeObjectMovie(source, blocked, 4, 1), noErr);
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_FALSE(std::filesystem::exists(blocked + "TMP"));
  // This removes a folder only when it is empty and throws otherwise, so it also shows that
  // nothing was written inside. It has to go before the listing below.
  std::filesystem::remove(blocked);

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order. Capitals sort before small letters, which puts
  // "Turn.mov" first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Turn.mov", "not a movie.mov"}));
}

}  // namespace
