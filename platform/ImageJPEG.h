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

#include "platform/MacTypes.h"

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
