// Panorama images as textures, off screen: the image diced into square power-of-two tiles
// (scaled to the hardware's largest side first when it is not a power of two), the tiles
// cached as RAW files beside the image and read back at the next run, a damaged cache cut
// again from the image, pre-cut tile folders, images that are missing or outside the
// list's folder; the band's chunks on the sky with the parallax of near and far edges; and
// the draws a frame asks of the renderer (one a tile texture, not one a subdivided quad).

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RenderTestFixture.h"
#include "foundation/files/LFile.h"
#include "document/UOptions.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaChunk.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "platform/FrameTrace.h"
#include "projection/TFlatProjector.h"
#include "render/TTexture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/view/SkyWindow.h"

namespace fs = std::filesystem;

namespace {

// Writes a PNG of width x height whose columns are coloured by the quarter of the image
// they lie in (red 60, 120, 180, 240 from the left).
void WritePanoramaImage(const std::string& path, SInt32 width, SInt32 height) {
  TTexture image;
  image.fWidth = width;
  image.fHeight = height;
  image.fImageBufferSize = UInt32(width) * UInt32(height) * 4;
  image.fImageBuffer.reset(new UInt8[image.fImageBufferSize]);
  for (SInt32 y = 0; y < height; ++y)
    for (SInt32 x = 0; x < width; ++x) {
      UInt8* p = image.fImageBuffer.get() + (size_t(y) * width + x) * 4;
      p[0] = 10;                                   // blue
      p[1] = 20;                                   // green
      p[2] = UInt8(60 * (1 + (4 * x) / width));    // red
      p[3] = 255;
    }
  image.fFlags |= TTexture::kTextureImageRead;
  LFile file(path);
  ASSERT_TRUE(image.Save(file)) << path;
}

class PanoramaImage : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Folder());
    fKeptData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(fData.String());
    fPane = rendertest::OpenDrawingPane(64, 64);
    ASSERT_NE(fPane, nullptr);
    gGDI.SetOpenGLDrawer(fPane->drawer.get());
    fMaximum = TOpenGLTexture::sMaxOpenGLTextureDimension;
  }
  void TearDown() override {
    TOpenGLTexture::sMaxOpenGLTextureDimension = fMaximum;
    gGDI.SetOpenGLDrawer(nullptr);
    fPane.reset();
    UOptions::sDataFolder = fKeptData;
  }

  std::string Folder() const { return fData.String() + "/Panoramas"; }
  std::unique_ptr<TPanorama> Panorama(const std::string& image) {
    TValueList description(static_cast<unsigned char>(0), 1L);
    description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaImageKey), image, true);
    return std::make_unique<TPanorama>(&description, LStr255("Panoramas"));
  }
  bool Load(TPanorama& panorama) { return panorama.ConfirmTextureMap(nullptr, LStr255("Panoramas")); }

  LFile fKeptData;
  testsupport::ScratchFolder fData{"panorama-image"};
  std::unique_ptr<rendertest::DrawingPane> fPane;
  SInt32 fMaximum = 0;
};

TEST_F(PanoramaImage, AWideImageIsDicedIntoSquareTilesAndCachedForTheNextRun) {
  TOpenGLTexture::sMaxOpenGLTextureDimension = 4096;
  WritePanoramaImage(Folder() + "/wide.png", 4096, 1024);
  auto first = Panorama("wide.png");
  ASSERT_TRUE(Load(*first));
  EXPECT_EQ(first->fLoadedFrom, TPanorama::Source::kCut);
  ASSERT_EQ(first->fChunks.size(), 4u);
  EXPECT_EQ(first->fDicedSide, 1024);
  EXPECT_NEAR(first->fChunkAngle, 90.0 * kRadiansPerDegree, 1e-12);
  // Tile 1 is the left end of the image: its cached pixels are the first quarter's red.
  const std::string cache = Folder() + "/wide.png_Cache";
  ASSERT_EQ(fs::file_size(cache + "/1.raw"), 1024u * 1024u * 4u);
  std::ifstream tile(cache + "/4.raw", std::ios::binary);
  char pixel[4];
  tile.read(pixel, 4);
  EXPECT_EQ(UInt8(pixel[2]), 240);

  // The next run reads the cache: the image is not cut again.
  fs::remove(Folder() + "/wide.png");
  WritePanoramaImage(Folder() + "/wide.png", 4096, 1024);
  const auto written = fs::last_write_time(cache + "/1.raw");
  auto second = Panorama("wide.png");
  ASSERT_TRUE(Load(*second));
  EXPECT_EQ(second->fLoadedFrom, TPanorama::Source::kCache);
  EXPECT_EQ(second->fChunks.size(), 4u);
  EXPECT_EQ(fs::last_write_time(cache + "/1.raw"), written);
}

