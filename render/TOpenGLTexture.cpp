/*
 * Takes an image from its file to an OpenGL texture and draws it, either flat or bent to a sky
 * projection. LoadInternal first fills a buffer in main memory, fDDSImage for DDS files and
 * fImageBuffer for the rest, then the matching upload routine makes the GL texture, drops the
 * buffer and enters the texture in the class-wide garbage collector. A nonzero fTextureID marks a
 * texture as loaded, and fFlags steers each stage, so mipmap and rectangle choices must be made
 * before loading. Loading, unloading and drawing call GL directly and need a current context.
 */
#include "render/TOpenGLTexture.h"

#include <epoxy/gl.h>
// After epoxy, which stands in for <GL/gl.h>.
#include <GL/glu.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TSphereRect.h"
#include "foundation/geometry/TSphereWindowMapper.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TTimer.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTextureBuilder.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "render/TOstrelGDI.h"

#include <vector>

TTextureGarbageCollector TOpenGLTexture::sGarbageCollector;
// Read when a texture is initialised, so a change affects textures set up afterwards and leaves
// existing ones as they are.
bool TOpenGLTexture::sCompressedTexturesPreference = false;

namespace {

constexpr UInt32 kDDSMagic = 0x20534444;  // "DDS " read little-endian
constexpr std::size_t kDDSDescriptorBytes = 124;
// Magic number plus descriptor, 4 + 124 = 128 bytes; the first mipmap level begins right behind
// them.
constexpr std::size_t kDDSHeaderBytes = 4 + kDDSDescriptorBytes;

// The type that reads buffers of A, R, G, B bytes as GL_BGRA on this machine.
constexpr GLenum kARGBBytesType = std::endian::native == std::endian::big ? GL_UNSIGNED_INT_8_8_8_8_REV
                                                                          : GL_UNSIGNED_INT_8_8_8_8;

// Assembles the value byte by byte, so it gives the same result on either byte order: 44 44 53 20
// (hex) becomes 0x20534444. Each byte is widened to UInt32 before shifting, since a shift by 24 in
// a signed int could run into the sign bit.
UInt32 ReadLittleEndian32(const UInt8* bytes) {
  return UInt32(bytes[0]) | (UInt32(bytes[1]) << 8) | (UInt32(bytes[2]) << 16) | (UInt32(bytes[3]) << 24);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The background colour of the keystone outline

namespace {
TBackgroundColourSource sDefaultBackgroundSource;
// Not owned: whoever installs a source must keep it alive until another one, or null, replaces it.
TBackgroundColourSource* sBackgroundSource = nullptr;
}  // namespace

TBackgroundColourSource::~TBackgroundColourSource() = default;

// The fallback answers black whatever the scene, so an outline can be drawn before a real source
// has been installed.
RGBColor TBackgroundColourSource::GetLastDrawnColour(TViewScene*) { return RGBColor{0, 0, 0}; }

TBackgroundColourSource& TBackgroundColourSource::Get() {
  return sBackgroundSource != nullptr ? *sBackgroundSource : sDefaultBackgroundSource;
}

// Passing null brings back the built-in black source, because Get tests the pointer on each call.
void TBackgroundColourSource::Set(TBackgroundColourSource* source) { sBackgroundSource = source; }

// ---------------------------------------------------------------------------------------
// DDS levels

UInt64 DDS_IMAGE_DATA::LevelBytes(SInt32 level) const {
  // Halves the sides once per level, then rounds up to whole 4 x 4 blocks. With 8-byte blocks an 8
  // x 8 image takes 2 x 2 x 8 = 32 bytes at level 0 and 8 bytes at level 1. A side that has halved
  // down to 0 still counts as one block, so the small end of a long, narrow chain keeps its size.
  UInt64 w = width, h = height;
  for (SInt32 i = 0; i < level; ++i) {
    w /= 2;
    h /= 2;
  }
  const UInt64 blocksAcross = std::max<UInt64>(1, (w + 3) / 4);
  const UInt64 blocksDown = std::max<UInt64>(1, (h + 3) / 4);
  return blocksAcross * blocksDown * blockBytes;
}

// ---------------------------------------------------------------------------------------
// Construction

TOpenGLTexture::TOpenGLTexture() {
  // InitOpenGLDefaults resets the pixel count of the average but not the three sums, so these are
  // cleared separately.
  InitOpenGLDefaults();
  fAverageRed = fAverageGreen = fAverageBlue = 0.0;
}

// The qualified call names this class's UnLoad outright; a derived part is already destroyed by
// this point and could not take part.
TOpenGLTexture::~TOpenGLTexture() { TOpenGLTexture::UnLoad(); }

const char* TOpenGLTexture::ClassName() const { return "TOpenGLTexture"; }

void TOpenGLTexture::Init() {
  TTexture::Init();
  InitOpenGLDefaults();
}

// Forgets fTextureID without deleting the GL texture, so a texture that still owns one must go
// through UnLoad or Detach first. The preference selects either compression or mipmaps, never
// both, matching the rule in SetLoadMipmaps. The wrap mode is taken from the current drawer at
// this moment and falls back to GL_CLAMP when there is none.
void TOpenGLTexture::InitOpenGLDefaults() {
  fFlags = sCompressedTexturesPreference ? (kTextureCompressed | kTextureCollectable)
                                         : (kTextureLoadMipmaps | kTextureCollectable);
  fPixelFormat = GL_BGRA;
  fPixelType = GL_UNSIGNED_INT_8_8_8_8_REV;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  fWrapMode = SInt32(drawer != nullptr ? drawer->GetTextureWrap() : GL_CLAMP);
  fTextureID = 0;
  fDDSImage.reset();
  fAverageCount = 0;
  fLastUsed = 0.0;
  fGPUBytes = 0.0;
}

// Looks at the GL name alone: an image that has been read but not yet uploaded counts as not
// loaded.
bool TOpenGLTexture::IsLoaded() { return fTextureID != 0; }

void TOpenGLTexture::LeaveGarbageCollector() { sGarbageCollector.StopGarbageCollecting(this); }

// Returns the object to its unloaded state and can be called repeatedly, since the GL delete is
// skipped when there is no name. Clearing kTextureImageRead lets the file be read again later,
// while clearing kTextureCollectable stops GetTextureID from starting that read by itself.
void TOpenGLTexture::UnLoad() {
  if (fTextureID != 0) {
    GLuint name = fTextureID;
    glDeleteTextures(1, &name);
  }
  fTextureID = 0;
  fAverageCount = 0;
  fAverageRed = fAverageGreen = fAverageBlue = 0.0;
  // Its memory is free: out of the collector's list and its total.
  sGarbageCollector.TextureWasUnloaded(this);
  fFlags &= ~UInt32(kTextureCollectable | kTextureImageRead);
  FreeImageBuffer();
  CloseImporter();
}

// Returns the setting that results, not whether the call succeeded: a request to switch on is
// turned down for rectangle and compressed textures, and the flag is then cleared.
bool TOpenGLTexture::SetLoadMipmaps(bool on) {
  if (on && (fFlags & (kTextureRectangle | kTextureCompressed)) == 0) {
    fFlags |= kTextureLoadMipmaps;
    return true;
  }
  fFlags &= ~UInt32(kTextureLoadMipmaps);
  return false;
}

// Rectangle textures cannot have mipmaps, so switching them on drops that flag. Without a drawer
// or the extension the texture stays an ordinary 2D one and false is returned. Switching
// rectangles off does not bring the mipmap flag back.
bool TOpenGLTexture::SetRectangleTexture(bool on) {
  if (on && gGDI.GetOpenGLDrawer() != nullptr && TOpenGLDrawer::sRectangularTexturesAvailable) {
    fFlags &= ~UInt32(kTextureLoadMipmaps);
    fFlags |= kTextureRectangle;
    return true;
  }
  fFlags &= ~UInt32(kTextureRectangle);
  return false;
}

// Hands the GL texture over to the caller, who must delete it from then on. The name is set to 0
// here so that neither UnLoad nor the destructor deletes it, and the texture leaves the collector
// because its memory is no longer this object's to free.
UInt32 TOpenGLTexture::Detach() {
  const UInt32 name = fTextureID;
  fTextureID = 0;
  LeaveGarbageCollector();
  fFlags &= ~UInt32(kTextureCollectable | kTextureImageRead);
  return name;
}

void TOpenGLTexture::SetupGarbageCollector() {
  // The budget is computed once from gPhysicalBytesOfRAM, which therefore has to be filled in
  // before this call.
  sGarbageCollector.SetBudgetMB(TTextureGarbageCollector::BudgetForPhysicalMemory(gPhysicalBytesOfRAM));
}

// Estimates the size from the dimensions without asking GL. With mipmaps each side halves until
// both are 1: a 4 x 2 image counts 8 + 2 + 1 = 11 pixels, times sBytesPerPixel. A side that has
// reached 1 stays there while the other goes on shrinking. Sides below 1 give 0.
double TOpenGLTexture::CountGPUBytes(SInt64 width, SInt64 height, bool mipmaps) {
  if (width < 1 || height < 1) return 0.0;
  double total = double(width) * double(height) * sBytesPerPixel;
  if (!mipmaps) return total;
  while (width > 1 || height > 1) {
    if (width > 1) width /= 2;
    if (height > 1) height /= 2;
    total += double(width) * double(height) * sBytesPerPixel;
  }
  return total;
}

// ---------------------------------------------------------------------------------------
// Size and post-processing

bool TOpenGLTexture::ImageNeedsScaling(VPoint& size) {
  // Works out the size the image should be scaled to, in three steps that build on each other:
  // small rendition, powers of two, then the GL limit. Writes the result to size and returns true
  // when one of the steps applied. QuickTime images leave early with their size untouched.
  if (fFileType == kTextureFileQuickTime) return false;
  bool scaled = false;
  SInt64 height = size.v, width = size.h;
  if (SmallRenditionRequested()) {
    const double factor = SmallRenditionFactor(SInt32(width), SInt32(height));
    width = std::max<SInt64>(1, SInt64(double(width) * factor));
    height = std::max<SInt64>(1, SInt64(double(height) * factor));
    scaled = true;
  }
  const SInt64 maximum = sMaxOpenGLTextureDimension;
  // Rectangle textures may have sides of any length. For the others, one unsuitable side sends
  // both through the builder.
  if ((fFlags & kTextureRectangle) == 0 &&
      (!IsPowerOf2(static_cast<unsigned long>(width)) || !IsPowerOf2(static_cast<unsigned long>(height)))) {
    width = SInt64(TOpenGLTextureBuilder::GetTextureDimFromImageDim(
        static_cast<unsigned long>(width), TOpenGLTextureBuilder::kImageSizeNearestPowerOf2,
        static_cast<unsigned long>(maximum)));
    height = SInt64(TOpenGLTextureBuilder::GetTextureDimFromImageDim(
        static_cast<unsigned long>(height), TOpenGLTextureBuilder::kImageSizeNearestPowerOf2,
        static_cast<unsigned long>(maximum)));
    scaled = true;
  }
  // Shrinks both sides by the same factor to keep the proportions: a 4096 x 1000 rectangle texture
  // under a limit of 2048 becomes 2048 x 500. The height is tested after the width step, with its
  // already reduced value. A limit below 1 turns the check off.
  if (maximum >= 1) {
    if (width > maximum) {
      height = SInt64(double(height) * (double(maximum) / double(width)));
      width = maximum;
      scaled = true;
    }
    if (height > maximum) {
      width = SInt64(double(width) * (double(maximum) / double(height)));
      height = maximum;
      scaled = true;
    }
  }
  // VPoint takes the vertical value first, hence height before width.
  size = VPoint(SInt32(height), SInt32(width));
  return scaled;
}

void TOpenGLTexture::PostprocessImageBuffer() {
  TTexture::PostprocessImageBuffer();
  if (fImageBuffer == nullptr) return;
  const UInt64 bytes = PixelBytes(fWidth, fHeight);
  // The loops below trust bytes completely. Zero would start them in front of the buffer, and a
  // value above the buffer's size would start them past its end.
  if (bytes == 0 || bytes > fImageBufferSize) return;
  const ChannelOffsets c = GetChannelOffsets();
  UInt8* const base = fImageBuffer.get();
  // Sums the pixels that are not pure black, so an empty sky around an object does not darken its
  // average. This runs before dimming, so the average describes the undimmed image.
  if ((fFlags & kTextureAverageColour) != 0) {
    fAverageCount = 0;
    // Walks backwards from the last pixel and leaves at base before the next decrement, so the
    // pointer never moves in front of the buffer.
    for (UInt8* p = base + bytes - sBytesPerPixel;; p -= sBytesPerPixel) {
      if (p[c.red] != 0 || p[c.green] != 0 || p[c.blue] != 0) {
        ++fAverageCount;
        fAverageRed += p[c.red] / 255.0;
        fAverageGreen += p[c.green] / 255.0;
        fAverageBlue += p[c.blue] / 255.0;
      }
      if (p == base) break;
    }
  }
  // Subtracts a fixed amount from each colour channel and stops at 0: with an amount of 40, a
  // channel of 100 becomes 60 and one of 30 becomes 0 instead of wrapping round to a bright value.
  // Alpha is left alone.
  if (fRequestedDimming != 0 && fRequestedDimming != fLoadedDimming) {
    const int amount = fRequestedDimming;
    for (UInt8* p = base + bytes - sBytesPerPixel;; p -= sBytesPerPixel) {
      p[c.red] = UInt8(std::max(0, p[c.red] - amount));
      p[c.green] = UInt8(std::max(0, p[c.green] - amount));
      p[c.blue] = UInt8(std::max(0, p[c.blue] - amount));
      if (p == base) break;
    }
  }
}

void TOpenGLTexture::GetAverageColor(TOpenGLColour& colour) const {
  // Leaves the caller's colour as it was when no average was asked for or no texture is loaded. A
  // loaded image with nothing but black pixels gives white, as the count is 0 and there is nothing
  // to divide by. Two counted pixels with red 255 and 51 give (1.0 + 0.2) / 2 = 0.6.
  if ((fFlags & kTextureAverageColour) == 0 || fTextureID == 0) return;
  colour = kColourOpenGL_White;
  if (fAverageCount >= 1) {
    colour.red = float(fAverageRed / fAverageCount);
    colour.green = float(fAverageGreen / fAverageCount);
    colour.blue = float(fAverageBlue / fAverageCount);
    colour.Constrain();
  }
}

// ---------------------------------------------------------------------------------------
// Loading

SInt32 TOpenGLTexture::LoadInternal(bool) {
  // Requests for an asynchronous load are served at once: there are no loader threads.
  SInt32 status;
  if (fFileType == kTextureFileDDS) {
    status = EstablishImageBuffer_DDS();
  } else {
    status = TTexture::LoadInternal(false);
  }
  if (status != 0) return status;
  // A header-only load ends with the dimensions known and makes no GL texture.
  if ((fFlags & kTextureHeaderOnly) != 0) return 0;
  const bool uploaded = fFileType == kTextureFileDDS ? SendImageBufferToGPU_DDS() : SendImageBufferToGPU();
  return uploaded ? 0 : -1;
}

UInt32 TOpenGLTexture::GetTextureID() {
  // Returns the GL name, loading on demand, or 0 when there is nothing to draw yet. Each path that
  // returns a name also stamps fLastUsed, which keeps the record of use current.
  if (fTextureID != 0) {
    fLastUsed = TTimer::Seconds();
    return fTextureID;
  }
  const bool async = (fFlags & kTextureAsync) != 0;
  const bool pending = (fFlags & kTextureAsyncPending) != 0;
  const bool hasData = fFileType == kTextureFileDDS ? fDDSImage != nullptr : fImageBuffer != nullptr;
  if (async && hasData && !pending) {
    const bool uploaded = fFileType == kTextureFileDDS ? SendImageBufferToGPU_DDS() : SendImageBufferToGPU();
    if (uploaded && fTextureID != 0) {
      fLastUsed = TTimer::Seconds();
      return fTextureID;
    }
  }
  // A texture without this flag is not loaded from here; UnLoad and Detach clear it, and Draw goes
  // through Load instead.
  if ((fFlags & kTextureCollectable) == 0) return 0;
  // An asynchronous texture returns 0 even when LoadInternal has just uploaded it; the next call
  // finds the name in the first test. Callers must accept 0 as "not yet".
  if (async) {
    if (!hasData && !pending) LoadInternal(true);
    return 0;
  }
  // kTextureImageRead records that a read was already tried, so a file that failed is not opened
  // again at every request.
  if ((fFlags & kTextureImageRead) == 0) LoadInternal(false);
  if (fTextureID != 0) {
    fLastUsed = TTimer::Seconds();
    return fTextureID;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// Upload

bool TOpenGLTexture::SendImageBufferToGPU() {
  const UInt64 bytes = PixelBytes(fWidth, fHeight);
  if (fImageBuffer == nullptr || bytes == 0 || bytes > fImageBufferSize) {
    LogLine("SendImageBufferToGPU", "No image to upload: %s", FilePathForLog().c_str());
    return false;
  }
  // Replaces the default from InitOpenGLDefaults: QuickTime buffers need the packed type that
  // suits this machine's byte order, the others are plain bytes.
  fPixelType = fFileType == kTextureFileQuickTime ? kARGBBytesType : GL_UNSIGNED_BYTE;
  GLuint name = fTextureID;
  const bool fresh = name == 0;
  if (fresh) {
    glGenTextures(1, &name);
    fTextureID = name;
  }
  const bool rectangle = (fFlags & kTextureRectangle) != 0;
  const GLenum target = rectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
  // The parameter and image calls below act on the bound texture, so this has to come before them
  // and with the same target.
  TOpenGLDrawer::StateSetTexturingOn(name, rectangle);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  const bool compress = (fFlags & kTextureCompressed) != 0;
  // The internal format follows the request alone. This second flag, which also requires the
  // extension, decides how the memory is counted further down.
  const bool compressed = TOpenGLDrawer::sCompressedTexturesAvailable && compress;
  const GLint internalFormat = GLint(TOpenGLTextureBuilder::ChooseInternalFormat(compress));
  glTexParameteri(target, GL_TEXTURE_WRAP_S, fWrapMode);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, fWrapMode);
  const void* pixels = fImageBuffer.get();
  const bool mipmaps = (fFlags & kTextureLoadMipmaps) != 0;
  // The minifying filter has to match the levels supplied: a mipmap filter on a texture with level
  // 0 alone makes it incomplete, and GL then draws as if texturing were off.
  if (!mipmaps) {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (fresh) {
      glTexImage2D(target, 0, internalFormat, fWidth, fHeight, 0, fPixelFormat, fPixelType, pixels);
    } else {
      // Overwrites the pixels in the storage made by an earlier upload, so the image must not be
      // larger than that one was.
      glTexSubImage2D(target, 0, 0, 0, fWidth, fHeight, fPixelFormat, fPixelType, pixels);
    }
  } else {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    if (TOpenGLDrawer::sSGISMipMappingExtension != 0) {
      LogLine("SendImageBufferToGPU", "Generating mipmaps via hardware for textureID=%d.", int(name));
      TOpenGLTextureBuilder::UploadWithGeneratedMipmaps(target, name, internalFormat, fWidth, fHeight, fPixelFormat,
                                                        fPixelType, pixels);
    } else {
      LogLine("SendImageBufferToGPU", "Generating mipmaps via software for textureID=%d.", int(name));
      const GLint result =
          gluBuild2DMipmaps(target, internalFormat, fWidth, fHeight, fPixelFormat, fPixelType, pixels);
      LogLine("SendImageBufferToGPU", "Software mipmap generation %s.", result == 0 ? "succeeded" : "failed");
    }
  }

  FreeImageBuffer();
  if (mipmaps) {
    fFlags |= kTextureHasMipmaps;
  } else {
    fFlags &= ~UInt32(kTextureHasMipmaps);
  }

  if (compressed) {
    fGPUBytes = double(TOpenGLTextureBuilder::CountCompressedBytes(mipmaps));
  } else {
    fGPUBytes = CountGPUBytes(fWidth, fHeight, mipmaps);
  }
  sGarbageCollector.StartGarbageCollecting(this);
  return true;
}

bool TOpenGLTexture::SendImageBufferToGPU_DDS() {
  // Uploads the blocks as they stand in the file, without decompressing them. An existing texture
  // is unloaded and a new name made, unlike in SendImageBufferToGPU, which reuses the name.
  if (fDDSImage == nullptr || fDDSImage->pixels == nullptr) return false;
  if (fTextureID != 0) UnLoad();
  GLuint name = 0;
  glGenTextures(1, &name);
  fTextureID = name;
  TOpenGLDrawer::StateSetTexturingOn(name, false);
  const bool mipmaps = (fFlags & kTextureHasMipmaps) != 0;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, fWrapMode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, fWrapMode);
  const DDS_IMAGE_DATA& image = *fDDSImage;
  UInt64 offset = 0;
  UInt64 width = image.width, height = image.height;
  for (SInt32 level = 0; level < image.mipmapCount; ++level) {
    const UInt64 size = image.LevelBytes(level);
    if (offset + size > image.pixelBytes) break;  // the reader sized the data; never read past it
    // Sides halve by integer division and the shorter one reaches 0 first, but GL wants at least
    // 1: an 8 x 2 image goes 8 x 2, 4 x 1, 2 x 1, 1 x 1.
    glCompressedTexImage2D(GL_TEXTURE_2D, level, image.glFormat, GLsizei(width == 0 ? 1 : width),
                           GLsizei(height == 0 ? 1 : height), 0, GLsizei(size), image.pixels.get() + offset);
    offset += size;
    width /= 2;
    height /= 2;
  }
  fGPUBytes = 0.0;
  GLint isCompressed = GL_FALSE;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &isCompressed);
  // Adds up the sizes the driver reports for its own levels. If it did not keep the data
  // compressed, the count stays at 0.
  if (isCompressed == GL_TRUE) {
    for (SInt32 level = 0; level < image.mipmapCount; ++level) {
      GLint size = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &size);
      if (size > 0) fGPUBytes += size;
    }
  }
  sGarbageCollector.StartGarbageCollecting(this);
  // Frees the memory that the reference image points to, so image must not be used beyond this
  // line.
  fDDSImage.reset();
  fImageBufferSize = 0;
  return true;
}

