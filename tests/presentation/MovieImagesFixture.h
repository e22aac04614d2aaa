#pragma once
// Images and files of the movie tests: off-screen worlds holding smooth generated pictures
// (each seed its own colours, gentle enough for JPEG to keep), their pixels as R, G, B rows
// for comparison with what ffmpeg decodes, and a file's bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/QuickDraw.h"

namespace movietest {

// A 32-bit world of the size holding the seed's picture; disposed by the caller.
GWorldPtr MakeTestImage(int width, int height, int seed);
// The part of the world inside the rectangle as R, G, B rows.
std::vector<std::uint8_t> RGBOf(GWorldPtr world, const Rect& area);
std::vector<std::uint8_t> RGBOf(GWorldPtr world);
// The mean absolute difference of two pictures' bytes (0 to 255); 255 when their sizes differ.
double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// JPEG at high quality keeps these pictures within a few levels on average.
constexpr double kJPEGMeanError = 4.0;

}  // namespace movietest
