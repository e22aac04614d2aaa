/*
 * Decodes PNG files into 32-bit B, G, R, A rows and writes such rows back, with libpng doing the
 * coding. Decoding takes two calls: Open reads the header and leaves the file and libpng's
 * structures in the State, then DecodeBGRA sets up the conversions, fills the caller's buffer and
 * closes everything. In between, the caller can size its buffer and ask FileCanHoldImage whether
 * the size is plausible. Encoding is a single static call that keeps no state. A fatal libpng
 * error jumps back into the function that was running, which releases what it holds and returns a
 * status.
 */
#include "platform/ImagePNG.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kSignatureBytes = 8;

// libpng calls this on a fatal error; it keeps the message and leaves through the
// structure's jump buffer, which every function below sets before calling the library.
[[noreturn]] void ErrorFunction(png_structp png, png_const_charp message) {
  // The string given when the structure was created: the decoder's fError, or the encoder's local
  // message.
  std::string* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text != nullptr) *text = message != nullptr ? message : "libpng error";
  png_longjmp(png, 1);
}

// Given no handler, libpng would print its warnings to stderr.
void WarningFunction(png_structp, png_const_charp) {}

}  // namespace

bool PNGFileCanHoldImage(UInt64 fileBytes, UInt64 width, UInt64 height) {
  constexpr UInt64 kMaximumInflation = 1032;
  // Sides come from a header (below 2^32 each), so the product fits in 64 bits.
  if (width > 0xFFFFFFFFu || height > 0xFFFFFFFFu) return false;
  const UInt64 pixels = width * height;
  // One inflated byte covers at most 8 one-bit pixels, so a file byte covers at most 8 x 1032 =
  // 8256. A 1000 x 1000 image needs 1000000 / 8256 = 121 bytes. The division rounds down, so
  // images under 8256 pixels pass whatever the file's length.
  return fileBytes >= pixels / (8 * kMaximumInflation);
}

bool PNGFileCanHoldImage(const std::string& path, UInt64 width, UInt64 height) {
  struct stat info;
  const UInt64 fileBytes = stat(path.c_str(), &info) == 0 && info.st_size > 0 ? UInt64(info.st_size) : 0;
  return PNGFileCanHoldImage(fileBytes, width, height);
}

// Owns all that an open decoder holds. The row table is kept here, not in a local, so that Close
// also frees it after a jump out of libpng.
struct PNGDecoder::State {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_infop endInfo = nullptr;
  png_bytep* rows = nullptr;
  UInt64 fileBytes = 0;
  bool headerRead = false;

  // Works on a half-built state too, since whatever was not reached is still null; resetting the
  // pointers makes a second call harmless.
  void Destroy() {
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, endInfo != nullptr ? &endInfo : nullptr);
    png = nullptr;
    info = nullptr;
    endInfo = nullptr;
    std::free(rows);
    rows = nullptr;
    if (file != nullptr) std::fclose(file);
    file = nullptr;
    headerRead = false;
  }
};

PNGDecoder::PNGDecoder() = default;

PNGDecoder::~PNGDecoder() { Close(); }

// Leaves fError and the dimensions alone, so ErrorText still answers after a failed call has
// closed the decoder; the next Open clears them.
void PNGDecoder::Close() {
  if (fState) fState->Destroy();
  fState.reset();
}

// The setjmp functions below keep no object with a destructor alive across the jump.
PNGDecoder::Status PNGDecoder::Open(const std::string& path) {
  Close();
  fError.clear();
  fWidth = fHeight = fChannels = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    fError = "cannot open the file";
    return kCannotOpen;
  }
  fState = std::make_unique<State>();
  State* state = fState.get();
  // From here the State owns the file, and Close is enough on every failure path.
  state->file = file;
  struct stat info;
  if (fstat(fileno(file), &info) == 0 && info.st_size > 0) state->fileBytes = UInt64(info.st_size);
  unsigned char signature[kSignatureBytes];
  if (std::fread(signature, 1, kSignatureBytes, file) != kSignatureBytes ||
      png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
    fError = "no PNG signature";
    Close();
    return kNotPNG;
  }
  state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &fError, ErrorFunction, WarningFunction);
  if (state->png == nullptr) {
    Close();
    return kNoReadStruct;
  }
  state->info = png_create_info_struct(state->png);
  if (state->info == nullptr) {
    Close();
    return kNoInfoStruct;
  }
  state->endInfo = png_create_info_struct(state->png);
  if (state->endInfo == nullptr) {
    Close();
    return kNoEndInfoStruct;
  }
  if (setjmp(png_jmpbuf(state->png)) != 0) {
    Close();
    return kLibraryError;
  }
  png_init_io(state->png, file);
  // The signature check has already consumed these 8 bytes; without this call libpng would look
  // for them at the current position and refuse the file.
  png_set_sig_bytes(state->png, int(kSignatureBytes));
  png_read_info(state->png, state->info);
  // libpng refuses sides above 2^31 - 1 (and above its user limits), so these fit.
  fWidth = SInt32(png_get_image_width(state->png, state->info));
  fHeight = SInt32(png_get_image_height(state->png, state->info));
  fChannels = SInt32(png_get_channels(state->png, state->info));
  state->headerRead = true;
  return kOK;
}

