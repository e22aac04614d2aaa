// USNO stars as records: magnitudes and colours from the packed decimal word, names made
// from positions and read back, the selection key, the accelerator lines of the raw zones,
// and the selection's stored forms.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/TStarOptions.h"
#include "layers/stars/TUSNOAccelerator.h"
#include "layers/stars/TUSNOSelection.h"
#include "layers/stars/TUSNOStar.h"
#include "tests/support/Text.h"

namespace {

// Blue and red in tenths of a magnitude as the catalogue packs them.
constexpr UInt32 Word(UInt32 blueTenths, UInt32 redTenths) { return blueTenths * 1000 + redTenths; }

TEST(USNOStar, MagnitudesFollowTheMeasuredColours) {
  struct Case { UInt32 word; SInt32 hundredths; };
  constexpr Case kCases[] = {
      {Word(251, 123), 1230},          // blue not measured: red alone
      {Word(120, 999), 1200},          // red not measured: blue alone
      {Word(251, 251), 2200},          // neither: 22.00
      {Word(120, 130), 1250},          // the mean of both
      {7000000 + Word(150, 130), 1400},  // digits above the blue are not read
      {Word(250, 250), 2500},          // 25.0 is still measured
  };
  for (const Case& c : kCases) EXPECT_EQ(TUSNOStar::MagnitudeOf(c.word), c.hundredths) << c.word;
}

TEST(USNOStar, TheColourIndexNeedsBothColours) {
  SInt32 index = 0;
  ASSERT_TRUE(TUSNOStar::ColourIndexOf(Word(150, 130), index));
  EXPECT_EQ(index, 2000);  // +2.000 for blue 15.0 and red 13.0
  EXPECT_FALSE(TUSNOStar::ColourIndexOf(Word(999, 130), index));  // red only
  EXPECT_FALSE(TUSNOStar::ColourIndexOf(Word(130, 999), index));
}

TEST(USNOStar, NamesAreMadeFromPositionsAndReadBack) {
  struct Case { double raSeconds, decArcseconds; const char* name; };
  constexpr Case kCases[] = {
      {0.0, 0.0, "USNO J0000000-000000"},           // zero takes the minus sign
      {0.0, -30.0, "USNO J0000000-000030"},         // -0 deg 0' 30": seconds without their sign
      // Positions between whole units: a name truncates, and exact units may fall a rounding
      // below themselves.
      {3600.0 * 5 + 60 * 35 + 17.34, 3600.0 * 22 + 60 * 1 + 45.5, "USNO J0535173+220145"},
      {3600.0 * 23 + 60 * 59 + 59.95, -(3600.0 * 89 + 60 * 59 + 59.5), "USNO J2359599-895959"},
  };
  for (const Case& c : kCases) {
    const double ra = c.raSeconds * 15.0 * kArcsecond, dec = c.decArcseconds * kArcsecond;
    LStr255 name;
    TUSNOStar::CoordinatesToName(ra, dec, name);
    EXPECT_EQ(Text(name), c.name);
    double readRA = -1, readDec = -1;
    ASSERT_TRUE(TUSNOStar::NameToCoordinates(name, readRA, readDec)) << c.name;
    // The name keeps tenths of a time second and whole arcseconds.
    EXPECT_NEAR(readRA, ra, 0.1 * 15.0 * kArcsecond) << c.name;
    EXPECT_NEAR(readDec, dec, 1.0 * kArcsecond) << c.name;
  }
}

TEST(USNOStar, ATypedNameWithBlanksReadsAndOthersDoNot) {
  double ra = 0, dec = 0;
  EXPECT_TRUE(TUSNOStar::NameToCoordinates(LStr255("US NO J05 35 173 +22 01 45"), ra, dec));
  EXPECT_NEAR(dec * 180 / M_PI, 22.0 + 1.0 / 60 + 45.0 / 3600, 1e-9);
  for (const char* wrong : {"GSC 1234-56", "USNO J0535173+22014", "USNO J0535173*220145", "USNO J05x5173+220145",
                            "UNSO J0535173+220145", ""})
    EXPECT_FALSE(TUSNOStar::NameToCoordinates(LStr255(wrong), ra, dec)) << wrong;
}

TEST(USNOStar, TheKeyComesFromXAndY) {
  TUSNOStar star;
  star.x = 0.5f;
  star.y = 0.5f;
  star.z = 0.707f;
  EXPECT_EQ(star.GetKey(), 50050500u);
  star.x = -0.5f;  // negative keys wrap as 32-bit values
  EXPECT_EQ(star.GetKey(), static_cast<UInt32>(static_cast<SInt32>(-0.5 * 1e8 + 0.5 * 1e5 + 0.5 * 1e3)));
  star.x = 0.99f;
  star.y = 0.99f;  // above 2^31 the key still fits its unsigned word
  EXPECT_EQ(star.GetKey(), static_cast<UInt32>(0.99f * 1e8 + double(0.99f) * 1e5 + double(0.99f) * 1e3));
}

TEST(USNOStar, TheMagnitudeLabelModeNamesTheMagnitude) {
  TUSNOStar star;
  star.x = 1.0f;
  star.fPackedWord = Word(120, 130);
  TStarOptions options;
  options.fLabelMode = TStarOptions::kMagnitudeLabel;
  LStr255 name;
  star.GetName(name, &options);
  EXPECT_EQ(Text(name), "12.50");
  star.GetName(name, nullptr);
  EXPECT_EQ(Text(name), "USNO J0000000-000000");
}

TEST(USNOAccelerator, ZoneNamesHaveFourDigits) {
  EXPECT_EQ(TUSNOAccelerator::ZoneName(75), "zone0075");
  EXPECT_EQ(TUSNOAccelerator::ZoneName(1725), "zone1725");
  EXPECT_EQ(TUSNOAccelerator::ZoneName(0), "zone0000");
}

TEST(USNOAccelerator, ALineGivesItsBinAndRecords) {
  TUSNOAccelerator entry;
  ASSERT_TRUE(entry.LoadFromLine("zone0075.cat", 75, "0.00         1         12"));
  EXPECT_DOUBLE_EQ(entry.fRect.left, 0.0);
  EXPECT_DOUBLE_EQ(entry.fRect.right, TUSNOAccelerator::kBinRadians);  // 0 to 0.25 h
  EXPECT_NEAR(entry.fRect.top, 7.5 * M_PI / 180 - M_PI / 2, 1e-15);
  EXPECT_NEAR(entry.fRect.bottom - entry.fRect.top, 7.5 * M_PI / 180, 1e-15);
  EXPECT_EQ(entry.fFirst, 1u);
  EXPECT_EQ(entry.fCount, 12u);
  EXPECT_EQ(entry.fCatName, "zone0075.cat");
  ASSERT_TRUE(entry.LoadFromLine("zone1725.cat", 1725, "23.5     1234567   7654321"));
  EXPECT_NEAR(entry.fRect.left, 23.5 / 24 * 2 * M_PI, 1e-12);
  EXPECT_EQ(entry.fFirst, 1234567u);
  EXPECT_EQ(entry.fCount, 7654321u);
  // An hour of five characters is read whole, not cut to "10.2".
  ASSERT_TRUE(entry.LoadFromLine("zone1725.cat", 1725, "10.25        1         12"));
  EXPECT_NEAR(entry.fRect.left, 10.25 / 24 * 2 * M_PI, 1e-12);
}

TEST(USNOAccelerator, ALineThatDoesNotReadLeavesAnEmptyEntry) {
  TUSNOAccelerator entry;
  for (const char* line : {"", "x.00         1         12", "0.00        -1         12", "0.00         1         1x2",
                           "24.0         1         12", "0.00         1"}) {
    EXPECT_FALSE(entry.LoadFromLine("zone0075.cat", 75, line)) << line;
    EXPECT_TRUE(entry.fCatName.empty());
    EXPECT_EQ(entry.fCount, 0u);
  }
}

TEST(USNOSelection, AStarGoesThroughStreamsAndValueListsUnchanged) {
  TUSNOStar star;
  const TCartesian v(TPolar(1.2, -0.4, 1.0));
  star.x = float(v.x);
  star.y = float(v.y);
  star.z = float(v.z);
  star.fPackedWord = Word(150, 130);
  TUSNOSelection::RegisterClass();
  TUSNOSelection selection(star);
  LHandleStream stream;
  selection.WriteSelf(&stream);
  stream.SetMarker(0, streamFrom_Start);
  std::unique_ptr<TSelection> back(TSelection::CreateSelectionFromStream(&stream, TSelection::kCurrentStreamVersion));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(selection.AreEqual(back.get()));

  TValueList list(1, 2);
  selection.WriteToValueList(&list, 3);
  std::unique_ptr<TSelection> read(TUSNOSelection::Read(list, 3));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(selection.AreEqual(read.get()));
  double magnitude = 0;
  ASSERT_TRUE(read->GetMagnitude(nullptr, magnitude));
  EXPECT_DOUBLE_EQ(magnitude, 14.0);
  LStr255 name;
  read->GetName(name, nullptr);
  EXPECT_EQ(Text(name).substr(0, 6), "USNO J");
  EXPECT_EQ(read->GetObjectTypeID(), ObjectType('Sxxx'));
}

}  // namespace