TEST_F(PanoramaImage, ImagesThatAreNotPowersOfTwoAreScaledToTheLargestSide) {
  struct Case {
    SInt32 maximum;
    size_t chunks;
    SInt32 side;
  };
  const Case cases[] = {{2048, 4, 512}, {512, 1, 512}};
  for (const Case& c : cases) {
    TOpenGLTexture::sMaxOpenGLTextureDimension = c.maximum;
    const std::string name = "odd" + std::to_string(c.maximum) + ".png";
    WritePanoramaImage(Folder() + "/" + name, 3000, 1000);
    auto panorama = Panorama(name);
    ASSERT_TRUE(Load(*panorama)) << c.maximum;
    EXPECT_EQ(panorama->fChunks.size(), c.chunks) << c.maximum;
    EXPECT_EQ(panorama->fDicedSide, c.side) << c.maximum;
    EXPECT_NEAR(panorama->fChunkAngle, 360.0 / double(c.chunks) * kRadiansPerDegree, 1e-12);
  }
}

TEST_F(PanoramaImage, ACachedTileOfTheWrongLengthIsNeverUploadedAndTheCacheIsCutAgain) {
  TOpenGLTexture::sMaxOpenGLTextureDimension = 4096;
  WritePanoramaImage(Folder() + "/wide.png", 512, 256);
  ASSERT_TRUE(Load(*Panorama("wide.png")));
  const std::string tile = Folder() + "/wide.png_Cache/2.raw";
  fs::resize_file(tile, 1000);  // a truncated (or foreign) tile
  auto again = Panorama("wide.png");
  ASSERT_TRUE(Load(*again));
  EXPECT_EQ(again->fLoadedFrom, TPanorama::Source::kCut);
  EXPECT_EQ(again->fChunks.size(), 2u);
  EXPECT_EQ(fs::file_size(tile), 256u * 256u * 4u);
}

TEST_F(PanoramaImage, ATileFolderIsBelievedOnlyAsFarAsItHoldsTiles) {
  TOpenGLTexture::sMaxOpenGLTextureDimension = 4096;
  // A tile description that claims 1000 tiles beside two: the image is cut instead.
  fs::create_directories(Folder() + "/band_Tiles");
  TValueList description(static_cast<unsigned char>(0), 1L);
  description.SetInt32(LStr255(kPanoramaDescriptionStrings, kPanoramaHorizontalExtentKey), 256000, true);
  description.SetInt32(LStr255(kPanoramaDescriptionStrings, kPanoramaVerticalExtentKey), 256, true);
  description.WriteToFile(LFile(Folder() + "/band_Tiles/Tiles.txt"));
  for (const char* name : {"/band_Tiles/1.dds", "/band_Tiles/2.dds"}) std::ofstream(Folder() + name) << "DDS ";
  WritePanoramaImage(Folder() + "/band.png", 512, 256);
  auto withImage = Panorama("band.png");
  ASSERT_TRUE(Load(*withImage));
  EXPECT_EQ(withImage->fLoadedFrom, TPanorama::Source::kCut);
  EXPECT_EQ(withImage->fChunks.size(), 2u);

  // Only the tile folder, and it lacks tiles: the panorama fails alone.
  fs::remove(Folder() + "/band.png");
  auto tilesOnly = Panorama("band.png");
  EXPECT_FALSE(Load(*tilesOnly));
  EXPECT_FALSE(tilesOnly->fLoaded);
}

