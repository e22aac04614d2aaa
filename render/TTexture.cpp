/*
 * Keeps one image's pixels in memory and carries them from file to caller. SetImageFile settles
 * the format, Load compares what is loaded with what is requested, and LoadInternal picks the
 * reader and then has PNG and importer images post-processed. Scaling, tile cutting and sampling
 * all work on the same buffer, so fWidth, fHeight and fImageBufferSize have to change together
 * with it, and fFileType has to stay right because it decides the channel order. A file type must
 * be set before Load can succeed.
 */
#include "render/TTexture.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/VRect.h"
#include "platform/GraphicsImporter.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"

// During construction the virtual call reaches this class's Init, not a subclass's override, so a
// subclass has to set up its own fields itself.
TTexture::TTexture() { Init(); }

// The importer is a raw pointer and must be closed by hand; the buffer is held by a unique_ptr.
TTexture::~TTexture() {
  FreeImageBuffer();
  CloseImporter();
}

const char* TTexture::ClassName() const { return "TTexture"; }

void TTexture::Init() {
  fFlags = 0;
  fFileType = kTextureFileNone;
  fFile.ClearPath();
  fChannels = 0;
  fHeight = 0;
  fWidth = 0;
  fImageBufferSize = 0;
  fImageBuffer.reset();
  // Reads fImporter before resetting it, which is sound in the constructor because the field is
  // initialised to null in the class.
  CloseImporter();
  fScaleDivisor = 1.0f;
  fLoadedDetail = 2;
  fRequestedDetail = 2;
  fLoadedDimming = 0;
  fRequestedDimming = 0;
}

// The sides alone prove nothing: SetDimensions sets them while leaving no buffer.
bool TTexture::IsLoaded() { return fImageBuffer != nullptr && fWidth >= 1 && fHeight >= 1; }

void TTexture::UnLoad() {
  FreeImageBuffer();
  CloseImporter();
  // Load and GetDimensions refuse to read while this flag is set, so clearing it is what permits
  // another read.
  fFlags &= ~UInt32(kTextureImageRead);
}

void TTexture::FreeImageBuffer() {
  fImageBuffer.reset();
  fImageBufferSize = 0;
}

void TTexture::CloseImporter() {
  if (fImporter != nullptr) CloseComponent(fImporter);
  fImporter = nullptr;
}

// Two positive 32-bit sides cannot overflow the result: (2^31 - 1)^2 x 4 is just below 2^64.
// Callers therefore compare the result with the 32-bit limit or the buffer size afterwards.
UInt64 TTexture::PixelBytes(SInt64 width, SInt64 height) {
  if (width < 1 || height < 1) return 0;
  return UInt64(width) * UInt64(height) * UInt64(sBytesPerPixel);
}

UInt8* TTexture::EnsureImageBuffer(UInt64 bytes) {
  if (bytes == 0 || bytes > std::numeric_limits<UInt32>::max()) return nullptr;
  // The null test is needed besides the size, since SetDimensions records a size with no buffer
  // behind it. A reused buffer still holds its former pixels.
  if (fImageBuffer != nullptr && fImageBufferSize == bytes) return fImageBuffer.get();
  // The old pixels go before the new allocation, so both are not held at once; if memory runs out,
  // the texture is left with no buffer.
  FreeImageBuffer();
  fImageBuffer.reset(new (std::nothrow) UInt8[bytes]);
  if (fImageBuffer == nullptr) return nullptr;
  fImageBufferSize = UInt32(bytes);
  return fImageBuffer.get();
}

TTexture::ChannelOffsets TTexture::GetChannelOffsets() const {
  if (fFileType == kTextureFileQuickTime) return {1, 2, 3, 0};
  return {2, 1, 0, 3};
}

void TTexture::LogLine(const char* method, const char* format, ...) const {
  char message[1024];
  va_list arguments;
  va_start(arguments, format);
  // Messages longer than 1023 characters are cut, and the result is still terminated.
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  TOpenGLDrawer::WriteToOpenGLInitLog("%s::%s(): %s", ClassName(), method, message);
}

std::string TTexture::FilePathForLog(const char* fallback) const {
  std::string path;
  if (!fFile.GetFileSystemPath(path) || path.empty()) return fallback;
  return path;
}

// Sides of 200 and 50 give 125 / 250 = 0.5. Sums of 125 or less keep full size, and sums of 625 or
// more stop at 0.2.
double TTexture::SmallRenditionFactor(SInt32 width, SInt32 height) {
  const double sum = double(width) + double(height);
  double factor = sum > 0.0 ? 125.0 / sum : 1.0;
  if (factor < 0.2) factor = 0.2;
  if (factor > 1.0) factor = 1.0;
  return factor;
}

