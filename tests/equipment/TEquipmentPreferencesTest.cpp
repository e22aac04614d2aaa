// The user's equipment lists filled from a preferences entry: the items in display order
// with their numbers and names, and entries that do not read skipped, not half made.

#include "equipment/TEquipmentPreferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"
#include "equipment/TTelescope.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/Text.h"

namespace {


TEST(EquipmentPreferences, FillTheListsInOrderAndSkipWhatDoesNotRead) {
  TValueList list(1, 2);
  // Stellarium 0.22's default telescopes, an eyepiece and the camera of its oculars list.
  list.Set(LStr255("Telescope1"), LStr255("355.6; 8.970754; 1; C1400"), 0);
  list.Set(LStr255("Telescope2"), LStr255("80; 6.25; 0; 80EDF; f/6.25"), 0);
  list.Set(LStr255("Telescope3"), LStr255("-80; 6.25; 0; Negative"), 0);
  list.Set(LStr255("Eyepiece1"), LStr255("40; 43; Ocular 0"), 0);
  list.Set(LStr255("Eyepiece2"), LStr255("26; x; Ocular 1"), 0);
  list.Set(LStr255("Camera1"), LStr255("22.2; 14.8; EOS 450D"), 0);
  list.Set(LStr255("Finder1"), LStr255("9; 5; Finder 8x50"), 0);
  list.Set(LStr255("Finder2"), LStr255("1; 4; Telrad"), 0);
  list.Set(LStr255("Binoculars1"), LStr255("4.4; Celestron 15x70 SkyMaster"), 0);
  list.Set(LStr255("Binoculars3"), LStr255("5; Never read: 2 is missing"), 0);
  EXPECT_EQ(TEquipmentPreferences::ReadFromValueList(list), 2);
  ASSERT_EQ(TTelescope::sTelescopes.size(), 2u);
  EXPECT_EQ(Text(TTelescope::sTelescopes[0]->GetName()), "C1400");
  EXPECT_NEAR(TTelescope::sTelescopes[0]->GetFocalLength(), 3190.0, 1e-3);
  EXPECT_TRUE(TTelescope::sTelescopes[0]->AlignsFramesWithEquator());
  EXPECT_EQ(Text(TTelescope::sTelescopes[1]->GetName()), "80EDF; f/6.25") << "the name is all after the numbers";
  EXPECT_FALSE(TTelescope::sTelescopes[1]->AlignsFramesWithEquator());
  ASSERT_EQ(TEyepiece::sEyepieces.size(), 1u);
  EXPECT_NEAR(TEyepiece::sEyepieces[0]->GetApparentField(), 43.0 * M_PI / 180.0, 1e-12);
  ASSERT_EQ(TCCD::sCCDs.size(), 1u);
  EXPECT_EQ(TCCD::sCCDs[0]->GetChipHeight(), 14.8);
  ASSERT_EQ(TFinderscope::sFinderscopes.size(), 2u);
  EXPECT_EQ(TFinderscope::sFinderscopes[0]->GetKind(), TFinderscope::kOtherFinder) << "kind 9 is kept as 3";
  EXPECT_EQ(TFinderscope::sFinderscopes[1]->GetKind(), TFinderscope::kTelrad);
  ASSERT_EQ(TBinoculars::sBinoculars.size(), 1u);
  EXPECT_TRUE(TDSLR::sDSLRs.empty());
  // Read again from an empty list: the lists are replaced, not added to.
  EXPECT_EQ(TEquipmentPreferences::ReadFromValueList(TValueList(1, 2)), 0);
  EXPECT_TRUE(TTelescope::sTelescopes.empty());
}

}  // namespace
