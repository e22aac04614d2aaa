// Picture rows: fitting a picture into its box, and what is taken for a picture. Attachments
// are the user's own files: only a PNG or JPEG that reads whole and stays within the size
// limits gives a picture; anything else (text, a cut or damaged file, a header claiming a
// huge frame) gives none and never throws.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "observing/log/TPictureFileItem.h"
#include "platform/Image.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(PictureFileRows, PicturesFitTheirBoxKeepingTheirProportions) {
  struct Case {
    SInt32 w, h, bw, bh, width, height;
  };
  const Case cases[] = {
      {400, 100, 200, 150, 200, 50},   // wide: the box's width
      {400, 300, 200, 100, 133, 100},  // wide but too tall at that width: the box's height
      {100, 400, 300, 160, 40, 160},   // tall: the box's height
      {100, 400, 30, 160, 30, 120},    // tall in a narrow box: scaled down again to the width
      {100, 100, 80, 60, 60, 60},      // square: the height first, then the width fits
      {100, 100, 50, 60, 50, 50},      // square in a narrow box
      {0, 100, 50, 60, 0, 0},          // no picture
      {100, 100, 0, 60, 0, 0},         // no box
  };
  for (const Case& c : cases) {
    SInt32 width = -1, height = -1;
    TPictureFileItem::FitPicture(c.w, c.h, c.bw, c.bh, width, height);
    EXPECT_EQ(width, c.width) << c.w << "x" << c.h << " in " << c.bw << "x" << c.bh;
    EXPECT_EQ(height, c.height) << c.w << "x" << c.h << " in " << c.bw << "x" << c.bh;
  }
}

std::uint32_t Crc32(const unsigned char* bytes, std::size_t count) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG file whose header claims the frame, with a correct checksum, and a few bytes of data.
void WriteClaimingPNG(const std::string& path, std::uint32_t width, std::uint32_t height) {
  std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
  std::vector<unsigned char> chunk = {'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<unsigned char>(v >> s));
  for (unsigned char c : {8, 6, 0, 0, 0}) chunk.push_back(c);
  const std::uint32_t crc = Crc32(chunk.data(), chunk.size());
  bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<unsigned char>(crc >> s));
  for (int i = 0; i < 64; ++i) bytes.push_back(0);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(PictureFileRows, OnlyWholePicturesWithinTheLimitsAreRead) {
  testsupport::ScratchFolder folder("picture-rows");
  RGBAImage image;
  image.width = 2000;
  image.height = 500;
  image.pixels.assign(std::size_t(image.width) * image.height * 4, 0);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = 255, image.pixels[i + 3] = 255;
  const std::string good = folder.PathTo("wide.png");
  ASSERT_TRUE(WritePNG(good, image));
  const std::string cut = folder.PathTo("cut.png");
  fs::copy_file(good, cut);
  fs::resize_file(cut, fs::file_size(cut) / 3);
  const std::string damaged = folder.PathTo("damaged.png");
  fs::copy_file(good, damaged);
  {
    std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(60);
    const std::string junk(200, '\x5A');
    file.write(junk.data(), std::streamsize(junk.size()));
  }
  const std::string text = folder.PathTo("notes.jpg");
  std::ofstream(text) << "seeing 3, transparency 4";
  const std::string huge = folder.PathTo("huge.png");
  WriteClaimingPNG(huge, 100000, 100000);
  const std::string tall = folder.PathTo("tall.png");
  WriteClaimingPNG(tall, 4, 20000);
  const std::string empty = folder.PathTo("empty.png");
  std::ofstream(empty).close();

  RGBAImage thumbnail;
  SInt32 width = 0, height = 0;
  ASSERT_TRUE(TPictureFileItem::ReadThumbnail(LFile(good), thumbnail, width, height));
  EXPECT_EQ(width, 2000);
  EXPECT_EQ(height, 500);
  EXPECT_EQ(thumbnail.width, TPictureFileItem::kMostThumbnailSide) << "kept small, in proportion";
  EXPECT_EQ(thumbnail.height, 128);
  EXPECT_EQ(thumbnail.PixelAt(10, 10)[0], 255);
  for (const std::string& path : {cut, damaged, text, huge, tall, empty, folder.PathTo("missing.png")}) {
    EXPECT_FALSE(TPictureFileItem::ReadThumbnail(LFile(path), thumbnail, width, height)) << path;
    EXPECT_TRUE(thumbnail.IsEmpty()) << path;
    EXPECT_EQ(width, 0) << path;
  }
}

TEST(PictureFileRows, ARowWithoutAPictureIsAsHighAsItsName) {
  testsupport::ScratchFolder folder("picture-row-heights");
  const std::string text = folder.PathTo("notes.txt");
  std::ofstream(text) << "no picture";
  TPictureFileItem plain{LFile(text)};
  EXPECT_FALSE(plain.HasPicture());
  const FRect row(0.0f, 0.0f, 40.0f, 300.0f);
  const SInt16 nameOnly = plain.GetLineHeight(row);
  EXPECT_GT(nameOnly, 10);
  EXPECT_LT(nameOnly, 60);

  RGBAImage image;
  image.width = 50;
  image.height = 400;
  image.pixels.assign(std::size_t(image.width) * image.height * 4, 128);
  const std::string tall = folder.PathTo("tall.png");
  ASSERT_TRUE(WritePNG(tall, image));
  TPictureFileItem picture{LFile(tall)};
  ASSERT_TRUE(picture.HasPicture());
  // A tall picture is as high as 190 pixels less the name block allows.
  EXPECT_EQ(picture.GetLineHeight(row), 190 + 4);
}

}  // namespace
