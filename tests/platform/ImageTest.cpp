// PNG files of RGBA images: row order, the formats other writers produce, and errors.

#include "platform/Image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "platform/ImagePNG.h"
#include "tests/support/ScratchFolder.h"

namespace {

class ImageFiles : public testing::Test {
 protected:
  std::string File(const char* name) { return fFolder + "/" + name; }
  // Writes a PNG in another pixel layout through libpng itself.
  void WriteWithLibpng(const std::string& path, png_uint_32 format, int width, int height, const void* pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr), 0) << image.message;
  }

  testsupport::ScratchFolder fScratch{"image"};
  const std::string fFolder = fScratch.String();
};

// A 2 x 3 image whose every pixel is distinct, rows top first.
std::vector<UInt8> Distinct2x3() {
  std::vector<UInt8> p;
  for (int i = 0; i < 6; ++i) {
    p.insert(p.end(), {UInt8(10 * i), UInt8(100 + i), UInt8(200 - i), UInt8(255 - 40 * i)});
  }
  return p;
}

}  // namespace

TEST(FlipRows, ReversesRowsAndLeavesAMiddleRowInPlace) {
  struct Case {
    int height;
    std::vector<UInt8> firstBytes;  // first byte of each row after the flip
  };
  const Case cases[] = {{1, {0}}, {2, {1, 0}}, {3, {2, 1, 0}}};
  for (const Case& c : cases) {
    std::vector<UInt8> rows;
    for (int r = 0; r < c.height; ++r) rows.insert(rows.end(), {UInt8(r), 1, 2, 3, UInt8(r), 5, 6, 7});
    FlipRows(rows.data(), 2, c.height);
    for (int r = 0; r < c.height; ++r) {
      EXPECT_EQ(rows[std::size_t(r) * 8], c.firstBytes[std::size_t(r)]) << "height " << c.height << " row " << r;
      EXPECT_EQ(rows[std::size_t(r) * 8 + 4], c.firstBytes[std::size_t(r)]);
    }
  }
}

TEST_F(ImageFiles, RoundTripKeepsEveryByteIncludingAlpha) {
  RGBAImage image{2, 3, Distinct2x3()};
  std::string error;
  const std::string path = File("distinct.png");
  ASSERT_TRUE(WritePNG(path, image, &error)) << error;
  RGBAImage back;
  ASSERT_TRUE(ReadPNG(path, back, &error)) << error;
  EXPECT_EQ(back.width, 2);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST_F(ImageFiles, BottomFirstBufferIsWrittenUpright) {
  std::vector<UInt8> bottomFirst = Distinct2x3();
  FlipRows(bottomFirst.data(), 2, 3);
  const std::string path = File("upright.png");
  ASSERT_TRUE(WritePNG(path, bottomFirst.data(), 2, 3, RowOrder::BottomFirst));
  RGBAImage back;
  ASSERT_TRUE(ReadPNG(path, back));
  EXPECT_EQ(back.pixels, Distinct2x3());
}

TEST_F(ImageFiles, GreyAndOpaqueFilesReadAsRGBA) {
  const UInt8 greyAlpha[] = {90, 128, 200, 255};  // two pixels of grey + alpha
  const std::string gaPath = File("grey-alpha.png");
  WriteWithLibpng(gaPath, PNG_FORMAT_GA, 2, 1, greyAlpha);
  RGBAImage ga;
  ASSERT_TRUE(ReadPNG(gaPath, ga));
  EXPECT_EQ(ga.pixels, (std::vector<UInt8>{90, 90, 90, 128, 200, 200, 200, 255}));

  const UInt8 rgb[] = {1, 2, 3, 250, 251, 252};
  const std::string rgbPath = File("opaque.png");
  WriteWithLibpng(rgbPath, PNG_FORMAT_RGB, 1, 2, rgb);
  RGBAImage opaque;
  ASSERT_TRUE(ReadPNG(rgbPath, opaque));
  EXPECT_EQ(opaque.width, 1);
  EXPECT_EQ(opaque.height, 2);
  EXPECT_EQ(opaque.pixels, (std::vector<UInt8>{1, 2, 3, 255, 250, 251, 252, 255}));
}

TEST_F(ImageFiles, FailuresAreReportedAndLeaveNothingBehind) {
  std::string error;
  RGBAImage image{1, 1, {1, 2, 3, 4}};

  const std::string notPNG = File("not-a.png");
  FILE* f = std::fopen(notPNG.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("GIF89a and more bytes that are not a PNG", f);
  std::fclose(f);
  EXPECT_FALSE(ReadPNG(notPNG, image, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_TRUE(image.pixels.empty());

  error.clear();
  EXPECT_FALSE(ReadPNG(fFolder + "/missing.png", image, &error));
  EXPECT_FALSE(error.empty());

  error.clear();
  EXPECT_FALSE(WritePNG(fFolder + "/no/such/folder.png", RGBAImage{1, 1, {1, 2, 3, 4}}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WritePNG(File("empty.png"), RGBAImage{}, &error));
  EXPECT_FALSE(WritePNG(File("short.png"), RGBAImage{2, 2, {1, 2, 3, 4}}, &error));
  EXPECT_NE(access((fFolder + "/empty.png").c_str(), F_OK), 0);
}

TEST(PNGFileCanHoldImage, AllowsEveryImageThatDeflateCanCompressIntoTheFile) {
  // Deflate expands at most 1032 times and a pixel takes at least one bit, so a file of n
  // bytes holds at most n * 8256 pixels (rounded as the bound rounds).
  struct Case {
    UInt64 fileBytes, width, height;
    bool fits;
  };
  const Case cases[] = {
      {67, 1, 1, true},
      {0, 1, 1, true},                  // below one byte of data: nothing to refuse on
      {100, 825, 1000, true},           // 825000 pixels: 99.9 bytes at the limit
      {100, 8256, 101, false},          // 833856 pixels need 101 bytes
      {57, 30000, 30000, false},        // a header alone claiming 9e8 pixels
      {109012, 30000, 30000, true},     // the same image in a file long enough
      {1000, 0xFFFFFFFFull + 1, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PNGFileCanHoldImage(c.fileBytes, c.width, c.height), c.fits)
        << c.fileBytes << " bytes, " << c.width << " x " << c.height;
  }
}

TEST_F(ImageFiles, AHeaderClaimingMoreThanTheFileHoldsIsRefusedBeforeItsBuffer) {
  // Signature, a header chunk of 20000 x 20000 RGB pixels (1.6e9 bytes as RGBA), an image
  // data chunk of a bare zlib header and the end chunk: 59 bytes whose header libpng accepts.
  std::vector<UInt8> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                              0,    0,   0x4E, 0x20, 0, 0, 0x4E, 0x20, 8, 2, 0, 0, 0};
  auto putCRC = [&](std::size_t from) {
    const uLong crc = crc32(0, bytes.data() + from, uInt(bytes.size() - from));
    for (int i = 0; i < 4; ++i) bytes.push_back(UInt8(crc >> (24 - 8 * i)));
  };
  putCRC(12);
  bytes.insert(bytes.end(), {0, 0, 0, 2, 'I', 'D', 'A', 'T', 0x78, 0x9C});
  putCRC(bytes.size() - 6);
  bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  const std::string path = File("claim.png");
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);

  RGBAImage image{1, 1, {1, 2, 3, 4}};
  std::string error;
  EXPECT_FALSE(ReadPNG(path, image, &error));
  EXPECT_NE(error.find("the file is too short for its image size"), std::string::npos) << error;
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_TRUE(image.pixels.empty());
}
