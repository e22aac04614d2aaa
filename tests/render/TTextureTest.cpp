// TTexture as an object: the load protocol with its detail and dimming, the header-only
// size query, resampling, tiles cut out of strips, single-pixel samples and the
// alpha-from-black pass.

#include "render/TTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "TextureTestFixture.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "render/TOpenGLColour.h"

using namespace texturetest;

namespace {

// A texture holding width x height B, G, R, A pixels from a function of (x, y).
template <typename Function>
void Fill(TTexture& texture, int width, int height, Function pixel) {
  // The fields are set directly, so no file and no Load is involved. Rows are packed without
  // padding, four bytes a pixel, and the buffer size must equal width * height * 4, because
  // ScaleDown leaves a shorter buffer alone.
  texture.fWidth = width;
  texture.fHeight = height;
  texture.fImageBufferSize = UInt32(width * height * 4);
  texture.fImageBuffer.reset(new UInt8[texture.fImageBufferSize]);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::vector<int> bgra = pixel(x, y);
      // The function must return at least four values, and each is cut to its low eight bits. In
      // an image 5 wide, pixel (2, 1) starts at byte (1 * 5 + 2) * 4 = 28.
      for (int b = 0; b < 4; ++b) texture.fImageBuffer[(std::size_t(y) * width + x) * 4 + b] = UInt8(bgra[b]);
    }
  }
}

