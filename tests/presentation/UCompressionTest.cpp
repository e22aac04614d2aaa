// The compression of recorded frames with the user's settings: the settings kept from one
// instance to the next, the JPEG request around the dialog, the frames of a sequence, and
// the instance standing in for the program's frame compressor while it exists.

#include "presentation/UCompression.h"

#include <gtest/gtest.h>

#include "MovieImagesFixture.h"
#include "platform/Handles.h"
#include "tests/support/ThrownCode.h"

namespace {

using movietest::MakeTestImage;

// What the dialog saw, and how it answers.
struct DialogScript {
  // Handed back by the dialog. The default 0 counts as taking the settings, so a test that sets
  // nothing gets an accepted dialog.
  SInt32 answer = 0;
  int shown = 0;
  SCSpatialSettings spatial;
  Fixed frameRate = 0;  // when set, the dialog sets this rate
};
DialogScript gDialog;

// Stands in for the user at the dialog. It records the spatial settings before it changes
// anything, so gDialog.spatial shows what the dialog opened with.
SInt32 ScriptedDialog(ComponentInstance component, PicHandle, const std::string&) {
  ++gDialog.shown;
  SCGetSpatialSettings(component, &gDialog.spatial);
  if (gDialog.frameRate != 0) {
    SCTemporalSettings temporal;
    // The temporal settings are read whole first, so that writing them back changes the rate and
    // leaves the other fields as they were.
    SCGetTemporalSettings(component, &temporal);
    temporal.frameRate = gDialog.frameRate;
    SCSetTemporalSettings(component, temporal);
  }
  return gDialog.answer;
}

// The dialog procedure, the saved settings and gDialog outlive a single test, so they are reset
// around each one. Without that, a rate chosen in one test would be the starting rate of the next.
class Compression : public ::testing::Test {
 protected:
  void SetUp() override {
    gDialog = DialogScript{};
    UCompression::SetDialogProc(&ScriptedDialog);
    UCompression::SavedSettings().clear();
  }
  void TearDown() override {
    UCompression::SetDialogProc(nullptr);
    // The test's local instances are gone by now, so this also removes what they stored on their
    // way out.
    UCompression::SavedSettings().clear();
  }
  // Asks the component itself, so the tests compare what it really holds and not a copy kept by
  // the instance.
  static SCSpatialSettings Spatial(const UCompression& c) {
    SCSpatialSettings s;
    SCGetSpatialSettings(c.fComponent, &s);
    return s;
  }
};

TEST_F(Compression, TheJPEGRequestOpensOnJPEGAtHighQualityAndStoppingBringsTheUsersCodecBack) {
  // Both passes start alike and differ in whether StopCompressing is called, which shows that the
  // stop, not the closing of the dialog, restores the codec.
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stopped" : "not stopped");
    UCompression compression;
    // Starting from the component's own settings keeps the depth valid. Codec and quality are then
    // set to values unlike the JPEG request's, so a restore can be told from a leftover.
    SCSpatialSettings users = Spatial(compression);
    users.codecType = kRawCodecType;
    users.spatialQuality = codecLowQuality;
    ASSERT_EQ(SCSetSpatialSettings(compression.fComponent, users), noErr);

    compression.fUseJPEG = 1;
    EXPECT_TRUE(compression.ShowDialog());
    EXPECT_EQ(gDialog.spatial.codecType, kPhotoJPEGCodecType) << "the dialog opens on JPEG";
    EXPECT_EQ(gDialog.spatial.spatialQuality, codecHighQuality);
    EXPECT_EQ(gDialog.spatial.depth, users.depth);
    if (stop) {
      compression.StopCompressing();
      EXPECT_EQ(Spatial(compression).codecType, kRawCodecType) << "the user's codec is back";
      EXPECT_EQ(Spatial(compression).spatialQuality, codecLowQuality);
      EXPECT_EQ(compression.fUseJPEG, 0);
    } else {
      EXPECT_EQ(Spatial(compression).codecType, kPhotoJPEGCodecType) << "JPEG stays until compression stops";
    }
  }
}

TEST_F(Compression, TheDialogsAnswerSaysWhetherTheSettingsWereTaken) {
  struct Case {
    SInt32 answer;
    bool taken;
  };
  // Neither the sign nor zero alone decides: 0 and 2 take the settings, 1 and the negative error
  // do not.
  constexpr Case kCases[] = {{0, true}, {1, false}, {-50, false}, {2, true}};
  for (const Case& c : kCases) {
    gDialog.answer = c.answer;
    UCompression compression;
    EXPECT_EQ(compression.ShowDialog(), c.taken) << c.answer;
  }
}

