#include "MovieImagesFixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace movietest {

GWorldPtr MakeTestImage(int width, int height, int seed) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, SInt16(height), SInt16(width)};
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr || world == nullptr) return nullptr;
  PixMapHandle pixMap = GetGWorldPixMap(world);
  auto* base = reinterpret_cast<UInt8*>(GetPixBaseAddr(pixMap));
  const long rowBytes = GetPixRowBytes(pixMap);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      UInt8* p = base + y * rowBytes + 4 * x;
      const double u = double(x) / width, v = double(y) / height;
      p[0] = 0xFF;
      p[1] = UInt8(40 + 170 * u + 30 * std::sin(seed));
      p[2] = UInt8(40 + 170 * v + 30 * std::cos(seed));
      p[3] = UInt8(128 + 100 * std::sin(3.0 * u + 2.0 * v + seed));
    }
  }
  return world;
}

std::vector<std::uint8_t> RGBOf(GWorldPtr world, const Rect& area) {
  std::vector<std::uint8_t> rgb;
  PixMapHandle pixMap = GetGWorldPixMap(world);
  const auto* base = reinterpret_cast<const UInt8*>(GetPixBaseAddr(pixMap));
  const long rowBytes = GetPixRowBytes(pixMap);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const UInt8* p = base + y * rowBytes + 4 * x;
      rgb.insert(rgb.end(), {p[1], p[2], p[3]});
    }
  }
  return rgb;
}

std::vector<std::uint8_t> RGBOf(GWorldPtr world) {
  Rect bounds;
  GetPixBounds(GetGWorldPixMap(world), &bounds);
  return RGBOf(world, bounds);
}

double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / double(a.size());
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace movietest