// ---------------------------------------------------------------------------------------
// Files and the load protocol

void TTexture::SetImageFile(LFile& file) {
  // fImporter is overwritten below, so the importer of the previous file has to be closed first.
  CloseImporter();
  LFile resolved;
  GraphicsImporterRecord* importer = nullptr;
  fFileType = DetectFileType(file, &resolved, &importer);
  fImporter = importer;
  if (fFileType != kTextureFileNone) {
    fFile.SetPath(resolved);
    return;
  }
  std::string path;
  if (!file.GetFileSystemPath(path) || path.empty()) path = "empty file path";
  LogLine("SetImageFile", "Unable to match %s with a supported image format.", path.c_str());
}

bool TTexture::Load(LFile& file, bool async) {
  if (file.IsPathEmpty()) return false;
  SetImageFile(file);
  return Load(async);
}

bool TTexture::Load(bool async) {
  if (async) fFlags |= kTextureAsync;
  if (fFileType == kTextureFileNone) return false;
  if (IsLoaded()) {
    if (fLoadedDetail == fRequestedDetail && fLoadedDimming == fRequestedDimming) return true;
    UnLoad();
  }
  // A read already marked as made counts as a failure here instead of being repeated; UnLoad lifts
  // the mark.
  const SInt32 status = (fFlags & kTextureImageRead) != 0 ? -1 : LoadInternal(async);
  if (async) return status == 0;
  if (status != 0) return false;
  // Recorded only after the read, because SmallRenditionRequested compares the requested detail
  // with the old loaded one while the image is being scaled.
  fLoadedDetail = fRequestedDetail;
  fLoadedDimming = fRequestedDimming;
  return true;
}

// The async argument is ignored at this level. DDS has no reader here and ends in the default case
// with -1.
SInt32 TTexture::LoadInternal(bool) {
  SInt32 status;
  switch (fFileType) {
    case kTextureFilePNG:
      status = LoadPNG();
      break;
    case kTextureFileRAW:
      status = LoadRAW();
      break;
    case kTextureFileJPEG:
      status = LoadJPG();
      break;
    case kTextureFileQuickTime:
      status = LoadQT();
      break;
    default:
      return -1;
  }
  // A header-only read is after the sides alone, so there are no pixels to process.
  if (status == 0 && (fFlags & kTextureHeaderOnly) == 0 &&
      (fFileType == kTextureFilePNG || fFileType == kTextureFileQuickTime)) {
    PostprocessImageBuffer();
  }
  return status;
}

bool TTexture::GetDimensions(VPoint& size) {
  if (IsLoaded()) {
    size = VPoint(fHeight, fWidth);
    return true;
  }
  if ((fFlags & kTextureImageRead) == 0) {
    const UInt32 saved = fFlags;
    // Restoring the saved flags as a whole also undoes any flag the reader sets, so asking for the
    // size does not block a later full read.
    fFlags |= kTextureHeaderOnly;
    const SInt32 status = LoadInternal(false);
    fFlags = saved;
    if (status == 0) {
      size = VPoint(fHeight, fWidth);
      return true;
    }
  }
  size = VPoint(0, 0);
  return false;
}

void TTexture::GetRect(VRect& rect) const { rect = VRect(0, 0, fHeight, fWidth); }

void TTexture::GetRect(FRect& rect) const { rect = FRect(0.0f, 0.0f, float(fHeight), float(fWidth)); }

void TTexture::GetRect(QDRect& rect) const { rect = QDRect(0, 0, SInt16(fHeight), SInt16(fWidth)); }

void TTexture::SetDimensions(VPoint const& size) {
  FreeImageBuffer();
  fHeight = size.v;
  fWidth = size.h;
  const UInt64 bytes = PixelBytes(fWidth, fHeight);
  // The size is recorded although no buffer exists yet; one too large for 32 bits is recorded as
  // 0.
  fImageBufferSize = bytes <= std::numeric_limits<UInt32>::max() ? UInt32(bytes) : 0;
}

// ---------------------------------------------------------------------------------------
// Buffer operations

bool TTexture::ImageNeedsScaling(VPoint&) { return false; }

