// The field-of-view display and its menu: the display's text, the user's list in the
// preferences (defaults, skipped entries, the order written and read back), the menu's
// items and limits, and what choosing does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "panels/toolbar/TToolbarPreferences.h"
#include "platform/TextUtils.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TGazeZoomGoal.h"
#include "scene/TScene.h"
#include "tests/panels/toolbar/ToolbarFixture.h"
#include "tests/support/Text.h"
#include "time/TUnit.h"

namespace toolbartest {
namespace {

// The flags can be changed after the edition is installed, so a test can switch a feature on
// halfway and compare the results.
class Edition : public scenetest::TestEdition {
 public:
  bool HasMaxZoomOut() const override { return fMaxZoomOut; }
  bool HasCobaltFeatures() const override { return true; }
  bool HasSphericalScreen() const override { return fSpherical; }
  bool fMaxZoomOut = false;
  bool fSpherical = false;
};

SPaneInfo FOVDisplayInfo() {
  SPaneInfo info;
  info.paneID = TFOVDisplay::kPaneID;
  info.width = 150;
  info.height = 32;
  info.visible = info.enabled = 1;
  return info;
}

// Counts the redraw requests instead of passing them on, so a test can tell an update that changed
// the text from one that did not.
class CountingFOVDisplay : public TFOVDisplay {
 public:
  using TFOVDisplay::TFOVDisplay;
  void Refresh() override { ++fRefreshes; }
  int fRefreshes = 0;
};

// Texts as UTF-8 (the program keeps Mac Roman).

std::vector<std::string> Items(LMenu* menu) {
  std::vector<std::string> items;
  // Menu items are counted from 1 but the vector from 0, so items[4] is menu item 5. The tests
  // below use both counts side by side.
  for (SInt16 i = 1; i <= menu->CountItems(); ++i)
    items.push_back(menu->IsSeparator(i) ? "-" : MacRomanToUTF8(menu->GetItemText(i)));
  return items;
}

class FieldOfView : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    fEdition = new Edition;  // the product keeps it
    TProduct::SetProduct(fEdition);
  }
  Edition* fEdition = nullptr;
};

// The refreshes add up over the test: one for binding the scene, one for the new field, none for
// the repeated update. UpdateFOV returns whether the text changed, which is also when a refresh is
// due.
TEST_F(FieldOfView, TheDisplayShowsWidthAndHeightAndRefreshesOnlyOnAChange) {
  CountingFOVDisplay display(FOVDisplayInfo(), true);
  EXPECT_FALSE(display.UpdateFOV()) << "no scene: nothing to show";
  EXPECT_EQ(display.GetText().Length(), 0);
  display.SetScene(fScene);
  EXPECT_EQ(display.fRefreshes, 1);
  fScene->GetProjector()->SetFieldOfView(30.0 * kRadiansPerDegree, 22.5 * kRadiansPerDegree, false);
  EXPECT_TRUE(display.UpdateFOV());
  // The height of 22.5° is shown as 22°, not rounded up to 23°.
  EXPECT_EQ(Utf8Text(display.GetText()), "30° x 22°");
  EXPECT_FALSE(display.UpdateFOV()) << "the same field twice";
  EXPECT_EQ(display.fRefreshes, 2);
  display.SetScene(nullptr);
  EXPECT_FALSE(display.UpdateFOV());
  EXPECT_EQ(Utf8Text(display.GetText()), "30° x 22°") << "without a scene the old text stays";
}

TEST_F(FieldOfView, TheTessaryEditionShowsAZoomFactor) {
  // This product letter makes the display show a zoom factor in place of width and height.
  fEdition->fProductChar = 'k';
  TFOVDisplay display(FOVDisplayInfo(), true);
  display.SetScene(fScene);
  fScene->GetProjector()->SetFieldOfView(45.0 * kRadiansPerDegree, 33.75 * kRadiansPerDegree, false);
  display.UpdateFOV();
  // z = 1400 / (45 x 31) + 17/31 = 1.5584..., with 1 decimal below 10.
  EXPECT_EQ(Utf8Text(display.GetText()).substr(0, 3), "1.6");
}

