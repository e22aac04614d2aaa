// Pictures: the PICT version 2 layout of a direct-colour image, packed and unpacked.
#include "foundation/files/UPicture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Handles.h"
#include "platform/Image.h"

namespace {

RGBAImage Pattern(int width, int height, bool alpha) {
  RGBAImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Runs (x / 5) and changes, so that packing meets both.
      image.pixels.push_back(UInt8(x / 5 * 40));
      image.pixels.push_back(UInt8(y * 7 + x));
      image.pixels.push_back(UInt8(x < width / 2 ? 200 : 10));
      image.pixels.push_back(alpha ? UInt8(x * 3) : UInt8(255));
    }
  }
  return image;
}

Picture** PictureOfBytes(const std::vector<UInt8>& bytes) {
  return reinterpret_cast<Picture**>(HandleFromBytes(bytes.data(), Size(bytes.size())));
}

TEST(UPicture, ImagesSurviveTheRoundTrip) {
  struct Case {
    int width, height;
    bool alpha;
  };
  // 1 pixel wide: unpacked rows; 70 wide: rows of more than 250 bytes, two-byte counts.
  const Case kCases[] = {{1, 1, false}, {1, 3, true}, {3, 2, false}, {70, 5, true}, {300, 2, false}};
  for (const Case& c : kCases) {
    RGBAImage image = Pattern(c.width, c.height, c.alpha);
    Picture** picture = UPicture::NewPictureFromImage(image);
    ASSERT_NE(picture, nullptr);
    Rect frame = UPicture::GetPictureFrame(picture);
    EXPECT_EQ(frame, (Rect{0, 0, SInt16(c.height), SInt16(c.width)}));
    RGBAImage back;
    ASSERT_TRUE(UPicture::PictureToImage(picture, back)) << c.width << "x" << c.height;
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_EQ(back.pixels, image.pixels) << c.width << "x" << c.height;
    UPicture::DisposePicture(picture);
  }
  EXPECT_EQ(UPicture::NewPictureFromImage(RGBAImage()), nullptr);
  EXPECT_EQ(UPicture::NewPictureFromImage(Pattern(5000, 1, false)), nullptr);
}

// A picture written by hand from Inside Macintosh: Imaging With QuickDraw (appendix A): an
// 8 x 1 direct pixel map whose one row is packed with the PackBits example of Apple's
// Technical Note TN1023 (24 bytes: the red, green and blue planes of the 8 pixels).
TEST(UPicture, ReadsAHandMadePicture) {
  std::vector<UInt8> bytes = {
      0x00, 0x00, 0, 0, 0, 0, 0, 1, 0, 8,  // size, frame (0, 0, 1, 8)
      0x00, 0x11, 0x02, 0xFF,              // version 2
      0x0C, 0x00, 0xFF, 0xFE, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0, 0, 0, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0,
      0x00, 0xA0, 0x00, 0x82,              // a short comment
      0x00, 0x9A,                          // DirectBitsRect
      0x00, 0x00, 0x00, 0xFF,              // base address
      0x80, 0x20,                          // row bytes 32
      0, 0, 0, 0, 0, 1, 0, 8,              // bounds
      0, 0, 0, 4, 0, 0, 0, 0,              // version, pack type 4, pack size
      0, 0x48, 0, 0, 0, 0x48, 0, 0,        // resolutions
      0, 16, 0, 32, 0, 3, 0, 8,            // direct, 32 bits, 3 components of 8 bits
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // plane bytes, table, reserved
      0, 0, 0, 0, 0, 1, 0, 8,              // source
      0, 0, 0, 0, 0, 1, 0, 8,              // destination
      0, 0,                                // srcCopy
      15,                                  // packed row length
      0xFE, 0xAA, 0x02, 0x80, 0x00, 0x2A, 0xFD, 0xAA, 0x03, 0x80, 0x00, 0x2A, 0x22, 0xF7, 0xAA,
      0x00,                                // pad to a word
      0x00, 0xFF};
  const UInt8 kUnpacked[24] = {0xAA, 0xAA, 0xAA, 0x80, 0x00, 0x2A, 0xAA, 0xAA, 0xAA, 0xAA, 0x80, 0x00,
                               0x2A, 0x22, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  Picture** picture = PictureOfBytes(bytes);
  RGBAImage image;
  ASSERT_TRUE(UPicture::PictureToImage(picture, image));
  ASSERT_EQ(image.width, 8);
  ASSERT_EQ(image.height, 1);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(image.PixelAt(x, 0)[0], kUnpacked[x]) << x;
    EXPECT_EQ(image.PixelAt(x, 0)[1], kUnpacked[8 + x]) << x;
    EXPECT_EQ(image.PixelAt(x, 0)[2], kUnpacked[16 + x]) << x;
    EXPECT_EQ(image.PixelAt(x, 0)[3], 255) << x;
  }
  UPicture::DisposePicture(picture);
}

TEST(UPicture, RefusesWhatItCannotRead) {
  RGBAImage image;
  EXPECT_FALSE(UPicture::PictureToImage(nullptr, image));
  // Version 1, an indexed pixel map, a truncated picture.
  std::vector<UInt8> version1 = {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0x11, 0x01, 0xFF};
  std::vector<UInt8> indexed = {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0x11, 2, 0xFF, 0, 0x98, 0, 0};
  Picture** whole = UPicture::NewPictureFromImage(Pattern(20, 4, false));
  Handle block = reinterpret_cast<Handle>(whole);
  std::vector<UInt8> truncated(reinterpret_cast<UInt8*>(*block), reinterpret_cast<UInt8*>(*block) + GetHandleSize(block) - 30);
  UPicture::DisposePicture(whole);
  for (const auto& bytes : {version1, indexed, truncated}) {
    Picture** picture = PictureOfBytes(bytes);
    EXPECT_FALSE(UPicture::PictureToImage(picture, image));
    EXPECT_TRUE(image.IsEmpty());
    UPicture::DisposePicture(picture);
  }
  EXPECT_TRUE(UPicture::LooksLikePicture(version1.data(), long(version1.size())));
  EXPECT_FALSE(UPicture::LooksLikePicture(reinterpret_cast<const UInt8*>("plain text here"), 15));
}

}  // namespace