void TTexture::PostprocessImageBuffer() {
  VPoint size(fHeight, fWidth);
  // Scaling comes first because blending would mix the alpha bytes; set afterwards, alpha is
  // exactly 0 or 255 in the final image. The byte count below is likewise taken from the new
  // sides.
  if (ImageNeedsScaling(size)) ScaleDown(size);
  if ((fFlags & kTextureAlphaFromBlack) == 0 || fImageBuffer == nullptr) return;
  const UInt64 bytes = PixelBytes(fWidth, fHeight);
  if (bytes == 0 || bytes > fImageBufferSize) return;
  const ChannelOffsets c = GetChannelOffsets();
  UInt8* base = fImageBuffer.get();
  // Runs from the last pixel to the first and tests before stepping back, so the pointer never
  // moves in front of the buffer. The check above ensures at least one pixel.
  for (UInt8* p = base + bytes - sBytesPerPixel;; p -= sBytesPerPixel) {
    p[c.alpha] = (p[c.red] == 0 && p[c.green] == 0 && p[c.blue] == 0) ? 0 : 255;
    if (p == base) break;
  }
}

// The result is built in a separate buffer and swapped in at the end, so each early return leaves
// the image and its sides as they were.
void TTexture::ScaleDown(VPoint& size) {
  const SInt64 targetHeight = size.v;
  const SInt64 targetWidth = size.h;
  const SInt64 h = fHeight;
  const SInt64 w = fWidth;
  // Nothing to resample from or to; a buffer shorter than its sides claim is left alone.
  if (targetWidth < 1 || targetHeight < 1 || fImageBuffer == nullptr) return;
  const UInt64 sourceBytes = PixelBytes(w, h);
  if (sourceBytes == 0 || sourceBytes > fImageBufferSize) return;
  const UInt64 targetBytes = PixelBytes(targetWidth, targetHeight);
  if (targetBytes > std::numeric_limits<UInt32>::max()) return;
  std::unique_ptr<UInt8[]> target(new (std::nothrow) UInt8[targetBytes]);
  if (target == nullptr) return;

  const UInt8* source = fImageBuffer.get();
  const UInt64 sourceRow = UInt64(w) * sBytesPerPixel;
  UInt8* out = target.get();
  if (SmallRenditionRequested()) {
    for (SInt64 y = 0; y < targetHeight; ++y) {
      // Multiplying before dividing keeps the precision: with 100 rows reduced to 25, target row 3
      // takes source row 100 x 3 / 25 = 12.
      const UInt64 row = UInt64(h * y / targetHeight);
      for (SInt64 x = 0; x < targetWidth; ++x, out += sBytesPerPixel) {
        const UInt64 column = UInt64(w * x / targetWidth);
        std::memcpy(out, source + row * sourceRow + column * sBytesPerPixel, sBytesPerPixel);
      }
    }
  } else {
    for (SInt64 y = 0; y < targetHeight; ++y) {
      // With 5 rows reduced to 4, target row 1 falls at 1.25: y0 is 1 and ty is 0.25, so row 1
      // weighs 0.75 and row 2 weighs 0.25. At most two source rows are blended, so a strong
      // reduction skips rows.
      const double fy = double(h) * double(y) / double(targetHeight);
      SInt64 y0 = SInt64(std::floor(fy));
      if (y0 > h - 1) y0 = h - 1;
      const double ty = fy - double(y0);
      // The last target row, and any row that would step past the source (enlarging),
      // interpolates the row with itself.
      const SInt64 y1 = (y == targetHeight - 1 || y0 + 1 > h - 1) ? y0 : y0 + 1;
      const UInt8* row0 = source + UInt64(y0) * sourceRow;
      const UInt8* row1 = source + UInt64(y1) * sourceRow;
      for (SInt64 x = 0; x < targetWidth; ++x, out += sBytesPerPixel) {
        const double fx = double(w) * double(x) / double(targetWidth);
        SInt64 x0 = SInt64(std::floor(fx));
        if (x0 > w - 1) x0 = w - 1;
        const double tx = fx - double(x0);
        const SInt64 x1 = (x == targetWidth - 1 || x0 + 1 > w - 1) ? x0 : x0 + 1;
        const UInt8* c00 = row0 + x0 * sBytesPerPixel;
        const UInt8* c01 = row0 + x1 * sBytesPerPixel;
        const UInt8* c10 = row1 + x0 * sBytesPerPixel;
        const UInt8* c11 = row1 + x1 * sBytesPerPixel;
        // All four bytes are blended alike, alpha included, so the channel order does not matter
        // here.
        for (int b = 0; b < sBytesPerPixel; ++b) {
          const double value =
              (c00[b] * (1.0 - tx) + c01[b] * tx) * (1.0 - ty) + (c10[b] * (1.0 - tx) + c11[b] * tx) * ty;
          out[b] = UInt8(value);
        }
      }
    }
  }
  fImageBuffer = std::move(target);
  fImageBufferSize = UInt32(targetBytes);
  fHeight = SInt32(targetHeight);
  fWidth = SInt32(targetWidth);
}

