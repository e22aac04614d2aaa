// The texture builder's pixel-map operations: off-screen worlds for textures, alpha from
// the colours, negatives, and uploads of pixel maps. Pixel maps hold big-endian words
// (32-bit A, R, G, B bytes; 16-bit 1-5-5-5 with alpha on top), '5551' maps little-endian
// 1-5-5-5 words.

#include <epoxy/gl.h>

#include <bit>
#include <cmath>
#include <cstdlib>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TOstrelOS.h"
#include "platform/QuickDraw.h"
#include "render/GDeviceSaver.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTextureBuilder.h"
#include "render/TOpenGLTexture.h"

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The pixel format of a map as the builder reads it: its code, or its pixel size when
// the code is 0.
OSType FormatOf(PixMap** map) {
  const PixMap& m = **map;
  return m.pixelFormat != 0 ? m.pixelFormat : OSType(m.pixelSize);
}

// A side capped as the nearest power of two of x0 within the texture limit.
unsigned long Cap(unsigned long x0) {
  const unsigned long up = GetNextPowerOf2(x0, true);
  const long limit = TOpenGLTexture::sMaxOpenGLTextureDimension;
  if (limit > 0 && static_cast<unsigned long>(limit) > up) return up - x0 < x0 - up / 2 ? up : up / 2;
  return static_cast<unsigned long>(limit > 0 ? limit : 0);
}

// The requested side brought to a power of two no larger than the cap.
unsigned long FitSide(unsigned long side, unsigned long cap) {
  const unsigned long up = GetNextPowerOf2(side, true);
  if (cap <= up) return cap;
  return up - side >= side - up / 2 ? up / 2 : up;
}

}  // namespace

bool TOpenGLTextureBuilder::BuildOpenGLCompatibleGWorld(unsigned long width, unsigned long height,
                                                        OpaqueGrafPtr*& world, unsigned char powerOf2,
                                                        unsigned char border) {
  world = nullptr;
  if (width == 0 || height == 0) return false;
  GDeviceSaver saver;
  if (powerOf2) {
    const double maximum = double(sMaxTextureSize);
    const double ratio = double(width) / double(height);
    const double s = std::sqrt(2.0 * maximum * maximum / ratio);
    const unsigned long w0 = static_cast<unsigned long>(ratio * s);
    const unsigned long h0 = static_cast<unsigned long>(s);
    width = FitSide(width, Cap(w0));
    height = FitSide(height, Cap(h0));
    if (width == 0 || height == 0) return false;
  }
  const UInt64 worldWidth = UInt64(width) + (border ? 2 : 0);
  const UInt64 worldHeight = UInt64(height) + (border ? 2 : 0);
  // Bounds are 16-bit and rows at most kMaxRowBytes bytes.
  if (worldWidth * 4 > UInt64(kMaxRowBytes) || worldHeight > 32000) return false;
  Rect bounds;
  bounds.top = border ? -1 : 0;
  bounds.left = border ? -1 : 0;
  bounds.bottom = SInt16(height + (border ? 1 : 0));
  bounds.right = SInt16(width + (border ? 1 : 0));
  const long rowBytes = long(worldWidth * 4);
  // One spare row past the last.
  void* pixels = gOS.malloc(static_cast<unsigned long>((worldHeight + 1) * UInt64(rowBytes)));
  if (pixels == nullptr) return false;
  GWorldPtr made = nullptr;
  if (QTNewGWorldFromPtr(&made, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0, pixels, rowBytes) != noErr ||
      made == nullptr) {
    std::free(pixels);
    return false;
  }
  world = made;
  return true;
}

void TOpenGLTextureBuilder::DeleteOpenGLGWorld(OpaqueGrafPtr*& world) {
  if (world == nullptr) return;
  Ptr pixels = GetPixBaseAddr(GetGWorldPixMap(world));
  DisposeGWorld(world);
  world = nullptr;
  std::free(pixels);
}

