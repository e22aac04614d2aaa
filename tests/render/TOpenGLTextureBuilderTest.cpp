// The texture builder: texture sides for image sides, the video memory a texture takes, and
// texture objects made and refilled off-screen.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "platform/QuickDraw.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTextureBuilder.h"

namespace {

using Builder = TOpenGLTextureBuilder;

TEST(TextureBuilder, TextureSidesForImageSides) {
  struct Case {
    unsigned long side;
    Builder::ImageScaling scaling;
    unsigned long limit;
    unsigned long expected;
  };
  const Case cases[] = {
      {300, Builder::kImageSizeNearestPowerOf2, 1024, 256},   // 44 below 512 - 300
      {400, Builder::kImageSizeNearestPowerOf2, 1024, 512},
      {384, Builder::kImageSizeNearestPowerOf2, 1024, 256},   // a tie goes to the smaller
      {1500, Builder::kImageSizeNearestPowerOf2, 1024, 1024},
      {512, Builder::kImageSizeNearestPowerOf2, 1024, 512},
      {1, Builder::kImageSizeNearestPowerOf2, 1024, 1},
      {300, Builder::kImageSizePowerOf2Down, 1024, 256},
      {3000, Builder::kImageSizePowerOf2Down, 1024, 1024},
      {300, Builder::kImageSizePowerOf2Up, 1024, 512},
      {2000, Builder::kImageSizePowerOf2Up, 1024, 1024},
      {5000, Builder::kImageSizeUnscaled, 1024, 5000},      // above the limit, unchanged
      {77, Builder::kImageSize32, 1024, 32},
      {77, Builder::kImageSize1024, 16, 1024},
      {77, Builder::ImageScaling(0), 1024, 0},
      {77, Builder::ImageScaling(11), 1024, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Builder::GetTextureDimFromImageDim(c.side, c.scaling, c.limit), c.expected)
        << c.side << " with scaling " << c.scaling;
  }
}

TEST(TextureBuilder, MipmapBytesStopBeforeTheOneByOneLevel) {
  // 64 x 32 down to 2 x 1.
  EXPECT_EQ(Builder::CountUncompressedBytes(64, 32, 4, true), 8192 + 2048 + 512 + 128 + 32 + 8);
  EXPECT_EQ(Builder::CountUncompressedBytes(64, 32, 4, false), 8192);
  EXPECT_EQ(Builder::CountUncompressedBytes(2, 2, 4, true), 16);
  EXPECT_EQ(Builder::CountUncompressedBytes(8, 1, 2, true), 16 + 8 + 4);
}

class TextureBuilderGL : public testing::Test {
 protected:
  void SetUp() override {
    fPane = rendertest::OpenDrawingPane(16, 16);
    ASSERT_NE(fPane, nullptr);
  }
  std::unique_ptr<rendertest::DrawingPane> fPane;
};

std::vector<UInt8> TexelsOf(GLuint name, int width, int height) {
  std::vector<UInt8> bgra(std::size_t(width) * height * 4);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
  return bgra;
}

TEST_F(TextureBuilderGL, CompressedBytesAreTheDriversSizesOfTheLevels) {
  if (!epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc")) GTEST_SKIP() << "no S3TC on this renderer";
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // 16 x 16 DXT1 with all five levels: 16, 4, 1, 1 and 1 blocks of 8 bytes.
  const std::vector<UInt8> blocks(128, 0);
  for (GLint level = 0, side = 16; level < 5; ++level, side /= 2) {
    const GLsizei bytes = GLsizei(std::max(1, (side + 3) / 4) * std::max(1, (side + 3) / 4) * 8);
    glCompressedTexImage2D(GL_TEXTURE_2D, level, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, side, side, 0, bytes,
                           blocks.data());
  }
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(Builder::CountCompressedBytes(false), 128);
  EXPECT_EQ(Builder::CountCompressedBytes(true), 128 + 32 + 8 + 8 + 8);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));  // the query past the last level left no error
  glDeleteTextures(1, &name);
}

