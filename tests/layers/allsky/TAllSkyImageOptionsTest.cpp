// The all-sky option set ('AlSk') and handler: the factory set, both stored forms (a stored
// quality out of range kept as it is), the resolution slider, the hardware's quality limit,
// and the handler's settings with the tile folder and extension refused when they would
// leave the data folder or overflow the texture manager's buffers.

#include "layers/allsky/TAllSkyImageOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/TOptionsRegistrar.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"

namespace {

// Uses EXPECT rather than ASSERT, so one run reports every field that differs. The layer's on
// switch is not compared. A field added to the set needs a line here, or the round trips below
// will not notice its loss.
void ExpectSameFields(const TAllSkyImageOptions& a, const TAllSkyImageOptions& b) {
  EXPECT_EQ(a.fHideImageLayers, b.fHideImageLayers);
  EXPECT_EQ(a.fHideWhenZoomedIn, b.fHideWhenZoomedIn);
  EXPECT_EQ(a.fResolution, b.fResolution);
  EXPECT_EQ(a.fGridSubdivisionLimit, b.fGridSubdivisionLimit);
  EXPECT_EQ(a.fTextureQuality, b.fTextureQuality);
  EXPECT_DOUBLE_EQ(a.fAllSkyBrightness, b.fAllSkyBrightness);
}

TEST(TAllSkyImageOptions, TheFactorySet) {
  TAllSkyImageOptions options;
  // Moves some fields off their factory values first, so the checks show that UseFactoryDefaults
  // really writes them.
  options.fHideImageLayers = 0;
  options.fResolution = 33;
  options.fTextureQuality = 3;
  options.UseFactoryDefaults();
  EXPECT_TRUE(options.GetLayerOn());
  EXPECT_EQ(options.fHideImageLayers, 1);
  EXPECT_EQ(options.fHideWhenZoomedIn, 1);
  EXPECT_EQ(options.fResolution, 70);
  EXPECT_EQ(options.fGridSubdivisionLimit, 3);
  EXPECT_DOUBLE_EQ(options.fAllSkyBrightness, 0.5);
  // The factory quality is 2, lowered to what the machine takes. Where OpenGL is not available the
  // maximum is 1, and so is the default.
  EXPECT_EQ(options.fTextureQuality, std::min<UInt32>(2, TAllSkyImageOptions::HardwareMaximumQuality()));
  EXPECT_EQ(options.GetClassID(), OSType('AlSk'));
  EXPECT_EQ(options.GetOptionsID(), 2100);
}

TEST(TAllSkyImageOptions, BothStoredFormsKeepEveryField) {
  TAllSkyImageOptions options;
  options.UseFactoryDefaults();
  options.fHideImageLayers = 0;
  options.fHideWhenZoomedIn = 1;
  options.fResolution = 95;
  options.fGridSubdivisionLimit = 4;
  options.fTextureQuality = 7;  // out of range: kept, never clamped
  // Has more digits than single precision can hold, so a stored form that rounded it to a float
  // would fail the comparison.
  options.fAllSkyBrightness = 0.123456789012345;

  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);
  TAllSkyImageOptions fromList;
  // Starting from the factory set exposes a field that was not read: a missed resolution would
  // show 70 instead of 95.
  fromList.UseFactoryDefaults();
  fromList.ReadFromValueList(&list);
  ExpectSameFields(fromList, options);

  // Absent keys leave the fields.
  TValueList empty(static_cast<unsigned char>(1), 2L);
  fromList.ReadFromValueList(&empty);
  ExpectSameFields(fromList, options);

  TFastHandleStream stream(400);
  options.WriteSelf(&stream, 33);
  stream.SetMarker(0, streamFrom_Start);
  // The class ID stands first in the stream and has to be taken off before the registrar builds
  // the object from the rest.
  ASSERT_EQ(OSType(stream.ReadUInt32()), kAllSkyImageOptionsClassID);
  // The class is registered only for the one CreateObject call and removed right after it, so the
  // registration does not carry over into other tests.
  TAllSkyImageOptions::RegisterClass();
  std::unique_ptr<TOptions> read(TOptionsRegistrar::CreateObject(kAllSkyImageOptionsClassID, &stream));
  TOptionsRegistrar::UnregisterClass(kAllSkyImageOptionsClassID);
  ASSERT_NE(read, nullptr);
  // Creating the object is only the first half of reading. This call takes the rest of the fields
  // and gets the same number as WriteSelf did.
  read->ReadOptionsFromStream(&stream, 33);
  // Ending exactly at the stream's length shows that reading took as many bytes as writing
  // produced.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  auto* fromStream = dynamic_cast<TAllSkyImageOptions*>(read.get());
  ASSERT_NE(fromStream, nullptr);
  ExpectSameFields(*fromStream, options);

  TAllSkyImageOptions copy;
  copy.UseFactoryDefaults();
  copy.CopySettings(nullptr, options);
  ExpectSameFields(copy, options);
}