bool TOpenGLTextureBuilder::SetupAlphaChannel(PixMap** map, unsigned char luminance) {
  if (map == nullptr || *map == nullptr || !LockPixels(map)) return false;
  const OSType format = FormatOf(map);
  if (format != 32 && format != 16) return false;
  const PixMap& m = **map;
  const SInt64 width = m.bounds.right - m.bounds.left;
  const SInt64 height = m.bounds.bottom - m.bounds.top;
  const SInt64 rowBytes = GetPixRowBytes(map);
  if (width <= 0 || height <= 0 || rowBytes * height != width * height * m.pixelSize / 8) return false;
  UInt8* p = reinterpret_cast<UInt8*>(GetPixBaseAddr(map));
  const SInt64 pixels = width * height;
  if (format == 32) {
    for (SInt64 i = 0; i < pixels; ++i, p += 4) {  // A, R, G, B
      if (luminance) {
        p[0] = UInt8((p[1] + p[2] + p[3]) / 3);
      } else {
        p[0] = (p[1] | p[2] | p[3]) != 0 ? 255 : 0;
      }
    }
  } else {
    for (SInt64 i = 0; i < pixels; ++i, p += 2) {  // big-endian 1-5-5-5
      UInt16 word = UInt16((p[0] << 8) | p[1]);
      const UInt16 colour = word & 0x7FFF;
      if (luminance) {
        const int sum = ((colour >> 10) & 31) + ((colour >> 5) & 31) + (colour & 31);
        word = sum >= 47 ? UInt16(colour | 0x8000) : colour;
      } else {
        word = colour != 0 ? UInt16(colour | 0x8000) : 0;
      }
      p[0] = UInt8(word >> 8);
      p[1] = UInt8(word);
    }
  }
  return true;
}

bool TOpenGLTextureBuilder::PhotoNegativePixMap(PixMap** map) {
  if (map == nullptr || *map == nullptr || !LockPixels(map)) return false;
  const OSType format = FormatOf(map);
  if (format != 32 && format != 16) return false;
  const PixMap& m = **map;
  const SInt64 rowBytes = GetPixRowBytes(map);
  if ((rowBytes * 8) % m.pixelSize != 0) return false;
  const SInt64 height = m.bounds.bottom - m.bounds.top;
  if (height <= 0) return true;
  // Inverting every bit of every word is inverting every byte.
  UInt8* p = reinterpret_cast<UInt8*>(GetPixBaseAddr(map));
  for (SInt64 i = 0, n = rowBytes * height; i < n; ++i) p[i] = UInt8(~p[i]);
  return true;
}

bool TOpenGLTextureBuilder::BuildOpenGLTextureObjectFromQuickDrawPixMap(PixMap** map, TOpenGLTextureLoadInfo& info,
                                                                       unsigned char) {
  if (info.rectangle) {
    info.mipmaps = false;
    if (!TOpenGLDrawer::sRectangularTexturesAvailable) return false;
  }
  if (map == nullptr || *map == nullptr || !LockPixels(map)) return false;
  const OSType format = FormatOf(map);
  bool bigEndianWords;
  if (format == 32) {
    info.pixelType = GL_UNSIGNED_INT_8_8_8_8_REV;
    info.pixelFormat = GL_BGRA;
    bigEndianWords = true;
  } else if (format == 16 || format == k16LE5551PixelFormat) {
    info.pixelType = GL_UNSIGNED_SHORT_1_5_5_5_REV;
    info.pixelFormat = GL_BGRA;
    bigEndianWords = format == 16;
  } else {
    return false;
  }
  const PixMap& m = **map;
  // The words are read as the machine's own: big-endian ones need their bytes swapped here.
  const bool swap = bigEndianWords && kLittleEndian;
  if (swap) glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_TRUE);
  const bool built = BuildOpenGLTextureObject(info, m.bounds.right - m.bounds.left, m.bounds.bottom - m.bounds.top,
                                              int(GetPixRowBytes(map)), GetPixBaseAddr(map));
  if (swap) glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  return built;
}