TEST_F(Compression, SettingsAreKeptFromOneInstanceToTheNextEvenWithoutTheDialog) {
  EXPECT_EQ(UCompression::sSingleInstance, nullptr);
  {
    UCompression compression;
    EXPECT_EQ(UCompression::sSingleInstance, &compression);
    EXPECT_DOUBLE_EQ(compression.GetFrameRate(), 30.0) << "the component's first settings";
  }
  EXPECT_EQ(UCompression::sSingleInstance, nullptr);
  EXPECT_FALSE(UCompression::SavedSettings().empty()) << "stored although no dialog was shown";

  // Fixed has 16 fraction bits, so 12 frames a second is 12 * 65536 = 786432.
  gDialog.frameRate = 12 * 65536;
  {
    UCompression compression;
    compression.ShowDialog();
    EXPECT_DOUBLE_EQ(compression.GetFrameRate(), 12.0);
  }
  UCompression next;
  EXPECT_DOUBLE_EQ(next.GetFrameRate(), 12.0) << "the next instance starts from the user's settings";

  // Settings the component cannot take leave it on its own.
  UCompression::SavedSettings() = {1, 2, 3};
  // Saved settings are read when an instance is made, so the three bytes must be in place before
  // this line. The result is 30, not the 12 of the instance before.
  UCompression other;
  EXPECT_DOUBLE_EQ(other.GetFrameRate(), 30.0);
}

TEST_F(Compression, APixelMapThatCannotBeCompressedIsRefused) {
  UCompression compression;
  GWorldPtr world = MakeTestImage(32, 24, 1);
  PixMapHandle pixMap = GetGWorldPixMap(world);
  struct Case {
    const char* what;
    PixMapHandle map;
    Rect area;
  };
  // Rect runs top, left, bottom, right, and the map is 32 wide and 24 high. Bottom 25 is one row
  // too far, left -1 is outside although the width is still 32, and top 4 with bottom 4 gives no
  // height.
  const Case kCases[] = {
      {"no pixel map", nullptr, Rect{0, 0, 24, 32}},
      {"an area beyond the map", pixMap, Rect{0, 0, 25, 32}},
      {"an area left of it", pixMap, Rect{0, -1, 24, 31}},
      {"an empty area", pixMap, Rect{4, 4, 4, 10}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Deliberately wrong starting values: a refusal has to reset the pointer and the size, which
    // could not be seen if they began as null and 0. The pointer is compared but not followed.
    char** data = reinterpret_cast<char**>(1);
    long size = 7;
    short flags = 3;
    EXPECT_FALSE(compression.CompressFrame(c.map, c.area, data, size, flags));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
    // The same input reaches the caller in two ways: CompressFrame answers false, while
    // StartCompressing throws code 1.
    EXPECT_EQ(testsupport::ThrownCode([&] { compression.StartCompressing(c.map, c.area); }), 1);
  }
  EXPECT_EQ(compression.fCompressing, 0);
  DisposeGWorld(world);
}

TEST_F(Compression, ASequenceStartsOnTheFirstFrameAndStandsInForTheProgramsCompressor) {
  GWorldPtr world = MakeTestImage(64, 48, 2);
  PixMapHandle pixMap = GetGWorldPixMap(world);
  // 64 wide and 40 - 8 = 32 high, less than the map's 48 rows, so the height in the image
  // description shows that the area was used and not the whole map.
  const Rect area{8, 0, 40, 64};
  {
    UCompression compression;
    EXPECT_EQ(&TFrameCompressor::GetCompression(), &compression) << "the recorder compresses with it";
    EXPECT_EQ(compression.GetImageDescription(), nullptr);
    // StartCompressing is not called here: the first CompressFrame opens the sequence and the next
    // two continue it.
    for (int frame = 0; frame < 3; ++frame) {
      char** data = nullptr;
      long size = 0;
      // Begins at -1 so that the 0 expected below must have been written by the call.
      short flags = -1;
      ASSERT_TRUE(compression.CompressFrame(pixMap, area, data, size, flags));
      EXPECT_EQ(compression.fCompressing, 1);
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(GetHandleSize(data), size);
      EXPECT_EQ(UInt8((*data)[0]), 0xFF);
      EXPECT_EQ(UInt8((*data)[1]), 0xD8) << "a JPEG stream";
      EXPECT_EQ(flags, 0) << "every frame a key frame";
      // The compressed data belongs to the caller, so it is freed in each pass.
      DisposeHandle(data);
    }
    ASSERT_NE(compression.GetImageDescription(), nullptr);
    EXPECT_EQ((*compression.GetImageDescription())->dataFormat, kPhotoJPEGCodecType);
    EXPECT_EQ((*compression.GetImageDescription())->width, 64);
    EXPECT_EQ((*compression.GetImageDescription())->height, 32);
    // The description goes with the sequence, so it has to be examined before this call.
    compression.StopCompressing();
    EXPECT_EQ(compression.fCompressing, 0);
    EXPECT_EQ(compression.GetImageDescription(), nullptr);
  }
  // The instance has left its scope. The built-in compressor is back and has no description, as it
  // has not yet been given a frame here.
  EXPECT_EQ(TFrameCompressor::GetCompression().GetImageDescription(), nullptr);
  EXPECT_EQ(UCompression::sSingleInstance, nullptr);
  char** data = nullptr;
  long size = 0;
  short flags = 0;
  ASSERT_TRUE(TFrameCompressor::GetCompression().CompressFrame(pixMap, area, data, size, flags));
  EXPECT_EQ((*TFrameCompressor::GetCompression().GetImageDescription())->dataFormat, FourCC("raw "))
      << "without an instance the built-in compressor takes the frames again";
  DisposeHandle(data);
  // The frame above opened a sequence on the built-in compressor, which no local object here will
  // end.
  TFrameCompressor::GetCompression().EndSequence();
  DisposeGWorld(world);
}

}  // namespace
