// JPEG compression of frames, as movies store them (Photo-JPEG: one JPEG stream a frame).
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "platform/ImageJPEG.h"

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

struct EncoderErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void EncoderErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<EncoderErrors*>(cinfo->err)->jump, 1);
}

// Runs the library between setjmp and its end; nothing with a destructor lives across the
// jump. The stream is in memory that libjpeg allocates (freed by the caller).
bool Compress(const UInt8* pixels, SInt32 width, SInt32 height, long rowBytes, int quality, UInt8* row,
              unsigned char*& buffer, unsigned long& size) {
  jpeg_compress_struct cinfo;
  EncoderErrors errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = EncoderErrorExit;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const UInt8* s = pixels + std::size_t(cinfo.next_scanline) * std::size_t(rowBytes);
    for (SInt32 x = 0; x < width; ++x) {
      row[3 * x] = s[4 * x + 1];
      row[3 * x + 1] = s[4 * x + 2];
      row[3 * x + 2] = s[4 * x + 3];
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool EncodeARGBAsJPEG(const UInt8* pixels, SInt32 width, SInt32 height, long rowBytes, int quality,
                      std::vector<UInt8>& out) {
  out.clear();
  if (pixels == nullptr || width < 1 || height < 1 || width > 65500 || height > 65500 || rowBytes < 4L * width) {
    return false;
  }
  std::vector<UInt8> row(std::size_t(width) * 3);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool done = Compress(pixels, width, height, rowBytes, std::clamp(quality, 1, 100), row.data(), buffer, size);
  if (done && buffer != nullptr) out.assign(buffer, buffer + size);
  std::free(buffer);
  return done && !out.empty();
}
