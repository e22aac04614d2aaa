#pragma once
// JPEG decoding through libjpeg, for image files read as textures. The decoder reads the
// header first, can decode at a reduced scale (the decoder's own 1/N scaling, so a large
// image is never decoded at full size), and writes B, G, R, A rows with alpha 255.
//
// Decoding errors never end the program: libjpeg's fatal errors come back as a status with
// the library's message. A stream that ends early is refused (libjpeg itself would pad
// it with grey and call it a warning).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/MacTypes.h"

// The most pixels a JPEG file can describe per byte of file, with a margin. Huffman coding
// spends at least one bit on each 8 x 8 block's DC difference and one on its end of block:
// a flat 16384 x 16384 image encoded by libjpeg at quality 100 or 1 takes 64 pixels a byte
// in colour (4:2:0), 85 in grey, and 256 in grey with optimised Huffman tables, the most any
// setting of the encoder reaches (progressive files reach the same). A hand-made progressive
// file with one DC scan can halve that cost again; the bound is four times the encoder's best.
// Arithmetic-coded files can describe a flat image in a few bytes whatever its size, so
// no ratio holds for them: a huge nearly flat arithmetic-coded image is refused too (decoders
// of the libjpeg 6b line never read arithmetic coding at all).
constexpr UInt64 kJPEGMaximumPixelsPerByte = 1024;

// Whether a JPEG file of fileBytes bytes can hold an image of width x height pixels (see
// above); refusing one that fails keeps a few bytes claiming a huge frame from making a
// buffer of that size.
bool JPEGFileCanHoldImage(UInt64 fileBytes, UInt64 width, UInt64 height);
// The same for the file at path (a file that can't be measured counts as empty).
bool JPEGFileCanHoldImage(const std::string& path, UInt64 width, UInt64 height);

class JPEGDecoder {
 public:
  enum Status {
    kOK = 0,
    kCannotOpen,   // the file cannot be opened
    kNotJPEG,      // no valid JPEG header
    kDecodeError,  // the library refused the data (corrupt stream, unsupported colour space)
    kTruncated,    // the compressed data ends before the image does
    kBadCall,      // no header read, or a buffer too small for the output
  };

  JPEGDecoder();
  ~JPEGDecoder();
  JPEGDecoder(const JPEGDecoder&) = delete;
  JPEGDecoder& operator=(const JPEGDecoder&) = delete;

  // Opens the file (UTF-8 path) and reads its header; the file stays open until Close,
  // DecodeBGRA or destruction.
  Status Open(const std::string& path);
  void Close();

  // Full-size dimensions and components of the header (after Open).
  SInt32 ImageWidth() const;
  SInt32 ImageHeight() const;
  SInt32 Channels() const;
  // Whether the open file is long enough for the frame its header claims (see
  // JPEGFileCanHoldImage); false before Open.
  bool FileCanHoldImage() const;

  // Asks for output at 1/denominator of full size (values below 1 count as 1) and
  // reports the dimensions the decoder will produce.
  Status SetScaleDenominator(unsigned int denominator, SInt32& outWidth, SInt32& outHeight);

  // Decodes the image, top row first, into rows of rowBytes bytes holding the output
  // width of B, G, R, 255 quadruplets; bufferBytes is the size of the buffer, which must
  // hold every row. Closes the file.
  Status DecodeBGRA(UInt8* pixels, std::size_t rowBytes, std::size_t bufferBytes);

  // The library's message of the last failure (empty when none).
  const std::string& ErrorText() const { return fError; }

 private:
  struct State;
  std::unique_ptr<State> fState;
  std::string fError;
};

// Compresses an image of 32-bit A, R, G, B pixels (alpha dropped), top row first in rows of
// rowBytes bytes, as a baseline JPEG stream (4:2:0) at the quality (1 to 100) into out.
// False, with out empty, for a bad size or a library failure.
bool EncodeARGBAsJPEG(const UInt8* pixels, SInt32 width, SInt32 height, long rowBytes, int quality,
                      std::vector<UInt8>& out);
