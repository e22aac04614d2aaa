// TTexture's file formats: detection by name, the PNG, JPEG, RAW and graphics-importer
// readers, and the PNG and RAW writers.

#include <sys/stat.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/VRect.h"
#include "platform/GraphicsImporter.h"
#include "platform/ImageJPEG.h"
#include "platform/ImagePNG.h"
#include "platform/Resources.h"
#include "render/TOpenGLTextureBuilder.h"
#include "render/TOpenGLTexture.h"
#include "render/TTexture.h"

namespace {

std::string ExtensionText(SInt16 index) {
  Str255 text;
  GetIndString(text, TTexture::kExtensionListID, index);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending) {
  if (ending.empty() || ending.size() > text.size()) return false;
  const std::size_t start = text.size() - ending.size();
  for (std::size_t i = 0; i < ending.size(); ++i) {
    char a = text[start + i], b = ending[i];
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The graphics-importer check of a file of an importer extension.
UInt8 CheckImporter(const std::string& path, GraphicsImporterRecord** importer) {
  const std::string reference = NewDataReferenceForFile(path);
  // Without a data reference the importer cannot be asked; the name decides.
  if (reference.empty()) return TTexture::kTextureFileQuickTime;
  ComponentInstance found = nullptr;
  if (GetGraphicsImporterForDataRef(reference, &found) != noErr || found == nullptr) return TTexture::kTextureFileNone;
  if (importer != nullptr) {
    *importer = found;
  } else {
    CloseComponent(found);
  }
  return TTexture::kTextureFileQuickTime;
}

}  // namespace

SInt64 TTexture::FileLength(std::FILE* file) {
  if (fseeko(file, 0, SEEK_END) != 0) return -1;
  const off_t length = ftello(file);
  if (fseeko(file, 0, SEEK_SET) != 0) return -1;
  return SInt64(length);
}

// ---------------------------------------------------------------------------------------
// Detection

UInt8 TTexture::DetectFileType(LFile& file, LFile* resolved, GraphicsImporterRecord** importer) {
  if (importer != nullptr) *importer = nullptr;
  std::string path;
  if (!file.GetFileSystemPath(path) || path.empty()) return kTextureFileNone;
  if (resolved != nullptr) resolved->SetPath(path);

  std::string name;
  file.GetFileName(name);
  if (name.rfind('.') != std::string::npos) {
    for (SInt16 index = 1; index <= kImporterExtensionLast; ++index) {
      if (!EndsWithIgnoringCase(name, ExtensionText(index))) continue;
      if (index < kImporterExtensionFirst) return UInt8(index);
      return CheckImporter(path, importer);
    }
    return kTextureFileNone;
  }
  // No extension: the first existing file with one of the extensions.
  for (SInt16 index = 1; index <= kImporterExtensionLast; ++index) {
    const std::string extension = ExtensionText(index);
    if (extension.empty()) continue;
    const std::string completed = path + extension;
    if (!FileExists(completed)) continue;
    if (resolved != nullptr) resolved->SetPath(completed);
    if (index < kImporterExtensionFirst) return UInt8(index);
    return CheckImporter(completed, importer);
  }
  return kTextureFileNone;
}

// ---------------------------------------------------------------------------------------
// Readers

SInt32 TTexture::LoadPNG() {
  const bool headerOnly = (fFlags & kTextureHeaderOnly) != 0;
  std::string path;
  fFile.GetFileSystemPath(path);
  PNGDecoder decoder;
  const PNGDecoder::Status opened = decoder.Open(path);
  SInt32 status = 0;
  switch (opened) {
    case PNGDecoder::kOK:
      break;
    case PNGDecoder::kCannotOpen:
      LogLine("LoadPNG", "Failed to open the file: %s", FilePathForLog().c_str());
      status = fnfErr;
      break;
    case PNGDecoder::kNotPNG:
      LogLine("LoadPNG", "Not a valid PNG file: %s", FilePathForLog("Can't get file path for texture.").c_str());
      status = kErrNotPNG;
      break;
    case PNGDecoder::kNoReadStruct:
      LogLine("LoadPNG", "Can't start reading PNG file: %s", FilePathForLog().c_str());
      status = -1;
      break;
    case PNGDecoder::kNoInfoStruct:
      LogLine("LoadPNG", "Can't get info for PNG file: %s", FilePathForLog().c_str());
      status = -1;
      break;
    case PNGDecoder::kNoEndInfoStruct:
      LogLine("LoadPNG", "Can't get end info for PNG file: %s", FilePathForLog().c_str());
      status = -1;
      break;
    default:
      LogLine("LoadPNG", "Can't load PNG file: %s (%s)", FilePathForLog().c_str(), decoder.ErrorText().c_str());
      status = -1;
      break;
  }
  if (status == 0) {
    fWidth = decoder.Width();
    fHeight = decoder.Height();
    if (headerOnly) return 0;
    fChannels = UInt8(decoder.Channels());
    const UInt64 bytes = PixelBytes(fWidth, fHeight);
    // A header claiming more pixels than the file's data can hold is refused before its
    // buffer is made (a buffer beyond 32 bits is refused as before, as out of memory).
    const bool fits = bytes > std::numeric_limits<UInt32>::max() || decoder.FileCanHoldImage();
    UInt8* pixels = fits ? EnsureImageBuffer(bytes) : nullptr;
    if (!fits) {
      LogLine("LoadPNG", "Can't load PNG file: %s (the file is too short for its image size)",
              FilePathForLog().c_str());
      status = -1;
    } else if (pixels == nullptr) {
      LogLine("LoadPNG", "Unable to allocate image buffer: %s", FilePathForLog().c_str());
      status = -41;
    } else {
      const std::size_t rowBytes = std::size_t(fWidth) * sBytesPerPixel;
      const PNGDecoder::Status decoded =
          decoder.DecodeBGRA(pixels, rowBytes, fImageBufferSize, (fFlags & kTextureFlipRows) != 0);
      if (decoded != PNGDecoder::kOK) {
        LogLine("LoadPNG", "Can't load PNG file: %s (%s)", FilePathForLog().c_str(), decoder.ErrorText().c_str());
        status = -1;
      }
    }
  } else if (headerOnly) {
    return status;
  }
  fFlags |= kTextureImageRead;
  if (status != 0) FreeImageBuffer();
  return status;
}

SInt32 TTexture::LoadJPG() {
  const bool headerOnly = (fFlags & kTextureHeaderOnly) != 0;
  std::string path;
  fFile.GetFileSystemPath(path);
  JPEGDecoder decoder;
  SInt32 status = 0;
  switch (decoder.Open(path)) {
    case JPEGDecoder::kOK:
      break;
    case JPEGDecoder::kCannotOpen:
      LogLine("LoadJPG", "Failed to open the file: %s", FilePathForLog().c_str());
      status = fnfErr;
      break;
    default:
      LogLine("LoadJPG", "Not a valid JPEG file: %s", FilePathForLog().c_str());
      status = kErrNotJPEG;
      break;
  }
  if (status != 0) {
    if (!headerOnly) fFlags |= kTextureImageRead;
    return status;
  }
  fHeight = decoder.ImageHeight();
  fWidth = decoder.ImageWidth();
  fChannels = UInt8(decoder.Channels());
  if (headerOnly) return 0;

  // The decoder itself shrinks the image: at 1 / trunc(fScaleDivisor) (a divisor below 1
  // decodes at full size), and further, by 1/2, 1/4 or 1/8, while that is still larger
  // than the largest texture side, so that a large file never costs a full-size buffer.
  const float divisor = fScaleDivisor >= 1.0f && fScaleDivisor < 65536.0f ? fScaleDivisor : 1.0f;
  const SInt64 limit = TOpenGLTexture::sMaxOpenGLTextureDimension;
  SInt32 width = 0, height = 0;
  if (!decoder.FileCanHoldImage()) {
    // A frame larger than the file's data can describe is refused before its buffer is made.
    LogLine("LoadJPG", "Can't load JPEG file: %s (the file is too short for its image size)",
            FilePathForLog().c_str());
    status = -1;
  } else {
    const unsigned requested = unsigned(divisor);
    for (const unsigned denominator : {requested, 2u, 4u, 8u}) {
      if (denominator < requested) continue;
      if (decoder.SetScaleDenominator(denominator, width, height) != JPEGDecoder::kOK) {
        LogLine("LoadJPG", "Failed to decode JPEG file: %s (%s)", FilePathForLog().c_str(),
                decoder.ErrorText().c_str());
        status = -1;
        break;
      }
      if (limit < 1 || (width <= limit && height <= limit)) break;
    }
  }
  if (status == 0) {
    fWidth = width;
    fHeight = height;
    if (!IsPowerOf2(static_cast<unsigned long>(fWidth)) || !IsPowerOf2(static_cast<unsigned long>(fHeight))) {
      LogLine("LoadJPG", "JPEG file does not have POT dimensions: %s", FilePathForLog().c_str());
      status = kErrJPEGNotPowerOf2;
    }
  }
  if (status == 0) {
    UInt8* pixels = EnsureImageBuffer(PixelBytes(fWidth, fHeight));
    if (pixels == nullptr) {
      LogLine("LoadJPG", "Unable to allocate image buffer: %s", FilePathForLog().c_str());
      status = -41;
    } else {
      const JPEGDecoder::Status decoded =
          decoder.DecodeBGRA(pixels, std::size_t(fWidth) * sBytesPerPixel, fImageBufferSize);
      if (decoded == JPEGDecoder::kTruncated) {
        LogLine("LoadJPG", "JPEG file is truncated: %s", FilePathForLog().c_str());
        status = -1;
      } else if (decoded != JPEGDecoder::kOK) {
        LogLine("LoadJPG", "Failed to decode JPEG file: %s (%s)", FilePathForLog().c_str(),
                decoder.ErrorText().c_str());
        status = -1;
      }
    }
  }
  if (status == 0 && limit >= 1 && (fWidth > limit || fHeight > limit)) {
    // Sides above eight times the limit: the decoder's 1/8 is not enough, so both sides are
    // halved until they fit (powers of two stay powers of two).
    SInt32 targetWidth = fWidth, targetHeight = fHeight;
    while (targetWidth > limit || targetHeight > limit) {
      targetWidth = targetWidth > 1 ? targetWidth / 2 : 1;
      targetHeight = targetHeight > 1 ? targetHeight / 2 : 1;
    }
    VPoint size(targetHeight, targetWidth);
    ScaleDown(size);
  }
  fFlags |= kTextureImageRead;
  if (status != 0) FreeImageBuffer();
  return status;
}

SInt32 TTexture::LoadRAW() {
  std::string path;
  fFile.GetFileSystemPath(path);
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  const SInt64 length = file != nullptr ? FileLength(file) : -1;
  SInt32 status = 0;
  if (file == nullptr || length <= 0) {
    LogLine("LoadRAW", "Failed to open the file: %s", FilePathForLog().c_str());
    status = fnfErr;
  } else {
    // A RAW file carries no dimensions: it must hold exactly the pixels of the size set
    // beforehand, or the buffer would not match the image it claims to be.
    const UInt64 expected = PixelBytes(fWidth, fHeight);
    if (expected == 0 || UInt64(length) != expected) {
      LogLine("LoadRAW", "File size %" PRId64 " does not match %d x %d pixels: %s", length, int(fWidth),
              int(fHeight), FilePathForLog().c_str());
      status = -1;
    } else {
      UInt8* pixels = EnsureImageBuffer(UInt64(length));
      if (pixels == nullptr) {
        LogLine("LoadRAW", "Unable to allocate image buffer: %s", FilePathForLog().c_str());
        status = -41;
      } else if (std::fread(pixels, 1, std::size_t(length), file) != std::size_t(length)) {
        LogLine("LoadRAW", "Failed to read all data from file: %s", FilePathForLog().c_str());
        status = -1;
      } else {
        fChannels = 4;
      }
    }
  }
  if (file != nullptr) std::fclose(file);
  fFlags |= kTextureImageRead;
  if (status != 0) FreeImageBuffer();
  return status;
}

SInt32 TTexture::LoadQT() {
  const bool headerOnly = (fFlags & kTextureHeaderOnly) != 0;
  SInt32 naturalWidth = 0, naturalHeight = 0;
  OSStatus status = GraphicsImportGetNaturalBounds(fImporter, &naturalWidth, &naturalHeight);
  if (status != noErr) {
    LogLine("LoadQT", "GraphicsImportGetNaturalBounds() failed: %s", FilePathForLog().c_str());
  } else {
    fWidth = naturalWidth;
    fHeight = naturalHeight;
    if (headerOnly) return 0;

    SInt64 width = naturalWidth, height = naturalHeight;
    if (SmallRenditionRequested()) {
      const double factor = SmallRenditionFactor(naturalWidth, naturalHeight);
      width = SInt64(double(width) * factor);
      height = SInt64(double(height) * factor);
    }
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if ((fFlags & kTextureRectangle) == 0) {
      const unsigned long maximum = static_cast<unsigned long>(TOpenGLTexture::sMaxOpenGLTextureDimension);
      width = SInt64(TOpenGLTextureBuilder::GetTextureDimFromImageDim(
          static_cast<unsigned long>(width), TOpenGLTextureBuilder::kImageSizeNearestPowerOf2, maximum));
      height = SInt64(TOpenGLTextureBuilder::GetTextureDimFromImageDim(
          static_cast<unsigned long>(height), TOpenGLTextureBuilder::kImageSizeNearestPowerOf2, maximum));
    }
    fWidth = SInt32(width);
    fHeight = SInt32(height);
    UInt8* pixels = EnsureImageBuffer(PixelBytes(width, height));
    if (pixels == nullptr) {
      LogLine("LoadQT", "Unable to allocate image buffer: %s", FilePathForLog().c_str());
      status = -41;
    } else {
      status = GraphicsImportDrawARGB(fImporter, pixels, fWidth, fHeight, fWidth * sBytesPerPixel,
                                      fImageBufferSize);
      if (status != noErr) {
        LogLine("LoadQT", "GraphicsImportDraw() failed: %s", FilePathForLog().c_str());
      } else {
        SInt32 depth = 0;
        status = GraphicsImportGetDepth(fImporter, &depth);
        if (status != noErr) {
          LogLine("LoadQT", "GraphicsImportGetImageDescription() failed: %s", FilePathForLog().c_str());
        } else {
          fChannels = UInt8(depth / 8);
          if (fChannels != 4) fFlags |= kTextureAlphaFromBlack;
        }
      }
    }
  }
  if (headerOnly && status != noErr) return status;
  if (status != noErr) {
    FreeImageBuffer();
    fWidth = 0;
    fHeight = 0;
  }
  // A full read uses the importer up: the file must be set again to read once more.
  CloseImporter();
  fFlags |= kTextureImageRead;
  return status;
}

// ---------------------------------------------------------------------------------------
// Writers

bool TTexture::Save(LFile& file) {
  CloseImporter();
  LFile resolved;
  GraphicsImporterRecord* importer = nullptr;
  fFileType = DetectFileType(file, &resolved, &importer);
  fImporter = importer;
  if (fFileType == kTextureFileNone) {
    std::string path;
    if (!file.GetFileSystemPath(path) || path.empty()) path = "empty file path";
    LogLine("Save", "Unable to match %s with a supported image format.", path.c_str());
    return false;
  }
  fFile.SetPath(resolved);
  if (fFileType == kTextureFilePNG) return SavePNG() == 0;
  if (fFileType == kTextureFileRAW) return SaveRAW() == 0;
  return false;
}

SInt32 TTexture::SavePNG() {
  std::string path;
  fFile.GetFileSystemPath(path);
  if (fImageBuffer == nullptr || PixelBytes(fWidth, fHeight) == 0 ||
      PixelBytes(fWidth, fHeight) > fImageBufferSize) {
    LogLine("SavePNG", "No image to write: %s", FilePathForLog().c_str());
    return -1;
  }
  std::string error;
  switch (PNGEncoder::WriteBGRA(path, fImageBuffer.get(), fWidth, fHeight, (fFlags & kTextureFlipRows) != 0,
                                &error)) {
    case PNGEncoder::kOK:
      return 0;
    case PNGEncoder::kCannotOpen:
      LogLine("SavePNG", "Failed to open the file: %s", FilePathForLog().c_str());
      return fnfErr;
    case PNGEncoder::kNoWriteStruct:
      LogLine("SavePNG", "png_create_write_struct() failed: %s", FilePathForLog().c_str());
      return -1;
    case PNGEncoder::kNoInfoStruct:
      LogLine("SavePNG", "png_create_info_struct() failed: %s", FilePathForLog().c_str());
      return -1;
    case PNGEncoder::kNoRowPointers:
      LogLine("SavePNG", "Unable to allocate row pointers: %s", FilePathForLog().c_str());
      return -41;
    default:
      LogLine("SavePNG", "setjmp(png_jmpbuf()) failed: %s (%s)", FilePathForLog().c_str(), error.c_str());
      return -1;
  }
}

SInt32 TTexture::SaveRAW() {
  std::string path;
  fFile.GetFileSystemPath(path);
  if (fImageBuffer == nullptr || fImageBufferSize == 0) {
    LogLine("SaveRAW", "No image to write: %s", FilePathForLog().c_str());
    return -1;
  }
  if (path.empty() || (FileExists(path) && std::remove(path.c_str()) != 0)) {
    LogLine("SaveRAW", "Failed to open the file: %s", FilePathForLog().c_str());
    return fnfErr;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    LogLine("SaveRAW", "Failed to open the file: %s", FilePathForLog().c_str());
    return fnfErr;
  }
  const bool written = std::fwrite(fImageBuffer.get(), 1, fImageBufferSize, file) == fImageBufferSize;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    LogLine("SaveRAW", "Failed to write data to file: %s", FilePathForLog().c_str());
    return -1;
  }
  return 0;
}
