// The horizon options: both stream forms, the value list, the translucency rules and the
// style changes that keep the chosen panorama while the grass replaces it.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/files/LHandleStream.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/THorizonOptions.h"

namespace {

LStr255 Key(const THorizonOptions& options, SInt16 item) {
  LStr255 key;
  return options.CreateLabel(kHorizonKeyStrings, item, key);
}

}  // namespace

TEST(HorizonOptions, AnOutlineOnlyGroundIsSeeThroughUnderThePanorama) {
  THorizonOptions options;
  options.SetStyle(THorizonOptions::kFlatStyle);
  ASSERT_TRUE(options.SetTranslucency(THorizonOptions::kOutlineOnly));
  EXPECT_EQ(options.GetTranslucency(), THorizonOptions::kOutlineOnly);

  options.SetStyle(THorizonOptions::kPanoramaStyle);
  EXPECT_EQ(options.GetTranslucency(), THorizonOptions::kSeeThroughGround);
  // Under the panorama an outline-only ground is refused and the level stays.
  ASSERT_TRUE(options.SetTranslucency(THorizonOptions::kOpaqueGround));
  EXPECT_FALSE(options.SetTranslucency(THorizonOptions::kOutlineOnly));
  EXPECT_EQ(options.GetStoredTranslucency(), THorizonOptions::kOpaqueGround);
}

TEST(HorizonOptions, ValueListRoundTripAndAnOutOfRangeTranslucency) {
  THorizonOptions written;
  written.SetStyle(THorizonOptions::kGrassStyle);
  written.SetTranslucency(THorizonOptions::kSeeThroughGround);
  written.SetTrees(false);
  written.SetShadows(false);
  written.SetCloudsAtNight(true);
  written.SetPanoramaName(LStr255("Garching"));
  written.SetCloudPanoramaName(LStr255("Cirrus"));
  TValueList list(static_cast<unsigned char>(0), 1L);
  written.WriteToValueList(&list);

  THorizonOptions read;
  read.ReadFromValueList(&list);
  EXPECT_EQ(read.GetStyle(), THorizonOptions::kGrassStyle);
  EXPECT_EQ(read.GetStoredTranslucency(), THorizonOptions::kSeeThroughGround);
  EXPECT_FALSE(read.GetTrees());
  EXPECT_FALSE(read.GetShadows());
  EXPECT_TRUE(read.GetCloudsAtNight());
  EXPECT_TRUE(read.GetPanoramaName() == LStr255("Garching"));
  EXPECT_TRUE(read.GetCloudPanoramaName() == LStr255("Cirrus"));

  // A translucency the set cannot have becomes the opaque ground; missing keys leave the
  // members as they were.
  TValueList damaged(static_cast<unsigned char>(0), 1L);
  damaged.SetUInt8(Key(read, kHorizonTranslucencyKey), 7, true);
  read.ReadFromValueList(&damaged);
  EXPECT_EQ(read.GetStoredTranslucency(), THorizonOptions::kOpaqueGround);
  EXPECT_EQ(read.GetStyle(), THorizonOptions::kGrassStyle);
  EXPECT_TRUE(read.GetPanoramaName() == LStr255("Garching"));
}

TEST(HorizonOptions, StreamsOfVersion21ReadBothNamesAndVersion20TheOlderRecord) {
  THorizonOptions written;
  written.SetStyle(THorizonOptions::kFlatStyle);
  written.SetTranslucency(THorizonOptions::kOutlineOnly);
  written.SetCloudsAtNight(true);
  written.SetTrees(false);
  written.SetPanoramaName(LStr255("Grossmugl"));
  written.SetCloudPanoramaName(LStr255("Cirrus"));
  LHandleStream stream;
  written.WriteSelf(&stream, 21);
  stream.SetMarker(4, streamFrom_Start);  // past the class id, which the registrar reads
  THorizonOptions read21(&stream);
  read21.ReadOptionsFromStream(&stream, 21);
  EXPECT_EQ(read21.GetStyle(), THorizonOptions::kFlatStyle);
  EXPECT_EQ(read21.GetStoredTranslucency(), THorizonOptions::kOutlineOnly);
  EXPECT_TRUE(read21.GetCloudsAtNight());
  EXPECT_FALSE(read21.GetTrees());
  EXPECT_TRUE(read21.GetPanoramaName() == LStr255("Grossmugl"));
  EXPECT_TRUE(read21.GetCloudPanoramaName() == LStr255("Cirrus"));
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());

  // Version 20: after the label record, a name, a 32-bit and a 16-bit integer, a colour and
  // a flag that mean nothing now, then translucency, trees and shadows. The style becomes
  // the panorama and clouds at night off, whatever the set held; the names stay.
  THorizonOptions base;
  LHandleStream old;
  base.TLabelOptions::WriteSelf(&old, 20);
  old.WritePString(LStr255("dropped"));
  old.WriteInt32(77);
  old.WriteInt16(5);
  const RGBColor colour{1, 2, 3};
  old.WriteColour(colour);
  old.WriteBoolean(true);
  old.WriteUInt8(THorizonOptions::kSeeThroughGround);
  old.WriteBoolean(false);
  old.WriteBoolean(true);
  old.SetMarker(4, streamFrom_Start);
  THorizonOptions read20(&old);
  read20.SetStyle(THorizonOptions::kFlatStyle);
  read20.SetCloudsAtNight(true);
  read20.SetPanoramaName(LStr255("Kept"));
  read20.ReadOptionsFromStream(&old, 20);
  EXPECT_EQ(read20.GetStyle(), THorizonOptions::kPanoramaStyle);
  EXPECT_FALSE(read20.GetCloudsAtNight());
  EXPECT_EQ(read20.GetStoredTranslucency(), THorizonOptions::kSeeThroughGround);
  EXPECT_FALSE(read20.GetTrees());
  EXPECT_TRUE(read20.GetShadows());
  EXPECT_TRUE(read20.GetPanoramaName() == LStr255("Kept"));
  EXPECT_EQ(old.GetMarker(), old.GetLength());
}