TEST_F(TextureBuilderGL, ANewTextureIsMadeAndAnExistingOneRefilled) {
  std::vector<UInt8> pixels(8 * 4 * 4, 10);
  TOpenGLTextureLoadInfo info;
  info.pixelFormat = GL_BGRA;
  info.pixelType = GL_UNSIGNED_BYTE;
  ASSERT_TRUE(Builder::BuildOpenGLTextureObject(info, 8, 4, 8 * 4, pixels.data()));
  const UInt32 name = info.textureName;
  ASSERT_NE(name, 0u);
  EXPECT_EQ(info.width, 8.0f);
  EXPECT_EQ(info.height, 4.0f);
  EXPECT_EQ(info.bytes, 8 * 4 * 4);
  EXPECT_EQ(TexelsOf(name, 8, 4), pixels);

  std::fill(pixels.begin(), pixels.end(), 200);
  ASSERT_TRUE(Builder::BuildOpenGLTextureObject(info, 8, 4, 8 * 4, pixels.data()));
  EXPECT_EQ(info.textureName, name);
  EXPECT_EQ(TexelsOf(name, 8, 4), pixels);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  GLuint doomed = name;
  glDeleteTextures(1, &doomed);
}

TEST_F(TextureBuilderGL, PaddedRowsAreReadAtTheirLength) {
  // 2 x 2 pixels in rows of 3 pixels' bytes; the padding must not shift the second row.
  const std::vector<UInt8> padded = {1, 1, 1, 1, 2, 2, 2, 2, 99, 99, 99, 99,
                                     3, 3, 3, 3, 4, 4, 4, 4, 99, 99, 99, 99};
  TOpenGLTextureLoadInfo info;
  info.pixelFormat = GL_BGRA;
  info.pixelType = GL_UNSIGNED_BYTE;
  ASSERT_TRUE(Builder::BuildOpenGLTextureObject(info, 2, 2, 12, padded.data()));
  const std::vector<UInt8> expected = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
  EXPECT_EQ(TexelsOf(info.textureName, 2, 2), expected);
  GLint rowLength = -1;
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  EXPECT_EQ(rowLength, 0);
  GLuint doomed = info.textureName;
  glDeleteTextures(1, &doomed);
}

TEST_F(TextureBuilderGL, MipmapsAreCountedAndLogged) {
  rendertest::ClearLog();
  std::vector<UInt8> pixels(64 * 32 * 4, 128);
  TOpenGLTextureLoadInfo info;
  info.mipmaps = true;
  info.pixelFormat = GL_BGRA;
  info.pixelType = GL_UNSIGNED_BYTE;
  ASSERT_TRUE(Builder::BuildOpenGLTextureObject(info, 64, 32, 64 * 4, pixels.data()));
  EXPECT_EQ(info.bytes, 10920);
  const std::string log = rendertest::ReadLog();
  const std::string way = TOpenGLDrawer::sSGISMipMappingExtension != 0 ? "hardware" : "software";
  EXPECT_NE(log.find("Generating mipmaps via " + way + " for textureID=" + std::to_string(info.textureName) + "."),
            std::string::npos)
      << log;
  GLuint doomed = info.textureName;
  glDeleteTextures(1, &doomed);
}

// Every level of a texture, read back as BGRA bytes.
std::vector<std::vector<UInt8>> LevelsOf(GLuint name, int width, int height) {
  std::vector<std::vector<UInt8>> levels;
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int level = 0;; ++level) {
    levels.emplace_back(std::size_t(width) * height * 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, levels.back().data());
    if (width == 1 && height == 1) break;
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
  }
  return levels;
}

