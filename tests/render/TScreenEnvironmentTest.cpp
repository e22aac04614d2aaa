// Screen environments: on and off screen, pixel addresses and values, copies of the world,
// the main screen's format, and the palette.

#include "render/TScreenEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "DrawingTestFixture.h"
#include "foundation/files/UPicture.h"
#include "foundation/geometry/QDRect.h"
#include "platform/GLContext.h"
#include "platform/Image.h"
#include "platform/Movies.h"
#include "platform/Resources.h"
#include "render/CRGBColor.h"
#include "render/TOstrelGDI.h"
#include "render/TFrameCompressor.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Gives each test a main screen 1024 pixels wide and 768 high, and takes it away afterwards. The
// device list and the probed format are shared by the tests, so PixelFormatChanged follows each
// change of devices.
class ScreenEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    SetScreenDevices({GDevice{Rect{0, 0, 768, 1024}}});
    TScreenEnvironment::PixelFormatChanged();
  }
  void TearDown() override {
    SetScreenDevices({});
    TScreenEnvironment::PixelFormatChanged();
    TScreenEnvironment::sCurrentDevicePixelSize = 32;
  }
};

}  // namespace

TEST_F(ScreenEnvironment, ANewEnvironmentIsOnScreenAndItsPixelCallsDoNothing) {
  TScreenEnvironment environment;
  EXPECT_EQ(environment.GetPixelDepth(), 32);
  EXPECT_FALSE(environment.IsOffscreen());
  environment.PBSetPixel(1, 1, 0xFFFFFFFF);
  // Filled with a valid but unrelated address, so that a call which set the pointer, even to null,
  // would be noticed.
  unsigned char* address = reinterpret_cast<unsigned char*>(&environment);
  EXPECT_EQ(environment.PBGetPixel(1, 1, address), 0u);
  EXPECT_EQ(address, reinterpret_cast<unsigned char*>(&environment)) << "the address is left alone";
  EXPECT_EQ(environment.GetPicture(), nullptr);
  Media media = NewMedia();
  // On screen there is no world to take a frame from. The call still returns 0, so the empty
  // sample list is what tells that nothing was added.
  EXPECT_EQ(environment.AddImageToMedia(media, QDRect(0, 0, 10, 10), 10), 0);
  EXPECT_TRUE((*media)->samples.empty());
  DisposeMedia(media);
}

TEST_F(ScreenEnvironment, PixelsAreAddressedByRowBytesAndOnlyTheBufferBoundsAreChecked) {
  TScreenEnvironment environment;
  ASSERT_TRUE(environment.Setup(TScreenEnvironment::kOffScreen, QDRect(0, 0, 100, 100), QDPoint(0, 0), nullptr));
  EXPECT_TRUE(environment.IsOffscreen());
  EXPECT_EQ(environment.GetPixelDepth(), 32);
  EXPECT_EQ(environment.GetRowBytes(), 400);
  environment.StartDrawing();
  unsigned char* base = environment.GetBaseAddress();
  ASSERT_NE(base, nullptr);
  std::fill(base, base + 40000, 0);
  struct Case {
    short x, y;
    long offset;  // -1: skipped
  };
  // The offset is y * 400 + x * 4, and only that offset is checked against the 40000 bytes. So
  // (100, 2) gives 1200, the first pixel of row 3, and is written, while (10, 100) gives 40040 and
  // (-1, 0) gives -4, and both are skipped. (99, 99) is the last word, at 39996.
  const Case cases[] = {{10, 2, 840}, {100, 2, 1200}, {10, 100, -1}, {-1, 0, -1}, {99, 99, 39996}};
  for (const Case& c : cases) {
    // Adding x gives each written pixel its own low byte, 0x3A for x = 10 and 0x93 for x = 99,
    // with no carry into the next byte.
    const unsigned long value = 0xFF102030ul + unsigned(c.x);
    environment.PBSetPixel(c.x, c.y, value);
    if (c.offset < 0) continue;
    const unsigned char* p = base + c.offset;
    EXPECT_EQ(p[0], 0xFF) << c.x << ", " << c.y;
    EXPECT_EQ(p[3], UInt8(0x30 + c.x)) << "big-endian words";
    unsigned char* address = nullptr;
    EXPECT_EQ(environment.PBGetPixel(c.x, c.y, address), value);
    EXPECT_EQ(address, p);
  }
  long written = 0;
  for (long i = 0; i < 40000; ++i) written += base[i] != 0 ? 1 : 0;
  // Three of the five cases write, four bytes each, which makes at most 12.
  EXPECT_LE(written, 12) << "the skipped pixels wrote nothing";
  // A pixel outside reads, and points to, the first pixel.
  unsigned char* address = nullptr;
  environment.PBSetPixel(0, 0, 0xFF0A0B0Cul);
  EXPECT_EQ(environment.PBGetPixel(-5, 300, address), 0xFF0A0B0Cul);
  EXPECT_EQ(address, base);
  environment.StopDrawing();
  EXPECT_FALSE(environment.IsDrawing());
}

