// The print settings: the page in dots at the printer's resolution, and the page format
// kept with the preferences, which is outside input when read back.

#include "framework/LPrintSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Checks how the paper size turns into printer dots, and how a stored page format passes through
// UnflattenPageFormat and FlattenPageFormat. Format builds the stored bytes by hand, so the tests
// can offer damaged ones as well as a good one. Each case reads into fresh settings, where a
// refusal must leave the A4 portrait defaults.
TEST(PrintSettings, ThePageInDotsFollowsTheOrientationAndTheResolution) {
  LPrintSettings settings;
  SInt32 width = 0, height = 0;
  settings.GetPageSizeInDots(width, height);
  EXPECT_EQ(width, 595) << "A4 at 72 dots per inch before the printer's resolution";
  EXPECT_EQ(height, 842);
  settings.SetToMaxResolution();
  settings.GetPageSizeInDots(width, height);
  // 595.2756 points x 300 / 72 = 2480.3, taken as 2480 dots.
  EXPECT_EQ(width, 2480) << "A4 at 300 dots per inch";
  EXPECT_EQ(height, 3508);
  settings.SetPageOrientation(LPrintSettings::kLandscape);
  settings.GetPageSizeInDots(width, height);
  EXPECT_EQ(width, 3508);
  EXPECT_EQ(height, 2480);
  settings.SetPageOrientation(3);
  EXPECT_EQ(settings.GetPageOrientation(), LPrintSettings::kLandscape) << "no such orientation";
}

// Lays the fields end to end in the machine's own byte order: version at 0, width at 4, height at
// 12, orientation at 20, 22 bytes with no padding.
std::vector<UInt8> Format(UInt32 version, double width, double height, SInt16 orientation) {
  std::vector<UInt8> bytes(22);
  std::memcpy(bytes.data(), &version, 4);
  std::memcpy(bytes.data() + 4, &width, 8);
  std::memcpy(bytes.data() + 12, &height, 8);
  std::memcpy(bytes.data() + 20, &orientation, 2);
  return bytes;
}

TEST(PrintSettings, AStoredPageFormatThatMakesNoPaperIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    std::vector<UInt8> bytes;
    bool taken;
  };
  // NaN fails both a below and an above comparison, so a range test that looks for values outside
  // would let it pass.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"US Letter, landscape", Format(1, 612.0, 792.0, 2), true},
      {"an older program's bytes", {'M', 'a', 'c', '_', 1, 2, 3}, false},
      {"another version", Format(2, 612.0, 792.0, 1), false},
      {"no width", Format(1, nan, 792.0, 1), false},
      {"a paper larger than A0", Format(1, 612.0, 1e9, 1), false},
      {"a negative paper", Format(1, -612.0, 792.0, 1), false},
      {"no such orientation", Format(1, 612.0, 792.0, 7), false},
  };
  for (const Case& c : cases) {
    LPrintSettings settings;
    EXPECT_EQ(settings.UnflattenPageFormat(c.bytes.data(), c.bytes.size()), c.taken) << c.what;
    if (c.taken) {
      EXPECT_EQ(settings.GetPaperWidth(), 612.0) << c.what;
      EXPECT_EQ(settings.GetPageOrientation(), LPrintSettings::kLandscape) << c.what;
      const std::vector<UInt8> again = settings.FlattenPageFormat();
      EXPECT_EQ(again, c.bytes) << "written back as read";
    } else {
      // Some refused formats carry a good width of 612, which would show here had it been stored
      // before the bad field was met.
      EXPECT_NEAR(settings.GetPaperWidth(), 595.2756, 1e-9) << c.what;
      EXPECT_EQ(settings.GetPageOrientation(), LPrintSettings::kPortrait) << c.what;
    }
  }
}

}  // namespace
