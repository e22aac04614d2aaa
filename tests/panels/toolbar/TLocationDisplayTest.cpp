// The location display: the named elevations (defaults, skipped entries, order), the
// place's name, and the location menu (home, recent places, heights over the body).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TLocationDisplayPopupHelper.h"
#include "platform/TextUtils.h"
#include "tests/panels/toolbar/ToolbarFixture.h"
#include "tests/support/Text.h"
#include "time/TUnit.h"

namespace toolbartest {
namespace {

// Checks three things that share static state: the list of named elevations, the text of the
// location display, and the menu that moves the observer. The elevation tests fill
// TLocationDisplay's static list from a value list and empty it again. The menu tests build a
// popup for the fixture's situation, send it a command and then look at which location the
// situation holds. The LocationMenu fixture sets aside the static recent places and clears the
// home location afterwards, so one test's places do not reach the next.
SPaneInfo LocationDisplayInfo() {
  SPaneInfo info;
  info.paneID = TLocationDisplay::kPaneID;
  info.width = 200;
  info.height = 32;
  info.visible = info.enabled = 1;
  return info;
}

class CountingLocationDisplay : public TLocationDisplay {
 public:
  using TLocationDisplay::TLocationDisplay;
  // Counts the requests and draws nothing, so the test can compare them with the changes of the
  // text.
  void Refresh() override { ++fRefreshes; }
  int fRefreshes = 0;
};

// Leaves out separators, so a search meets only the commands of real items. Menu positions start
// at 1.
std::vector<SInt32> Commands(LMenu* menu) {
  std::vector<SInt32> commands;
  for (SInt16 i = 1; i <= menu->CountItems(); ++i)
    if (!menu->IsSeparator(i)) commands.push_back(menu->CommandFromIndex(i));
  return commands;
}

TEST(NamedElevations, WithoutStoredOnesTheThirteenDefaultsRunFromThreeMetresToAHundredLightYears) {
  // The list is static and may hold entries from elsewhere, so it is emptied before the count and
  // again at the end.
  TLocationDisplay::sElevationList.clear();
  TValueList empty(1, 2);
  TLocationDisplay::ReadElevations(&empty);
  ASSERT_EQ(TLocationDisplay::sElevationList.size(), 13u);
  EXPECT_EQ(TLocationDisplay::sElevationList.front()->fUnitValue, 3.0);
  // In metres: the third default is 2000 km.
  EXPECT_EQ(TLocationDisplay::sElevationList[2]->fUnitValue, 2000000.0);
  EXPECT_EQ(TLocationDisplay::sElevationList.back()->fUnitValue, 100.0 * kMetresPerLightYear);
  // Compares neighbours strictly, so two equal heights would fail as well as a wrong order.
  for (size_t i = 1; i < TLocationDisplay::sElevationList.size(); ++i)
    EXPECT_LT(TLocationDisplay::sElevationList[i - 1]->fUnitValue, TLocationDisplay::sElevationList[i]->fUnitValue);
  EXPECT_GT(TLocationDisplay::sElevationList.front()->fUnitName.Length(), 0);
  TLocationDisplay::sElevationList.clear();
}

TEST(NamedElevations, AnEntryWithoutValueOrNameIsSkipped) {
  TLocationDisplay::sElevationList.clear();
  TValueList stored(1, 2);
  // Announces three entries. Entry 1 has both a value (part 4) and a name (part 5), entry 2 only a
  // value and entry 3 only a name, so one of the three is read. The thirteen defaults do not step
  // in for the skipped ones.
  stored.SetInt32(10090, 12, 3, false);
  const LStr255 prefix(short(10090), short(11));
  stored.SetDouble(MakeTimeValueName(prefix, 4, LStr255(long(1))), 8848.0, 1, 18, false);
  stored.Set(MakeTimeValueName(prefix, 5, LStr255(long(1))), LStr255("Everest"), false);
  stored.SetDouble(MakeTimeValueName(prefix, 4, LStr255(long(2))), 500.0, 1, 18, false);  // no name
  stored.Set(MakeTimeValueName(prefix, 5, LStr255(long(3))), LStr255("Nowhere"), false);  // no value
  TLocationDisplay::ReadElevations(&stored);
  ASSERT_EQ(TLocationDisplay::sElevationList.size(), 1u);
  EXPECT_EQ(Utf8Text(TLocationDisplay::sElevationList[0]->fUnitName), "Everest");
  TLocationDisplay::sElevationList.clear();
}

TEST_F(ToolbarTest, TheDisplayNamesThePlaceAndRefreshesOnlyWhenTheNameChanges) {
  CountingLocationDisplay display(LocationDisplayInfo(), true, true);
  EXPECT_FALSE(display.UpdateLocation()) << "no situation";
  display.SetSituation(fSituation);
  EXPECT_TRUE(display.UpdateLocation());
  EXPECT_GT(display.GetText().Length(), 0);
  EXPECT_FALSE(display.UpdateLocation());
  // One refresh covers binding the situation and both updates; the second update found the same
  // name.
  EXPECT_EQ(display.fRefreshes, 1);
  LStr255 name;
  fSituation->GetLocation()->GetLocationName(name, 1);
  EXPECT_EQ(display.GetText().CompareTo(name), 0);
}

class LocationMenu : public ToolbarTest {
 protected:
  // The old pointers are copied aside and the list is cleared without deleting them, since they
  // still belong to the saved list.
  void SetUp() override {
    ToolbarTest::SetUp();
    fSavedRecent = TLocation::sRecentLocations;
    TLocation::sRecentLocations.clear();
  }
  void TearDown() override {
    // Deletes just the places that the test added. This must come before the saved list is put
    // back, or the saved places would be deleted too.
    for (TLocation* location : TLocation::sRecentLocations) delete location;
    TLocation::sRecentLocations = fSavedRecent;
    TPlanetLocation::SetHomeLocation(nullptr);
    ToolbarTest::TearDown();
  }
  std::vector<TLocation*> fSavedRecent;
};

TEST_F(LocationMenu, AtHomeTheHomeItemIsCheckedAndChoosingItChangesNothing) {
  TLocation* home = fLocation->Clone();  // the home location keeps a copy of its own
  TPlanetLocation::SetHomeLocation(dynamic_cast<TPlanetLocation*>(home));
  // Drops this test's own reference to the clone; the home location stays valid through its copy.
  home->Release();
  TLocationDisplayPopupHelper helper(fSituation);
  helper.BuildPopup(helper.GetMenu());
  LMenu* menu = helper.GetMenu();
  ASSERT_EQ(menu->CommandFromIndex(2), TLocationDisplayPopupHelper::kGoHome);
  EXPECT_EQ(menu->GetItemMark(2), 18);
  EXPECT_FALSE(menu->IsItemEnabled(1)) << "the heading";
  // Compares the object's address: the situation must still hold the very same location, not an
  // equal one.
  const TLocation* before = fSituation->GetLocation();
  helper.DoPopup(TLocationDisplayPopupHelper::kGoHome);
  EXPECT_EQ(fSituation->GetLocation(), before);
}

TEST_F(LocationMenu, RecentPlacesAreListedAndPositionsOutsideTheListFetchNothing) {
  auto* paris = dynamic_cast<TPlanetLocation*>(fLocation->Clone());
  paris->SetLatitude(48.85 * kRadiansPerDegree, true, true);
  // The list takes over the clone, which teardown deletes, so it is not released here.
  TLocation::sRecentLocations.push_back(paris);
  TLocationDisplayPopupHelper helper(fSituation);
  helper.BuildPopup(helper.GetMenu());
  const std::vector<SInt32> commands = Commands(helper.GetMenu());
  EXPECT_NE(std::find(commands.begin(), commands.end(), TLocationDisplayPopupHelper::kRecentHeading), commands.end());
  // Commands for recent places are 2000 plus the position counted from 1. One place gives 2001 and
  // no 2002.
  EXPECT_NE(std::find(commands.begin(), commands.end(), 2001), commands.end());
  EXPECT_EQ(std::find(commands.begin(), commands.end(), 2002), commands.end());
  const TLocation* before = fSituation->GetLocation();
  // These are positions 0, 2 and 499 in a list of one: just below it, just above it and far beyond
  // it.
  for (SInt32 command : {2000, 2002, 2499}) {
    helper.DoPopup(command);
    EXPECT_EQ(fSituation->GetLocation(), before) << command;
  }
  // A recent place on this body is set through the situation as one undoable change.
  helper.DoPopup(2001);
  // Fetched again, since the situation may hold another object after the change. The tolerance of
  // 1e-9 radians is about 6 mm on the ground of a body the size of the Earth.
  auto* now = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  ASSERT_NE(now, nullptr);
  EXPECT_NEAR(now->GetLatitude(), 48.85 * kRadiansPerDegree, 1e-9);
}

// An edition with or without fixed locations in space.
class FixedEdition : public scenetest::TestEdition {
 public:
  bool AllowFixedLocations() const override { return fAllow; }
  // Changed between passes on the installed edition, so a helper built afterwards meets the new
  // answer.
  bool fAllow = true;
};

TEST_F(LocationMenu, TheFixedLocationItemsFollowTheHoverItemsWhereTheEditionAllowsThem) {
  auto* edition = new FixedEdition;  // the product keeps it
  TProduct::SetProduct(edition);
  for (const bool allow : {true, false}) {
    edition->fAllow = allow;
    TLocationDisplayPopupHelper helper(fSituation);
    LMenu* menu = helper.GetMenu();
    helper.BuildPopup(menu);
    const SInt16 count = menu->CountItems();
    if (!allow) {
      const std::vector<SInt32> commands = Commands(menu);
      EXPECT_EQ(std::find(commands.begin(), commands.end(), TLocationDisplayPopupHelper::kFixedHeading),
                commands.end());
      continue;
    }
    // Stops the test if the menu is too short, since count - 2 must be at least 1 to name an item.
    ASSERT_GE(count, 3);
    EXPECT_TRUE(menu->IsSeparator(count - 2));
    EXPECT_EQ(menu->CommandFromIndex(count - 1), TLocationDisplayPopupHelper::kFixedHeading);
    EXPECT_EQ(menu->GetItemText(count - 1), "Space");
    EXPECT_FALSE(menu->IsItemEnabled(count - 1)) << "a heading";
    EXPECT_EQ(menu->CommandFromIndex(count), TLocationDisplayPopupHelper::kFixedLocation);
    EXPECT_TRUE(menu->IsItemEnabled(count));
  }
}

TEST_F(LocationMenu, TheFixedLocationIsThePlaceLiftedByThePlanetsHeightLookingTheSameWay) {
  const TSituation::LiftHeightSource saved = TSituation::sLiftHeightKm;
  // Fixes the lift at 250 km, so the expected height is 50 + 250 × 1000 = 250050 metres.
  TSituation::sLiftHeightKm = [] { return 250.0; };
  fLocation->SetElevation(50.0, false);
  fLocation->MarkInvalid();
  // Where the observer would be 250 km higher, and the way it looks.
  TMatrix facing;
  // The rotation and the ground position are taken at 50 metres, before the trial lift below
  // changes the location.
  fLocation->GetRotationMatrixJ2000ToAltAz(facing);
  TCartesian ground;
  fLocation->GetLocationXYZ(kJ2000Coordinates, ground);
  fLocation->SetElevation(250050.0, false);
  // Follows each change of elevation in this test, so that the position is worked out again and
  // not taken from the earlier height.
  fLocation->MarkInvalid();
  TCartesian expected;
  fLocation->GetLocationXYZ(kJ2000Coordinates, expected);
  // Goes back to 50 metres because the command does its own lifting; from 250050 it would end at
  // 500050 metres.
  fLocation->SetElevation(50.0, false);
  fLocation->MarkInvalid();

  TLocationDisplayPopupHelper helper(fSituation);
  helper.DoPopup(TLocationDisplayPopupHelper::kFixedLocation);
  // The cast succeeds only if the command replaced the planet location with a stationary one.
  auto* fixed = dynamic_cast<TStationaryLocation*>(fSituation->GetLocation());
  ASSERT_NE(fixed, nullptr);
  TCartesian position;
  fixed->GetLocationXYZ(kJ2000Coordinates, position);
  EXPECT_NEAR(position.x, expected.x, 1e-12);  // AU: 1.5 m
  EXPECT_NEAR(position.y, expected.y, 1e-12);
  EXPECT_NEAR(position.z, expected.z, 1e-12);
  // Measures the lift from the ground point itself, independently of the expected position. The
  // coordinates are in astronomical units, so the length is multiplied by the metres in one unit.
  const double dx = position.x - ground.x, dy = position.y - ground.y, dz = position.z - ground.z;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz) * 149597870660.0, 250000.0, 1.0) << "metres above the place";
  TMatrix now;
  fixed->GetRotationMatrixJ2000ToAltAz(now);
  // The view's orientation written to the change list and read back (twelve decimals).
  EXPECT_NEAR(now.m00, facing.m00, 1e-11);
  // Rounding to twelve decimals shifts a written number by at most 5e-13, well within 1e-11.
  EXPECT_NEAR(now.m12, facing.m12, 1e-11);
  EXPECT_NEAR(now.m21, facing.m21, 1e-11);
  // The fixture emptied this list, so an entry here was added by the command.
  EXPECT_FALSE(TLocation::sRecentLocations.empty()) << "the point joins the recent places";
  TSituation::sLiftHeightKm = saved;
}

TEST_F(LocationMenu, WithoutASituationTheMenuDoesNothing) {
  // A null situation is allowed: building the menu must not fail, and the home command reports
  // that it did nothing.
  TLocationDisplayPopupHelper helper(nullptr);
  helper.BuildPopup(helper.GetMenu());
  EXPECT_FALSE(helper.DoPopup(TLocationDisplayPopupHelper::kGoHome));
}

}  // namespace
}  // namespace toolbartest