TEST(TAllSkyImageOptions, TheResolutionSliderSetsResolutionAndSubdivision) {
  struct Case { double slider; SInt32 resolution, subdivision; };
  // Values outside 0 to 100 act like the nearer end: 140 gives the same 120 and 5 as 100 does, and
  // -10 the same 20 and 1 as 0. Fractions are cut off, so 24.9 gives 44.
  constexpr Case kCases[] = {{0, 20, 1}, {24.9, 44, 1}, {25, 45, 2}, {50, 70, 3}, {100, 120, 5}, {140, 120, 5},
                             {-10, 20, 1}};
  for (const auto& c : kCases) {
    TAllSkyImageOptions options;
    options.SetFromResolutionSlider(c.slider);
    EXPECT_EQ(options.fResolution, c.resolution) << c.slider;
    EXPECT_EQ(options.fGridSubdivisionLimit, c.subdivision) << c.slider;
  }
}

TEST(TAllSkyImageOptions, QualityIsLimitedByTheLargestTextureAndTheBudget) {
  // Without OpenGL the answer is 1 whatever the limits are, so the table below would not apply.
  if (!TOpenGLDrawer::OpenGLAvailableOnMachine()) {
    EXPECT_EQ(TAllSkyImageOptions::HardwareMaximumQuality(), 1u);
    return;
  }
  // Both limits are static and shared by the whole test program, so they are saved here and put
  // back after the loop.
  const SInt32 savedSize = TOpenGLTexture::sMaxOpenGLTextureDimension;
  const double savedBudget = TOpenGLTexture::sGarbageCollector.GetBudgetMB();
  struct Case { SInt32 size; double budget; UInt32 quality; };
  // Both limits must allow a quality. At size 1024 a budget of 33 gives 2 but exactly 32 gives
  // only 1, and at 2048 exactly 64 is still too little for 3. At size 512 even a budget of 500
  // leaves it at 1.
  constexpr Case kCases[] = {{2048, 96, 3}, {2048, 64, 2}, {1024, 33, 2}, {1024, 32, 1}, {512, 500, 1}};
  for (const auto& c : kCases) {
    TOpenGLTexture::sMaxOpenGLTextureDimension = c.size;
    TOpenGLTexture::sGarbageCollector.SetBudgetMB(c.budget);
    EXPECT_EQ(TAllSkyImageOptions::HardwareMaximumQuality(), c.quality) << c.size << " " << c.budget;
  }
  TOpenGLTexture::sMaxOpenGLTextureDimension = savedSize;
  TOpenGLTexture::sGarbageCollector.SetBudgetMB(savedBudget);
}

TEST(TAllSkyImageLH, WithoutALayerFileItKeepsItsIdentifiersAndHasNoFolder) {
  TAllSkyImageLH handler(nullptr);
  EXPECT_EQ(TAllSkyImageLH::sSingleInstance, &handler);
  EXPECT_EQ(handler.GetHandlerID(), 2100);
  EXPECT_EQ(handler.GetDrawingOrder(), 2100);
  ASSERT_NE(handler.GetDataInterface(), nullptr);
  EXPECT_EQ(handler.GetDataInterface()->GetRootFolder(), "");
  EXPECT_EQ(handler.GetDataInterface()->GetTileExtension(), "CVI");
  EXPECT_FALSE(handler.GetDataInterface()->AllSkyImageFolderExists());
  EXPECT_EQ(handler.GetShaderProgram(), nullptr);
  TLayerOptions* scrap = nullptr;
  TLayerOptions* defaults = nullptr;
  handler.GetSettings(&scrap, &defaults);
  EXPECT_NE(dynamic_cast<TAllSkyImageOptions*>(defaults), nullptr);
}

TEST(TAllSkyImageLH, TheLayerFileGivesFolderAndExtensionWithinTheirLimits) {
  struct Case { const char* root; const char* extension; const char* keptRoot; const char* keptExtension; };
  // Folder and extension are judged separately: the fourth row loses its folder but keeps "jpg".
  // The second row holds the longest accepted names, 26 and 10 characters, and the third is one
  // longer in each. "Sky/../.." starts inside the data folder but climbs out of it, and a slash is
  // refused in an extension.
  constexpr Case kCases[] = {
      {"Milky Way", "jpg", "Milky Way", "jpg"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghij", "abcdefghijklmnopqrstuvwxyz", "abcdefghij"},
      {"abcdefghijklmnopqrstuvwxyz0", "abcdefghijk", "", "CVI"},  // over 26 and over 10 characters
      {"../../etc", "jpg", "", "jpg"},                            // out of the data folder
      {"Sky/../..", "a/b", "", "CVI"},
  };
  for (const auto& c : kCases) {
    TValueList list(1, 2);
    // Key strings 1, 4 and 5 name the handler's ID, the tile folder and the extension.
    list.SetInt32(LStr255(TAllSkyImageLH::kKeyStrings, 1), 2101, 0);
    list.Set(LStr255(TAllSkyImageLH::kKeyStrings, 4), std::string(c.root), 0);
    list.Set(LStr255(TAllSkyImageLH::kKeyStrings, 5), std::string(c.extension), 0);
    TAllSkyImageLH handler(&list);
    EXPECT_EQ(handler.GetHandlerID(), 2101);
    // The drawing order stays 2100 although the file sets the ID to 2101, so it does not follow
    // the ID.
    EXPECT_EQ(handler.GetDrawingOrder(), 2100);
    EXPECT_EQ(handler.GetDataInterface()->GetRootFolder(), c.keptRoot) << c.root;
    EXPECT_EQ(handler.GetDataInterface()->GetTileExtension(), c.keptExtension) << c.extension;
  }
}

}  // namespace
