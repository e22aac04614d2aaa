// The affine pixel blast on small pixel maps whose pixels name their own place, against
// hand-worked results: one-to-one and transposed copies, a degenerate shape, keyed copy and
// add, the dim mode at 16 and 32 bits, depths that refuse modes, and guard bytes around the
// destination that must never change.

#include "render/UAffineBlast.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/UPixelDimmers.h"

namespace {

// A pixel map over a buffer with guard bytes before and after it.
class Map {
 public:
  Map(int width, int height, int depth, unsigned long format = 0)
      : fBytes(depth / 8), fRowBytes(width * (depth / 8)), fStore(kGuard * 2 + std::size_t(fRowBytes * height), 0xA5) {
    fPixMap.baseAddr = reinterpret_cast<Ptr>(fStore.data() + kGuard);
    std::memset(fPixMap.baseAddr, 0, std::size_t(fRowBytes * height));
    fPixMap.rowBytes = SInt16(fRowBytes | 0x8000);
    fPixMap.bounds = Rect{0, 0, SInt16(height), SInt16(width)};
    fPixMap.pixelSize = SInt16(depth);
    fPixMap.pixelFormat = format;
    fPtr = &fPixMap;
  }
  PixMapHandle Handle() { return &fPtr; }
  unsigned long Get(int v, int h) const {
    unsigned long value = 0;
    std::memcpy(&value, fStore.data() + kGuard + v * fRowBytes + h * fBytes, std::size_t(fBytes));
    return value;
  }
  void Set(int v, int h, unsigned long value) {
    std::memcpy(fStore.data() + kGuard + v * fRowBytes + h * fBytes, &value, std::size_t(fBytes));
  }
  bool GuardsIntact() const {
    for (std::size_t i = 0; i < kGuard; ++i)
      if (fStore[i] != 0xA5 || fStore[fStore.size() - 1 - i] != 0xA5) return false;
    return true;
  }

