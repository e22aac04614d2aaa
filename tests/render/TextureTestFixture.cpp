#include "TextureTestFixture.h"

#include <png.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "RenderTestFixture.h"
#include "render/TOpenGLTexture.h"

namespace texturetest {

void TextureTest::SetUp() {
  rendertest::ClearLog();
  fSavedMaxDimension = TOpenGLTexture::sMaxOpenGLTextureDimension;
  TOpenGLTexture::sMaxOpenGLTextureDimension = 2048;
}

void TextureTest::TearDown() {
  TOpenGLTexture::sMaxOpenGLTextureDimension = fSavedMaxDimension;
}

void RGBAPixels::Set(int x, int y, UInt8 r, UInt8 g, UInt8 b, UInt8 a) {
  UInt8* p = rgba.data() + (std::size_t(y) * width + x) * 4;
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

RGBAPixels Gradient(int width, int height) {
  RGBAPixels pixels{width, height, std::vector<UInt8>(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.Set(x, y, UInt8(width > 1 ? x * 255 / (width - 1) : 0), UInt8(height > 1 ? y * 255 / (height - 1) : 0),
                 40, 200);
    }
  }
  return pixels;
}

void WriteBytes(const std::string& path, const std::vector<UInt8>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::vector<UInt8> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<UInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TruncateFile(const std::string& path, std::size_t count) {
  std::vector<UInt8> bytes = ReadBytes(path);
  ASSERT_LT(count, bytes.size()) << path;
  bytes.resize(count);
  WriteBytes(path, bytes);
}

void WritePNGFile(const std::string& path, const RGBAPixels& pixels, int colourType) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    FAIL() << "libpng failed to write " << path;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(pixels.width), png_uint_32(pixels.height), 8, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
  std::vector<UInt8> row(std::size_t(pixels.width) * channels);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const UInt8* p = pixels.rgba.data() + (std::size_t(y) * pixels.width + x) * 4;
      UInt8* out = row.data() + std::size_t(x) * channels;
      switch (colourType) {
        case 0:
          out[0] = p[0];
          break;
        case 2:
          std::memcpy(out, p, 3);
          break;
        case 4:
          out[0] = p[0];
          out[1] = p[3];
          break;
        default:
          std::memcpy(out, p, 4);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void WriteJPEGFile(const std::string& path, const RGBAPixels& pixels, int quality) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = JDIMENSION(pixels.width);
  cinfo.image_height = JDIMENSION(pixels.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<UInt8> row(std::size_t(pixels.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const UInt8* in = pixels.rgba.data() + std::size_t(cinfo.next_scanline) * pixels.width * 4;
    for (int x = 0; x < pixels.width; ++x) std::memcpy(row.data() + x * 3, in + x * 4, 3);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(file);
}

void WriteJPEGFile(const std::string& path, int width, int height, UInt8 r, UInt8 g, UInt8 b) {
  RGBAPixels pixels{width, height, std::vector<UInt8>(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.Set(x, y, r, g, b);
  }
  WriteJPEGFile(path, pixels);
}

void WriteFlatJPEGFile(const std::string& path, int width, int height, UInt8 grey) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 1;
  cinfo.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<UInt8> row(std::size_t(width), grey);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(file);
}

namespace {
void Put32(std::vector<UInt8>& bytes, std::size_t offset, UInt32 value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = UInt8(value >> (8 * i));
}
}  // namespace

std::vector<UInt8> DDSHeader(UInt32 width, UInt32 height, UInt32 mipmapCount, const char* fourCC,
                             UInt32 linearSize) {
  std::vector<UInt8> bytes(128, 0);
  std::memcpy(bytes.data(), "DDS ", 4);
  Put32(bytes, 4, 124);
  Put32(bytes, 8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000 | (mipmapCount > 0 ? 0x20000 : 0));
  Put32(bytes, 12, height);
  Put32(bytes, 16, width);
  Put32(bytes, 20, linearSize);
  Put32(bytes, 28, mipmapCount);
  Put32(bytes, 76, 32);
  Put32(bytes, 80, 0x4);  // the FourCC field is valid
  std::memcpy(bytes.data() + 84, fourCC, 4);
  return bytes;
}

void WriteDDSFile(const std::string& path, UInt32 width, UInt32 height, UInt32 mipmapCount, const char* fourCC,
                  std::size_t dataBytes, UInt16 colour565) {
  std::vector<UInt8> bytes = DDSHeader(width, height, mipmapCount, fourCC);
  const std::size_t start = bytes.size();
  bytes.resize(start + dataBytes, 0);
  // DXT1 blocks: both end colours the same, every index 0, so the block is that colour.
  for (std::size_t offset = start; offset + 8 <= bytes.size(); offset += 8) {
    bytes[offset] = UInt8(colour565);
    bytes[offset + 1] = UInt8(colour565 >> 8);
    bytes[offset + 2] = UInt8(colour565);
    bytes[offset + 3] = UInt8(colour565 >> 8);
  }
  WriteBytes(path, bytes);
}

}  // namespace texturetest