// The list is kept in ascending order, from 0.25° at the front to 90° at the back. With the
// switch, 120° and 180° are added at the end, which makes 11 + 2 = 13 entries.
TEST_F(FieldOfView, WithoutStoredEntriesTheDefaultsComeAndOnlyEditionsWithTheSwitchGet180And120) {
  TValueList empty(1, 2);
  TFieldPopupHelper::ReadFOVs(&empty);
  ASSERT_EQ(TFieldPopupHelper::sFieldList.size(), 11u);
  EXPECT_NEAR(TFieldPopupHelper::sFieldList.front()->fUnitValue, 0.25 * kRadiansPerDegree, 1e-12);
  EXPECT_NEAR(TFieldPopupHelper::sFieldList.back()->fUnitValue, 90.0 * kRadiansPerDegree, 1e-12);
  EXPECT_EQ(Utf8Text(TFieldPopupHelper::sFieldList.back()->fUnitName), "90°");
  // The list is static and keeps its entries between reads, so it is emptied to let the second
  // count stand on its own.
  TFieldPopupHelper::sFieldList.clear();
  fEdition->fMaxZoomOut = true;
  TFieldPopupHelper::ReadFOVs(&empty);
  ASSERT_EQ(TFieldPopupHelper::sFieldList.size(), 13u);
  EXPECT_NEAR(TFieldPopupHelper::sFieldList.back()->fUnitValue, 180.0 * kRadiansPerDegree, 1e-12);
}

TEST_F(FieldOfView, EntriesWithoutValueOrNameAreSkippedAndTheListIsReadBackInOrder) {
  TValueList stored(1, 2);
  // Announces four entries, numbered 1 to 4 below, although just two of them are complete.
  stored.SetInt32(10090, 10, 4, false);
  const LStr255 prefix(short(10090), short(9));
  struct Entry {
    long k;
    const char* name;
    double degrees;
    bool withValue, withName;
  };
  for (const Entry& e : {Entry{1, "Wide", 50.0, true, true}, Entry{2, "Nameless", 20.0, true, false},
                         Entry{3, "Valueless", 0.0, false, true}, Entry{4, "Narrow", 2.0, true, true}}) {
    const LStr255 suffix(e.k);
    // An entry's names differ in the middle number, 4 for the value in radians and 5 for the text,
    // and end in the entry's number k. Leaving out one of the two makes the entry incomplete.
    if (e.withValue) stored.SetDouble(MakeTimeValueName(prefix, 4, suffix), e.degrees * kRadiansPerDegree, 1, 18, false);
    if (e.withName) stored.Set(MakeTimeValueName(prefix, 5, suffix), LStr255(e.name), false);
  }
  TFieldPopupHelper::ReadFOVs(&stored);
  ASSERT_EQ(TFieldPopupHelper::sFieldList.size(), 2u);
  // Wide was stored as entry 1 and Narrow as entry 4, yet Narrow comes first: in memory the
  // smallest field leads, in the preferences the largest.
  EXPECT_EQ(Utf8Text(TFieldPopupHelper::sFieldList[0]->fUnitName), "Narrow");
  EXPECT_EQ(Utf8Text(TFieldPopupHelper::sFieldList[1]->fUnitName), "Wide");

  TValueList written(1, 2);
  TFieldPopupHelper::WriteFOVs(&written);
  // Emptied so that what is found afterwards can only have come from the written values.
  TFieldPopupHelper::sFieldList.clear();
  TFieldPopupHelper::ReadFOVs(&written);
  ASSERT_EQ(TFieldPopupHelper::sFieldList.size(), 2u);
  EXPECT_EQ(Utf8Text(TFieldPopupHelper::sFieldList[0]->fUnitName), "Narrow");
  EXPECT_NEAR(TFieldPopupHelper::sFieldList[1]->fUnitValue, 50.0 * kRadiansPerDegree, 1e-12);
  // The largest field is written first.
  LStr255 first;
  ASSERT_TRUE(written.Get(MakeTimeValueName(prefix, 5, LStr255(long(1))), first));
  EXPECT_EQ(Utf8Text(first), "Wide");
}

