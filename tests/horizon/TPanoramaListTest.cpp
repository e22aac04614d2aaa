// Panorama descriptions and their lists: the value-list description files of a data folder,
// their defaults, and the lookups by name and reference.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/LFile.h"
#include "document/UOptions.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Fixture tests write description files into a scratch data folder, build a TPanoramaList from the
// folder's name and check what its lookups return. The folder is resolved through the global
// UOptions::sDataFolder, so the fixture redirects that before each test body and restores it
// afterwards. Descriptions have to be written before the list is built, since the tests query it
// straight after construction. The last test stands apart: it needs no folder and checks a static
// rule on file names.
class PanoramaList : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fData.String() + "/Panoramas");
    // Saved before the next line overwrites it; in the other order TearDown would restore the
    // scratch path and later tests would inherit it.
    fKeptData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(fData.String());
  }
  void TearDown() override { UOptions::sDataFolder = fKeptData; }

  // A description file of key (string list 10161 item) and value texts.
  void Describe(const std::string& file, std::initializer_list<std::pair<SInt16, std::string>> entries) {
    TValueList list(static_cast<unsigned char>(0), 1L);
    // Values are written as text even for numbers, so the numeric checks below also cover the
    // conversion, such as "180" to 180.0.
    for (const auto& [item, value] : entries) list.Set(LStr255(kPanoramaDescriptionStrings, item), value, true);
    list.WriteToFile(LFile(fData.String() + "/Panoramas/" + file));
  }

  LFile fKeptData;
  testsupport::ScratchFolder fData{"panorama-list"};
};

TEST_F(PanoramaList, ReadsEveryDescriptionWithAnImageAndFindsThemByNameAndReference) {
  Describe("a.txt", {{kPanoramaImageKey, "garching.png"},
                     {kPanoramaNameKey, "Garching"},
                     {kPanoramaHorizontalExtentKey, "180"},
                     {kPanoramaVerticalExtentKey, "30"},
                     {kPanoramaBrightnessKey, "0.8"}});
  Describe("b.txt", {{kPanoramaImageKey, "m.png"}, {kPanoramaNameKey, "M"}});  // a one-character name
  Describe("c.txt", {{kPanoramaNameKey, "No image"}});                           // not a panorama
  std::ofstream(fData.String() + "/Panoramas/d.txt") << "not a value list";
  TPanoramaList list(LStr255("Panoramas"));
  // Of four files a.txt and b.txt count; c.txt has no image and d.txt cannot be read as a value
  // list, yet neither stops the others from loading.
  ASSERT_EQ(list.GetCount(), 2);

  TPanorama* garching = list.GetPanoramaFromName(LStr255("Garching"));
  ASSERT_NE(garching, nullptr);
  EXPECT_EQ(garching->fHorizontalExtent, 180.0);
  EXPECT_EQ(garching->fVerticalExtent, 30.0);
  // References count from 1, so this is a.txt with its 0.8.
  EXPECT_EQ(list.GetPanoramaPlottingBrightness(1), 0.8);
  // Exact bytes: another case does not match.
  EXPECT_EQ(list.GetPanoramaFromName(LStr255("garching")), nullptr);

  // A name shorter than two characters: the panorama goes by its image file name.
  long reference = 0;
  // The reference starts at 0, so the -1 below shows that a failed lookup writes its result too.
  EXPECT_FALSE(list.GetPanoramaReferenceFromName(LStr255("M"), reference));
  EXPECT_EQ(reference, -1);
  ASSERT_TRUE(list.GetPanoramaReferenceFromName(LStr255("m.png"), reference));
  EXPECT_EQ(reference, 2);
  LStr255 name;
  ASSERT_TRUE(list.GetPanoramaNameFromReference(2, name));
  EXPECT_TRUE(name == LStr255("m.png"));

  // Reference -1 is the first panorama; references past the end are none.
  EXPECT_EQ(list.GetPanoramaFromReference(-1), list.GetPanoramaFromReference(1));
  // The name still holds "m.png" from the lookup above, so a call that left it untouched would
  // fail the next check.
  ASSERT_TRUE(list.GetPanoramaFileNameFromReference(-1, name));
  EXPECT_TRUE(name == LStr255("garching.png"));
  EXPECT_EQ(list.GetPanoramaFromReference(3), nullptr);
  // Only -1 stands for the first panorama here; 0 finds none.
  EXPECT_FALSE(list.GetPanoramaNameFromReference(0, name));
  EXPECT_EQ(list.GetPanoramaPlottingBrightness(3), 0.0);

  list.RecalculatePanoramas();
  EXPECT_TRUE(list.GetPanoramaFromReference(1)->fRecalculate);
  EXPECT_TRUE(list.GetPanoramaFromReference(2)->fRecalculate);
}

TEST_F(PanoramaList, ADescriptionWithoutPlacementIsAFullBandOnTheLocalHorizon) {
  Describe("plain.txt", {{kPanoramaImageKey, "plain.png"}});
  TPanoramaList list(LStr255("Panoramas"));
  ASSERT_EQ(list.GetCount(), 1);
  const TPanorama& p = *list.GetPanoramaFromReference(1);
  EXPECT_EQ(p.fCoordinateSystem, 1);
  EXPECT_EQ(p.fAxisLatitude, 90.0);
  EXPECT_EQ(p.fAxisLongitude, 0.0);
  EXPECT_EQ(p.fHorizontalExtent, 360.0);
  EXPECT_EQ(p.fVerticalExtent, 20.0);
  EXPECT_EQ(p.fBlendState, 5);
  EXPECT_EQ(p.fNearDistance, 0.1);
  EXPECT_EQ(p.fFarDistance, 3.0);
  // Building the list does not look for the image: plain.png was never written, and its
  // description still counts.
  EXPECT_EQ(p.fImageStatus, TPanorama::kNotLookedUp);
  EXPECT_FALSE(p.fHasColour);
}

TEST_F(PanoramaList, AMissingFolderMakesAnEmptyList) {
  TPanoramaList list(LStr255("Nowhere"));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetPanoramaFromReference(-1), nullptr);
  long reference = 5;
  EXPECT_FALSE(list.GetPanoramaReferenceFromName(LStr255("Garching"), reference));
  EXPECT_EQ(reference, -1);
  EXPECT_FALSE(list.PlotImage(-1, nullptr, FRect(), 0.0, 1.0, nullptr, nullptr, false, false));
}

TEST(PanoramaImageNames, OnlyANameInsideTheListsFolderIsRead) {
  for (const char* good : {"garching.png", "a.b.png", "x"}) EXPECT_TRUE(TPanorama::IsPlainFileName(LStr255(good))) << good;
  // Two dots in a row are refused even inside a name, as in "a..b.png", while the single dots of
  // "a.b.png" pass. Colon and backslash are refused as well as the slash.
  for (const char* bad : {"", "..", "../etc/passwd", "sub/garching.png", "/tmp/x.png", "a..b.png", "c:x.png", "a\\b.png"})
    EXPECT_FALSE(TPanorama::IsPlainFileName(LStr255(bad))) << bad;
}

}  // namespace