// ---------------------------------------------------------------------------------------
// The DDS reader

SInt32 TOpenGLTexture::EstablishImageBuffer_DDS() {
  // Reads and checks the file in stages, with status holding the first failure and each later
  // stage running only while it is 0, so the single fclose near the end serves nearly all paths. A
  // header-only call does not set kTextureImageRead, which would otherwise keep GetTextureID from
  // doing the full load later.
  const bool headerOnly = (fFlags & kTextureHeaderOnly) != 0;
  std::string path;
  fFile.GetFileSystemPath(path);
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (!headerOnly) fFlags |= kTextureImageRead;
    return -1;
  }
  SInt32 status = 0;
  const SInt64 length = FileLength(file);
  UInt8 header[kDDSHeaderBytes] = {};
  if (length <= 0) {
    LogLine("EstablishImageBuffer_DDS", "Failed to open the file: %s", FilePathForLog().c_str());
    status = fnfErr;
  } else if (std::fread(header, 1, 4, file) != 4 || ReadLittleEndian32(header) != kDDSMagic) {
    LogLine("EstablishImageBuffer_DDS", "File does not appear to be in DDS format: %s", FilePathForLog().c_str());
    status = kErrNotDDS;
  } else if (std::fread(header + 4, 1, kDDSDescriptorBytes, file) != kDDSDescriptorBytes) {
    LogLine("EstablishImageBuffer_DDS", "Error reading DDS surface descriptor data: %s", FilePathForLog().c_str());
    status = kErrNotDDS;
  }
  // Offsets from here on count from the descriptor, not from the start of the file. After a
  // failure the fields are read as 0 and the later stages are skipped.
  const UInt8* descriptor = header + 4;
  const UInt32 height = status == 0 ? ReadLittleEndian32(descriptor + 8) : 0;
  const UInt32 width = status == 0 ? ReadLittleEndian32(descriptor + 12) : 0;
  const UInt32 linearSize = status == 0 ? ReadLittleEndian32(descriptor + 16) : 0;
  const UInt32 fileMipmaps = status == 0 ? ReadLittleEndian32(descriptor + 24) : 0;
  // A side of 0, or one that does not fit the texture's signed sides, describes no image.
  if (status == 0 && (width == 0 || height == 0 || width > UInt32(std::numeric_limits<SInt32>::max()) ||
                      height > UInt32(std::numeric_limits<SInt32>::max()))) {
    LogLine("EstablishImageBuffer_DDS", "Error reading DDS surface descriptor data: %s", FilePathForLog().c_str());
    status = kErrNotDDS;
  }
  if (status == 0) {
    const UInt32 longest = std::max(width, height);
    const UInt32 fullChain = UInt32(std::bit_width(longest));  // floor(log2) + 1
    // A chain that stops early would leave the texture incomplete under a mipmap filter, so such a
    // file is used with its first level alone. A 256 x 64 image needs 9 levels, from 256 down to
    // 1; a header that says 5 clears the flag.
    if (fileMipmaps != 0 && fileMipmaps != fullChain) fFlags &= ~UInt32(kTextureLoadMipmaps);
    fWidth = SInt32(width);
    fHeight = SInt32(height);
    if (headerOnly) {
      std::fclose(file);
      return 0;
    }
  }
  std::unique_ptr<DDS_IMAGE_DATA> image;
  if (status == 0) {
    image.reset(new (std::nothrow) DDS_IMAGE_DATA);
    if (image == nullptr) {
      LogLine("EstablishImageBuffer_DDS", "Unable to allocate DDS_IMAGE_DATA struct.");
      status = -1;
    }
  }
  if (status == 0) {
    // The four-letter code sits at descriptor offset 80 and fixes both the GL format and the block
    // size on which LevelBytes relies.
    const UInt8* fourCC = descriptor + 80;
    if (std::memcmp(fourCC, "DXT1", 4) == 0) {
      image->glFormat = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
      image->blockBytes = 8;
    } else if (std::memcmp(fourCC, "DXT3", 4) == 0) {
      image->glFormat = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
      image->blockBytes = 16;
    } else if (std::memcmp(fourCC, "DXT5", 4) == 0) {
      image->glFormat = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
      image->blockBytes = 16;
    } else {
      LogLine("EstablishImageBuffer_DDS", "File does not appear to be compressed using DXT1, DXT3, or DXT5: %s",
              FilePathForLog().c_str());
      status = kErrDDSNotDXT;
    }
  }
  if (status == 0) {
    fChannels = 4;
    // The field is tested for being present but not used as a size; the byte count is computed
    // from the dimensions below.
    if (linearSize == 0) {
      LogLine("EstablishImageBuffer_DDS", "Error reading DDS file: %s", FilePathForLog().c_str());
      status = kErrNotDDS;
    }
  }
  if (status == 0) {
    image->width = width;
    image->height = height;
    // Settles how many levels are read and uploaded; kTextureHasMipmaps then tells the uploader
    // which filter to choose.
    image->mipmapCount =
        (fileMipmaps == 0 || (fFlags & kTextureLoadMipmaps) == 0) ? 1 : SInt32(fileMipmaps);
    if (image->mipmapCount >= 2) {
      fFlags |= kTextureHasMipmaps;
    } else {
      fFlags &= ~UInt32(kTextureHasMipmaps);
    }
    UInt64 total = 0;
    for (SInt32 level = 0; level < image->mipmapCount; ++level) total += image->LevelBytes(level);
    // The levels must be in the file: a header that claims more than the file holds is
    // refused before anything is allocated.
    const UInt64 present = UInt64(length) - kDDSHeaderBytes;
    if (total > present) {
      LogLine("EstablishImageBuffer_DDS", "Unable to read all data from DDS file: %s", FilePathForLog().c_str());
      status = -1;
    } else {
      // The total must fit the 32-bit fImageBufferSize. A larger one leaves pixels null and ends
      // in the same error as a failed allocation.
      if (total <= std::numeric_limits<UInt32>::max()) image->pixels.reset(new (std::nothrow) UInt8[total]);
      if (image->pixels == nullptr) {
        LogLine("EstablishImageBuffer_DDS", "Unable to allocate pixel buffer while reading DDS file: %s",
                FilePathForLog().c_str());
        status = -41;
      }
    }
    if (status == 0) {
      if (std::fread(image->pixels.get(), 1, std::size_t(total), file) != std::size_t(total)) {
        LogLine("EstablishImageBuffer_DDS", "Unable to read all data from DDS file: %s", FilePathForLog().c_str());
        status = -1;
      } else {
        image->pixelBytes = total;
        fImageBufferSize = UInt32(total);
      }
    }
  }
  std::fclose(file);
  // A failed header-only call leaves the flags for reading and any earlier fDDSImage untouched.
  if (headerOnly) return status;
  fFlags |= kTextureImageRead;
  if (status == 0) {
    fDDSImage = std::move(image);
  } else {
    fDDSImage.reset();
  }
  return status;
}

