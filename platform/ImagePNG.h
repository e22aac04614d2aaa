#pragma once
// PNG reading and writing through libpng's row interface, for image files read and saved
// as textures: the header alone, or the pixels as B, G, R, A rows (palettes and grey
// expanded, 16-bit samples stripped to 8, alpha 255 where the file has none), with the
// rows in the file's order or reversed.
//
// libpng's errors never end the program and never leave a half-filled object: every call
// answers a status, with the library's message in ErrorText.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/MacTypes.h"

// Whether a PNG file of fileBytes bytes can hold an image of width x height pixels. Every
// pixel takes at least one bit of the inflated data and deflate expands at most 1032 times,
// so a file that fails this can only end before its image does; refusing it first keeps a
// few bytes claiming a huge image from making a buffer of that size.
bool PNGFileCanHoldImage(UInt64 fileBytes, UInt64 width, UInt64 height);
// The same for the file at path (a file that can't be measured counts as empty).
bool PNGFileCanHoldImage(const std::string& path, UInt64 width, UInt64 height);

class PNGDecoder {
 public:
  enum Status {
    kOK = 0,
    kCannotOpen,       // the file cannot be opened
    kNotPNG,           // the 8-byte signature is missing
    kNoReadStruct,     // the library's read structure cannot be made
    kNoInfoStruct,     // its info structure cannot be made
    kNoEndInfoStruct,  // its end-info structure cannot be made
    kLibraryError,     // the library refused the data (corrupt or truncated file)
    kBadCall,          // no header read, or a buffer too small for the image
  };

  PNGDecoder();
  ~PNGDecoder();
  PNGDecoder(const PNGDecoder&) = delete;
  PNGDecoder& operator=(const PNGDecoder&) = delete;

  // Opens the file (UTF-8 path), checks the signature and reads the header; the file
  // stays open until Close, DecodeBGRA or destruction.
  Status Open(const std::string& path);
  void Close();

  SInt32 Width() const { return fWidth; }
  SInt32 Height() const { return fHeight; }
  SInt32 Channels() const { return fChannels; }  // of the file: 1 grey ... 4 RGBA
  // Whether the open file is long enough for the image its header claims (see
  // PNGFileCanHoldImage); false before Open.
  bool FileCanHoldImage() const;

  // Decodes the image into rows of rowBytes bytes of width B, G, R, A quadruplets.
  // bufferBytes is the size of the buffer, which must hold every row. With flipRows, the
  // file's first row becomes the buffer's last. Closes the file.
  Status DecodeBGRA(UInt8* pixels, std::size_t rowBytes, std::size_t bufferBytes, bool flipRows);

  const std::string& ErrorText() const { return fError; }

 private:
  struct State;
  std::unique_ptr<State> fState;
  SInt32 fWidth = 0;
  SInt32 fHeight = 0;
  SInt32 fChannels = 0;
  std::string fError;
};

class PNGEncoder {
 public:
  enum Status {
    kOK = 0,
    kCannotOpen,      // the file cannot be created
    kNoWriteStruct,   // the library's write structure cannot be made
    kNoInfoStruct,    // its info structure cannot be made
    kLibraryError,    // the library failed while writing
    kNoRowPointers,   // the row pointers cannot be allocated
    kBadCall,         // no pixels, or dimensions below 1
  };

  // Writes width x height B, G, R, A pixels (rows of width x 4 bytes, no padding) as an
  // 8-bit RGBA PNG, no interlacing. With flipRows the buffer's last row is written first.
  static Status WriteBGRA(const std::string& path, const UInt8* pixels, SInt32 width, SInt32 height,
                          bool flipRows, std::string* error = nullptr);
};
