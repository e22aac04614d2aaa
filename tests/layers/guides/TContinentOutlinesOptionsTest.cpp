// The continent outlines' option set: off and white at the factory, the outline colour in
// both stored forms and in copies.

#include "layers/guides/TContinentOutlinesOptions.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/TOptionsRegistrar.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// Equality is exact on the three 16-bit channels, so a colour that lost a low bit on its way
// through a stored form fails.
bool SameColour(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(TContinentOutlinesOptions, TheFactorySetIsOffAndWhiteAndLeavesTheLevelAlone) {
  TContinentOutlinesOptions options;
  // Switch, brightness and colour are moved first, so the checks below show what the reset writes
  // and that it leaves the brightness at 0.25.
  options.SetLayerOnImmediate(true);
  options.SetBrightness(0.25);
  options.fOutlineColour = RGBColor{1, 2, 3};
  options.UseFactoryDefaults();
  EXPECT_FALSE(options.GetLayerOn());
  EXPECT_EQ(options.GetLayerOnFadeLevel(), 0.0);
  EXPECT_TRUE(SameColour(options.fOutlineColour, RGBColor{65535, 65535, 65535}));
  EXPECT_DOUBLE_EQ(options.GetBrightness(), 0.25);
}

TEST(TContinentOutlinesOptions, TheColourTravelsInBothFormsForEveryStreamVersion) {
  TContinentOutlinesOptions options;
  options.UseFactoryDefaults();
  // In hexadecimal these are 0x1234, 0x5678 and 0x9ABC: the bytes all differ, so a form that kept
  // 8 bits, swapped bytes or swapped channels would show.
  options.fOutlineColour = RGBColor{4660, 22136, 39612};

  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);
  TContinentOutlinesOptions fromList;
  fromList.ReadFromValueList(&list);
  EXPECT_TRUE(SameColour(fromList.fOutlineColour, options.fOutlineColour));

  // A list without the colour leaves it.
  TValueList empty(static_cast<unsigned char>(1), 2L);
  fromList.fOutlineColour = RGBColor{7, 8, 9};
  fromList.ReadFromValueList(&empty);
  EXPECT_TRUE(SameColour(fromList.fOutlineColour, RGBColor{7, 8, 9}));

  for (long version : {1L, 28L, 33L}) {
    SCOPED_TRACE(version);
    TFastHandleStream stream(200);
    options.WriteSelf(&stream, version);
    stream.SetMarker(0, streamFrom_Start);
    // WriteSelf puts the class identifier first. Reading it here leaves the marker at the options,
    // where ReadOptionsFromStream has to start.
    ASSERT_EQ(OSType(stream.ReadUInt32()), kContinentOutlinesOptionsClassID);
    TContinentOutlinesOptions::RegisterClass();
    std::unique_ptr<TOptions> read(TOptionsRegistrar::CreateObject(kContinentOutlinesOptionsClassID, &stream));
    // Unregistered before the assertion below, which leaves the test when it fails, so no
    // registration stays behind for the next pass or another test.
    TOptionsRegistrar::UnregisterClass(kContinentOutlinesOptionsClassID);
    ASSERT_NE(read, nullptr);
    read->ReadOptionsFromStream(&stream, version);
    // The reader has to consume exactly what the writer produced for this version.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    EXPECT_TRUE(SameColour(static_cast<TContinentOutlinesOptions*>(read.get())->fOutlineColour, options.fOutlineColour));
  }
}

TEST(TContinentOutlinesOptions, ACopyTakesTheColourOnlyFromAnotherOutlinesSet) {
  TContinentOutlinesOptions source, target;
  source.fOutlineColour = RGBColor{100, 200, 300};
  target.CopySettings(nullptr, source);
  EXPECT_TRUE(SameColour(target.fOutlineColour, RGBColor{100, 200, 300}));

  // Another kind of set: only the base part comes over.
  class OtherOptions : public TOptions {
   public:
    OtherOptions() : TOptions(0) {}
  } other;
  // The brightness shows that the base part was copied, while the colour still has to be the one
  // from the first copy.
  other.SetBrightness(0.5);
  target.CopySettings(nullptr, other);
  EXPECT_TRUE(SameColour(target.fOutlineColour, RGBColor{100, 200, 300}));
  EXPECT_DOUBLE_EQ(target.GetBrightness(), 0.5);
}

}  // namespace