TEST(HorizonOptions, AStreamOfAnOlderVersionIsWrittenAsItsReaderReadsIt) {
  // A set written at a version its reader takes in the older record must be read back
  // whole, the stream consumed to its end, at every version that record changed.
  for (long version : {2L, 5L, 7L, 20L}) {
    SCOPED_TRACE(version);
    THorizonOptions written;
    written.UseFactoryDefaults();
    written.SetTranslucency(THorizonOptions::kSeeThroughGround);
    written.SetTrees(false);
    written.SetShadows(true);
    written.SetStyle(THorizonOptions::kGrassStyle);
    LHandleStream stream;
    written.WriteSelf(&stream, version);
    stream.SetMarker(4, streamFrom_Start);
    THorizonOptions read(&stream);
    read.ReadOptionsFromStream(&stream, version);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    EXPECT_EQ(read.GetStoredTranslucency(), THorizonOptions::kSeeThroughGround);
    EXPECT_FALSE(read.GetTrees());
    EXPECT_TRUE(read.GetShadows());
    // The older record holds no style: it reads as the panorama.
    EXPECT_EQ(read.GetStyle(), THorizonOptions::kPanoramaStyle);
  }
}

TEST(HorizonOptions, TheGrassKeepsThePanoramaAndFallsBackToIt) {
  const LStr255 first("First");
  THorizonOptions options;
  options.SetStyle(THorizonOptions::kPanoramaStyle);
  options.SetPanoramaName(LStr255("Garching"));
  options.SetTranslucency(THorizonOptions::kSeeThroughGround);

  options.ChooseStyle(THorizonOptions::kGrassStyle, first);
  EXPECT_EQ(options.GetStyle(), THorizonOptions::kGrassStyle);
  EXPECT_EQ(options.GetStoredTranslucency(), THorizonOptions::kOpaqueGround);
  EXPECT_TRUE(options.GetPanoramaName() == LStr255(kHorizonKeyStrings, kGrassPanoramaItem));

  options.ChooseStyle(THorizonOptions::kPanoramaStyle, first);
  EXPECT_TRUE(options.GetPanoramaName() == LStr255("Garching"));

  // The grass cannot be used: a stored grass style becomes the panorama it replaced.
  options.ChooseStyle(THorizonOptions::kGrassStyle, first);
  EXPECT_TRUE(options.FallBackFromGrass(first));
  EXPECT_EQ(options.GetStyle(), THorizonOptions::kPanoramaStyle);
  EXPECT_TRUE(options.GetPanoramaName() == LStr255("Garching"));
  EXPECT_FALSE(options.FallBackFromGrass(first));

  // Nothing saved (a set read from a document in the grass style): the first panorama.
  THorizonOptions fresh;
  fresh.SetStyle(THorizonOptions::kGrassStyle);
  EXPECT_TRUE(fresh.FallBackFromGrass(first));
  EXPECT_TRUE(fresh.GetPanoramaName() == first);
}

TEST(HorizonOptions, CopiesEverythingButTheSavedPanorama) {
  THorizonOptions source;
  source.SetStyle(THorizonOptions::kPanoramaStyle);
  source.SetPanoramaName(LStr255("Garching"));
  source.ChooseStyle(THorizonOptions::kGrassStyle, LStr255("First"));
  source.SetCloudPanoramaName(LStr255("Cirrus"));
  source.SetShadows(false);
  THorizonOptions copy;
  copy.CopySettings(nullptr, source);
  EXPECT_EQ(copy.GetStyle(), THorizonOptions::kGrassStyle);
  EXPECT_TRUE(copy.GetPanoramaName() == source.GetPanoramaName());
  EXPECT_TRUE(copy.GetCloudPanoramaName() == LStr255("Cirrus"));
  EXPECT_FALSE(copy.GetShadows());
  EXPECT_EQ(copy.GetSavedPanoramaName().Length(), 0);
}