TEST_F(PanoramaImage, AMissingOrOutsideImageFailsWithoutSearchingAgain) {
  auto missing = Panorama("later.png");
  EXPECT_FALSE(Load(*missing));
  EXPECT_EQ(missing->fImageStatus, -43);
  WritePanoramaImage(Folder() + "/later.png", 256, 256);
  EXPECT_FALSE(Load(*missing));  // the look-up is not made again
  // Until the description changes.
  missing->ValuesChanged();
  EXPECT_TRUE(Load(*missing));

  // A name with a folder part is refused even where such a file exists.
  fs::create_directories(Folder() + "/sub");
  WritePanoramaImage(Folder() + "/sub/inner.png", 256, 256);
  WritePanoramaImage(fData.String() + "/outside.png", 256, 256);
  for (const char* name : {"sub/inner.png", "../outside.png"}) {
    auto outside = Panorama(name);
    EXPECT_FALSE(Load(*outside)) << name;
    EXPECT_EQ(outside->fImageStatus, -43) << name;
  }

  // A damaged image fails that panorama alone.
  std::ofstream(Folder() + "/broken.png") << "not a picture";
  auto broken = Panorama("broken.png");
  EXPECT_FALSE(Load(*broken));
  auto good = Panorama("later.png");
  EXPECT_TRUE(Load(*good));
}