// ---------------------------------------------------------------------------------------
// Drawing

void TOpenGLTexture::Draw(TOpenGLDrawer* drawer, FRect const& rect, TOpenGLDrawer::OpenGLState state,
                          double opacity, double brightness, TOpenGLColour* tint) {
  // Loads on first use, if the texture has a file at all, and waits for the result.
  if (fTextureID == 0 && fFileType != kTextureFileNone) Load(false);
  // An image that could not be read draws nothing rather than a blank quad.
  if (fTextureID == 0 || drawer == nullptr) return;
  drawer->StateSet(state);
  const bool rectangle = (fFlags & kTextureRectangle) != 0;
  TOpenGLDrawer::StateSetTexturingOn(fTextureID, rectangle);
  TOpenGLColour colour = tint != nullptr ? *tint : kColourOpenGL_White;
  // Colour is premultiplied: white at opacity 0.5 and brightness 0.8 becomes 0.4 in each channel
  // with alpha 0.5. Alpha is assigned last, so it is the opacity alone and the tint's own alpha
  // does not count. The tint was copied, so the caller's colour stays unchanged.
  colour.MultByFactor(float(opacity * brightness));
  colour.alpha = float(opacity);
  colour.glRGBForeColor();
  // Rectangle textures are addressed in texels, 2D textures in 0..1.
  const float s = rectangle ? float(fWidth) : 1.0f;
  const float t = rectangle ? float(fHeight) : 1.0f;
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(rect.left, rect.top);
  glTexCoord2f(0.0f, t);
  glVertex2f(rect.left, rect.bottom);
  glTexCoord2f(s, t);
  glVertex2f(rect.right, rect.bottom);
  glTexCoord2f(s, 0.0f);
  glVertex2f(rect.right, rect.top);
  glEnd();
}

