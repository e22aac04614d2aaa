/*
 * Dims one packed pixel in place, channel by channel, with integer arithmetic.
 */
#include "render/UPixelDimmers.h"

void DimDown32(long factor, unsigned long& pixel) {
  if (factor > 65535) return;
  const auto dim = [&](int shift) {
    // With factor 32768 a channel of 200 becomes 200 * 32768 >> 16 = 100.
    return ((((pixel >> shift) & 0xFFul) * static_cast<unsigned long>(factor)) >> 16) << shift;
  };
  pixel = dim(16) | dim(8) | dim(0);
}

void DimDown16(long factor, unsigned short& pixel, unsigned long format) {
  if (factor > 65535) return;
  const bool is565 = format == kPixelFormat565;
  // Here even a full 5-bit channel would vanish, as 31 * 2048 >> 16 is 0. Black pixels stay black.
  if (factor <= 2048) {
    if (pixel != 0) pixel = is565 ? 0x0821 : 0x0421;
    return;
  }
  const unsigned long value = pixel;
  const auto dim = [&](int shift, unsigned long mask) {
    return ((((value >> shift) & mask) * static_cast<unsigned long>(factor)) >> 16) << shift;
  };
  pixel = static_cast<unsigned short>(is565 ? dim(11, 0x1F) | dim(5, 0x3F) | dim(0, 0x1F)
                                            : dim(10, 0x1F) | dim(5, 0x1F) | dim(0, 0x1F));
}