TEST(PanoramaChunks, TheBandWrapsTheHorizonAndItsNearEdgeShiftsMostWithTheObserver) {
  TValueList description(static_cast<unsigned char>(0), 1L);
  TPanorama panorama(&description, LStr255("Panoramas"));
  for (int i = 0; i < 4; ++i) panorama.fChunks.push_back(std::make_unique<TPanoramaChunk>(nullptr, 0.1, 3.0));
  panorama.CalculateChunkPoints();
  // Centred on the north point, 360 by 20 degrees: the first chunk starts due south (180
  // degrees round from the centre) and each covers 90 degrees towards the east (the
  // image's left to right as seen from inside the band); top and bottom at +-10.
  const auto& first = panorama.fChunks[0]->fCorners;
  const TPolar topLeft(first[TPanoramaChunk::kTopLeft].fPosition);
  const TPolar bottomRight(first[TPanoramaChunk::kBottomRight].fPosition);
  EXPECT_NEAR(topLeft.theta, 10.0 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(bottomRight.theta, -10.0 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(std::cos(topLeft.phi), -1.0, 1e-12);
  EXPECT_NEAR(std::remainder(bottomRight.phi - topLeft.phi, 2.0 * M_PI), -90.0 * kRadiansPerDegree, 1e-12);
  const TPolar middle(panorama.fChunks[2]->fCorners[TPanoramaChunk::kTopLeft].fPosition);
  EXPECT_NEAR(std::remainder(middle.phi, 2.0 * M_PI), 0.0, 1e-12);  // the centre longitude: north

  // Without an offset the band stays on the sphere; 50 m up, the near bottom edge drops
  // further than the far top edge.
  const TTexturePoint& top = first[TPanoramaChunk::kTopLeft];
  const TTexturePoint& bottom = first[TPanoramaChunk::kBottomLeft];
  EXPECT_EQ(TPolar(top.SeenFrom(nullptr)).theta, TPolar(top.fPosition).theta);
  const TCartesian up(0.0, 0.0, -50.0 * 6.684587124055793e-12);
  const double topShift = TPolar(top.fPosition).theta - TPolar(top.SeenFrom(&up)).theta;
  const double bottomShift = TPolar(bottom.fPosition).theta - TPolar(bottom.SeenFrom(&up)).theta;
  EXPECT_GT(topShift, 0.0);
  EXPECT_GT(bottomShift, 10.0 * topShift);
}

TEST(PanoramaChunks, QuadsOfAboutSeventyPixelsInFourToSevenLevels) {
  struct Case {
    double pixels;  // the chunk's angle on screen
    int levels;
  };
  const Case cases[] = {{10.0, 4}, {70.0 * 16, 4}, {70.0 * 32 + 1, 6}, {70.0 * 64 + 1, 7}, {1e9, 7}};
  for (const Case& c : cases) EXPECT_EQ(TPanorama::LevelCount(c.pixels, 1.0), c.levels) << c.pixels;
}

TEST_F(PanoramaImage, EachTileTextureIsOneDrawHoweverFinelyItsQuadsAreCut) {
  if (!testsupport::SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  TOpenGLTexture::sMaxOpenGLTextureDimension = 4096;
  WritePanoramaImage(Folder() + "/wide.png", 4096, 1024);
  auto panorama = Panorama("wide.png");
  ASSERT_TRUE(Load(*panorama));
  ASSERT_GT(panorama->fChunks.size(), 1u);
  // Looking along the horizon with a narrow field: every chunk in view is cut into many quads.
  testsupport::SkyWindow window(testsupport::Place{"Garching", 48.26, 11.67, 443.0}, 1280, 800, 30.0);
  window.AtUT(2461000.0).Aim(0.0, 0.0);
  panorama->CalculateWindowPoints(&window.Projector(), nullptr);
  const FRect clip(0.0f, 0.0f, 800.0f, 1280.0f);

  InstallFrameTrace();
  const FrameTraceCounts before = FrameTraceRunning();
  const long quads = panorama->PlotChunks(&window.Projector(), clip, fPane->drawer.get(), nullptr, true);
  const FrameTraceCounts after = FrameTraceRunning();
  const long draws = long(after.draws - before.draws);
  const long binds = long(after.textureBinds - before.textureBinds);
  ASSERT_GT(quads, long(panorama->fChunks.size()));
  EXPECT_GT(draws, 0);
  EXPECT_LE(draws, long(panorama->fChunks.size()));
  EXPECT_LE(binds, long(panorama->fChunks.size()));
}

// A cached tile's pixels are read when the tile first shows: a panorama read from its cache
// reads nothing at start, and the tiles a view shows are read as it draws them, to the same
// picture as tiles uploaded at once (the image cut afresh). A tile whose file has gone by
// then draws nothing, not an untextured quad.
TEST_F(PanoramaImage, CachedTilesAreReadWhenTheyShowAndDrawAsTilesUploadedAtOnce) {
  if (!testsupport::SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  TOpenGLTexture::sMaxOpenGLTextureDimension = 4096;
  WritePanoramaImage(Folder() + "/wide.png", 1024, 256);
  // Looking north, 60 degrees across: the band's second and third tiles of four show.
  testsupport::SkyWindow window(testsupport::Place{"Garching", 48.26, 11.67, 443.0}, 64, 64, 60.0);
  window.AtUT(2461000.0).Aim(0.0, 0.0);
  const FRect clip(0.0f, 0.0f, 64.0f, 64.0f);
  const auto draw = [&](TPanorama& panorama) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    fPane->drawer->StateSet(TOpenGLDrawer::kOpaque);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    panorama.CalculateWindowPoints(&window.Projector(), nullptr);
    panorama.PlotChunks(&window.Projector(), clip, fPane->drawer.get(), nullptr, false);
    return rendertest::Pixels(64, 64);
  };
  const auto same = [](const rendertest::RGBA& a, const rendertest::RGBA& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
  };

  auto cut = Panorama("wide.png");
  ASSERT_TRUE(Load(*cut));
  ASSERT_EQ(cut->fLoadedFrom, TPanorama::Source::kCut);
  const rendertest::Pixels atOnce = draw(*cut);
  int red = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) red += atOnce.At(x, y).r > 100 ? 1 : 0;
  ASSERT_GT(red, 64) << "the band shows";

  auto cached = Panorama("wide.png");
  ASSERT_TRUE(Load(*cached));
  ASSERT_EQ(cached->fLoadedFrom, TPanorama::Source::kCache);
  ASSERT_EQ(cached->fChunks.size(), 4u);
  for (const auto& chunk : cached->fChunks) EXPECT_EQ(chunk->fTexture->fTextureID, 0u) << "read at start";
  const rendertest::Pixels whenShown = draw(*cached);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_TRUE(same(whenShown.At(x, y), atOnce.At(x, y))) << x << ", " << y;
  EXPECT_EQ(cached->fChunks[0]->fTexture->fTextureID, 0u) << "out of view";
  EXPECT_NE(cached->fChunks[1]->fTexture->fTextureID, 0u);
  EXPECT_NE(cached->fChunks[2]->fTexture->fTextureID, 0u);
  EXPECT_EQ(cached->fChunks[3]->fTexture->fTextureID, 0u) << "out of view";

  auto orphaned = Panorama("wide.png");
  ASSERT_TRUE(Load(*orphaned));
  fs::remove(Folder() + "/wide.png_Cache/3.raw");
  const rendertest::Pixels withoutTile = draw(*orphaned);
  int gone = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const rendertest::RGBA pixel = withoutTile.At(x, y);
      if (same(pixel, atOnce.At(x, y))) continue;
      ++gone;
      EXPECT_TRUE(same(pixel, {0, 0, 0, 255})) << x << ", " << y << " shows neither the tile nor the sky behind it";
    }
  EXPECT_GT(gone, 0);
}

}  // namespace
