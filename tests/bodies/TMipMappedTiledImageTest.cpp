// Tiled surface maps: level lists and descriptors read from folders the tests write, the
// tile files of a level, the level chosen for an on-screen size, and the cache's folder
// scan. Tile textures come from a counting stand-in of the drawing side's maker.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TMipMappedTiledImageCache.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TSegmentedImage.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UPicture.h"
#include "foundation/system/UPasteboard.h"
#include "platform/Handles.h"
#include "platform/Image.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TiledImageFolders.h"

namespace fs = std::filesystem;

namespace {

// Stands for the drawing side: counts the tiles made; a file holding "bad" does not read.
struct TileMaker : TPlanetServices {
  TileMaker() { Install(this); }
  ~TileMaker() override { Install(nullptr); }
  bool OpenGLAvailableOnMachine() override { return openGL; }
  TOpenGLTexture* NewTileTexture(const LFile& file, bool, bool) override {
    ++made;
    std::ifstream in(*file.GetPathPtr());
    std::string text;
    std::getline(in, text);
    if (text == "bad") return nullptr;
    if (text == "big") big.insert(made);
    return reinterpret_cast<TOpenGLTexture*>(new int(made));
  }
  void DeleteTileTexture(TOpenGLTexture* texture) override {
    ++deleted;
    delete reinterpret_cast<int*>(texture);
  }
  // Tiles are 256 pixels a side, those of files holding "big" 512.
  bool GetTileTextureSize(TOpenGLTexture* texture, SInt32& width, SInt32& height) override {
    width = height = big.count(*reinterpret_cast<int*>(texture)) ? 512 : 256;
    return true;
  }
  bool openGL = true;
  int made = 0;
  int deleted = 0;
  std::set<int> big;
};

void Touch(const std::string& path, const char* text = "x") {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

std::string Key(const TMipMappedTiledImage& image) {
  const LStr255 key = image.GetKey();
  return std::string(reinterpret_cast<const char*>(key.ConstTextPtr()), key.Length());
}

std::string FileName(const LFile& file) {
  std::string name;
  file.GetFileName(name, false);
  return name;
}

}  // namespace

TEST(TSegmentedImage, DescriptorsFillTheirFieldsInOrder) {
  testsupport::ScratchFolder scratch("tiles");
  const LFile file(scratch.PathTo("Mars0"));
  struct Case {
    const char* descriptor;
    double first, limit;
    bool mipmaps;
    int columns, rows;
    const char* extension;
  };
  const Case cases[] = {
      {"", 0.0, 0.0, true, 1, 1, ".png"},       // nothing read: every default
      {"1,2", 0.0, 0.0, true, 1, 1, ".png"},    // three characters or fewer: not read
      {"256, 1024, 0, 4, 2, .jpg", 256.0, 1024.0, false, 4, 2, ".jpg"},
      {"256, 1024, 1, 4, 2,", 256.0, 1024.0, true, 4, 2, ".png"},  // empty extension
      {",,,2,2,.jpg", 0.0, 0.0, true, 2, 2, ".jpg"},
      {"1, 2, 256, 1, 1", 1.0, 2.0, false, 1, 1, ".png"},  // mipmaps keep the low byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    TSegmentedImage level(file, LStr255(c.descriptor), false);
    EXPECT_EQ(level.GetFirstScale(), c.first);
    EXPECT_EQ(level.GetScaleLimit(), c.limit);
    EXPECT_EQ(level.GetMipmaps(), c.mipmaps);
    EXPECT_EQ(level.GetColumns(), c.columns);
    EXPECT_EQ(level.GetRows(), c.rows);
    const LStr255& extension = level.GetTileExtension();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(extension.ConstTextPtr()), extension.Length()), c.extension);
    EXPECT_TRUE(level.IsUsable());
  }
}