// Where the smaller levels are made is the builder's choice (here or by the renderer); they
// are the levels the renderer makes itself from the same pixels in the same unpack state,
// byte for byte, whatever the sides, the pixels' format and their layout in memory. The
// pane's context stays current with the texture bound, the caller's unpack state is kept,
// and generation stays on for later updates.
TEST_F(TextureBuilderGL, SmallerLevelsAreTheRenderersOwn) {
  if (TOpenGLDrawer::sSGISMipMappingExtension == 0) GTEST_SKIP() << "no generated mipmaps on this renderer";
  struct Case {
    int width, height;
    GLenum format, type;
    int rowLength;  // pixels a row in memory (0: the width)
    int alignment;
    bool swapBytes;
  };
  const Case cases[] = {
      {16, 16, GL_BGRA, GL_UNSIGNED_BYTE, 19, 1, false},            // padded rows
      {64, 8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 0, 4, false},   // wide
      {4, 32, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 0, 4, true},    // tall; a pixel map's byte order
      {32, 1, GL_RGBA, GL_UNSIGNED_BYTE, 0, 4, false},              // one row
      {1, 32, GL_RGBA, GL_UNSIGNED_BYTE, 0, 4, false},              // one column
      {2, 4, GL_RGB, GL_UNSIGNED_BYTE, 0, 4, false},                // rows of 6 bytes aligned to 8
      {8, 8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0, 1, false},
      {1, 1, GL_BGRA, GL_UNSIGNED_BYTE, 0, 4, false},
      {12, 6, GL_BGRA, GL_UNSIGNED_BYTE, 0, 1, false},              // not powers of two
      {8, 8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0, 2, false},         // components not bytes
  };
  std::mt19937 random(20261216);
  GLContext* pane = GLContext::GetCurrent();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " format 0x" << std::hex << c.format
                                    << " type 0x" << c.type);
    const int pixelBytes = c.format == GL_BGRA || c.format == GL_RGBA ? 4
                           : c.type == GL_UNSIGNED_SHORT_5_6_5        ? 2
                           : c.format == GL_RGB                       ? 3
                                                                      : 2;
    const int rowPixels = c.rowLength > 0 ? c.rowLength : c.width;
    const int rowBytes = (rowPixels * pixelBytes + c.alignment - 1) / c.alignment * c.alignment;
    std::vector<UInt8> pixels(std::size_t(rowBytes) * c.height);
    for (UInt8& byte : pixels) byte = UInt8(random());
    const auto setUnpack = [&c]() {
      glPixelStorei(GL_UNPACK_ALIGNMENT, c.alignment);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, c.rowLength);
      glPixelStorei(GL_UNPACK_SWAP_BYTES, c.swapBytes ? GL_TRUE : GL_FALSE);
    };
    const auto resetUnpack = []() {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    };
    GLuint names[2] = {0, 0};
    glGenTextures(2, names);
    // What the renderer makes itself.
    glBindTexture(GL_TEXTURE_2D, names[0]);
    setUnpack();
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, c.width, c.height, 0, c.format, c.type, pixels.data());
    resetUnpack();

    glBindTexture(GL_TEXTURE_2D, names[1]);
    setUnpack();
    Builder::UploadWithGeneratedMipmaps(GL_TEXTURE_2D, names[1], GL_RGBA8, c.width, c.height, c.format, c.type,
                                        pixels.data());
    EXPECT_EQ(GLContext::GetCurrent(), pane);
    GLint bound = 0, generate = 0, alignment = 0, rowLength = -1, swapBytes = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), names[1]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, &generate);
    EXPECT_EQ(generate, GL_TRUE) << "later updates make their smaller levels too";
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_UNPACK_SWAP_BYTES, &swapBytes);
    EXPECT_EQ(alignment, c.alignment);
    EXPECT_EQ(rowLength, c.rowLength);
    EXPECT_EQ(swapBytes, c.swapBytes ? GL_TRUE : GL_FALSE);
    resetUnpack();

    const auto own = LevelsOf(names[0], c.width, c.height);
    const auto built = LevelsOf(names[1], c.width, c.height);
    ASSERT_EQ(built.size(), own.size());
    for (std::size_t level = 0; level < own.size(); ++level) EXPECT_EQ(built[level], own[level]) << "level " << level;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glDeleteTextures(2, names);
  }
}

