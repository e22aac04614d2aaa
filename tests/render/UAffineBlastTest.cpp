// The affine pixel blast on small pixel maps whose pixels name their own place, against
// hand-worked results: one-to-one and transposed copies, a degenerate shape, keyed copy and
// add, recolouring, the dim mode at 16 and 32 bits with and without a tint, the shade mode
// and its brightness plane, depths that refuse modes, and guard bytes around the
// destination that must never change; and the smooth variants against a floating-point
// bilinear reference written by tests/fixtures/render/make_blast_bilinear.py.

#include "render/UAffineBlast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/TPixelInterpolatorFloat.h"
#include "render/UPixelDimmers.h"
#include "tests/support/BuildFolders.h"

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
                      0, kBlastCopy, 0, 0, 0, false);
  for (int v = 40; v < 80; ++v)
    for (int h = 40; h < 160; ++h) {
      const bool inside = v >= 50 && v < 70 && h >= 50 && h < 150;
      ASSERT_EQ(straight.Get(v, h), inside ? (unsigned long)((v - 50) << 8 | (h - 50)) + 1 : 0) << v << ", " << h;
    }
  EXPECT_TRUE(straight.GuardsIntact());

  Map turned(200, 200, 32);
  AffineBlastFromRect(source.Handle(), turned.Handle(), kS1, kS2, kS3, FPoint(50, 50), FPoint(150, 50), FPoint(50, 70),
                      0, kBlastCopy, 0, 0, 0, false);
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
                      kBlastCopy, 0, 0, 0, false);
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
  AffineBlastFromRect(source.Handle(), keyed.Handle(), s1, s2, s3, d1, d2, d3, 0x00123456, kBlastKeyed, 0, 0, 0, false);
  EXPECT_EQ(keyed.Get(0, 0), 0x00C8C8C8u);
  EXPECT_EQ(keyed.Get(0, 1), 0x00646464u) << "the key is transparent";
  AffineBlastFromRect(source.Handle(), copied.Handle(), s1, s2, s3, d1, d2, d3, 0x00123456, kBlastCopy, 0, 0, 0, false);
  EXPECT_EQ(copied.Get(0, 1), 0x00123456u) << "copy mode copies the key too";
  AffineBlastFromRect(source.Handle(), added.Handle(), s1, s2, s3, d1, d2, d3, 0x00123456, kBlastAdd, 70000, 0, 0, false);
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
      {8, 0, 0x77, kBlastShade, 0x7F7F7F00, 0},
      {8, 0, 0x77, kBlastCopy, 0, 0x77},
      {8, 0, 0x77, kBlastAdd, 65536, 0x77},  // as keyed copy
      {32, 0, 0x1, 700, 0, 0},               // no such mode: nothing
  };
  for (const Case& c : kCases) {
    Map source(1, 1, c.depth, c.format), target(1, 1, c.depth, c.format);
    source.Set(0, 0, c.pixel);
    AffineBlastFromRect(source.Handle(), target.Handle(), FPoint(0, 0), FPoint(0, 1), FPoint(1, 0), FPoint(0, 0),
                        FPoint(0, 1), FPoint(1, 0), 0xFFFFFFFF, c.mode, c.factor, 0, 0, false);
    EXPECT_EQ(target.Get(0, 0), c.expected) << c.depth << " bits, mode " << c.mode << ", factor " << c.factor;
  }
  // Maps of different depths draw nothing.
  Map s16(1, 1, 16), d32(1, 1, 32);
  s16.Set(0, 0, 0xFFFF);
  AffineBlastFromRect(s16.Handle(), d32.Handle(), FPoint(0, 0), FPoint(0, 1), FPoint(1, 0), FPoint(0, 0), FPoint(0, 1),
                      FPoint(1, 0), 0, kBlastCopy, 0, 0, 0, false);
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
    AffineBlastFromRect(source.Handle(), small.Handle(), kS1, kS2, kS3, d[0], d[1], d[2], 0, kBlastCopy, 0, 0, 0, false);
    AffineBlastFromRect(source.Handle(), small.Handle(), kS1, kS2, kS3, d[0], d[1], d[2], 0, kBlastCopy, 0, 0, 0, true);
    EXPECT_TRUE(small.GuardsIntact());
  }
}