bool PNGDecoder::FileCanHoldImage() const {
  return fState && fState->headerRead && PNGFileCanHoldImage(fState->fileBytes, UInt64(fWidth), UInt64(fHeight));
}

// Works once per Open: past the first check, every path closes the decoder. A failure during
// reading can leave some rows already written.
PNGDecoder::Status PNGDecoder::DecodeBGRA(UInt8* pixels, std::size_t rowBytes, std::size_t bufferBytes,
                                          bool flipRows) {
  if (!fState || !fState->headerRead || pixels == nullptr) return kBadCall;
  State* state = fState.get();
  const std::size_t width = std::size_t(fWidth);
  const std::size_t height = std::size_t(fHeight);
  // Dividing avoids an overflow in height x rowBytes. With 50 rows of 400 bytes, 20000 bytes pass
  // and 19999 give 49 and are refused. libpng accepts no zero width, so rowBytes is not zero at
  // the division.
  if (rowBytes < width * 4 || (height > 0 && bufferBytes / rowBytes < height)) {
    fError = "the buffer does not fit the image";
    Close();
    return kBadCall;
  }
  // At least one entry is requested because malloc(0) may return null, which would look like a
  // failure.
  state->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (height > 0 ? height : 1)));
  if (state->rows == nullptr) {
    fError = "cannot allocate the row pointers";
    Close();
    return kBadCall;
  }
  for (std::size_t i = 0; i < height; ++i) {
    // Flipping 3 rows sends the file's row 0 to buffer row 2.
    state->rows[i] = pixels + (flipRows ? height - 1 - i : i) * rowBytes;
  }
  // Must be set again: the jump point made in Open belongs to a call that has returned.
  if (setjmp(png_jmpbuf(state->png)) != 0) {
    Close();
    return kLibraryError;
  }
  png_structp png = state->png;
  png_infop info = state->info;
  const int colourType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  png_set_bgr(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Transparency stored in a tRNS chunk becomes real alpha; the opaque filler byte is added only
  // when the file has neither that nor an alpha channel.
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
    png_set_tRNS_to_alpha(png);
  } else if ((colourType & PNG_COLOR_MASK_ALPHA) == 0) {
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  if (bitDepth == 16) png_set_strip_16(png);
  // Has to follow the requests above, so that the row size checked next is that of the converted
  // rows.
  png_read_update_info(png, info);
  // Last guard before libpng writes through the row pointers: a longer row would run past the
  // space checked for it.
  if (png_get_rowbytes(png, info) != width * 4) {
    fError = "unexpected row layout after the transformations";
    Close();
    return kLibraryError;
  }
  // Takes the whole row table at once, which lets libpng revisit rows for the passes of an
  // interlaced file.
  png_read_image(png, state->rows);
  Close();
  return kOK;
}

PNGEncoder::Status PNGEncoder::WriteBGRA(const std::string& path, const UInt8* pixels, SInt32 width, SInt32 height,
                                         bool flipRows, std::string* error) {
  std::string message;
  if (pixels == nullptr || width < 1 || height < 1) {
    if (error != nullptr) *error = "no pixels";
    return kBadCall;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    if (error != nullptr) *error = "cannot create the file";
    return kCannotOpen;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, ErrorFunction, WarningFunction);
  if (png == nullptr) {
    std::fclose(file);
    return kNoWriteStruct;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    return kNoInfoStruct;
  }
  const std::size_t rowBytes = std::size_t(width) * 4;
  png_bytep* rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * std::size_t(height)));
  if (rows == nullptr) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return kNoRowPointers;
  }
  for (std::size_t i = 0; i < std::size_t(height); ++i) {
    const std::size_t from = flipRows ? std::size_t(height) - 1 - i : i;
    // The cast only satisfies libpng's signature: it copies each row before transforming it, so
    // the caller's pixels stay unchanged.
    rows[i] = const_cast<png_bytep>(pixels + from * rowBytes);
  }
  // Set once everything is allocated, so the error path can release it all, and none of these
  // locals changes between here and a jump.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::free(rows);
    std::fclose(file);
    if (error != nullptr) *error = message;
    return kLibraryError;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The buffer holds B, G, R, A while PNG stores R, G, B, A; libpng swaps them as it writes.
  png_set_bgr(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::free(rows);
  // Closing flushes the last buffered bytes, so a full disk may show up only here.
  if (std::fclose(file) != 0) {
    if (error != nullptr) *error = "the file could not be completed";
    return kLibraryError;
  }
  return kOK;
}
