/*
 * Opens PNG and JPEG image files and draws them, scaled to a requested size, into a caller's A, R,
 * G, B buffer. Opening reads only the signature and header into a heap record, whose pointer is
 * the handle the caller holds until CloseComponent deletes it. Size and depth queries answer from
 * that record. Pixels are decoded on each draw by opening the path again, so the file must still
 * be there and still have the recorded size.
 */
#include "platform/GraphicsImporter.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/ImageJPEG.h"
#include "platform/ImagePNG.h"

enum class ImportedFormat { kPNG, kJPEG };

struct GraphicsImporterRecord {
  std::string path;
  ImportedFormat format = ImportedFormat::kPNG;
  SInt32 width = 0;
  SInt32 height = 0;
  SInt32 depth = 0;
};

namespace {

// The count is tested first, so a file shorter than the prefix is no match.
bool StartsWith(const unsigned char* bytes, std::size_t count, const unsigned char* prefix, std::size_t length) {
  return count >= length && std::memcmp(bytes, prefix, length) == 0;
}

// Fills the record's size and depth from the file's header; false when the header is bad.
bool ReadPNGHeader(GraphicsImporterRecord& record) {
  // libpng's simplified reader needs a zeroed structure with its version set before the read
  // begins.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, record.path.c_str()) == 0) {
    png_image_free(&image);
    return false;
  }
  record.width = SInt32(image.width);
  record.height = SInt32(image.height);
  // Depth is bits per pixel at 8 bits a channel, whatever the sample size in the file. Alpha
  // decides first, so grey with alpha reports 32, not 16.
  if ((image.format & PNG_FORMAT_FLAG_ALPHA) != 0) {
    record.depth = 32;
  } else {
    record.depth = (image.format & PNG_FORMAT_FLAG_COLOR) != 0 ? 24 : 8;
  }
  png_image_free(&image);
  return record.width > 0 && record.height > 0;
}

bool ReadJPEGHeader(GraphicsImporterRecord& record) {
  JPEGDecoder decoder;
  if (decoder.Open(record.path) != JPEGDecoder::kOK) return false;
  record.width = decoder.ImageWidth();
  record.height = decoder.ImageHeight();
  record.depth = decoder.Channels() * 8;
  return record.width > 0 && record.height > 0;
}

// Decodes the whole image as R, G, B, A bytes, top row first. Like a texture's buffer the
// image must fit in 32 bits, and the file must be long enough for the image its header
// claims (PNGFileCanHoldImage, JPEGFileCanHoldImage); both are checked before anything is
// allocated. The buffer is left uncleared, so
// that a stream which ends early costs only the rows it decoded.
OSStatus DecodeRGBA(const GraphicsImporterRecord& record, std::unique_ptr<UInt8[]>& rgba) {
  // Widening before the product keeps it exact: 40000 by 40000 gives 6,400,000,000 bytes, which is
  // refused here instead of wrapping in 32 bits.
  const UInt64 bytes = UInt64(record.width) * UInt64(record.height) * 4;
  if (record.width < 1 || record.height < 1 || bytes > 0xFFFFFFFFu) return memFullErr;
  if (record.format == ImportedFormat::kPNG) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, record.path.c_str()) == 0) {
      png_image_free(&image);
      return ioErr;
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it. It also makes libpng
    // convert grey and palette images to four channels.
    image.format = PNG_FORMAT_RGBA;
    if (image.width != png_uint_32(record.width) || image.height != png_uint_32(record.height) ||
        PNG_IMAGE_SIZE(image) != bytes) {
      png_image_free(&image);
      return ioErr;  // the file changed under the importer
    }
    if (!PNGFileCanHoldImage(record.path, image.width, image.height)) {
      png_image_free(&image);
      return ioErr;  // the data ends before the image can
    }
    rgba.reset(new (std::nothrow) UInt8[bytes]);
    if (rgba == nullptr) {
      png_image_free(&image);
      return memFullErr;
    }
    // Row stride 0 means tightly packed rows, top first, which is how the drawing loop indexes
    // them.
    const bool ok = png_image_finish_read(&image, nullptr, rgba.get(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok ? OSStatus(noErr) : OSStatus(ioErr);
  }
  JPEGDecoder decoder;
  if (decoder.Open(record.path) != JPEGDecoder::kOK) return ioErr;
  SInt32 width = 0, height = 0;
  // Denominator 1 asks for full size; the decoder's answer must match the record, because the
  // buffer size was computed from it.
  if (decoder.SetScaleDenominator(1, width, height) != JPEGDecoder::kOK || width != record.width ||
      height != record.height) {
    return ioErr;
  }
  if (!decoder.FileCanHoldImage()) return ioErr;  // a frame larger than the data can describe
  rgba.reset(new (std::nothrow) UInt8[bytes]);
  if (rgba == nullptr) return memFullErr;
  if (decoder.DecodeBGRA(rgba.get(), std::size_t(width) * 4, bytes) != JPEGDecoder::kOK) return ioErr;
  // The decoder writes B, G, R, A, so the first and third bytes change places: 10, 20, 30, 255
  // becomes 30, 20, 10, 255.
  for (std::size_t i = 0; i < bytes; i += 4) std::swap(rgba[i], rgba[i + 2]);
  return noErr;
}

}  // namespace

