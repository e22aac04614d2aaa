/*
 * Fills off-screen worlds with smooth gradients, pixel by pixel: red rises with x, green with y,
 * blue follows a sine of both, and the seed shifts all three so that tests can tell the pictures
 * apart.
 */
#include "MovieImagesFixture.h"

#include <cmath>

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
      // With u below 1 the sum stays between 10 and 240, so it cannot leave the range of a UInt8.
      p[1] = UInt8(40 + 170 * u + 30 * std::sin(seed));
      p[2] = UInt8(40 + 170 * v + 30 * std::cos(seed));
      p[3] = UInt8(128 + 100 * std::sin(3.0 * u + 2.0 * v + seed));
    }
  }
  return world;
}

}  // namespace movietest