bool TTexture::CreateTile(long index, TTexture* tile) {
  if (tile == nullptr || index < 1 || !IsLoaded() || fImageBuffer == nullptr) return false;
  // The short side is the tile's side, and the long side must be a whole multiple of it. A strip
  // 64 wide and 16 high holds tiles 1 to 4; tile 3 starts 2 x 64 = 128 bytes into each row. A
  // square image is its own single tile.
  const bool horizontal = fWidth >= fHeight;
  const SInt64 side = horizontal ? fHeight : fWidth;
  const SInt64 longSide = horizontal ? fWidth : fHeight;
  if (side < 1 || longSide % side != 0 || index > longSide / side) return false;
  if (PixelBytes(fWidth, fHeight) > fImageBufferSize) return false;
  const UInt64 tileBytes = PixelBytes(side, side);
  std::unique_ptr<UInt8[]> pixels(new (std::nothrow) UInt8[tileBytes]);
  if (pixels == nullptr) return false;
  const UInt64 tileRow = UInt64(side) * sBytesPerPixel;
  if (horizontal) {
    const UInt64 sourceRow = UInt64(fWidth) * sBytesPerPixel;
    const UInt64 firstColumn = UInt64(index - 1) * tileRow;
    for (SInt64 y = 0; y < side; ++y) {
      std::memcpy(pixels.get() + UInt64(y) * tileRow, fImageBuffer.get() + UInt64(y) * sourceRow + firstColumn,
                  tileRow);
    }
  } else {
    // In a vertical strip a tile spans whole rows, so its bytes are contiguous and one copy is
    // enough.
    std::memcpy(pixels.get(), fImageBuffer.get() + UInt64(index - 1) * tileBytes, tileBytes);
  }
  tile->fImageBuffer = std::move(pixels);
  tile->fImageBufferSize = UInt32(tileBytes);
  tile->fWidth = SInt32(side);
  tile->fHeight = SInt32(side);
  // The pixels are copied in the source's byte order, so the tile needs the same type for
  // GetChannelOffsets to read them correctly.
  tile->fFileType = fFileType;
  return true;
}

namespace {

// Absolute value, and a value above 1 folded back: 1.25 -> 0.75. NaN counts as 0.
float FoldCoordinate(float value) {
  if (std::isnan(value)) return 0.0f;
  value = std::fabs(value);
  // Each unit past the first runs backwards: 2.25 gives 3 - 2.25 = 0.75, just as 1.25 does. A
  // coordinate of exactly 1 is left alone.
  if (value > 1.0f) value = (std::trunc(value) + 1.0f) - value;
  return value;
}

// Maps 0..1 onto cells 0 to count - 1: 0.5 of 8 cells gives 4, and 1.0 gives the last cell, 7,
// instead of 8. The negated comparison also sends NaN to the last cell.
unsigned long CellIndex(float coordinate, SInt32 count) {
  if (count < 1) return 0;
  if (!(coordinate < 1.0f)) return static_cast<unsigned long>(count - 1);
  if (!(coordinate > 0.0f)) return 0;
  const auto index = static_cast<unsigned long>(double(coordinate) * double(count));
  return index < static_cast<unsigned long>(count) ? index : static_cast<unsigned long>(count - 1);
}

}  // namespace

void TTexture::GetColumnRowFromNormalizedTextureCoords(FPoint const& point, unsigned long& column,
                                                       unsigned long& row) const {
  column = CellIndex(point.h, fWidth);
  row = CellIndex(point.v, fHeight);
}

// The caller's point is changed to its folded value. When there is no image or the pixel lies
// beyond the buffer, the colour is left as it was.
void TTexture::Sample(FPoint& point, TOpenGLColour& colour) {
  if (!IsLoaded() || fImageBuffer == nullptr) return;
  point.h = FoldCoordinate(point.h);
  point.v = FoldCoordinate(point.v);
  unsigned long column = 0, row = 0;
  GetColumnRowFromNormalizedTextureCoords(point, column, row);
  // In an image 8 pixels wide, row 1 and column 2 give (8 + 2) x 4 = byte 40.
  const UInt64 offset = (UInt64(row) * UInt64(fWidth) + column) * sBytesPerPixel;
  if (offset + sBytesPerPixel > fImageBufferSize) return;
  const UInt8* p = fImageBuffer.get() + offset;
  const ChannelOffsets c = GetChannelOffsets();
  colour.red = p[c.red] / 255.0f;
  colour.green = p[c.green] / 255.0f;
  colour.blue = p[c.blue] / 255.0f;
  colour.alpha = p[c.alpha] / 255.0f;
}