// Levels the renderer generates (sides not powers of two here) for a context with a native
// context of its own are made in the share group's root context: they are the levels the
// context makes itself, from the pixels as its own unpack state lays them out, and the context
// is current again on return with the texture bound.
TEST_F(TextureBuilderGL, LevelsGeneratedForAContextOfItsOwnAreItsOwn) {
  if (TOpenGLDrawer::sSGISMipMappingExtension == 0) GTEST_SKIP() << "no generated mipmaps on this renderer";
  GLContext* pane = GLContext::GetCurrent();
  ASSERT_FALSE(TOpenGLDrawer::sContextList.empty());
  GLContext* root = TOpenGLDrawer::sContextList.front();
  std::string error;
  auto own = GLContext::OpenOffscreen(16, 16, {}, root, &error);
  ASSERT_NE(own, nullptr) << error;
  ASSERT_NE(own->GetNativeContext(), root->GetNativeContext());
  ASSERT_TRUE(own->MakeCurrent());
  constexpr int kWidth = 12, kHeight = 6, kRow = kWidth + 3;  // pixels a row, padding included
  std::vector<UInt8> pixels(std::size_t(kRow) * kHeight * 4);
  std::mt19937 random(7);
  for (UInt8& byte : pixels) byte = UInt8(random());
  GLuint names[2] = {0, 0};
  glGenTextures(2, names);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, kRow);
  glBindTexture(GL_TEXTURE_2D, names[0]);
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, names[1]);
  Builder::UploadWithGeneratedMipmaps(GL_TEXTURE_2D, names[1], GL_RGBA8, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE,
                                      pixels.data());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  EXPECT_EQ(GLContext::GetCurrent(), own.get());
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), names[1]);
  EXPECT_EQ(LevelsOf(names[1], kWidth, kHeight), LevelsOf(names[0], kWidth, kHeight));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  glDeleteTextures(2, names);
  own.reset();
  ASSERT_TRUE(pane->MakeCurrent());
}

// A refilled texture gets new smaller levels from its new pixels.
TEST_F(TextureBuilderGL, ARefilledTextureHasTheSmallerLevelsOfItsNewPixels) {
  TOpenGLTextureLoadInfo info;
  info.mipmaps = true;
  info.pixelFormat = GL_BGRA;
  info.pixelType = GL_UNSIGNED_BYTE;
  std::vector<UInt8> pixels(8 * 8 * 4, 10);
  ASSERT_TRUE(Builder::BuildOpenGLTextureObject(info, 8, 8, 8 * 4, pixels.data()));
  std::fill(pixels.begin(), pixels.end(), 200);
  ASSERT_TRUE(Builder::BuildOpenGLTextureObject(info, 8, 8, 8 * 4, pixels.data()));
  const auto levels = LevelsOf(info.textureName, 8, 8);
  ASSERT_EQ(levels.size(), 4u);
  for (std::size_t level = 0; level < levels.size(); ++level) {
    EXPECT_EQ(levels[level], std::vector<UInt8>(levels[level].size(), 200)) << "level " << level;
  }
  GLuint doomed = info.textureName;
  glDeleteTextures(1, &doomed);
}

