#include "render/TOpenGLTextureBuilder.h"

#include <epoxy/gl.h>
// After epoxy, which stands in for <GL/gl.h>.
#include <GL/glu.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <new>

#include "foundation/geometry/MathUtilities.h"
#include "platform/GLContext.h"
#include "render/TOpenGLDrawer.h"

unsigned long TOpenGLTextureBuilder::GetTextureDimFromImageDim(unsigned long side, ImageScaling scaling,
                                                               unsigned long limit) {
  switch (scaling) {
    case kImageSizeUnscaled:
      return side;
    case kImageSizeNearestPowerOf2: {
      const unsigned long up = GetNextPowerOf2(side, true);
      if (up >= limit) return limit;
      // up - side < side - up/2, written without going below zero.
      return up + up / 2 < 2 * side ? up : up / 2;
    }
    case kImageSizePowerOf2Down: {
      const unsigned long down = GetNextPowerOf2(side, false);
      return down <= limit ? down : limit;
    }
    case kImageSizePowerOf2Up: {
      const unsigned long up = GetNextPowerOf2(side, true);
      return up <= limit ? up : limit;
    }
    case kImageSize32:
      return 32;
    case kImageSize64:
      return 64;
    case kImageSize128:
      return 128;
    case kImageSize256:
      return 256;
    case kImageSize512:
      return 512;
    case kImageSize1024:
      return 1024;
  }
  return 0;
}

SInt64 TOpenGLTextureBuilder::CountUncompressedBytes(SInt64 width, SInt64 height, SInt64 bytesPerPixel,
                                                     bool mipmaps) {
  if (width < 1 || height < 1 || bytesPerPixel < 1) return 0;
  SInt64 total = width * height * bytesPerPixel;
  if (!mipmaps) return total;
  while (width > 1 || height > 1) {
    if (width > 1) width /= 2;
    if (height > 1) height /= 2;
    if (width == 1 && height == 1) break;
    total += width * height * bytesPerPixel;
  }
  return total;
}

SInt64 TOpenGLTextureBuilder::CountCompressedBytes(bool mipmaps) {
  GLint size = 0;
  if (!mipmaps) {
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &size);
    return size > 0 ? size : 0;
  }
  // A texture has at most 32 levels; a level past the last reports no size (and an error,
  // which is cleared).
  SInt64 total = 0;
  for (GLint level = 0; level < 32; ++level) {
    size = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &size);
    if (size <= 0) break;
    total += size;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  return total;
}

UInt32 TOpenGLTextureBuilder::ChooseInternalFormat(bool compress) {
  if (TOpenGLDrawer::sCompressedTexturesAvailable && compress) return GL_COMPRESSED_RGBA_ARB;
  // The screen environment probes the main screen's depth; every screen of this platform
  // is 32-bit, which is also the depth assumed before any probe.
  constexpr SInt32 kScreenPixelDepth = 32;
  return kScreenPixelDepth > 30 ? GL_RGBA8 : GL_RGBA;
}

namespace {

// Bytes of one pixel of a source format and type, for the unpack row length.
int BytesPerPixelOf(GLenum format, GLenum type) {
  switch (type) {
    case GL_UNSIGNED_SHORT_1_5_5_5_REV:
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
      return 2;
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_8_8_8_8:
      return 4;
    default:
      break;
  }
  switch (format) {
    case GL_RGB:
    case GL_BGR:
      return 3;
    case GL_LUMINANCE_ALPHA:
      return 2;
    case GL_LUMINANCE:
    case GL_ALPHA:
      return 1;
    default:
      return 4;
  }
}

SInt32 ClampToInt32(SInt64 value) {
  return value > std::numeric_limits<SInt32>::max() ? std::numeric_limits<SInt32>::max() : SInt32(value);
}

}  // namespace

