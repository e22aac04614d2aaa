/*
 * Lets a test draw into an off-screen world and check the result pixel by pixel or against a
 * stored PNG. The port object redirects the drawing layer in its constructor and puts the old port
 * back in its destructor, so drawing belongs within its lifetime. Its RGBA copy of the world is in
 * the form that the reference comparison takes.
 */
#include <gtest/gtest.h>

#include "DrawingTestFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Image.h"
#include "render/TOstrelGDI.h"
#include "render/TPolygon.h"
#include "tests/support/BuildFolders.h"

namespace drawingtest {

OffscreenPort::OffscreenPort(int width, int height, RGBColor fill) : fWidth(width), fHeight(height), fFill(fill) {
  GetGWorld(&fSavedPort, &fSavedDevice);
  // Rect runs top, left, bottom, right, so height comes before width.
  const Rect bounds{0, 0, SInt16(height), SInt16(width)};
  EXPECT_EQ(QTNewGWorld(&fWorld, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0), noErr);
  gGDI.SetGWorld(fWorld, nullptr);
  PenNormal();
  // EraseRect paints with the back colour, so the fill is the back colour just for the erase;
  // drawing then starts black on white.
  RGBBackColor(&fill);
  EraseRect(&bounds);
  const RGBColor black{0, 0, 0}, white{65535, 65535, 65535};
  RGBForeColor(&black);
  RGBBackColor(&white);
}

OffscreenPort::~OffscreenPort() {
  // The saved port returns before the world is disposed, so the drawing layer isn't left pointing
  // at a freed one.
  gGDI.SetGWorld(fSavedPort, fSavedDevice);
  DisposeGWorld(fWorld);
}

RGBColor OffscreenPort::At(int h, int v) const {
  PixMapHandle pm = GetGWorldPixMap(fWorld);
  // Rows are stepped by row bytes, which may exceed width * 4. Each pixel is A, R, G, B, so p[0]
  // is skipped. The point must lie inside the world.
  const auto* p = reinterpret_cast<const UInt8*>(GetPixBaseAddr(pm)) + v * GetPixRowBytes(pm) + h * 4;
  return RGBColor{p[1], p[2], p[3]};
}

bool OffscreenPort::IsColour(int h, int v, UInt8 red, UInt8 green, UInt8 blue) const {
  const RGBColor c = At(h, v);
  return c.red == red && c.green == green && c.blue == blue;
}

int OffscreenPort::CountChanged() const {
  int n = 0;
  for (int v = 0; v < fHeight; ++v) {
    // The fill has 16-bit components and At gives 8-bit ones, hence the shift: 65535 becomes 255.
    for (int h = 0; h < fWidth; ++h) n += IsColour(h, v, fFill.red >> 8, fFill.green >> 8, fFill.blue >> 8) ? 0 : 1;
  }
  return n;
}

std::vector<UInt8> OffscreenPort::RGBA() const {
  RGBAImage image;
  EXPECT_TRUE(PixMapToRGBAImage(GetGWorldPixMap(fWorld), image));
  return image.pixels;
}

PointCapture::PointCapture() : fPolygon(std::make_unique<TPolygon>()) {}

// Defined here because the header only declares TPolygon, and unique_ptr needs the whole type to
// delete it.
PointCapture::~PointCapture() = default;

std::vector<FPoint> PointCapture::Points() const { return fPolygon->GetPoints(); }

::testing::AssertionResult MatchesReference(const std::vector<UInt8>& rgba, int width, int height,
                                            const std::string& name, int tolerance, double maxMismatchFraction) {
  const std::string path = testsupport::SourceFolder() + "/tests/fixtures/render/" + name + ".png";
  const char* update = std::getenv("CORVANTIS_UPDATE_REFERENCES");
  // A variable that is set but empty still compares.
  if (update != nullptr && *update != 0) {
    std::string error;
    if (!WritePNG(path, rgba.data(), width, height, RowOrder::TopFirst, &error)) {
      return ::testing::AssertionFailure() << "cannot write " << path << ": " << error;
    }
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  RGBAImage reference;
  std::string error;
  if (!ReadPNG(path, reference, &error)) return ::testing::AssertionFailure() << "cannot read " << path << ": " << error;
  if (reference.width != width || reference.height != height) {
    return ::testing::AssertionFailure() << path << " is " << reference.width << " x " << reference.height
                                         << ", the drawing " << width << " x " << height;
  }
  auto close = [&](const UInt8* a, const UInt8* b) {
    // Alpha is left out. With tolerance 48, 100 matches 148 but not 149.
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int(a[c]) - int(b[c])) > tolerance) return false;
    }
    return true;
  };
  long mismatches = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const UInt8* drawn = rgba.data() + (std::size_t(y) * width + x) * 4;
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          const int rx = x + dx, ry = y + dy;
          // Border pixels have fewer neighbours to match; a corner has four candidates, itself
          // included.
          if (rx < 0 || ry < 0 || rx >= width || ry >= height) continue;
          matched = close(drawn, reference.PixelAt(rx, ry));
        }
      }
      mismatches += matched ? 0 : 1;
    }
  }
  // At 100 x 50 and 0.01, 50 mismatches pass and 51 fail.
  if (double(mismatches) <= maxMismatchFraction * width * height) return ::testing::AssertionSuccess();
  const std::string kept = ::testing::TempDir() + name + "-drawn.png";
  WritePNG(kept, rgba.data(), width, height, RowOrder::TopFirst, nullptr);
  return ::testing::AssertionFailure() << mismatches << " of " << width * height << " pixels differ from " << path
                                       << "; the drawing is in " << kept;
}

}  // namespace drawingtest