TEST_F(FieldOfView, TheMenuListsTheUsersFieldsLargestFirstAndDisablesThoseWiderThanTheLimit) {
  fEdition->fMaxZoomOut = true;
  TValueList empty(1, 2);
  TFieldPopupHelper::ReadFOVs(&empty);
  // Of the 13 entries, 180° and 120° exceed this limit and 90° does not, so menu items 5 and 6 are
  // disabled and item 7 is the first enabled entry.
  gProjectionPreferences.fStandardFieldOfView = 100.0 * kRadiansPerDegree;
  fScene->GetProjector()->SetFieldOfView(60.0 * kRadiansPerDegree, 45.0 * kRadiansPerDegree, false);
  TFieldPopupHelper helper(131, 1, fScene);
  LMenu* menu = helper.GetMenu();
  helper.BuildPopup(menu);
  const std::vector<std::string> items = Items(menu);
  // Heading, current field, separator, list heading, 13 entries, separator, switch, the
  // dialog of the list.
  ASSERT_EQ(items.size(), 20u);
  EXPECT_EQ(items[1], "    60° ");
  EXPECT_EQ(items[3], "My Fields of View");
  EXPECT_EQ(items[4], "    180°");
  // Entries start at items[4], so the thirteenth is items[16]. Its 0.25° is written as 15 arc
  // minutes.
  EXPECT_EQ(items[16], "    15'") << "the smallest last";
  EXPECT_FALSE(menu->IsItemEnabled(5)) << "180° is wider than the standard field";
  EXPECT_FALSE(menu->IsItemEnabled(6));
  EXPECT_TRUE(menu->IsItemEnabled(7));
  // A command is 2000 plus the entry's position in the ascending list, not in the menu. The 180°
  // entry is shown first but stands thirteenth in the list, hence 2013.
  EXPECT_EQ(menu->CommandFromIndex(5), 2013);
  EXPECT_EQ(menu->CommandFromIndex(19), TFieldPopupHelper::kLimitSwitch);
  EXPECT_EQ(menu->GetItemMark(19), 18) << "zooming out is limited";
  // In the print settings (no switch) every entry up to a full turn is enabled.
  TFieldPopupHelper print(131, 1, fScene);
  print.SetAddLimitFOV(false);
  print.BuildPopup(print.GetMenu());
  EXPECT_TRUE(print.GetMenu()->IsItemEnabled(5));
  // The first menu's last list entry was item 17, so here the menu ends with the list and has no
  // separator, switch or dialog item after it.
  EXPECT_EQ(print.GetMenu()->CountItems(), 17);
}

TEST_F(FieldOfView, ChoosingAnEntryKeepsTheViewsProportionsAndIsOneUndoableChange) {
  TValueList empty(1, 2);
  TFieldPopupHelper::ReadFOVs(&empty);
  TFieldPopupHelper helper(131, 1, fScene);
  // Entry 7 of the sorted list: 10 degrees.
  double width = 0.0, height = 0.0;
  // Command 2007 names position 7, which is 10° among the defaults.
  ASSERT_TRUE(helper.GetMenuCommandFOV(2007, width, height));
  EXPECT_NEAR(width, 10.0 * kRadiansPerDegree, 1e-12);
  // The height follows the view's 400 by 300 pixels: 10° x 300 / 400 = 7.5°.
  EXPECT_NEAR(height, 10.0 * kRadiansPerDegree * 300.0 / 400.0, 1e-12);
  fEdition->fSpherical = true;
  ASSERT_TRUE(helper.GetMenuCommandFOV(2007, width, height));
  // With a spherical screen the view's shape is ignored and the height equals the width.
  EXPECT_NEAR(height, width, 1e-12);
  fEdition->fSpherical = false;

  EXPECT_TRUE(helper.DoPopup(2007));
  EXPECT_TRUE(fSituation->IsModified());
  // The change animates: the goal zooms frame by frame.
  for (int frame = 0; frame < 500 && !fScene->GetGazeZoomGoal().IsGoalAttained(fScene); ++frame) fScene->Draw(nullptr);
  double shownWidth = 0.0, shownHeight = 0.0;
  fScene->GetProjector()->GetFieldOfView(shownWidth, shownHeight, true);
  // The zoom approaches its goal step by step, so the width may be off by a thousandth, here
  // 0.01°.
  EXPECT_NEAR(shownWidth, 10.0 * kRadiansPerDegree, 10.0 * kRadiansPerDegree * 0.001);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  fScene->GetProjector()->GetFieldOfView(shownWidth, shownHeight, true);
  // The starting width is not set in this test, so it is enough that undo leaves a field clearly
  // wider than the chosen 10°.
  EXPECT_GT(shownWidth, 11.0 * kRadiansPerDegree) << "one undo step takes it back";
}

struct UnhandledCase {
  SInt32 command;
  const char* what;
};
// Valid list commands run from 2001 to 2000 plus the number of entries. With the 11 defaults the
// last is 2011, so 2000 and 2012 lie just outside at either end.
constexpr UnhandledCase kUnhandled[] = {
    {2000, "position 0 of the list"},       {2012, "past the end of the list"},
    {1500, "an indicator that is not there"}, {1003, "a command of no range"},
    {2500, "past the list's range"},
};