namespace {

// The mean of each byte of a and b, a half rounded up, four bytes at once: a | b is
// a & b plus a ^ b, and the sum is twice a & b plus a ^ b.
UInt32 MeanOfBytes(UInt32 a, UInt32 b) { return (a | b) - (((a ^ b) >> 1) & 0x7F7F7F7Fu); }

UInt32 Load32(const UInt8* p) {
  UInt32 value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

}  // namespace

void TOpenGLTextureBuilder::HalveImage(const UInt8* source, int width, int height, std::size_t sourceRowBytes,
                                       int pixelBytes, UInt8* out) {
  const int halfWidth = width > 1 ? width / 2 : 1;
  const int halfHeight = height > 1 ? height / 2 : 1;
  // A side of 1 stays 1: its pair is the texel with itself.
  const std::size_t across = width > 1 ? std::size_t(pixelBytes) : 0;
  const std::size_t down = height > 1 ? sourceRowBytes : 0;
  const std::size_t pixelStep = width > 1 ? 2 * std::size_t(pixelBytes) : 0;
  for (int y = 0; y < halfHeight; ++y) {
    const UInt8* top = source + std::size_t(y) * 2 * down;
    const UInt8* bottom = top + down;
    if (pixelBytes == 4) {
      for (int x = 0; x < halfWidth; ++x, top += pixelStep, bottom += pixelStep, out += 4) {
        const UInt32 upper = MeanOfBytes(Load32(top), Load32(top + across));
        const UInt32 lower = MeanOfBytes(Load32(bottom), Load32(bottom + across));
        const UInt32 mean = MeanOfBytes(upper, lower);
        std::memcpy(out, &mean, sizeof mean);
      }
      continue;
    }
    for (int x = 0; x < halfWidth; ++x, top += pixelStep, bottom += pixelStep) {
      for (int c = 0; c < pixelBytes; ++c) {
        const unsigned upper = (unsigned(top[c]) + top[c + across] + 1) >> 1;
        const unsigned lower = (unsigned(bottom[c]) + bottom[c + across] + 1) >> 1;
        *out++ = UInt8((upper + lower + 1) >> 1);
      }
    }
  }
}

namespace {

// Bytes of a pixel whose every byte is one component of 8-bit storage, 0 for other formats
// and types (packed 16-bit pixels, wider components).
int ByteComponentPixelBytes(GLenum format, GLenum type) {
  const bool fourComponents = format == GL_RGBA || format == GL_BGRA;
  if (type == GL_UNSIGNED_INT_8_8_8_8 || type == GL_UNSIGNED_INT_8_8_8_8_REV) return fourComponents ? 4 : 0;
  if (type != GL_UNSIGNED_BYTE) return 0;
  // The row-length count takes four bytes for a format it doesn't know.
  const int bytes = BytesPerPixelOf(format, type);
  return bytes != 4 || fourComponents ? bytes : 0;
}

// Uploads level 0 and every smaller level, made by HalveImage, when the texture's storage and
// the pixels allow it (see UploadWithGeneratedMipmaps); false, with nothing done, otherwise.
// Level 0 is read in the caller's unpack state; the smaller levels, packed, in the same byte
// order.
bool UploadWithHalvedLevels(GLenum target, GLint internalFormat, int width, int height, GLenum format, GLenum type,
                            const void* pixels) {
  const int pixelBytes = ByteComponentPixelBytes(format, type);
  if (target != GL_TEXTURE_2D || internalFormat != GL_RGBA8 || pixelBytes == 0 || pixels == nullptr ||
      width < 1 || height < 1 || !IsPowerOf2(static_cast<unsigned long>(width)) ||
      !IsPowerOf2(static_cast<unsigned long>(height))) {
    return false;
  }
  // Pixels in a buffer object are an offset into it, not readable here.
  if (TOpenGLDrawer::sPixelBufferObjects) {
    GLint unpackBuffer = 0;
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
    if (unpackBuffer != 0) return false;
  }
  // Generation makes the levels from the base level up to the largest level: every level
  // when they are the defaults.
  GLint baseLevel = 0, maxLevel = 0;
  glGetTexParameteriv(target, GL_TEXTURE_BASE_LEVEL, &baseLevel);
  glGetTexParameteriv(target, GL_TEXTURE_MAX_LEVEL, &maxLevel);
  int levels = 1;
  while ((width >> levels) > 0 || (height >> levels) > 0) ++levels;
  if (baseLevel != 0 || maxLevel < levels - 1) return false;

  constexpr GLenum kLayout[] = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS};
  GLint layout[std::size(kLayout)] = {};
  for (std::size_t i = 0; i < std::size(kLayout); ++i) glGetIntegerv(kLayout[i], &layout[i]);
  const GLint alignment = layout[0] > 0 ? layout[0] : 1;
  const std::size_t rowPixels = std::size_t(layout[1] > 0 ? layout[1] : width);
  const std::size_t rowBytes = (rowPixels * pixelBytes + alignment - 1) / alignment * alignment;
  const UInt8* source = static_cast<const UInt8*>(pixels) + std::size_t(layout[2]) * rowBytes +
                        std::size_t(layout[3]) * pixelBytes;

