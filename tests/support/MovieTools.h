#pragma once
// FFmpeg's tools reading the movies the program writes: ffprobe's view of the streams and
// ffmpeg decoding a video stream's frames to RGB pixels, with the pictures that went in. Both come with Debian's ffmpeg,
// which scripts/setup installs: a test that needs them fails, with the reason, when they
// are missing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/QuickDraw.h"

namespace testsupport {

// Whether ffprobe and ffmpeg run here.
bool MovieToolsAvailable();

// ffprobe's lines for the movie's streams, one a stream, "key=value|key=value..." for
// index, codec_type, codec_name, codec_tag_string, width, height and nb_frames.
std::vector<std::string> ProbeStreams(const std::string& path);
// The value of the key in one of ProbeStreams's lines ("" when absent).
std::string ProbeValue(const std::string& line, const std::string& key);

// The frames of the movie's video stream (its index among the video streams) as rows of
// R, G, B bytes, width x height each; false when ffmpeg fails.
bool DecodeVideoFrames(const std::string& path, int videoStream, int width, int height,
                       std::vector<std::vector<std::uint8_t>>& frames);

// The part of a 32-bit world inside the rectangle (all of it without one) as R, G, B rows,
// to compare with decoded frames.
std::vector<std::uint8_t> RGBOfWorld(GWorldPtr world, const Rect* area = nullptr);
// The mean absolute difference of two pictures' bytes (0 to 255); 255 when their sizes differ.
double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);
// Photo-JPEG at high quality keeps smooth pictures (and the sky) within a few levels on
// average.
constexpr double kJPEGMeanError = 4.0;

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

}  // namespace testsupport
