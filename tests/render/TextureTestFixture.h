#pragma once
// Helpers of the texture tests: a scratch folder per test, and small image files written by
// the tests themselves (PNG through libpng, JPEG through libjpeg, DDS and RAW by hand),
// whole or damaged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MacTypes.h"
#include "tests/support/ScratchFolder.h"

namespace texturetest {

// A fresh folder for each test; the set-up log emptied.
class TextureTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Path(const std::string& name) const { return fScratch.PathTo(name); }

  testsupport::ScratchFolder fScratch{"textures"};
  const std::string fFolder = fScratch.String();
  SInt32 fSavedMaxDimension = 0;
};

// R, G, B, A pixels, top row first.
struct RGBAPixels {
  int width = 0;
  int height = 0;
  std::vector<UInt8> rgba;
  void Set(int x, int y, UInt8 r, UInt8 g, UInt8 b, UInt8 a = 255);
};
// A pattern whose every pixel differs: r = x * 255 / (w-1), g = y * 255 / (h-1), b = 40, a = 200.
RGBAPixels Gradient(int width, int height);

void WriteBytes(const std::string& path, const std::vector<UInt8>& bytes);
std::vector<UInt8> ReadBytes(const std::string& path);
// The first `count` bytes of a file written over it.
void TruncateFile(const std::string& path, std::size_t count);

// PNG of libpng's colour type (0 grey, 2 RGB, 4 grey-alpha, 6 RGBA), 8 bits a sample;
// grey types take the red channel as grey.
void WritePNGFile(const std::string& path, const RGBAPixels& pixels, int colourType = 6);
// Baseline RGB JPEG of the pixels' colours at the quality.
void WriteJPEGFile(const std::string& path, const RGBAPixels& pixels, int quality = 95);
void WriteJPEGFile(const std::string& path, int width, int height, UInt8 r, UInt8 g, UInt8 b);
// A grey JPEG of one level with optimised Huffman tables: the smallest file libjpeg makes
// for an image of that size (two bits an 8 x 8 block). Written row by row, so a large
// image costs no buffer.
void WriteFlatJPEGFile(const std::string& path, int width, int height, UInt8 grey);

// A DDS file: the 128-byte header with the given fields, then `dataBytes` bytes of blocks
// (each 8-byte DXT1 block a solid colour of the 5-6-5 value).
std::vector<UInt8> DDSHeader(UInt32 width, UInt32 height, UInt32 mipmapCount, const char* fourCC,
                             UInt32 linearSize = 1);
void WriteDDSFile(const std::string& path, UInt32 width, UInt32 height, UInt32 mipmapCount, const char* fourCC,
                  std::size_t dataBytes, UInt16 colour565 = 0xF800);

}  // namespace texturetest