TEST(TSegmentedImage, ColumnsOrRowsOutsideTheirRangeLeaveTheLevelUnusable) {
  TileMaker maker;
  testsupport::ScratchFolder scratch("tiles");
  for (const char* descriptor : {"0, 512, 1, 0, 2", "0, 512, 1, 4, 0", "0, 512, 1, -3, 2", "0, 512, 1, 2, -1",
                                 "0, 512, 1, 2000000000, 2", "0, 512, 1, 2, 1025"}) {
    SCOPED_TRACE(descriptor);
    TSegmentedImage level(LFile(scratch.PathTo("Moon1")), LStr255(descriptor), true);
    EXPECT_FALSE(level.IsUsable());
    EXPECT_EQ(level.LoadImage(1, 1, false), nullptr);
    LFile out;
    EXPECT_EQ(level.MakeFile(1, 1, out), fnfErr);
    level.SetChunkerSize(32, 16);  // no division by the zero
  }
  EXPECT_EQ(maker.made, 0);
}

TEST(TSegmentedImage, TilesAreNamedRowByRowAndLoadedOnce) {
  TileMaker maker;
  testsupport::ScratchFolder scratch("tiles");
  Touch(scratch.PathTo("Mars1/Mars1_7.png"));
  Touch(scratch.PathTo("Mars1/Mars1_1.png"), "bad");
  TSegmentedImage level(LFile(scratch.PathTo("Mars1")), LStr255("0, 2048, 1, 4, 2"), false);
  LFile tile;
  EXPECT_EQ(level.MakeFile(3, 2, tile), noErr);
  EXPECT_EQ(FileName(tile), "Mars1_7.png");
  EXPECT_EQ(level.MakeFile(4, 2, tile), fnfErr);  // Mars1_8.png is missing

  EXPECT_NE(level.LoadImage(3, 2, false), nullptr);
  EXPECT_EQ(level.LoadImage(4, 2, false), nullptr);  // missing: a hole
  EXPECT_EQ(level.LoadImage(1, 1, false), nullptr);  // unreadable: a hole like a missing one
  EXPECT_EQ(level.LoadImage(5, 1, false), nullptr);  // outside the grid
  const int made = maker.made;
  level.LoadImage(3, 2, false);
  level.LoadImage(4, 2, false);
  level.LoadImage(1, 1, false);
  EXPECT_EQ(maker.made, made);  // neither looked for nor read again

  // A tile of another size than the level's first is left out like a missing one.
  Touch(scratch.PathTo("Mars1/Mars1_2.png"), "big");
  Touch(scratch.PathTo("Mars1/Mars1_3.png"));
  EXPECT_EQ(level.LoadImage(2, 1, false), nullptr);
  EXPECT_EQ(maker.deleted, 1);
  EXPECT_NE(level.LoadImage(3, 1, false), nullptr);

  // A one-tile level is its own file for every tile, found with an image extension.
  Touch(scratch.PathTo("Moon0.jpg"));
  TSegmentedImage single(LFile(scratch.PathTo("Moon0")), LStr255(), false);
  EXPECT_EQ(single.MakeFile(1, 1, tile), noErr);
  EXPECT_EQ(FileName(tile), "Moon0.jpg");
  EXPECT_EQ(single.MakeFile(7, 3, tile), noErr);
  EXPECT_EQ(FileName(tile), "Moon0.jpg");

  level.SetChunkerSize(32, 16);
  EXPECT_EQ(level.fChunksPerTileAcross, 8);
  EXPECT_EQ(level.fChunksPerTileDown, 8);
  EXPECT_DOUBLE_EQ(level.fTextureStepAcross, 0.125);
}

