#include "platform/ImageJPEG.h"

#include <sys/stat.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg's error manager extended with a way back out of the library: its default
// fatal-error handler ends the process.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  ErrorManager* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, manager->message);
  std::longjmp(manager->jump, 1);
}

// Warnings are counted by the library; the ones that matter here are the premature end of
// the data, at the end of the file or at a marker before the scan is complete, after which
// the decoder would silently pad the rest of the image with grey.
void EmitMessage(j_common_ptr cinfo, int level) {
  ErrorManager* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0) {
    if (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER) manager->truncated = true;
    cinfo->err->num_warnings++;
  }
}

void OutputMessage(j_common_ptr) {}

}  // namespace

bool JPEGFileCanHoldImage(UInt64 fileBytes, UInt64 width, UInt64 height) {
  // Sides come from a header (below 2^16 each in a JPEG frame); larger ones are refused
  // before their product could overflow.
  if (width > 0xFFFFFFFFu || height > 0xFFFFFFFFu) return false;
  const UInt64 pixels = width * height;
  return fileBytes >= (pixels + kJPEGMaximumPixelsPerByte - 1) / kJPEGMaximumPixelsPerByte;
}

bool JPEGFileCanHoldImage(const std::string& path, UInt64 width, UInt64 height) {
  struct stat info;
  const UInt64 fileBytes = stat(path.c_str(), &info) == 0 && info.st_size > 0 ? UInt64(info.st_size) : 0;
  return JPEGFileCanHoldImage(fileBytes, width, height);
}

struct JPEGDecoder::State {
  jpeg_decompress_struct cinfo;
  ErrorManager error;
  std::FILE* file = nullptr;
  UInt64 fileBytes = 0;
  bool created = false;
  bool headerRead = false;

  void Destroy() {
    if (created) jpeg_destroy_decompress(&cinfo);
    created = false;
    headerRead = false;
    if (file != nullptr) std::fclose(file);
    file = nullptr;
  }
};

JPEGDecoder::JPEGDecoder() = default;

JPEGDecoder::~JPEGDecoder() { Close(); }

void JPEGDecoder::Close() {
  if (fState) fState->Destroy();
  fState.reset();
}

// The setjmp functions below keep no object with a destructor alive across the jump.
JPEGDecoder::Status JPEGDecoder::Open(const std::string& path) {
  Close();
  fError.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    fError = "cannot open the file";
    return kCannotOpen;
  }
  fState = std::make_unique<State>();
  State* state = fState.get();
  state->file = file;
  struct stat info;
  state->fileBytes = fstat(fileno(file), &info) == 0 && info.st_size > 0 ? UInt64(info.st_size) : 0;
  std::memset(&state->cinfo, 0, sizeof state->cinfo);
  state->cinfo.err = jpeg_std_error(&state->error.pub);
  state->error.pub.error_exit = ErrorExit;
  state->error.pub.emit_message = EmitMessage;
  state->error.pub.output_message = OutputMessage;
  state->error.truncated = false;
  state->error.message[0] = 0;
  if (setjmp(state->error.jump) != 0) {
    fError = state->error.message;
    Close();
    return kNotJPEG;
  }
  jpeg_create_decompress(&state->cinfo);
  state->created = true;
  jpeg_stdio_src(&state->cinfo, file);
  if (jpeg_read_header(&state->cinfo, TRUE) != JPEG_HEADER_OK) {
    fError = "no image in the JPEG data";
    Close();
    return kNotJPEG;
  }
  state->headerRead = true;
  return kOK;
}

SInt32 JPEGDecoder::ImageWidth() const { return fState && fState->headerRead ? SInt32(fState->cinfo.image_width) : 0; }

SInt32 JPEGDecoder::ImageHeight() const {
  return fState && fState->headerRead ? SInt32(fState->cinfo.image_height) : 0;
}

SInt32 JPEGDecoder::Channels() const {
  return fState && fState->headerRead ? SInt32(fState->cinfo.num_components) : 0;
}

bool JPEGDecoder::FileCanHoldImage() const {
  return fState && fState->headerRead &&
         JPEGFileCanHoldImage(fState->fileBytes, fState->cinfo.image_width, fState->cinfo.image_height);
}

JPEGDecoder::Status JPEGDecoder::SetScaleDenominator(unsigned int denominator, SInt32& outWidth,
                                                     SInt32& outHeight) {
  outWidth = 0;
  outHeight = 0;
  if (!fState || !fState->headerRead) return kBadCall;
  State* state = fState.get();
  if (setjmp(state->error.jump) != 0) {
    fError = state->error.message;
    Close();
    return kDecodeError;
  }
  state->cinfo.out_color_space = JCS_RGB;
  state->cinfo.scale_num = 1;
  state->cinfo.scale_denom = denominator < 1 ? 1 : denominator;
  jpeg_calc_output_dimensions(&state->cinfo);
  outWidth = SInt32(state->cinfo.output_width);
  outHeight = SInt32(state->cinfo.output_height);
  return kOK;
}

JPEGDecoder::Status JPEGDecoder::DecodeBGRA(UInt8* pixels, std::size_t rowBytes, std::size_t bufferBytes) {
  if (!fState || !fState->headerRead || pixels == nullptr) return kBadCall;
  State* state = fState.get();
  if (setjmp(state->error.jump) != 0) {
    fError = state->error.message;
    Close();
    return kDecodeError;
  }
  state->cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&state->cinfo);
  const std::size_t width = state->cinfo.output_width;
  const std::size_t height = state->cinfo.output_height;
  // Every row must fit: the sizes are those the decoder really produces, checked in 64 bits.
  if (state->cinfo.output_components != 3 || rowBytes < width * 4 ||
      (height > 0 && (bufferBytes / rowBytes < height))) {
    fError = "the buffer does not fit the decoded image";
    Close();
    return kBadCall;
  }
  JSAMPARRAY line = (*state->cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&state->cinfo), JPOOL_IMAGE,
                                                       JDIMENSION(width * 3), 1);
  while (state->cinfo.output_scanline < state->cinfo.output_height) {
    const std::size_t row = state->cinfo.output_scanline;
    if (jpeg_read_scanlines(&state->cinfo, line, 1) != 1) break;
    const JSAMPLE* in = line[0];
    UInt8* out = pixels + row * rowBytes;
    for (std::size_t x = 0; x < width; ++x, in += 3, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = 255;
    }
    if (state->error.truncated) break;
  }
  const bool truncated = state->error.truncated || state->cinfo.output_scanline < state->cinfo.output_height;
  if (truncated) {
    fError = "the JPEG data ends before the image does";
    Close();
    return kTruncated;
  }
  jpeg_finish_decompress(&state->cinfo);
  Close();
  return kOK;
}