 private:
  static constexpr std::size_t kGuard = 4096;
  int fBytes, fRowBytes;
  std::vector<UInt8> fStore;
  PixMap fPixMap;
  PixMap* fPtr = nullptr;
};

// 100 x 20 source at 32 bits: the pixel at (row, column) is row << 8 | column, plus one.
Map Source32() {
  Map m(100, 20, 32);
  for (int v = 0; v < 20; ++v)
    for (int h = 0; h < 100; ++h) m.Set(v, h, (unsigned long)(v << 8 | h) + 1);
  return m;
}

const FPoint kS1(0, 0), kS2(0, 100), kS3(20, 0);

TEST(AffineBlast, CopiesTheRectangleOneToOneAndTransposed) {
  Map source = Source32();
  Map straight(200, 200, 32);
  AffineBlastFromRect(source.Handle(), straight.Handle(), kS1, kS2, kS3, FPoint(50, 50), FPoint(50, 150), FPoint(70, 50),
                      0, kBlastCopy, 0, false);
  for (int v = 40; v < 80; ++v)
    for (int h = 40; h < 160; ++h) {
      const bool inside = v >= 50 && v < 70 && h >= 50 && h < 150;
      ASSERT_EQ(straight.Get(v, h), inside ? (unsigned long)((v - 50) << 8 | (h - 50)) + 1 : 0) << v << ", " << h;
    }
  EXPECT_TRUE(straight.GuardsIntact());

  Map turned(200, 200, 32);
  AffineBlastFromRect(source.Handle(), turned.Handle(), kS1, kS2, kS3, FPoint(50, 50), FPoint(150, 50), FPoint(50, 70),
                      0, kBlastCopy, 0, false);
  // Source columns become destination rows, source rows destination columns.
  EXPECT_EQ(turned.Get(50, 50), 1u);
  EXPECT_EQ(turned.Get(149, 50), (unsigned long)99 + 1);
  EXPECT_EQ(turned.Get(50, 69), (unsigned long)(19 << 8) + 1);
  EXPECT_EQ(turned.Get(149, 69), (unsigned long)(19 << 8 | 99) + 1);
  EXPECT_EQ(turned.Get(150, 50), 0u);
  EXPECT_EQ(turned.Get(50, 70), 0u);
}

TEST(AffineBlast, CollinearCornersGiveAMapThatIsNotUsableAndDrawNoWholePixel) {
  Map source = Source32();
  Map line(200, 200, 32);
  // A diagonal line: the map is not usable, and a pixel the shape spans could only take the
  // source pixel at the centroid (6.67, 33.3); a line spans no whole pixel, so none is drawn.
  AffineBlastFromRect(source.Handle(), line.Handle(), kS1, kS2, kS3, FPoint(10, 10), FPoint(20, 20), FPoint(30, 30), 0,
                      kBlastCopy, 0, false);
  int written = 0;
  for (int v = 0; v < 200; ++v)
    for (int h = 0; h < 200; ++h)
      if (line.Get(v, h) != 0) {
        EXPECT_EQ(line.Get(v, h), (unsigned long)(6 << 8 | 33) + 1);
        ++written;
      }
  EXPECT_EQ(written, 0);
  EXPECT_TRUE(line.GuardsIntact());
  EXPECT_FALSE(TMatrixFloat3By3For2DGraphics(FPoint(10, 10), FPoint(20, 20), FPoint(30, 30), kS1, kS2, kS3).fUsable);
  EXPECT_TRUE(TMatrixFloat3By3For2DGraphics(FPoint(50, 50), FPoint(50, 150), FPoint(70, 50), kS1, kS2, kS3).fUsable);
}

TEST(AffineBlast, KeyedCopyAndSaturatingAdd) {
  Map source(2, 1, 32);
  source.Set(0, 0, 0x00C8C8C8);
  source.Set(0, 1, 0x00123456);  // the key
  Map keyed(4, 1, 32), added(4, 1, 32), copied(4, 1, 32);
  for (Map* m : {&keyed, &added, &copied})
    for (int h = 0; h < 4; ++h) m->Set(0, h, 0x00646464);
  const FPoint s1(0, 0), s2(0, 2), s3(1, 0), d1(0, 0), d2(0, 2), d3(1, 0);
  AffineBlastFromRect(source.Handle(), keyed.Handle(), s1, s2, s3, d1, d2, d3, 0x00123456, kBlastKeyed, 0, false);
  EXPECT_EQ(keyed.Get(0, 0), 0x00C8C8C8u);
  EXPECT_EQ(keyed.Get(0, 1), 0x00646464u) << "the key is transparent";
  AffineBlastFromRect(source.Handle(), copied.Handle(), s1, s2, s3, d1, d2, d3, 0x00123456, kBlastCopy, 0, false);
  EXPECT_EQ(copied.Get(0, 1), 0x00123456u) << "copy mode copies the key too";
  AffineBlastFromRect(source.Handle(), added.Handle(), s1, s2, s3, d1, d2, d3, 0x00123456, kBlastAdd, 70000, false);
  EXPECT_EQ(added.Get(0, 0), 0x00FFFFFFu) << "200 + 100 saturates at 255";
  EXPECT_EQ(added.Get(0, 1), 0x00646464u);
}

TEST(AffineBlast, DimModeAndTheDepthsThatRefuseModes) {
  struct Case {
    int depth;
    unsigned long format, pixel;
    short mode;
    long factor;
    unsigned long expected;
  };
  constexpr Case kCases[] = {
      {16, kPixelFormat565, 0xFFFF, kBlastDim, 2048, 0x0821},
      {16, 0, 0x7FFF, kBlastDim, 2048, 0x0421},
      {16, kPixelFormat565, 0xFFFF, kBlastDim, 2049, 0x0020},
      {32, 0, 0xFF804020, kBlastDim, 65536, 0xFF804020},
      {32, 0, 0xFF804020, kBlastDim, 32768, 0x00402010},
      {8, 0, 0x77, kBlastDim, 65536, 0},    // 8 bits: no mode above 400
      {8, 0, 0x77, kBlastCopy, 0, 0x77},
      {32, 0, 0x1, kBlastRecolour, 0, 0},  // not built: draws nothing
  };
  for (const Case& c : kCases) {
    Map source(1, 1, c.depth, c.format), target(1, 1, c.depth, c.format);
    source.Set(0, 0, c.pixel);
    AffineBlastFromRect(source.Handle(), target.Handle(), FPoint(0, 0), FPoint(0, 1), FPoint(1, 0), FPoint(0, 0),
                        FPoint(0, 1), FPoint(1, 0), 0xFFFFFFFF, c.mode, c.factor, false);
    EXPECT_EQ(target.Get(0, 0), c.expected) << c.depth << " bits, mode " << c.mode << ", factor " << c.factor;
  }
  // Maps of different depths draw nothing.
  Map s16(1, 1, 16), d32(1, 1, 32);
  s16.Set(0, 0, 0xFFFF);
  AffineBlastFromRect(s16.Handle(), d32.Handle(), FPoint(0, 0), FPoint(0, 1), FPoint(1, 0), FPoint(0, 0), FPoint(0, 1),
                      FPoint(1, 0), 0, kBlastCopy, 0, false);
  EXPECT_EQ(d32.Get(0, 0), 0u);
}

TEST(AffineBlast, ShapesReachingPastTheDestinationWriteOnlyInsideIt) {
  Map source = Source32();
  Map small(30, 30, 32);
  // A rotated parallelogram far larger than the destination, and one partly off each edge.
  const FPoint shapes[][3] = {{FPoint(-50, 10), FPoint(10, 90), FPoint(40, -60)},
                              {FPoint(-5, -5), FPoint(-5, 40), FPoint(40, -5)},
                              {FPoint(25, 25), FPoint(25, 60), FPoint(60, 20)}};
  for (const auto& d : shapes) {
    AffineBlastFromRect(source.Handle(), small.Handle(), kS1, kS2, kS3, d[0], d[1], d[2], 0, kBlastCopy, 0, false);
    AffineBlastFromRect(source.Handle(), small.Handle(), kS1, kS2, kS3, d[0], d[1], d[2], 0, kBlastCopy, 0, true);
    EXPECT_TRUE(small.GuardsIntact());
  }
}

}  // namespace