// ---------------------------------------------------------------------------------------
// Keystoned drawing

void TOpenGLTexture::Keystone(TViewScene* scene, TCartesian centre, double width, double height,
                              double positionAngle, FRect& texRect, bool useTexRect, bool outline) {
  if (scene == nullptr) return;
  TProjector* projector = scene->GetProjector();
  if (projector == nullptr) return;
  // Fetched even when no outline is wanted, as KeystoneThrough takes it as a plain argument and
  // knows nothing of scenes.
  const RGBColor background = TBackgroundColourSource::Get().GetLastDrawnColour(scene);
  KeystoneThrough(*projector, projector->GetPixelsPerRadian(), background, centre, width, height, positionAngle,
                  texRect, useTexRect, outline);
}

namespace {

// The rotation that steps a point along the great circle from `from` towards `to` by
// one part in `parts` of the angle between them.
TMatrix EdgeStep(TCartesian const& from, TCartesian const& to, double parts) {
  TCartesian axis;
  axis.AssignCrossProduct(from, to);
  const double angle = TCartesian::AngleBetweenPoints(from, to, false);
  // Applying this matrix parts times carries from onto to, which spares a trigonometric
  // interpolation at each grid point.
  return TMatrix(axis, -angle / parts);
}

}  // namespace

void TOpenGLTexture::KeystoneThrough(TSphereWindowMapper& mapper, double pixelsPerRadian,
                                     RGBColor const& outlineColour, TCartesian const& centre, double width,
                                     double height, double positionAngle, FRect const& texRect, bool useTexRect,
                                     bool outline) {
  // About 13 pixels a grid cell.
  const double across = pixelsPerRadian * width / 13.0 + 1.0;
  // The added 1 guarantees at least one cell after truncation: 2000 pixels a radian and a height
  // of 0.1 give 200 / 13 + 1 = 16.4, so 16 rows of 12.5 pixels. The quads use whatever texture and
  // colour the caller has set.
  const double down = pixelsPerRadian * height / 13.0 + 1.0;
  // Written as negated comparisons so that NaN is refused along with negative sizes. The upper
  // bound keeps infinite or absurd values from reaching the casts and the loops.
  if (!(across >= 1.0) || !(down >= 1.0) || across > 1e6 || down > 1e6) return;
  const long columns = long(across);
  const long rows = long(down);
  const TSphereRect sphereRect(centre, width, height, positionAngle);

  TCartesian upperStart, upperEnd;
  sphereRect.GetInterpolatedPoint(0.0, 0.0, upperStart);
  sphereRect.GetInterpolatedPoint(1.0, 0.0, upperEnd);
  TMatrix upperStep = EdgeStep(upperStart, upperEnd, double(columns));

  // The projected outline: top points, bottom points, and each row's first and last upper
  // points.
  std::vector<FPoint> top, bottom, left, right;
  for (long r = 0; r < rows; ++r) {
    const double a = double(r) / double(rows);
    const double b = double(r + 1) / double(rows);
    TCartesian lowerStart, lowerEnd;
    sphereRect.GetInterpolatedPoint(0.0, b, lowerStart);
    sphereRect.GetInterpolatedPoint(1.0, b, lowerEnd);
    const TMatrix lowerStep = EdgeStep(lowerStart, lowerEnd, double(columns));
    TCartesian upper = upperStart;
    TCartesian lower = lowerStart;
    glBegin(GL_QUAD_STRIP);
    for (long c = 0; c <= columns; ++c) {
      FPoint upperPoint, lowerPoint;
      mapper.MapCoordSphere2Window(kLocalCoordinates, upper, upperPoint);
      mapper.MapCoordSphere2Window(kLocalCoordinates, lower, lowerPoint);
      const double u = double(c) / double(columns);
      float s, tUpper, tLower;
      // texRect selects a part of the texture, in the units its target expects; without it the
      // whole 0..1 range is spread over the grid.
      if (useTexRect) {
        s = float(texRect.left + (texRect.right - texRect.left) * u);
        tUpper = float(texRect.top + (texRect.bottom - texRect.top) * a);
        tLower = float(texRect.top + (texRect.bottom - texRect.top) * b);
      } else {
        s = float(u);
        tUpper = float(a);
        tLower = float(b);
      }
      glTexCoord2f(s, tUpper);
      glVertex2f(upperPoint.h, upperPoint.v);
      glTexCoord2f(s, tLower);
      glVertex2f(lowerPoint.h, lowerPoint.v);
      // Collects the rim while the grid is drawn, so nothing is projected twice. The left and
      // right lists hold upper points only; the two lower corners are in bottom.
      if (outline) {
        if (r == 0) top.push_back(upperPoint);
        if (r == rows - 1) bottom.push_back(lowerPoint);
        if (c == 0) left.push_back(upperPoint);
        if (c == columns) right.push_back(upperPoint);
      }
      upper.MatrixTimesVector(upperStep, upper);
      lower.MatrixTimesVector(lowerStep, lower);
    }
    glEnd();
    // The lower edge becomes the next row's upper edge with the same start and step, so both
    // strips compute identical points and no cracks open between them.
    upperStart = lowerStart;
    upperStep = lowerStep;
  }
  if (!outline) return;

  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer != nullptr) drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
  // With texturing left on, the outline would be tinted by the image instead of showing the
  // background colour.
  TOpenGLDrawer::StateSetTexturingOff();
  if (drawer != nullptr) {
    drawer->StateSetLineWidth(3.0f);
  } else {
    glLineWidth(3.0f);
  }
  glEnable(GL_STENCIL_TEST);
  TOpenGLColour(&outlineColour).glRGBForeColor();
  glBegin(GL_LINE_STRIP);
  // Runs clockwise round the grid: top, right side, bottom backwards, left side backwards. The
  // last top point is skipped because right begins with that corner. The strip ends on the first
  // left point, which equals top[0], so it closes: a 2 x 2 grid gives 2 + 2 + 3 + 2 = 9 vertices
  // for 8 rim points.
  for (std::size_t i = 0; i + 1 < top.size(); ++i) glVertex2f(top[i].h, top[i].v);
  for (const FPoint& p : right) glVertex2f(p.h, p.v);
  for (auto p = bottom.rbegin(); p != bottom.rend(); ++p) glVertex2f(p->h, p->v);
  for (auto p = left.rbegin(); p != left.rend(); ++p) glVertex2f(p->h, p->v);
  glEnd();
}

// GL_MAX_TEXTURE_SIZE of the implementation, in pixels; the drawer set-up reads the real one.
SInt32 TOpenGLTexture::sMaxOpenGLTextureDimension = 2048;