// Does no bounds check: the texture must hold a buffer and (x, y) must lie inside it. Element 0 is
// blue and element 3 is alpha.
std::vector<int> PixelOf(const TTexture& texture, int x, int y) {
  const UInt8* p = texture.fImageBuffer.get() + (std::size_t(y) * texture.fWidth + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

using TextureObject = TextureTest;

// ---------------------------------------------------------------------------------------
// Load protocol

TEST_F(TextureObject, NothingToLoadFailsQuietly) {
  TTexture texture;
  EXPECT_FALSE(texture.Load(false));
  LFile noPath;
  EXPECT_FALSE(texture.Load(noPath, false));
  EXPECT_EQ(rendertest::ReadLog(), "");
}

TEST_F(TextureObject, ALoadedImageIsNotReadAgainUntilTheDimmingChanges) {
  WritePNGFile(Path("g.png"), Gradient(4, 4));
  TTexture texture;
  LFile file(Path("g.png"));
  ASSERT_TRUE(texture.Load(file, false));
  // With the file gone, a later Load can only succeed by keeping the pixels already in memory.
  std::filesystem::remove(Path("g.png"));

  EXPECT_TRUE(texture.Load(false));  // same detail and dimming: no read
  EXPECT_TRUE(texture.IsLoaded());

  texture.fRequestedDimming = 20;  // a read is needed, and the file is gone
  EXPECT_FALSE(texture.Load(false));
  EXPECT_FALSE(texture.IsLoaded());
  // The failed read leaves the dimming of the last successful load, not the 20 that was asked for.
  EXPECT_EQ(texture.fLoadedDimming, 0);
}

TEST_F(TextureObject, AFailedReadBlocksReadsUntilUnloaded) {
  // Fifty zero bytes lack the PNG signature, so the file exists but cannot be decoded.
  WriteBytes(Path("g.png"), std::vector<UInt8>(50, 0));
  TTexture texture;
  LFile file(Path("g.png"));
  texture.SetImageFile(file);
  EXPECT_FALSE(texture.Load(false));
  WritePNGFile(Path("g.png"), Gradient(4, 4));  // repaired
  // Empties the log after the first failure, so that whatever it holds below comes from the second
  // Load alone.
  rendertest::ClearLog();
  EXPECT_FALSE(texture.Load(false));
  EXPECT_EQ(rendertest::ReadLog(), "");  // not even tried

  // Starts at 9 by 9 so that the zeros below show GetDimensions writing its argument even when it
  // fails.
  VPoint size(9, 9);
  EXPECT_FALSE(texture.GetDimensions(size));
  EXPECT_EQ(size.v, 0);
  EXPECT_EQ(size.h, 0);

  // UnLoad also clears the remembered failure; without it the repaired file would stay unread.
  texture.UnLoad();
  EXPECT_TRUE(texture.Load(false));
  EXPECT_TRUE(texture.GetDimensions(size));
  EXPECT_EQ(size.h, 4);
}

TEST_F(TextureObject, AnAsynchronousLoadDoesNotRecordTheLoadedSettings) {
  WritePNGFile(Path("g.png"), Gradient(4, 4));
  TTexture texture;
  LFile file(Path("g.png"));
  texture.SetImageFile(file);
  // Differs from the 2 expected below, so a load that recorded the requested detail would be
  // noticed.
  texture.fRequestedDetail = 1;
  EXPECT_TRUE(texture.Load(true));
  EXPECT_NE(texture.fFlags & TTexture::kTextureAsync, 0u);
  EXPECT_EQ(texture.fLoadedDetail, 2);
}

// ---------------------------------------------------------------------------------------
// Resampling

TEST_F(TextureObject, ScalingToTheSameSizeReproducesTheImage) {
  TTexture texture;
  Fill(texture, 5, 3, [](int x, int y) { return std::vector<int>{x * 40, y * 70, 9, 255 - x}; });
  std::vector<UInt8> before(texture.fImageBuffer.get(), texture.fImageBuffer.get() + texture.fImageBufferSize);
  // VPoint takes the vertical value first: 3 rows of 5 columns, the size the texture already has.
  VPoint size(3, 5);
  texture.ScaleDown(size);
  ASSERT_EQ(texture.fImageBufferSize, before.size());
  EXPECT_EQ(std::memcmp(texture.fImageBuffer.get(), before.data(), before.size()), 0);
}

TEST_F(TextureObject, BilinearScalingInterpolatesWithoutAHalfPixelOffset) {
  TTexture texture;
  Fill(texture, 4, 1, [](int x, int) { return std::vector<int>{x * 60, 0, 0, 255}; });  // 0 60 120 180
  VPoint half(1, 2);
  texture.ScaleDown(half);
  ASSERT_EQ(texture.fWidth, 2);
  // Output column i reads source position i * 4 / 2, so columns 0 and 1 give 0 and 120. Sampling
  // at pixel centres would read positions 0.5 and 2.5 and give 30 and 150.
  EXPECT_EQ(PixelOf(texture, 0, 0)[0], 0);    // source column 0
  EXPECT_EQ(PixelOf(texture, 1, 0)[0], 120);  // the last column: column 2 with itself

  // Enlarging interpolates between neighbours and never reads beyond the last one.
  TTexture small;
  Fill(small, 2, 2, [](int x, int y) { return std::vector<int>{x * 100, y * 100, 0, 255}; });
  VPoint twice(4, 4);
  small.ScaleDown(twice);
  ASSERT_EQ(small.fWidth, 4);
  ASSERT_EQ(small.fHeight, 4);
  // The step is 2 / 4, so the source positions are 0, 0.5, 1 and 1.5. The second mixes 0 and 100
  // into 50; the last has no right-hand neighbour, so the edge pixel stands in for it and the
  // value stays 100.
  const int expected[4] = {0, 50, 100, 100};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PixelOf(small, i, 0)[0], expected[i]) << "column " << i;
    EXPECT_EQ(PixelOf(small, 0, i)[1], expected[i]) << "row " << i;
  }
}