// The halving rounds each pair of a row, then the pair of rows, a half up: not the mean of
// the four rounded once. A side of 1 pairs a texel with itself. The components of a pixel
// are halved apart.
TEST(TextureBuilder, HalvingRoundsRowPairsThenThePairOfRows) {
  struct Case {
    int width, height, pixelBytes;
    std::vector<UInt8> source;  // rows packed
    std::vector<UInt8> expected;
  };
  const Case cases[] = {
      {2, 2, 1, {0, 1, 0, 0}, {1}},  // rows 1 and 0, then 1 (the mean of four, 0.25, is 0)
      {2, 2, 1, {0, 0, 0, 1}, {1}},  // rows 0 and 1, then 1
      {2, 2, 1, {10, 20, 30, 40}, {25}},
      {2, 2, 1, {255, 254, 255, 254}, {255}},
      {4, 1, 1, {0, 1, 7, 8}, {1, 8}},  // one row: pairs only
      {1, 4, 1, {0, 1, 7, 8}, {1, 8}},  // one column: the pairs of rows only
      {1, 1, 1, {9}, {9}},
      // Four components a pixel: each its own, carries kept apart.
      {2, 2, 4, {0, 255, 10, 1, 1, 255, 20, 0, 0, 254, 30, 0, 0, 254, 40, 0}, {1, 255, 25, 1}},
      {4, 1, 4, {255, 0, 128, 127, 255, 1, 129, 128, 0, 0, 0, 0, 3, 2, 1, 0}, {255, 1, 129, 128, 2, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<UInt8> out(c.expected.size());
    Builder::HalveImage(c.source.data(), c.width, c.height, std::size_t(c.width) * c.pixelBytes, c.pixelBytes,
                        out.data());
    EXPECT_EQ(out, c.expected) << c.width << " x " << c.height << ", " << c.pixelBytes << " bytes a pixel";
  }
}

// ---------------------------------------------------------------------------------------
// Pixel maps

// A world over pixels of its own, of the pixel format, width x height; rowBytes 0 means
// no padding.
struct TestWorld {
  TestWorld(OSType format, int width, int height, int rowBytes = 0) {
    const int pixelBytes = format == k32ARGBPixelFormat ? 4 : 2;
    row = rowBytes != 0 ? rowBytes : width * pixelBytes;
    pixels.assign(std::size_t(row) * height, 0);
    Rect bounds{0, 0, SInt16(height), SInt16(width)};
    EXPECT_EQ(QTNewGWorldFromPtr(&world, format, &bounds, nullptr, nullptr, 0, pixels.data(), row), noErr);
  }
  ~TestWorld() { DisposeGWorld(world); }
  PixMapHandle Map() const { return GetGWorldPixMap(world); }
  UInt8* At(int x, int y, int pixelBytes) { return pixels.data() + std::size_t(y) * row + std::size_t(x) * pixelBytes; }

  GWorldPtr world = nullptr;
  int row = 0;
  std::vector<UInt8> pixels;
};

TEST(TextureBuilderPixMaps, WorldsForTexturesHaveTheirSizeAndASpareRow) {
  OpaqueGrafPtr* world = nullptr;
  ASSERT_TRUE(Builder::BuildOpenGLCompatibleGWorld(256, 32, world, false, false));
  PixMapHandle map = GetGWorldPixMap(world);
  EXPECT_EQ((*map)->bounds, (Rect{0, 0, 32, 256}));
  EXPECT_EQ(GetPixRowBytes(map), 1024);
  EXPECT_EQ(GetPixMapFormat(map), k32ARGBPixelFormat);
  // The block holds 33 rows: the spare one may be written.
  GetPixBaseAddr(map)[33 * 1024 - 1] = 1;
  Builder::DeleteOpenGLGWorld(world);
  EXPECT_EQ(world, nullptr);

  ASSERT_TRUE(Builder::BuildOpenGLCompatibleGWorld(256, 32, world, false, true));
  map = GetGWorldPixMap(world);
  EXPECT_EQ((*map)->bounds, (Rect{-1, -1, 33, 257}));
  EXPECT_EQ(GetPixRowBytes(map), 258 * 4);
  Builder::DeleteOpenGLGWorld(world);

  EXPECT_FALSE(Builder::BuildOpenGLCompatibleGWorld(0, 32, world, false, false));
  EXPECT_EQ(world, nullptr);
  Builder::DeleteOpenGLGWorld(world);  // nothing to do
}

TEST(TextureBuilderPixMaps, PowerOfTwoWorldsKeepNearTheLimitsArea) {
  const UInt32 savedSize = Builder::sMaxTextureSize;
  const SInt32 savedDimension = TOpenGLTexture::sMaxOpenGLTextureDimension;
  Builder::sMaxTextureSize = 512;
  TOpenGLTexture::sMaxOpenGLTextureDimension = 2048;
  struct Case {
    unsigned long width, height, wantWidth, wantHeight;
  };
  const Case cases[] = {
      {300, 200, 256, 256},     // each side to its nearest power of two
      {700, 90, 512, 64},       // 700 is nearer 512, 90 nearer 64
      {4000, 1000, 2048, 256},  // capped: the area stays 2 x 512^2
      {3000, 3000, 512, 512},
  };
  for (const Case& c : cases) {
    OpaqueGrafPtr* world = nullptr;
    ASSERT_TRUE(Builder::BuildOpenGLCompatibleGWorld(c.width, c.height, world, true, false));
    const Rect bounds = (*GetGWorldPixMap(world))->bounds;
    EXPECT_EQ(bounds.right, SInt16(c.wantWidth)) << c.width << " x " << c.height;
    EXPECT_EQ(bounds.bottom, SInt16(c.wantHeight)) << c.width << " x " << c.height;
    Builder::DeleteOpenGLGWorld(world);
  }
  Builder::sMaxTextureSize = savedSize;
  TOpenGLTexture::sMaxOpenGLTextureDimension = savedDimension;
}

TEST(TextureBuilderPixMaps, AlphaFromColourOrLuminance) {
  TestWorld world(k32ARGBPixelFormat, 3, 1);
  const UInt8 argb[3][4] = {{9, 30, 60, 90}, {9, 0, 0, 0}, {0, 255, 255, 255}};
  for (int x = 0; x < 3; ++x) std::memcpy(world.At(x, 0, 4), argb[x], 4);
  ASSERT_TRUE(Builder::SetupAlphaChannel(world.Map(), true));
  EXPECT_EQ(world.At(0, 0, 4)[0], 60);  // (30 + 60 + 90) / 3
  EXPECT_EQ(world.At(1, 0, 4)[0], 0);
  EXPECT_EQ(world.At(2, 0, 4)[0], 255);
  EXPECT_EQ(world.At(0, 0, 4)[1], 30);  // colours unchanged
  ASSERT_TRUE(Builder::SetupAlphaChannel(world.Map(), false));
  EXPECT_EQ(world.At(0, 0, 4)[0], 255);
  EXPECT_EQ(world.At(1, 0, 4)[0], 0);

  // 16 bits, big-endian 1-5-5-5: the luminance threshold is a component sum of 47.
  TestWorld sixteen(k16BE555PixelFormat, 3, 1);
  const UInt16 words[3] = {UInt16(15 << 10 | 16 << 5 | 16), UInt16(0x8000 | 15 << 10 | 16 << 5 | 15), 0x8000};
  for (int x = 0; x < 3; ++x) {
    sixteen.At(x, 0, 2)[0] = UInt8(words[x] >> 8);
    sixteen.At(x, 0, 2)[1] = UInt8(words[x]);
  }
  ASSERT_TRUE(Builder::SetupAlphaChannel(sixteen.Map(), true));
  EXPECT_EQ(sixteen.At(0, 0, 2)[0] & 0x80, 0x80);  // 47: opaque
  EXPECT_EQ(sixteen.At(1, 0, 2)[0] & 0x80, 0);     // 46: transparent
  EXPECT_EQ(sixteen.At(1, 0, 2)[1], UInt8(words[1]));
  ASSERT_TRUE(Builder::SetupAlphaChannel(sixteen.Map(), false));
  EXPECT_EQ(sixteen.At(2, 0, 2)[0], 0);  // black loses its alpha bit
  EXPECT_EQ(sixteen.At(1, 0, 2)[0] & 0x80, 0x80);
}

TEST(TextureBuilderPixMaps, PaddedRowsAreInvertedButNotGivenAlpha) {
  TestWorld padded(k32ARGBPixelFormat, 2, 2, 12);
  std::fill(padded.pixels.begin(), padded.pixels.end(), 0x0F);
  const std::vector<UInt8> before = padded.pixels;
  EXPECT_FALSE(Builder::SetupAlphaChannel(padded.Map(), false));
  EXPECT_EQ(padded.pixels, before);  // refused before touching a pixel
  ASSERT_TRUE(Builder::PhotoNegativePixMap(padded.Map()));
  for (UInt8 byte : padded.pixels) EXPECT_EQ(byte, 0xF0);  // padding and alpha too
  EXPECT_FALSE(Builder::SetupAlphaChannel(nullptr, false));
  EXPECT_FALSE(Builder::PhotoNegativePixMap(nullptr));

  // Other depths are refused.
  GWorldPtr indexed = nullptr;
  Rect bounds{0, 0, 2, 2};
  ASSERT_EQ(NewGWorld(&indexed, 8, &bounds, nullptr, nullptr, 0), noErr);
  EXPECT_FALSE(Builder::PhotoNegativePixMap(GetGWorldPixMap(indexed)));
  EXPECT_FALSE(Builder::SetupAlphaChannel(GetGWorldPixMap(indexed), true));
  DisposeGWorld(indexed);
}

TEST_F(TextureBuilderGL, PixMapsUploadInTheirColours) {
  TestWorld world(k32ARGBPixelFormat, 2, 1);
  const UInt8 argb[2][4] = {{255, 200, 100, 50}, {128, 1, 2, 3}};
  for (int x = 0; x < 2; ++x) std::memcpy(world.At(x, 0, 4), argb[x], 4);
  TOpenGLTextureLoadInfo info;
  ASSERT_TRUE(Builder::BuildOpenGLTextureObjectFromQuickDrawPixMap(world.Map(), info, 0));
  EXPECT_EQ(info.pixelFormat, UInt32(GL_BGRA));
  EXPECT_EQ(info.pixelType, UInt32(GL_UNSIGNED_INT_8_8_8_8_REV));
  EXPECT_EQ(TexelsOf(info.textureName, 2, 1), (std::vector<UInt8>{50, 100, 200, 255, 3, 2, 1, 128}));
  GLint swapped = -1;
  glGetIntegerv(GL_UNPACK_SWAP_BYTES, &swapped);
  EXPECT_EQ(swapped, GL_FALSE);

  TestWorld sixteen(k16BE555PixelFormat, 1, 1);
  const UInt16 word = UInt16(0x8000 | 31 << 10 | 0 << 5 | 31);  // opaque magenta
  sixteen.At(0, 0, 2)[0] = UInt8(word >> 8);
  sixteen.At(0, 0, 2)[1] = UInt8(word);
  TOpenGLTextureLoadInfo small;
  ASSERT_TRUE(Builder::BuildOpenGLTextureObjectFromQuickDrawPixMap(sixteen.Map(), small, 0));
  EXPECT_EQ(small.pixelType, UInt32(GL_UNSIGNED_SHORT_1_5_5_5_REV));
  EXPECT_EQ(TexelsOf(small.textureName, 1, 1), (std::vector<UInt8>{255, 0, 255, 255}));

  GWorldPtr indexed = nullptr;
  Rect bounds{0, 0, 2, 2};
  ASSERT_EQ(NewGWorld(&indexed, 8, &bounds, nullptr, nullptr, 0), noErr);
  TOpenGLTextureLoadInfo refused;
  EXPECT_FALSE(Builder::BuildOpenGLTextureObjectFromQuickDrawPixMap(GetGWorldPixMap(indexed), refused, 0));
  DisposeGWorld(indexed);
  GLuint names[2] = {info.textureName, small.textureName};
  glDeleteTextures(2, names);
}

}  // namespace