TEST_F(ScreenEnvironment, TheOriginSetsTheLocalCoordinatesOfTheFirstPixel) {
  TScreenEnvironment environment;
  ASSERT_TRUE(environment.Setup(TScreenEnvironment::kOffScreen, QDRect(50, 20, 70, 60), QDPoint(5, 10), nullptr));
  Rect bounds;
  GetPixBounds(environment.GetPixMap(), &bounds);
  // Rectangles are given as top, left, bottom, right and points as v, h. The origin is subtracted:
  // top 50 - 5 = 45 and left 20 - 10 = 10, and the size stays 20 high by 40 wide.
  EXPECT_EQ(bounds, (Rect{45, 10, 65, 50}));
  environment.StartDrawing();
  environment.PBSetPixel(10, 45, 0xFFFFFFFFul);
  EXPECT_EQ(environment.GetBaseAddress()[0], 0xFF) << "(10, 45) is the first pixel";
  environment.StopDrawing();
}

TEST_F(ScreenEnvironment, ColourValuesFollowThePixelFormat) {
  const CRGBColor colour(65535, 32768, 0);
  TScreenEnvironment environment;
  EXPECT_EQ(environment.GetColourValue(colour), 0xFFFF8000ul) << "no world: 32 bits (bytes 255, 255, 128, 0)";
  ASSERT_TRUE(environment.Setup(TScreenEnvironment::kOffScreen, QDRect(0, 0, 4, 4), QDPoint(0, 0), nullptr));
  EXPECT_EQ(environment.GetColourValue(colour), 0xFFFF8000ul);

  struct Case {
    OSType format;
    unsigned long value;
  };
  // Components are cut from 16 bits to the field's width: 32768 becomes 128 in eight bits and
  // 32768 >> 11 = 16 in five. The 1-5-5-5 value has its top bit set, 0xFE00 in all. The 5-6-5
  // format gives 0 here.
  const Case cases[] = {
      {k32ARGBPixelFormat, 0xFFFF8000ul},
      {k16BE555PixelFormat, 0x8000ul | (31ul << 10) | (16ul << 5) | 0ul},
      {k8IndexedPixelFormat, 17},  // the nearest of the system table: (FF, 99, 00), the cube running down from white
      {k16LE565PixelFormat, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TScreenEnvironment::ColourValueInFormat(colour, c.format), c.value) << c.format;
  }
}

TEST_F(ScreenEnvironment, OnScreenAgainReleasesTheWorld) {
  TScreenEnvironment environment;
  ASSERT_TRUE(environment.Setup(TScreenEnvironment::kOffScreen, QDRect(0, 0, 10, 10), QDPoint(0, 0), nullptr));
  EXPECT_NE(environment.GetGWorld(), nullptr);
  ASSERT_TRUE(environment.Setup(TScreenEnvironment::kOnScreen, QDRect(0, 0, 10, 10), QDPoint(0, 0), nullptr));
  EXPECT_EQ(environment.GetGWorld(), nullptr);
  EXPECT_FALSE(environment.IsOffscreen());
  environment.DeallocateOffscreen();  // nothing left to release
  EXPECT_EQ(environment.GetPixMap(), nullptr);
}

TEST_F(ScreenEnvironment, AWorldThatCannotBeMadeLeavesTheEnvironmentOnScreen) {
  TScreenEnvironment environment;
  // Rows of 32768 bytes are more than a pixel map holds.
  EXPECT_FALSE(environment.Setup(TScreenEnvironment::kOffScreen, QDRect(0, 0, 10, 8192), QDPoint(0, 0), nullptr));
  EXPECT_FALSE(environment.IsOffscreen());
  EXPECT_EQ(environment.GetGWorld(), nullptr);
}

TEST_F(ScreenEnvironment, TheMainScreenIsProbedWhenAsked) {
  TScreenEnvironment::PixelFormatChanged();
  TScreenEnvironment::sCurrentDevicePixelSize = 32;
  EXPECT_EQ(TScreenEnvironment::GetCurrentPixelDepth(nullptr), 32);
  // The last field is the depth, now 16 bits. PixelFormatChanged has to follow, so that the next
  // query looks at the new device and not at what was found before.
  SetScreenDevices({GDevice{Rect{0, 0, 768, 1024}, true, true, -1, 16}});
  TScreenEnvironment::PixelFormatChanged();
  long format = 0, depth = 0;
  EXPECT_EQ(TScreenEnvironment::GetCurrentPixelFormat(&format), 16);
  EXPECT_EQ(format, 16);
  EXPECT_EQ(TScreenEnvironment::GetCurrentPixelDepth(&depth), 16);
  EXPECT_EQ(depth, 16);
}