// One source pixel onto one destination pixel, in each of the modes that take colours.
TEST(AffineBlast, RecolourTintAddAndShadeOnOnePixel) {
  struct Case {
    const char* what;
    int depth;
    unsigned long format, source, destination, key;
    short mode;
    long factor;
    unsigned long replacement, tint, expected;
  };
  constexpr Case kCases[] = {
      {"recolour a pixel of the tint colour", 32, 0, 0x10, 0x00ABCDEF, 0xFF, kBlastRecolour, 0, 0x123456, 0x00ABCDEF,
       0x123456},
      {"recolour leaves other colours", 32, 0, 0x10, 0x00ABCDEE, 0xFF, kBlastRecolour, 0, 0x123456, 0x00ABCDEF,
       0x00ABCDEE},
      {"recolour skips the key", 32, 0, 0xFF, 0x00ABCDEF, 0xFF, kBlastRecolour, 0, 0x123456, 0x00ABCDEF, 0x00ABCDEF},
      {"recolour at 8 bits", 8, 0, 0x10, 0x33, 0xFF, kBlastRecolour, 0, 0x44, 0x33, 0x44},
      {"add saturates a 32-bit channel", 32, 0, 0x00C8C864, 0x00646464, 0, kBlastAdd, 65536, 0, 0, 0x00FFFFC8},
      // 31 + 16, 16 + 16 and 16 + 16 in the 5-bit fields all stop at 31.
      {"add saturates 1-5-5-5 at 31", 16, 0, 0x7C00 | 0x0200 | 0x0010, 0x4000 | 0x0200 | 0x0010, 0, kBlastAdd, 65536,
       0, 0, 0x7FFF},
      {"add saturates 5-6-5 green at 63", 16, kPixelFormat565, 0x07E0, 0x0400, 0, kBlastAdd, 65536, 0, 0, 0x07E0},
      // Tint: each channel max(c, T) + min(c, T) / 4; 200 and 40 give 210, 0 and 100 give 100.
      {"dim with a tint", 32, 0, 0xFFC80000, 0, 0, kBlastDim, 65536, 0, 0x00286400, 0x00D26400},
      {"tint after halving", 32, 0, 0x00C80000, 0, 0, kBlastDim, 32768, 0, 0x00286400, 0x006E6400},
      {"tint caps at the maximum", 32, 0, 0x00F00000, 0, 0, kBlastDim, 65536, 0, 0x00F00000, 0x00FF0000},
      {"tint at 1-5-5-5", 16, 0, 0x7C00, 0, 0, kBlastDim, 65536, 0, 0x0010, 0x7C10},
      // The shade mode's factor from the plane: all three vertices at 128/255.
      {"shade halves", 32, 0, 0xFF804020, 0, 0, kBlastShade, 0x80808000, 0, 0, 0x00402010},
      {"shade with a tint", 32, 0, 0x00C80000, 0, 0, kBlastShade, 0x80808000, 0, 0x00286400, 0x006E6400},
  };
  for (const Case& c : kCases) {
    Map source(1, 1, c.depth, c.format), target(1, 1, c.depth, c.format);
    source.Set(0, 0, c.source);
    target.Set(0, 0, c.destination);
    AffineBlastFromRect(source.Handle(), target.Handle(), FPoint(0, 0), FPoint(0, 1), FPoint(1, 0), FPoint(0, 0),
                        FPoint(0, 1), FPoint(1, 0), c.key, c.mode, c.factor, c.replacement, c.tint, false);
    EXPECT_EQ(target.Get(0, 0), c.expected) << c.what;
  }
}

