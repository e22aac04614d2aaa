// Writing movies of the sky's size: a cubic panorama of six 2048-pixel faces, an object movie
// of 36 x 5 views, and 300 frames of 1280 x 720 compressed with each codec. The counters give
// the file sizes and the compressed bytes a frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/files/FileManager.h"
#include "platform/Handles.h"
#include "platform/Movies.h"
#include "platform/StandardCompression.h"
#include "presentation/QuickTimeVRObject.h"
#include "presentation/QuickTimeVRPanorama.h"
#include "presentation/UCompression.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A world of smooth colours with a few sharp points, like a rendered sky.
GWorldPtr SkyLikeImage(int width, int height, int seed) {
  GWorldPtr world = nullptr;
  // A Rect is written top, left, bottom, right, so the height comes before the width.
  const Rect bounds{0, 0, SInt16(height), SInt16(width)};
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr) return nullptr;
  PixMapHandle pixMap = GetGWorldPixMap(world);
  auto* base = reinterpret_cast<UInt8*>(GetPixBaseAddr(pixMap));
  // A row in memory may be longer than 4 * width bytes, so each row is found through this stride
  // and not by counting pixels.
  const long rowBytes = GetPixRowBytes(pixMap);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      UInt8* p = base + y * rowBytes + 4 * x;
      // Since 997 is prime, the points in a row lie exactly 997 pixels apart, and y and the seed
      // only shift where they start. With seed 0, row 0 has them at x = 0, 997 and 1994 in a
      // 2048-pixel face.
      const bool star = ((x * 7919 + y * 104729 + seed * 31) % 997) == 0;
      // The bytes of a pixel run alpha, red, green, blue. The ramps stay within a byte: green lies
      // between 10 and 50, and blue climbs from 40 to just under 100.
      p[0] = 0xFF;
      p[1] = star ? 255 : UInt8(10 + 20.0 * y / height);
      p[2] = star ? 255 : UInt8(15 + 30.0 * y / height + 5 * std::sin(x * 0.01 + seed));
      p[3] = star ? 255 : UInt8(40 + 60.0 * y / height);
    }
  }
  return world;
}

void BM_CubicPanoramaOf2048PixelFaces(benchmark::State& state) {
  testsupport::ScratchFolder folder("bench-pano");
  GWorldPtr faces[6];
  // The faces are made before the timed loop, so only the export is measured; the index as seed
  // makes them differ.
  for (int i = 0; i < 6; ++i) faces[i] = SkyLikeImage(2048, 2048, i);
  VRMakeQTVRParams params;
  params.width = 640;
  params.height = 480;
  const std::string path = folder.PathTo("Panorama.mov");
  FSSpec destination;
  FSpMakeFromPath(path, &destination);
  for (auto _ : state) {
    if (VRGWorldsToQTVRCubicPano(&params, faces, nullptr, nullptr, &destination) != noErr) state.SkipWithError("export");
  }
  // Each pass writes to the same path, so this is the size of one movie, not a sum over passes.
  state.counters["file_bytes"] = double(std::filesystem::file_size(path));
  for (GWorldPtr f : faces) DisposeGWorld(f);
}
BENCHMARK(BM_CubicPanoramaOf2048PixelFaces)->Unit(benchmark::kMillisecond);

void BM_ObjectMovieOf36By5Views(benchmark::State& state) {
  testsupport::ScratchFolder folder("bench-object");
  const std::string source = folder.PathTo("Views.mov"), destination = folder.PathTo("Object.mov");
  {
    // The source movie is built once in this block, outside the timed loop.
    UCompression compression;
    Movie movie = NewMovie();
    Track track = NewMovieTrack(movie, 640 * kFixed1, 480 * kFixed1, kNoVolume);
    Media media = NewTrackMedia(track, FourCC("vide"), 600);
    GWorldPtr world = SkyLikeImage(640, 480, 1);
    const Rect area{0, 0, 480, 640};
    for (int i = 0; i < 36 * 5; ++i) {
      char** data = nullptr;
      long size = 0;
      short flags = 0;
      compression.CompressFrame(GetGWorldPixMap(world), area, data, size, flags);
      // At the media's time scale of 600, a duration of 60 is a tenth of a second. The image
      // description is asked for only after a frame has been compressed.
      AddMediaSample(media, data, 0, size, 60, compression.GetImageDescription(), 1, flags, nullptr);
      DisposeHandle(data);
    }
    compression.StopCompressing();
    DisposeGWorld(world);
    // The duration is read once the samples are in: 180 views of 60 units give 10800, or 18
    // seconds.
    InsertMediaIntoTrack(track, 0, 0, (*media)->duration, kFixed1);
    FlattenMovieToFile(movie, source);
    DisposeMovie(movie);
  }
  for (auto _ : state) {
    // Columns times rows must match the 180 views put into the source.
    if (VRObject_MakeObjectMovie(source, destination, 36, 5) != noErr) state.SkipWithError("export");
  }
  state.counters["file_bytes"] = double(std::filesystem::file_size(destination));
}
BENCHMARK(BM_ObjectMovieOf36By5Views)->Unit(benchmark::kMillisecond);

// 300 frames of 1280 x 720 with the codec of the argument (0 Photo-JPEG at high quality,
// 1 none); the time a frame and the bytes a frame.
void BM_Compress300FramesOf1280By720(benchmark::State& state) {
  const OSType codec = state.range(0) == 0 ? kPhotoJPEGCodecType : kRawCodecType;
  GWorldPtr frames[4];
  for (int i = 0; i < 4; ++i) frames[i] = SkyLikeImage(1280, 720, i);
  const Rect area{0, 0, 720, 1280};
  double bytes = 0;
  for (auto _ : state) {
    UCompression compression;
    SCSpatialSettings spatial;
    // The settings are read first so that only codec and quality change, and they are set before
    // the first frame is compressed.
    SCGetSpatialSettings(compression.fComponent, &spatial);
    spatial.codecType = codec;
    spatial.spatialQuality = codecHighQuality;
    SCSetSpatialSettings(compression.fComponent, spatial);
    // Starting from zero in each pass keeps the sum to 300 frames, which the division below relies
    // on.
    bytes = 0;
    for (int i = 0; i < 300; ++i) {
      char** data = nullptr;
      long size = 0;
      short flags = 0;
      // Four prepared pictures take turns, so frame 5 uses picture 1 and neighbouring frames
      // differ.
      compression.CompressFrame(GetGWorldPixMap(frames[i % 4]), area, data, size, flags);
      bytes += double(size);
      DisposeHandle(data);
    }
    compression.StopCompressing();
  }
  state.SetItemsProcessed(state.iterations() * 300);
  state.counters["bytes_per_frame"] = bytes / 300;
  // The inverted rate is time divided by frames: 300 frames in 6 seconds give 0.02.
  state.counters["seconds_per_frame"] =
      benchmark::Counter(double(state.iterations()) * 300, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (GWorldPtr f : frames) DisposeGWorld(f);
}
BENCHMARK(BM_Compress300FramesOf1280By720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