TEST(TMipMappedTiledImage, LevelListsStopAtTheFirstMissingKey) {
  TileMaker maker;
  testsupport::ScratchFolder scratch("tiles");
  testsupport::WriteLevelList(scratch.PathTo("Mars"), "Mars",
                              {{"Mars0", "0, 1024, 1, 1, 1"}, {"Mars1", "0, 512, 1, 1, 1"}, {"Mars3", "0, 4096, 1, 8, 4"}});
  TMipMappedTiledImage image(LFile(scratch.PathTo("Mars")), true, false, nullptr);
  ASSERT_EQ(image.CountLevels(), 2u);
  EXPECT_EQ(image.GetLevel(0)->GetScaleLimit(), 512.0);  // sorted by scale limit
  EXPECT_EQ(image.GetLevel(1)->GetScaleLimit(), 1024.0);
  EXPECT_EQ(Key(image), "Mars");

  // One level without tiles refuses the whole map.
  testsupport::WriteLevelList(scratch.PathTo("Moon"), "Moon", {{"Moon0", "0, 1024, 1, 1, 1"}, {"Moon1", "0, 4096, 1, 0, 2"}});
  TMipMappedTiledImage refused(LFile(scratch.PathTo("Moon")), true, false, nullptr);
  EXPECT_EQ(refused.CountLevels(), 0u);
  EXPECT_EQ(refused.GetSegmentedImage(700.0f, false), nullptr);

  TMipMappedTiledImage unlisted(LFile(scratch.PathTo("Nothing")), true, false, nullptr);
  EXPECT_EQ(unlisted.CountLevels(), 0u);

  // A damaged level list leaves the map without levels instead of throwing out of the scan.
  std::filesystem::create_directories(scratch.PathTo("Venus"));
  const LStr255 listName = TMipMappedTiledImage::LevelListName(LStr255("Venus"));
  std::ofstream(scratch.PathTo("Venus") + "/" + std::string(reinterpret_cast<const char*>(listName.ConstTextPtr()), listName.Length()),
                std::ios::binary)
      << "\xfe<Entry\ny\ny";
  std::unique_ptr<TMipMappedTiledImage> damaged;
  EXPECT_NO_THROW(damaged = std::make_unique<TMipMappedTiledImage>(LFile(scratch.PathTo("Venus")), true, false, nullptr));
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(damaged->CountLevels(), 0u);
}

TEST(TMipMappedTiledImage, LevelChoiceFollowsTheScaleAndTheSingleTileRule) {
  TileMaker maker;
  testsupport::ScratchFolder scratch("tiles");
  testsupport::WriteLevelList(scratch.PathTo("Moon"), "Moon",
                              {{"Moon0", "0, 512, 1, 1, 1"}, {"Moon1", "0, 1024, 1, 1, 1"}, {"Moon2", "0, 4096, 1, 4, 2"}});
  TMipMappedTiledImage image(LFile(scratch.PathTo("Moon")), true, false, nullptr);
  ASSERT_EQ(image.CountLevels(), 3u);
  struct Case {
    float scale;
    bool singleTileOnly;
    double expectedLimit;
  };
  const Case cases[] = {{700, false, 1024}, {700, true, 1024}, {2000, false, 4096},
                        {2000, true, 1024}, {5000, false, 4096}, {5000, true, 1024}, {100, false, 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << (c.singleTileOnly ? " single" : ""));
    TSegmentedImage* level = image.GetSegmentedImage(c.scale, c.singleTileOnly);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetScaleLimit(), c.expectedLimit);
  }
  // Without OpenGL the single-tile rule holds whatever is asked.
  maker.openGL = false;
  EXPECT_EQ(image.GetSegmentedImage(5000, false)->GetScaleLimit(), 1024.0);
  maker.openGL = true;
  // The planets layer's ceiling.
  TMipMappedTiledImage::sHighestAllowedLevel = [] { return SInt32(2); };
  EXPECT_EQ(image.GetSegmentedImage(5000, false)->GetScaleLimit(), 1024.0);
  TMipMappedTiledImage::sHighestAllowedLevel = nullptr;

  // A first level of several tiles leaves nothing for single tiles.
  testsupport::WriteLevelList(scratch.PathTo("Mars"), "Mars", {{"Mars0", "0, 4096, 1, 2, 1"}});
  TMipMappedTiledImage tiledOnly(LFile(scratch.PathTo("Mars")), true, false, nullptr);
  EXPECT_EQ(tiledOnly.GetSegmentedImage(100, true), nullptr);
  EXPECT_NE(tiledOnly.GetSegmentedImage(100, false), nullptr);
  LFile file;
  EXPECT_EQ(tiledOnly.GetFile(file), fnfErr);
}

