// Builds the little horizon picture of the on-screen information (the backdrop of its
// altitude-azimuth indicator): build_horizon_picture <png path>. The indicator draws the
// picture 16 pixels beyond its frame on every side, so the sphere fills the middle 120/152
// of the square; round it the picture is clear. The sphere is a dim blue-grey glass ball,
// lit from the upper left, drawn here from no source: 256 x 256 RGBA.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: build_horizon_picture <png path>\n");
    return 2;
  }
  constexpr int kSize = 256;
  // The sphere's radius: the indicator's frame (120 pixels) within the grown one (152).
  constexpr double kRadius = 0.5 * kSize * 120.0 / 152.0;
  RGBAImage picture;
  picture.width = picture.height = kSize;
  picture.pixels.assign(std::size_t(kSize) * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double dx = (x + 0.5 - kSize / 2.0) / kRadius, dy = (y + 0.5 - kSize / 2.0) / kRadius;
      const double r2 = dx * dx + dy * dy;
      // A pixel of antialiased edge.
      const double coverage = std::clamp((1.0 - std::sqrt(r2)) * kRadius + 0.5, 0.0, 1.0);
      if (coverage <= 0.0) continue;
      const double nz = std::sqrt(std::max(0.0, 1.0 - r2));
      // Light from the upper left and towards the viewer; a brighter rim as glass has.
      const double light = std::max(0.0, (-0.45 * dx - 0.45 * dy + 0.77 * nz));
      const double rim = std::pow(1.0 - nz, 3.0);
      UInt8* p = &picture.pixels[(std::size_t(y) * kSize + x) * 4];
      p[0] = UInt8(std::lround(std::min(255.0, 40.0 + 70.0 * light + 90.0 * rim)));
      p[1] = UInt8(std::lround(std::min(255.0, 55.0 + 80.0 * light + 100.0 * rim)));
      p[2] = UInt8(std::lround(std::min(255.0, 80.0 + 100.0 * light + 120.0 * rim)));
      p[3] = UInt8(std::lround(coverage * std::min(255.0, 90.0 + 60.0 * rim)));
    }
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(argv[1]).parent_path(), error);
  std::string why;
  if (!WritePNG(argv[1], picture, &why)) {
    std::fprintf(stderr, "build_horizon_picture: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  return 0;
}