  // Every smaller level, one after another, each made from the one before.
  std::size_t levelBytes = 0;
  for (int index = 1; index < levels; ++index) {
    levelBytes += std::size_t(std::max(width >> index, 1)) * std::size_t(std::max(height >> index, 1)) * pixelBytes;
  }
  std::unique_ptr<UInt8[]> smaller(new (std::nothrow) UInt8[levelBytes]);
  if (smaller == nullptr) return false;

  // Off while the levels go in one by one; on again for later updates of level 0.
  glTexParameteri(target, GL_GENERATE_MIPMAP_SGIS, GL_FALSE);
  glTexImage2D(target, 0, internalFormat, width, height, 0, format, type, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  std::size_t sourceRowBytes = rowBytes;
  UInt8* level = smaller.get();
  for (int index = 1; index < levels; ++index) {
    TOpenGLTextureBuilder::HalveImage(source, width, height, sourceRowBytes, pixelBytes, level);
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
    glTexImage2D(target, index, internalFormat, width, height, 0, format, type, level);
    source = level;
    sourceRowBytes = std::size_t(width) * pixelBytes;
    level += sourceRowBytes * std::size_t(height);
  }
  for (std::size_t i = 0; i < std::size(kLayout); ++i) glPixelStorei(kLayout[i], layout[i]);
  glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
  glTexParameteri(target, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
  return true;
}

}  // namespace

void TOpenGLTextureBuilder::UploadWithGeneratedMipmaps(unsigned int target, unsigned int texture, int internalFormat,
                                                       int width, int height, unsigned int pixelFormat,
                                                       unsigned int pixelType, void const* pixels) {
  if (UploadWithHalvedLevels(target, internalFormat, width, height, pixelFormat, pixelType, pixels)) return;
  auto upload = [&]() {
    glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
    glTexParameteri(target, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
    glTexImage2D(target, 0, internalFormat, width, height, 0, pixelFormat, pixelType, pixels);
  };
  GLContext* current = GLContext::GetCurrent();
  GLContext* root = TOpenGLDrawer::sContextList.empty() ? nullptr : TOpenGLDrawer::sContextList.front();
  GLint unpackBuffer = 0;
  if (TOpenGLDrawer::sPixelBufferObjects) glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
  // Contexts that draw through one native context (the panes of a share group) share its
  // compiled code: the current one generates as well as the root. Pixels in a buffer object
  // (pixels an offset into it) stay with the context that bound it.
  if (current == nullptr || root == nullptr || current == root || !current->SharesWith(*root) ||
      current->GetNativeContext() == root->GetNativeContext() || unpackBuffer != 0) {
    upload();
    return;
  }
  // The caller's unpack state goes with the pixels.
  constexpr GLenum kUnpack[] = {GL_UNPACK_ALIGNMENT,   GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS,
                                GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST};
  GLint unpack[std::size(kUnpack)] = {};
  for (std::size_t i = 0; i < std::size(kUnpack); ++i) glGetIntegerv(kUnpack[i], &unpack[i]);
  if (!root->MakeCurrentToSetUp()) {
    current->MakeCurrentToSetUp();
    upload();
    return;
  }
  GLint rootUnpack[std::size(kUnpack)] = {};
  for (std::size_t i = 0; i < std::size(kUnpack); ++i) {
    glGetIntegerv(kUnpack[i], &rootUnpack[i]);
    glPixelStorei(kUnpack[i], unpack[i]);
  }
  glBindTexture(target, texture);
  upload();
  glBindTexture(target, 0);
  for (std::size_t i = 0; i < std::size(kUnpack); ++i) glPixelStorei(kUnpack[i], rootUnpack[i]);
  // The caller draws with the texture next, in its own context: the smaller levels must be
  // there first.
  glFinish();
  current->MakeCurrentToSetUp();
  // Bound again, so that the caller's context takes the texture's new storage.
  glBindTexture(target, texture);
}

bool TOpenGLTextureBuilder::BuildOpenGLTextureObject(TOpenGLTextureLoadInfo& info, int width, int height,
                                                     int rowBytes, void const* pixels) {
  GLuint name = info.textureName;
  const bool fresh = name == 0;
  if (fresh) {
    glGenTextures(1, &name);
    info.textureName = name;
  }
  const GLenum target = info.rectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
  TOpenGLDrawer::StateSetTexturingOn(name, info.rectangle);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows with padding at their ends are read at their true length.
  const int pixelBytes = BytesPerPixelOf(info.pixelFormat, info.pixelType);
  const bool padded = width > 0 && rowBytes != width * pixelBytes && rowBytes % pixelBytes == 0;
  if (padded) glPixelStorei(GL_UNPACK_ROW_LENGTH, rowBytes / pixelBytes);

  const bool compressed = TOpenGLDrawer::sCompressedTexturesAvailable && info.compress;
  const GLint internalFormat = GLint(ChooseInternalFormat(info.compress));
  glTexParameteri(target, GL_TEXTURE_WRAP_S, GLint(info.wrap));
  glTexParameteri(target, GL_TEXTURE_WRAP_T, GLint(info.wrap));

  if (!info.mipmaps) {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (fresh) {
      glTexImage2D(target, 0, internalFormat, width, height, 0, info.pixelFormat, info.pixelType, pixels);
    } else {
      glTexSubImage2D(target, 0, 0, 0, width, height, info.pixelFormat, info.pixelType, pixels);
    }
  } else {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    if (TOpenGLDrawer::sSGISMipMappingExtension != 0) {
      TOpenGLDrawer::WriteToOpenGLInitLog("Generating mipmaps via hardware for textureID=%d.", int(name));
      UploadWithGeneratedMipmaps(target, name, internalFormat, width, height, info.pixelFormat, info.pixelType, pixels);
    } else {
      TOpenGLDrawer::WriteToOpenGLInitLog("Generating mipmaps via software for textureID=%d.", int(name));
      const GLint result =
          gluBuild2DMipmaps(target, internalFormat, width, height, info.pixelFormat, info.pixelType, pixels);
      TOpenGLDrawer::WriteToOpenGLInitLog("Software mipmap generation %s.", result == 0 ? "succeeded" : "failed");
    }
  }
  if (padded) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);

  info.height = float(height);
  info.width = float(width);
  info.bytes = 0;
  if (!compressed) {
    const SInt64 bytesPerPixel = width > 0 ? rowBytes / width : 0;
    info.bytes = ClampToInt32(CountUncompressedBytes(width, height, bytesPerPixel, info.mipmaps));
  } else {
    info.bytes = ClampToInt32(CountCompressedBytes(info.mipmaps));
  }
  return true;
}

// Largest side, in pixels, of images turned into textures; every drawer set-up sets it
// from the video and physical memory (256 to 2048).
UInt32 TOpenGLTextureBuilder::sMaxTextureSize = 512;