TEST(TMipMappedTiledImageCache, ScansImagesTiledFoldersAndGroups) {
  TileMaker maker;
  testsupport::ScratchFolder scratch("tiles");
  const std::string root = scratch.PathTo("Planet Images");
  Touch(root + "/Sunset.png");
  Touch(root + "/Notes.txt");
  Touch(root + "/.Hidden.png");
  testsupport::WriteLevelList(root + "/Mars", "Mars", {{"Mars0", "0, 1024, 1, 1, 1"}});
  testsupport::WriteLevelList(root + "/Earth/Day", "Earth", {{"Earth0", "0, 1024, 1, 1, 1"}});
  testsupport::WriteLevelList(root + "/Earth/Night", "Earth", {{"Earth0", "0, 1024, 1, 1, 1"}});
  Touch(root + "/Earth/Loose.png");  // a group holds only folders
  testsupport::WriteLevelList(root + "/Broken", "Broken", {{"Broken0", "0, 1024, 1, 0, 0"}});

  TMipMappedTiledImageCache cache;
  cache.AddImages(LFile(root), false, true);
  for (const char* key : {"Sunset", "Mars", "Earth/Day", "Earth/Night"}) EXPECT_NE(cache.GetImage(LStr255(key)), nullptr) << key;
  for (const char* key : {"Notes", ".Hidden", "Earth", "Earth/Loose", "Broken"})
    EXPECT_EQ(cache.GetImage(LStr255(key)), nullptr) << key;
  EXPECT_EQ(cache.CountImages(), 4u);
  EXPECT_EQ(maker.made, 0);  // a scan reads the lists, not the images

  EXPECT_NE(cache.LoadSingleTexture(LStr255("Sunset"), 300.0), nullptr);
  EXPECT_EQ(cache.LoadSingleTexture(LStr255("Venus"), 300.0), nullptr);

  // Deleting: a one-file image goes with its file.
  cache.DeleteImage(LStr255("Sunset"));
  EXPECT_EQ(cache.GetImage(LStr255("Sunset")), nullptr);
  EXPECT_FALSE(fs::exists(root + "/Sunset.png"));
}

TEST(TMipMappedTiledImageCache, APictureOnTheClipboardBecomesAnImageOfTheName) {
  testsupport::ScratchFolder scratch("clipimages");
  const std::string root = scratch.PathTo("User Images");
  fs::create_directories(root);
  Touch(root + "/Moon.png");  // the picture pasted before
  TMipMappedTiledImageCache cache;
  cache.AddImages(LFile(root), false, false);
  ASSERT_NE(cache.GetImage(LStr255("Moon")), nullptr);

  // Nothing to paste: no image and no file, and the old picture of the name is gone.
  UPasteboard::ClearData();
  EXPECT_FALSE(cache.AddImageFromClipboard(LStr255("Moon")));
  EXPECT_EQ(cache.GetImage(LStr255("Moon")), nullptr);
  EXPECT_FALSE(fs::exists(root + "/Moon.png"));

  RGBAImage picture;
  picture.width = 4;
  picture.height = 2;
  picture.pixels.assign(4 * 2 * 4, 0);
  for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
    picture.pixels[i] = 200, picture.pixels[i + 1] = UInt8(i), picture.pixels[i + 3] = 255;
  Picture** pict = UPicture::NewPictureFromImage(picture);
  Handle block = reinterpret_cast<Handle>(pict);
  ASSERT_EQ(UPasteboard::SetData('PICT', *block, GetHandleSize(block)), noErr);
  UPicture::DisposePicture(pict);
  EXPECT_TRUE(cache.AddImageFromClipboard(LStr255("Moon")));
  UPasteboard::ClearData();
  TMipMappedTiledImage* image = cache.GetImage(LStr255("Moon"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->CountLevels(), 1);
  RGBAImage back;
  ASSERT_TRUE(ReadPNG(root + "/Moon.png", back));
  EXPECT_EQ(back.pixels, picture.pixels);
  // Deleting the pasted picture removes its file.
  cache.DeleteImage(LStr255("Moon"));
  EXPECT_FALSE(fs::exists(root + "/Moon.png"));
}
