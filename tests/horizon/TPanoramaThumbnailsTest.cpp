// The thumbnails of the panoramas: their file names, the pictures themselves, and the idle
// job that makes them one at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"
#include "horizon/TPanoramaTNCreationPeriodical.h"
#include "platform/EventLoop.h"
#include "render/TTexture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace {


TEST(TPanoramaThumbnails, TheThumbnailNameEndsInPng) {
  struct Case {
    const char* image;
    const char* thumbnail;
  };
  const Case cases[] = {
      {"Garching.jpg", "Garching.png"},        // the extension replaced
      {"Grossmugl.png", "Grossmugl.png"},      // already a PNG: the same name
      {"Moon", "Moon.png"},                    // no extension: appended
      {"Mars.band.jpeg", "Mars.band.png"},     // only the last extension
      {".hidden", ".png"},
  };
  for (const Case& c : cases) {
    LStr255 out;
    TPanorama::MakeThumbnailFileName(LStr255(c.image), out);
    EXPECT_EQ(Text(out), c.thumbnail) << c.image;
  }
  // A 255-byte name without extension keeps ".png" whole.
  LStr255 out;
  TPanorama::MakeThumbnailFileName(LStr255(std::string(255, 'a').c_str()), out);
  EXPECT_EQ(out.Length(), 255);
  EXPECT_EQ(Text(out).substr(251), ".png");
}

}  // namespace

// Thumbnails made from a scratch list of three photographs (8 x 2 pictures the test writes)
// and a description whose image name leaves the folder.
namespace fs = std::filesystem;

namespace {

class PanoramaThumbnailFiles : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fPanoramas);
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
      WritePicture((fPanoramas / (std::string(name) + ".jpg.png")).string());
      WriteDescription(name, std::string(name) + ".jpg.png");
    }
    WriteDescription("Escape", "../Alpha.jpg.png");
    fKeptData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(fScratch.String());
    TPanoramaList::MakeHorizonLists();
  }
  void TearDown() override {
    TPanoramaList::DisposeHorizonLists();
    UOptions::sDataFolder = fKeptData;
  }
  void WritePicture(const std::string& path) {
    TTexture texture;
    texture.fWidth = 8;
    texture.fHeight = 2;
    texture.fImageBufferSize = 8 * 2 * 4;
    texture.fImageBuffer.reset(new UInt8[texture.fImageBufferSize]);
    std::fill_n(texture.fImageBuffer.get(), texture.fImageBufferSize, UInt8(200));
    texture.fFlags |= TTexture::kTextureImageRead;
    LFile file(path);
    ASSERT_TRUE(texture.Save(file));
  }
  void WriteDescription(const std::string& name, const std::string& image) {
    TValueList description(static_cast<unsigned char>(0), 1L);
    description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaImageKey), LStr255(image.c_str()), true);
    description.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaNameKey), LStr255(name.c_str()), true);
    description.WriteToFile(LFile((fPanoramas / (name + ".txt")).string()));
  }
  long Thumbnails() const {
    if (!fs::exists(fThumbnails)) return 0;
    return long(std::distance(fs::directory_iterator(fThumbnails), fs::directory_iterator()));
  }

  testsupport::ScratchFolder fScratch{"thumbnails"};
  fs::path fPanoramas = fs::path(fScratch.String()) / "Panoramas";
  fs::path fThumbnails = fPanoramas / "Panorama Thumbnails";
  LFile fKeptData;
};

TEST_F(PanoramaThumbnailFiles, AThumbnailIs256By64AndBadImagesGetNone) {
  fs::create_directories(fThumbnails);
  EXPECT_EQ(TPanorama::CreateThumbnail(TPanoramaList::kHorizonPanoramas, LStr255("Beta.jpg.png")), 0);
  TTexture thumbnail;
  LFile file((fThumbnails / "Beta.jpg.png").string());
  ASSERT_TRUE(thumbnail.Load(file, false));
  EXPECT_EQ(thumbnail.fWidth, 256);
  EXPECT_EQ(thumbnail.fHeight, 64);
  // Missing, leaving the folder, and not an image at all.
  EXPECT_EQ(TPanorama::CreateThumbnail(TPanoramaList::kHorizonPanoramas, LStr255("Nothing.png")), -43);
  EXPECT_EQ(TPanorama::CreateThumbnail(TPanoramaList::kHorizonPanoramas, LStr255("../Panoramas/Beta.jpg.png")), -43);
  EXPECT_EQ(TPanorama::CreateThumbnailForReference(TPanoramaList::kHorizonPanoramas, 3), -43) << "Escape";
  EXPECT_EQ(TPanorama::CreateThumbnailForReference(7, 1), -43) << "no such list";
  std::ofstream(fPanoramas / "Broken.png") << "not a picture";
  EXPECT_EQ(TPanorama::CreateThumbnail(TPanoramaList::kHorizonPanoramas, LStr255("Broken.png")), -1);
  EXPECT_EQ(Thumbnails(), 1);
  // Asked for, a missing thumbnail is made on the spot.
  TTexture shown;
  EXPECT_TRUE(TPanorama::GetPanoramaThumbnailForFileName(TPanoramaList::kHorizonPanoramas, LStr255("Gamma.jpg.png"), &shown));
  EXPECT_EQ(shown.fWidth, 256);
  EXPECT_TRUE(fs::exists(fThumbnails / "Gamma.jpg.png"));
}

TEST_F(PanoramaThumbnailFiles, IdleTimeMakesOneThumbnailACallThenTheJobEnds) {
  const long before = TPanoramaTNCreationPeriodical::GetLiveJobs();
  auto* job = new TPanoramaTNCreationPeriodical(TPanoramaList::kHorizonPanoramas);
  ASSERT_EQ(job->fCount, 4);
  const EventRecord idle{};
  // One reference a call, in name order: Alpha, Beta, Escape (whose image lies outside the
  // folder: no thumbnail) and Gamma.
  const long expected[] = {1, 2, 2, 3};
  for (long made : expected) {
    ASSERT_EQ(TPanoramaTNCreationPeriodical::GetLiveJobs(), before + 1);
    job->SpendTime(idle);
    EXPECT_EQ(Thumbnails(), made);
  }
  EXPECT_EQ(TPanoramaTNCreationPeriodical::GetLiveJobs(), before) << "done: the job is gone";
  // At the next start the thumbnails folder exists: the first call ends the job at once.
  fs::remove(fThumbnails / "Beta.jpg.png");
  auto* again = new TPanoramaTNCreationPeriodical(TPanoramaList::kHorizonPanoramas);
  again->SpendTime(idle);
  EXPECT_EQ(TPanoramaTNCreationPeriodical::GetLiveJobs(), before);
  EXPECT_EQ(Thumbnails(), 2);
}

}  // namespace
