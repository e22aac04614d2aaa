// The print specification: the page in dots at the printer's resolution, and the page format
// kept with the preferences, which is outside input when read back.

#include "framework/LPrintSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Exercises LPrintSpec in two ways: the page size in dots as resolution and orientation change,
// and the reading of a stored page format. The size checks build on one another, since each keeps
// what the earlier setters left. For the stored format, Format makes the bytes,
// UnflattenPageFormat accepts or refuses them whole, and an accepted one must come back byte for
// byte from FlattenPageFormat.
TEST(PrintSpec, ThePageInDotsFollowsTheOrientationAndTheResolution) {
  LPrintSpec spec;
  SInt32 width = 0, height = 0;
  spec.GetPageSizeInDots(width, height);
  EXPECT_EQ(width, 595) << "A4 at 72 dots per inch before the printer's resolution";
  EXPECT_EQ(height, 842);
  // The same paper now gives 300 / 72 times as many dots: 595.2756 becomes 2480.3, taken as 2480.
  spec.SetToMaxResolution();
  spec.GetPageSizeInDots(width, height);
  EXPECT_EQ(width, 2480) << "A4 at 300 dots per inch";
  EXPECT_EQ(height, 3508);
  spec.SetPageOrientation(LPrintSpec::kLandscape);
  spec.GetPageSizeInDots(width, height);
  EXPECT_EQ(width, 3508);
  EXPECT_EQ(height, 2480);
  // The landscape set above must survive the refused value 3.
  spec.SetPageOrientation(3);
  EXPECT_EQ(spec.GetPageOrientation(), LPrintSpec::kLandscape) << "no such orientation";
}

std::vector<UInt8> Format(UInt32 version, double width, double height, SInt16 orientation) {
  std::vector<UInt8> bytes(22);
  std::memcpy(bytes.data(), &version, 4);
  // Copying field by field keeps the width at byte 4, where a struct might pad, and needs no
  // alignment.
  std::memcpy(bytes.data() + 4, &width, 8);
  std::memcpy(bytes.data() + 12, &height, 8);
  std::memcpy(bytes.data() + 20, &orientation, 2);
  return bytes;
}

TEST(PrintSpec, AStoredPageFormatThatMakesNoPaperIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    std::vector<UInt8> bytes;
    bool taken;
  };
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
    LPrintSpec spec;
    EXPECT_EQ(spec.UnflattenPageFormat(c.bytes.data(), c.bytes.size()), c.taken) << c.what;
    if (c.taken) {
      EXPECT_EQ(spec.GetPaperWidth(), 612.0) << c.what;
      // The good case is landscape, not the portrait default, so this also shows that the
      // orientation was read.
      EXPECT_EQ(spec.GetPageOrientation(), LPrintSpec::kLandscape) << c.what;
      const std::vector<UInt8> again = spec.FlattenPageFormat();
      EXPECT_EQ(again, c.bytes) << "written back as read";
    } else {
      EXPECT_NEAR(spec.GetPaperWidth(), 595.2756, 1e-9) << c.what;
      EXPECT_EQ(spec.GetPageOrientation(), LPrintSpec::kPortrait) << c.what;
    }
  }
}

}  // namespace