TEST_F(TextureObject, TheSmallRenditionSamplesNearestPixels) {
  TTexture texture;
  Fill(texture, 4, 4, [](int x, int y) { return std::vector<int>{x * 60, y * 60, 7, 255}; });
  // Detail 0 is what switches ScaleDown from interpolation to nearest pixels, so it must be set
  // before the call.
  texture.fRequestedDetail = 0;
  ASSERT_TRUE(texture.SmallRenditionRequested());
  VPoint size(2, 2);
  texture.ScaleDown(size);
  EXPECT_EQ(PixelOf(texture, 1, 1), (std::vector<int>{120, 120, 7, 255}));  // source (2, 2)
  EXPECT_DOUBLE_EQ(TTexture::SmallRenditionFactor(250, 250), 0.25);
  EXPECT_DOUBLE_EQ(TTexture::SmallRenditionFactor(2000, 2000), 0.2);
  EXPECT_DOUBLE_EQ(TTexture::SmallRenditionFactor(50, 20), 1.0);
}

TEST_F(TextureObject, ScalingLeavesABufferShorterThanItsSidesAlone) {
  TTexture texture;
  Fill(texture, 4, 4, [](int, int) { return std::vector<int>{1, 2, 3, 4}; });
  // Eight rows of four pixels would need 128 bytes and the buffer has 64. ScaleDown has to refuse,
  // or it would read past the end.
  texture.fHeight = 8;  // claims more rows than the buffer holds
  VPoint size(2, 2);
  texture.ScaleDown(size);
  EXPECT_EQ(texture.fWidth, 4);
  EXPECT_EQ(texture.fImageBufferSize, 64u);
}

// ---------------------------------------------------------------------------------------
// Tiles

TEST_F(TextureObject, TilesComeOutOfHorizontalAndVerticalStrips) {
  TTexture strip;
  // Blue holds the tile number counted from zero, green and red the position inside the tile.
  // Source column 273 gives blue 1 and red 17, so one pixel shows both which tile was cut and from
  // where.
  Fill(strip, 768, 256, [](int x, int y) { return std::vector<int>{x / 256, y & 255, x & 255, 255}; });
  // Tile indices start at 1; 0 and 4 are refused below.
  for (long index = 1; index <= 3; ++index) {
    TTexture tile;
    ASSERT_TRUE(strip.CreateTile(index, &tile)) << index;
    EXPECT_EQ(tile.fWidth, 256);
    EXPECT_EQ(tile.fHeight, 256);
    EXPECT_EQ(tile.fImageBufferSize, 256u * 256u * 4u);
    EXPECT_EQ(PixelOf(tile, 17, 33), (std::vector<int>{int(index - 1), 33, 17, 255}));
  }
  TTexture unused;
  EXPECT_FALSE(strip.CreateTile(0, &unused));
  EXPECT_FALSE(strip.CreateTile(4, &unused));

  TTexture ragged;
  // 700 is not a multiple of the height 256, so the strip has no whole number of square tiles and
  // even the first is refused.
  Fill(ragged, 700, 256, [](int, int) { return std::vector<int>{0, 0, 0, 0}; });
  EXPECT_FALSE(ragged.CreateTile(1, &unused));

  TTexture column;
  // Taller than wide, so the tiles are 2 by 2 and stacked. The third starts at row 4, which puts
  // its pixel (1, 1) at source row 5.
  Fill(column, 2, 6, [](int x, int y) { return std::vector<int>{x, y, 0, 0}; });
  TTexture third;
  ASSERT_TRUE(column.CreateTile(3, &third));
  EXPECT_EQ(PixelOf(third, 1, 1), (std::vector<int>{1, 5, 0, 0}));
}

// ---------------------------------------------------------------------------------------
// Samples