TEST_F(FieldOfView, ACommandThatNamesNoFieldIsNotHandledAndChangesNothing) {
  TValueList empty(1, 2);
  TFieldPopupHelper::ReadFOVs(&empty);
  fScene->GetProjector()->SetFieldOfView(33.0 * kRadiansPerDegree, 24.75 * kRadiansPerDegree, false);
  TFieldPopupHelper helper(131, 1, fScene);
  for (const UnhandledCase& c : kUnhandled) {
    EXPECT_FALSE(helper.DoPopup(c.command)) << c.what;
    double width = 0.0, height = 0.0;
    fScene->GetProjector()->GetFieldOfView(width, height, true);
    EXPECT_NEAR(width, 33.0 * kRadiansPerDegree, 1e-9) << c.what;
  }
}

// The first choice grants the permission and the second withdraws it. The second also leaves the
// shared setting off for the tests that follow.
TEST_F(FieldOfView, TheLimitSwitchReturnsToTheStandardFieldAndTogglesThePermissionWithMessage14000) {
  Recorder heard;
  TToolbarPreferences::GetBroadcaster()->AddListener(&heard);
  gProjectionPreferences.fStandardFieldOfView = 100.0 * kRadiansPerDegree;
  fScene->GetProjector()->SetFieldOfView(20.0 * kRadiansPerDegree, 15.0 * kRadiansPerDegree, false);
  TFieldPopupHelper helper(131, 1, fScene);
  EXPECT_TRUE(helper.DoPopup(TFieldPopupHelper::kLimitSwitch));
  EXPECT_TRUE(TToolbarPreferences::GetAllowMaxZoomOut());
  // The whole list is compared, so a message sent twice would fail as well.
  EXPECT_EQ(heard.fCodes, (std::vector<SInt32>{14000}));
  for (int frame = 0; frame < 500 && !fScene->GetGazeZoomGoal().IsGoalAttained(fScene); ++frame) fScene->Draw(nullptr);
  double width = 0.0, height = 0.0;
  fScene->GetProjector()->GetFieldOfView(width, height, true);
  EXPECT_GT(width, 20.0 * kRadiansPerDegree) << "back to the standard field";
  helper.DoPopup(TFieldPopupHelper::kLimitSwitch);
  EXPECT_FALSE(TToolbarPreferences::GetAllowMaxZoomOut());
  // The recorder is a local object while the broadcaster lives on, so it has to be taken off
  // before the test ends.
  TToolbarPreferences::GetBroadcaster()->RemoveListener(&heard);
}

TEST_F(FieldOfView, ItemsAreFoundByTheirFieldAndByTheirText) {
  TValueList empty(1, 2);
  TFieldPopupHelper::ReadFOVs(&empty);
  fScene->GetProjector()->SetFieldOfView(10.0 * kRadiansPerDegree, 7.5 * kRadiansPerDegree, false);
  TFieldPopupHelper helper(131, 1, fScene);
  helper.SetAddLimitFOV(false);
  helper.BuildPopup(helper.GetMenu());
  // 10 degrees is both the current field (item 2) and a list entry: the list entry wins.
  const SInt16 item = helper.GetMenuItemForFOV(10.0 * kRadiansPerDegree);
  // The 11 entries start at item 5 with the largest, so 10°, seventh from the smallest, is at 5 +
  // (11 - 7) = 9.
  EXPECT_GT(item, 2);
  EXPECT_EQ(helper.GetMenu()->CommandFromIndex(item), 2007);
  // An exact entry is needed: 11° does not settle for the nearby 10°.
  EXPECT_EQ(helper.GetMenuItemForFOV(11.0 * kRadiansPerDegree), -1);
  // The byte a1 is the degree sign in Mac Roman, the encoding the menu texts are kept in.
  EXPECT_EQ(helper.GetMenuItemForEquipment(LStr255("    10\xa1")), item);
  EXPECT_EQ(helper.GetMenuItemForEquipment(LStr255("10\xa1")), -1) << "the indent is part of the text";
  double width = 0.0, height = 0.0;
  // Takes the item's place in the menu, whereas GetMenuCommandFOV takes its command number.
  EXPECT_TRUE(helper.GetSelectionFOV(item, width, height));
  EXPECT_NEAR(width, 10.0 * kRadiansPerDegree, 1e-12);
}

}  // namespace
}  // namespace toolbartest