TEST(BrightnessPlane, VertexBrightnessesFromThePackedBytesAndTheDarkSide) {
  TPixelInterpolatorFloat::SetDarkSideBrightness(0.05);
  TPixelInterpolatorFloat plane;
  plane.SetupForInterpolationFloat(0xFF000000, FPoint(0, 0), FPoint(0, 10), FPoint(10, 0));
  TPixelInterpolatorFloat::SetDarkSideBrightness(0.0);
  EXPECT_DOUBLE_EQ(plane.fVertex[0].brightness, 1.0) << "capped at 1.0";
  EXPECT_DOUBLE_EQ(plane.fVertex[1].brightness, 0.05);
  EXPECT_DOUBLE_EQ(plane.fVertex[2].brightness, 0.05);
  EXPECT_DOUBLE_EQ(plane.fMinimum, 0.05);
  EXPECT_DOUBLE_EQ(plane.fMaximum, 1.0);
  // The plane passes through the vertices, (h, v) = (0, 0), (10, 0) and (0, 10).
  EXPECT_NEAR(plane.Brightness(0, 0), 1.0, 1e-12);
  EXPECT_NEAR(plane.Brightness(10, 0), 0.05, 1e-12);
  EXPECT_NEAR(plane.Brightness(0, 10), 0.05, 1e-12);
  EXPECT_NEAR(plane.fA, -0.095, 1e-12);
}

TEST(AffineBlast, TheShadeModeFollowsThePlaneAcrossARowAndTheDarkSideWithoutBytes) {
  // A white 10 x 1 source onto a 10 x 2 strip: brightness 1.0 at the left corners, 0 at the right.
  Map source(10, 1, 32), target(10, 2, 32);
  for (int h = 0; h < 10; ++h) source.Set(0, h, 0x00FFFFFF);
  AffineBlastFromRect(source.Handle(), target.Handle(), FPoint(0, 0), FPoint(0, 10), FPoint(1, 0), FPoint(0, 0),
                      FPoint(0, 10), FPoint(2, 0), 0, kBlastShade, 0xFF00FF00, 0, 0, false);
  unsigned long previous = 0x100;
  for (int h = 0; h < 10; ++h) {
    const unsigned long blue = target.Get(0, h) & 0xFF;
    EXPECT_LT(blue, previous) << "darker to the right, column " << h;
    previous = blue;
  }
  EXPECT_EQ(target.Get(0, 0) & 0xFF, 255u) << "brightness 1.0 at the left edge";
  // Packed bytes of 0: every pixel at the dark side's brightness.
  TPixelInterpolatorFloat::SetDarkSideBrightness(0.25);
  AffineBlastFromRect(source.Handle(), target.Handle(), FPoint(0, 0), FPoint(0, 10), FPoint(1, 0), FPoint(0, 0),
                      FPoint(0, 10), FPoint(2, 0), 0, kBlastShade, 0, 0, 0, false);
  TPixelInterpolatorFloat::SetDarkSideBrightness(0.0);
  for (int h = 0; h < 10; ++h) EXPECT_EQ(target.Get(1, h), 0x003F3F3Fu) << "a quarter of 255, column " << h;
}

// ---------------------------------------------------------------------------------------
// The smooth variants against the plain-Python bilinear reference.

struct ReferenceCase {
  FPoint d1, d2, d3;
  struct Pixel {
    int v, h;
    double value;
  };
  std::vector<Pixel> pixels;
};

struct Reference {
  int width = 0, height = 0;
  std::vector<int> grey;
  std::vector<ReferenceCase> cases;
};

Reference ReadReference() {
  Reference ref;
  std::ifstream file(testsupport::SourceFolder() + "/tests/fixtures/render/blast_bilinear.txt");
  std::string word;
  while (file >> word) {
    if (word[0] == '#') {
      std::getline(file, word);
    } else if (word == "source") {
      file >> ref.width >> ref.height;
      ref.grey.resize(std::size_t(ref.width * ref.height));
      for (int& g : ref.grey) file >> g;
    } else if (word == "case") {
      ReferenceCase c;
      std::size_t count = 0;
      file >> c.d1.v >> c.d1.h >> c.d2.v >> c.d2.h >> c.d3.v >> c.d3.h >> count;
      for (std::size_t i = 0; i < count && file; ++i) {
        ReferenceCase::Pixel p{};
        file >> p.v >> p.h >> p.value;
        c.pixels.push_back(p);
      }
      ref.cases.push_back(c);
    }
  }
  return ref;
}

