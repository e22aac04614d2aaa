// The panorama layer: its handler from a layer description, its option set in both forms
// (streams older than version 32 lack fields), and how daylight and zoom set the brightness
// it plots with.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "document/UOptions.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaLH.h"
#include "horizon/TPanoramaLayer.h"
#include "horizon/TPanoramaList.h"
#include "horizon/TPanoramaOptions.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(PanoramaLayer, ADarkerSkyRaisesAndZoomingLowersThePlottedBrightness) {
  struct Case {
    double level, fieldDegrees;
    double expected;  // offset, with a brightness offset of 0.2 and a panorama brightness of 1
  };
  const Case cases[] = {
      {100.0, 60.0, 0.2 - 1.0},          // first-magnitude sky: the panorama's brightness minus 1
      {350.0, 60.0, 0.2 - 0.5},          // half way
      {600.0, 60.0, 0.2},                // a sixth-magnitude sky: full brightness
      {900.0, 60.0, 0.2},
      {600.0, 20.0, 0.2},                // zooming in dims from 20 degrees
      {600.0, 0.2, 0.2 - 0.9},           // to 0.9 of the panorama's brightness at the fade field
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TPanoramaLayer::PlotOffset(c.level, 0.2, true, c.fieldDegrees * kRadiansPerDegree, 0.2 * kRadiansPerDegree, 1.0), c.expected,
                1e-12)
        << c.level << " " << c.fieldDegrees;
  // Half way in the squared fall: (20 - 10.1) / (20 - 0.2) = 0.5.
  EXPECT_NEAR(TPanoramaLayer::PlotOffset(600.0, 0.0, true, 10.1 * kRadiansPerDegree, 0.2 * kRadiansPerDegree, 1.0), -0.9 * 0.25, 1e-12);
  EXPECT_NEAR(TPanoramaLayer::PlotOffset(600.0, 0.0, false, 0.1 * kRadiansPerDegree, 0.2 * kRadiansPerDegree, 1.0), 0.0, 1e-12);
}

TEST(PanoramaLayer, OptionsInTheValueListAndTheStreamsOfEveryVersion) {
  TPanoramaOptions written(4711, LStr255("Milky"));
  written.UseFactoryDefaults();
  written.fFadeWhenZoomed = false;
  written.fFadeFieldOfView = 1.5;
  written.fPanoramaName = LStr255("Garching");
  written.fBrightnessOffset = -0.25;
  TValueList list(static_cast<unsigned char>(0), 1L);
  written.WriteToValueList(&list);
  TPanoramaOptions fromList(4711, LStr255("Milky"));
  fromList.ReadFromValueList(&list);
  EXPECT_FALSE(fromList.fFadeWhenZoomed);
  EXPECT_EQ(fromList.fFadeFieldOfView, 1.5);
  EXPECT_TRUE(fromList.fPanoramaName == LStr255("Garching"));
  EXPECT_EQ(fromList.fBrightnessOffset, -0.25);

  LHandleStream stream;
  written.WriteSelf(&stream, 32);
  stream.SetMarker(4, streamFrom_Start);  // past the class id
  TPanoramaOptions fromStream(&stream);
  fromStream.ReadOptionsFromStream(&stream, 32);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  EXPECT_FALSE(fromStream.fFadeWhenZoomed);
  EXPECT_EQ(fromStream.fFadeFieldOfView, 1.5);
  EXPECT_TRUE(fromStream.fPanoramaName == LStr255("Garching"));
  EXPECT_EQ(fromStream.fBrightnessOffset, -0.25);
  // Options read from a document's stream are always the document's panorama options.
  EXPECT_EQ(fromStream.GetOptionsID(), TPanoramaOptions::kDocumentOptionsID);
  // Their name prefixes their keys, so that they keep apart from the other sets of a document.
  ASSERT_GT(fromStream.GetOptionsName().Length(), 0);
  TValueList stored(static_cast<unsigned char>(0), 1L);
  fromStream.WriteToValueList(&stored);
  LStr255 key = fromStream.GetOptionsName(), chosen;
  key.Append(LStr255(10096, 7));
  EXPECT_TRUE(stored.Get(key, chosen));
  EXPECT_TRUE(chosen == LStr255("Garching"));

  // Version 31: no name and offset (their defaults); version 29: no fade field either.
  for (long version : {31L, 29L}) {
    LHandleStream older;
    written.TOptions::WriteSelf(&older, version);
    older.WriteBoolean(false);
    if (version > 29) older.WriteDouble(3.0);
    older.SetMarker(4, streamFrom_Start);
    TPanoramaOptions read(&older);
    read.fPanoramaName = LStr255("Stale");
    read.fBrightnessOffset = 5.0;
    read.ReadOptionsFromStream(&older, version);
    EXPECT_EQ(older.GetMarker(), older.GetLength()) << version;
    EXPECT_FALSE(read.fFadeWhenZoomed) << version;
    EXPECT_EQ(read.fFadeFieldOfView, version > 29 ? 3.0 : 0.2) << version;
    EXPECT_EQ(read.fPanoramaName.Length(), 0) << version;
    EXPECT_EQ(read.fBrightnessOffset, 0.0) << version;
  }
}

TEST(PanoramaLayer, TheHandlerReadsItsDescriptionAndOwnsTheFoldersList) {
  testsupport::ScratchFolder data("panorama-layer");
  std::filesystem::create_directories(data.Path() / "Milky Way");
  TValueList panorama(static_cast<unsigned char>(0), 1L);
  panorama.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaImageKey), std::string("mw.png"), true);
  panorama.WriteToFile(LFile(data.PathTo("Milky Way/mw.txt")));
  const LFile kept = UOptions::sDataFolder;
  UOptions::sDataFolder = LFile(data.String());

  TValueList description(static_cast<unsigned char>(0), 1L);
  description.SetInt32(LStr255(kPanoramaLayerKeyStrings, 3), 2000, true);
  description.SetInt32(LStr255(kPanoramaLayerKeyStrings, 4), 2100, true);
  description.Set(LStr255(kPanoramaLayerKeyStrings, 5), std::string("Milky Way"), true);
  description.Set(LStr255(kPanoramaLayerKeyStrings, 6), std::string("Milky Way"), true);
  std::unique_ptr<TLayerHandler> handler(TPanoramaLH::CreateFromLayerFile(&description, LFile()));
  auto* panoramas = dynamic_cast<TPanoramaLH*>(handler.get());
  ASSERT_NE(panoramas, nullptr);
  EXPECT_EQ(panoramas->GetHandlerID(), 2000);
  ASSERT_NE(panoramas->GetList(), nullptr);
  EXPECT_EQ(panoramas->GetList()->GetCount(), 1);
  TLayerOptions* scrap = nullptr;
  panoramas->GetSettings(&scrap, nullptr);
  ASSERT_NE(dynamic_cast<TPanoramaOptions*>(scrap), nullptr);
  EXPECT_EQ(static_cast<TPanoramaOptions*>(scrap)->GetOptionsID(), 2000);

  // A one-character folder name makes no list.
  description.Set(LStr255(kPanoramaLayerKeyStrings, 6), std::string("x"), true);
  TPanoramaLH none(&description);
  EXPECT_EQ(none.GetList(), nullptr);
  UOptions::sDataFolder = kept;
}

}  // namespace