TEST_F(TextureObject, SamplesFoldCoordinatesIntoTheImage) {
  TTexture texture;
  Fill(texture, 4, 2, [](int x, int y) { return std::vector<int>{x * 10, y * 100, x * 50, 255}; });
  struct Case {
    float h, v;
    float foldedH, foldedV;
    int column, row;
  };
  // Above 1 a coordinate becomes one minus its fraction (1.25 gives 0.75, 2.75 gives 0.25), and a
  // negative one loses its sign. Exactly 1 stays 1 but is held to the last column or row: 1.0 * 4
  // would be column 4, and 3 is used.
  const Case cases[] = {
      {1.25f, -0.5f, 0.75f, 0.5f, 3, 1},
      {1.0f, 1.0f, 1.0f, 1.0f, 3, 1},
      {0.0f, 0.0f, 0.0f, 0.0f, 0, 0},
      {-0.3f, 2.75f, 0.3f, 0.25f, 1, 0},
  };
  for (const Case& c : cases) {
    // FPoint also takes the vertical value first. Sample writes the folded coordinates back into
    // the point, so each case needs a fresh one.
    FPoint point(c.v, c.h);
    TOpenGLColour colour(0, 0, 0, 0);
    texture.Sample(point, colour);
    EXPECT_FLOAT_EQ(point.h, c.foldedH);
    EXPECT_FLOAT_EQ(point.v, c.foldedV);
    // Red comes from the third byte of the pixel and blue from the first, each divided by 255:
    // column 3 gives red 150 / 255 and blue 30 / 255.
    EXPECT_FLOAT_EQ(colour.red, c.column * 50 / 255.0f) << c.h << ", " << c.v;
    EXPECT_FLOAT_EQ(colour.green, c.row * 100 / 255.0f) << c.h << ", " << c.v;
    EXPECT_FLOAT_EQ(colour.blue, c.column * 10 / 255.0f) << c.h << ", " << c.v;
    EXPECT_FLOAT_EQ(colour.alpha, 1.0f);
  }
  TTexture empty;
  FPoint point(0.5f, 0.5f);
  // A distinctive starting colour shows that sampling a texture without an image leaves the colour
  // as it was.
  TOpenGLColour colour(0.1f, 0.2f, 0.3f, 0.4f);
  empty.Sample(point, colour);
  EXPECT_FLOAT_EQ(colour.red, 0.1f);
}

// ---------------------------------------------------------------------------------------
// Post-processing

TEST_F(TextureObject, AlphaFromBlackReplacesTheFilesAlpha) {
  RGBAPixels pixels{2, 1, std::vector<UInt8>(8)};
  // Both alphas in the file are the opposite of the expected result. The second pixel is a single
  // step away from black, so only exact black may turn transparent.
  pixels.Set(0, 0, 0, 0, 0, 255);
  pixels.Set(1, 0, 0, 0, 1, 0);
  WritePNGFile(Path("a.png"), pixels);
  TTexture texture;
  // Set before Load, because the pass runs as part of loading.
  texture.fFlags |= TTexture::kTextureAlphaFromBlack;
  LFile file(Path("a.png"));
  ASSERT_TRUE(texture.Load(file, false));
  EXPECT_EQ(PixelOf(texture, 0, 0)[3], 0);
  EXPECT_EQ(PixelOf(texture, 1, 0)[3], 255);
}

TEST_F(TextureObject, RectanglesAndDimensionsFollowTheImage) {
  TTexture texture;
  // Only the sides and the byte count are recorded; no buffer is allocated, so the pixels must not
  // be read after this.
  texture.SetDimensions(VPoint(30, 40));
  EXPECT_EQ(texture.fImageBufferSize, 30u * 40u * 4u);
  EXPECT_EQ(texture.fImageBuffer, nullptr);
  VRect rect;
  texture.GetRect(rect);
  EXPECT_EQ(rect.bottom, 30);
  EXPECT_EQ(rect.right, 40);
  unsigned long column = 0, row = 0;
  // Column 1.0 * 40 = 40 is held to the last one, 39, while row 0.5 * 30 = 15 needs no limit.
  texture.GetColumnRowFromNormalizedTextureCoords(FPoint(0.5f, 1.0f), column, row);
  EXPECT_EQ(column, 39u);
  EXPECT_EQ(row, 15u);
}

}  // namespace