TEST_F(ScreenEnvironment, TheWorldBecomesAPictureAMovieFrameAndACopyOnTheWindow) {
  TScreenEnvironment environment;
  ASSERT_TRUE(environment.Setup(TScreenEnvironment::kOffScreen, QDRect(0, 0, 8, 16), QDPoint(0, 0), nullptr));
  environment.StartDrawing();
  environment.FillAllAsBlack();
  environment.PBSetPixel(3, 2, environment.GetColourValue(CRGBColor(65535, 0, 0)));
  environment.StopDrawing();

  PicHandle picture = environment.GetPicture();
  ASSERT_NE(picture, nullptr);
  RGBAImage image;
  ASSERT_TRUE(UPicture::PictureToImage(picture, image));
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 8);
  EXPECT_EQ(image.PixelAt(3, 2)[0], 255);
  EXPECT_EQ(image.PixelAt(4, 2)[0], 0);
  UPicture::DisposePicture(picture);

  TFrameCompressor::GetCompression().EndSequence();  // a new recording
  Media media = NewMedia();
  EXPECT_EQ(environment.AddImageToMedia(media, QDRect(0, 0, 4, 8), 20), 0);
  ASSERT_EQ((*media)->samples.size(), 1u);
  EXPECT_EQ((*media)->samples[0].data.size(), 4u * 8 * 4);
  EXPECT_EQ((*media)->samples[0].duration, 20);
  // Rows of the frame are 8 pixels wide, so pixel (3, 2) starts at byte (2 * 8 + 3) * 4 = 76.
  // Alpha comes first and red is at 77.
  EXPECT_EQ((*media)->samples[0].data[(2 * 8 + 3) * 4 + 1], 255) << "red at (3, 2)";
  EXPECT_EQ(environment.AddImageToMedia(media, QDRect(0, 0, 40, 80), 20), -50) << "outside the world";
  EXPECT_EQ((*media)->samples.size(), 1u);
  DisposeMedia(media);

  drawingtest::OffscreenPort window(20, 12, RGBColor{65535, 65535, 65535});
  const Point offset{-2, -1};  // v, h
  // The offset is subtracted from the world's coordinates: the red pixel (3, 2) lands at (3 + 1, 2
  // + 2) = (4, 4) and the world's black corner at (1, 2). The window's own (0, 0) stays white.
  environment.CopyOnscreen(&offset);
  EXPECT_TRUE(window.IsColour(3 + 1, 2 + 2, 255, 0, 0));
  EXPECT_TRUE(window.IsColour(0, 0, 255, 255, 255)) << "outside the copy";
  EXPECT_TRUE(window.IsColour(1, 2, 0, 0, 0));
}

TEST(Palette, ComesFromItsResourceAndWithoutOneThereIsNoColourTable) {
  // Two entries: pure red and mid grey; 16 bytes of header, then 16 bytes an entry.
  const testsupport::ScratchFolder folder("palette-resources");
  // The first word is the number of entries. Each entry starts with its red, green and blue as
  // 16-bit words, and the rest of its 16 bytes is zero here.
  folder.Write("pltt/1012.hex",
               "0002 0000 0000 0000 0000 0000 0000 0000\n"
               "FFFF 0000 0000 0000 0000 0000 0000 0000\n"
               "8000 8000 8000 0000 0000 0000 0000 0000\n");
  SetResourcesFolder(folder.String());
  TPalette palette;
  palette.SetUpPalette(1012);
  ASSERT_NE(palette.GetColorTable(), nullptr);
  const ColorTable& table = **palette.GetColorTable();
  // ctSize is the index of the last entry, one less than the count.
  EXPECT_EQ(table.ctSize, 1);
  EXPECT_EQ(table.ctTable[0].rgb, (RGBColor{65535, 0, 0}));
  EXPECT_EQ(table.ctTable[1].rgb, (RGBColor{32768, 32768, 32768}));
  EXPECT_NE(GetDefaultPalette(), nullptr);
  // The scratch folder has no 1013, so this set-up must also drop the table left by 1012.
  palette.SetUpPalette(1013);
  EXPECT_EQ(palette.GetColorTable(), nullptr);
  SetResourcesFolder("");
}