std::string NewDataReferenceForFile(const std::string& pathUTF8) {
  struct stat info;
  if (pathUTF8.empty() || stat(pathUTF8.c_str(), &info) != 0) return std::string();
  return pathUTF8;
}

// The leading bytes choose the format, not the file name. On failure the caller's handle stays
// null.
OSStatus GetGraphicsImporterForDataRef(const std::string& dataReference, ComponentInstance* importer) {
  if (importer == nullptr) return paramErr;
  *importer = nullptr;
  std::FILE* file = std::fopen(dataReference.c_str(), "rb");
  if (file == nullptr) return fnfErr;
  unsigned char head[8] = {};
  const std::size_t count = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  static const unsigned char kPNGSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  static const unsigned char kJPEGStart[3] = {0xFF, 0xD8, 0xFF};
  // The unique_ptr frees the record on the failure return below; ownership passes to the caller
  // only at release.
  auto record = std::make_unique<GraphicsImporterRecord>();
  record->path = dataReference;
  bool ok = false;
  if (StartsWith(head, count, kPNGSignature, sizeof kPNGSignature)) {
    record->format = ImportedFormat::kPNG;
    ok = ReadPNGHeader(*record);
  } else if (StartsWith(head, count, kJPEGStart, sizeof kJPEGStart)) {
    record->format = ImportedFormat::kJPEG;
    ok = ReadJPEGHeader(*record);
  }
  if (!ok) return noImporterForFile;
  *importer = record.release();
  return noErr;
}

void CloseComponent(ComponentInstance importer) { delete importer; }

OSStatus GraphicsImportGetNaturalBounds(ComponentInstance importer, SInt32* width, SInt32* height) {
  if (importer == nullptr) return badComponentInstance;
  if (width != nullptr) *width = importer->width;
  if (height != nullptr) *height = importer->height;
  return noErr;
}

OSStatus GraphicsImportGetDepth(ComponentInstance importer, SInt32* depth) {
  if (importer == nullptr) return badComponentInstance;
  if (depth != nullptr) *depth = importer->depth;
  return noErr;
}

OSStatus GraphicsImportDrawARGB(ComponentInstance importer, UInt8* pixels, SInt32 width, SInt32 height,
                                SInt32 rowBytes, UInt64 bufferBytes) {
  if (importer == nullptr) return badComponentInstance;
  // Rows may be padded, and the last row's padding counts too: 10 rows of 64 bytes need 640.
  // Padding bytes are not written.
  if (pixels == nullptr || width < 1 || height < 1 || rowBytes < width * 4 ||
      UInt64(rowBytes) * UInt64(height) > bufferBytes) {
    return paramErr;
  }
  std::unique_ptr<UInt8[]> source;
  try {
    const OSStatus status = DecodeRGBA(*importer, source);
    if (status != noErr) return status;
  } catch (const std::exception&) {
    return memFullErr;
  }
  const UInt64 sw = UInt64(importer->width), sh = UInt64(importer->height);
  const UInt64 tw = UInt64(width), th = UInt64(height);
  // Each target pixel averages the source pixels its area covers (at least one).
  for (UInt64 y = 0; y < th; ++y) {
    // Spans meet without gap or overlap: 5 source rows into 2 give 0-1 and 2-4. When enlarging 2
    // rows to 3, the first span comes out empty and is widened to row 0. Since y0 stays below sh,
    // widening never passes the last row.
    const UInt64 y0 = y * sh / th;
    UInt64 y1 = (y + 1) * sh / th;
    if (y1 <= y0) y1 = y0 + 1;
    UInt8* out = pixels + y * UInt64(rowBytes);
    for (UInt64 x = 0; x < tw; ++x, out += 4) {
      const UInt64 x0 = x * sw / tw;
      UInt64 x1 = (x + 1) * sw / tw;
      if (x1 <= x0) x1 = x0 + 1;
      // 64-bit sums hold even a whole image of the largest accepted size averaged into one pixel.
      UInt64 sum[4] = {0, 0, 0, 0};
      for (UInt64 sy = y0; sy < y1; ++sy) {
        const UInt8* in = source.get() + (sy * sw + x0) * 4;
        for (UInt64 sx = x0; sx < x1; ++sx, in += 4) {
          for (int c = 0; c < 4; ++c) sum[c] += in[c];
        }
      }
      // At least 1, because both spans were widened above. The division rounds down, so 0 and 255
      // average to 127.
      const UInt64 n = (y1 - y0) * (x1 - x0);
      out[0] = UInt8(sum[3] / n);  // A
      out[1] = UInt8(sum[0] / n);  // R
      out[2] = UInt8(sum[1] / n);  // G
      out[3] = UInt8(sum[2] / n);  // B
    }
  }
  return noErr;
}