class SmoothBlast : public ::testing::Test {
 protected:
  void SetUp() override { SetInterpolatedBlits(true); }
  void TearDown() override { SetInterpolatedBlits(false); }
};

TEST_F(SmoothBlast, AddAndShadeMatchFloatingPointBilinearWithinOneGreyLevel) {
  const Reference ref = ReadReference();
  ASSERT_EQ(ref.cases.size(), 12u);
  Map source(ref.width, ref.height, 32);
  for (int v = 0; v < ref.height; ++v)
    for (int h = 0; h < ref.width; ++h) {
      const unsigned long g = unsigned(ref.grey[std::size_t(v * ref.width + h)]);
      source.Set(v, h, g << 16 | g << 8 | g);
    }
  const FPoint s1(0, 0), s2(0, float(ref.width)), s3(float(ref.height), 0);
  struct Mode {
    short mode;
    long factor;
  };
  // Add onto black with a factor of 1.0, and shade with every vertex at full brightness.
  for (const Mode m : {Mode{kBlastAdd, 65536}, Mode{kBlastShade, long(0xFFFFFF00)}}) {
    for (const ReferenceCase& c : ref.cases) {
      Map target(96, 96, 32);
      AffineBlastFromRect(source.Handle(), target.Handle(), s1, s2, s3, c.d1, c.d2, c.d3, 0xFF000000, m.mode,
                          m.factor, 0, 0, false);
      ASSERT_FALSE(c.pixels.empty());
      for (const ReferenceCase::Pixel& p : c.pixels) {
        const unsigned long pixel = target.Get(p.v, p.h);
        const long floorValue = long(std::floor(p.value));
        for (int shift : {0, 8, 16}) {
          const long channel = long((pixel >> shift) & 0xFF);
          EXPECT_LE(std::labs(channel - floorValue), 1)
              << "mode " << m.mode << " at (" << p.v << ", " << p.h << "): " << channel << " against " << p.value;
        }
      }
      EXPECT_TRUE(target.GuardsIntact());
    }
  }
}

TEST_F(SmoothBlast, AddSkipsTheKeyAndOnlyNearestPixelsDecideWhatIsDrawn) {
  // A 2 x 1 source: the left pixel is the key. The smooth add leaves the key's destination
  // pixels alone and blends where the nearest pixel is not the key.
  Map source(2, 1, 32), target(4, 1, 32);
  source.Set(0, 0, 0x00000001);
  source.Set(0, 1, 0x00808080);
  AffineBlastFromRect(source.Handle(), target.Handle(), FPoint(0, 0), FPoint(0, 2), FPoint(1, 0), FPoint(0, 0),
                      FPoint(0, 4), FPoint(1, 0), 0x00000001, kBlastAdd, 65536, 0, 0, false);
  EXPECT_EQ(target.Get(0, 0), 0u);
  EXPECT_EQ(target.Get(0, 1), 0u) << "the key is the nearest pixel";
  EXPECT_NE(target.Get(0, 2), 0u);
  EXPECT_NE(target.Get(0, 3), 0u);
}

TEST_F(SmoothBlast, ShapesReachingPastBothMapsReadAndWriteOnlyInside) {
  Map source = Source32();
  Map small(30, 30, 32);
  const FPoint shapes[][3] = {{FPoint(-50, 10), FPoint(10, 90), FPoint(40, -60)},
                              {FPoint(-5, -5), FPoint(-5, 40), FPoint(40, -5)},
                              {FPoint(25, 25), FPoint(25, 60), FPoint(60, 20)}};
  // Source corners at the source's very edges, so that samples fall a row and column outside.
  for (const auto& d : shapes) {
    for (short mode : {kBlastAdd, kBlastShade}) {
      AffineBlastFromRect(source.Handle(), small.Handle(), FPoint(0, 0), FPoint(0, 100), FPoint(20, 0), d[0], d[1],
                          d[2], 0, mode, mode == kBlastAdd ? 65536 : long(0xFF80FF00), 0, 0, false);
      EXPECT_TRUE(small.GuardsIntact());
      EXPECT_TRUE(source.GuardsIntact());
    }
  }
}

}  // namespace
