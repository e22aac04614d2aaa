#pragma once
// FFmpeg's tools reading the movies the program writes: ffprobe's view of the streams and
// ffmpeg decoding a video stream's frames to RGB pixels. Both come with Debian's ffmpeg,
// which scripts/setup installs: a test that needs them fails, with the reason, when they
// are missing.

#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace testsupport
