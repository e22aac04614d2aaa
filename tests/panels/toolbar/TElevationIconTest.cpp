// The elevation icons and their stepping: limits (the buttons' and the location's), a
// spaceship left alone, one undo action per press whatever the number of steps, the view
// kept looking the same way, the wheel over the icon, and the sky view's elevation commands
// stepping through the icon once it is registered.

#include <gtest/gtest.h>

#include "document/TSituation.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "panels/toolbar/TElevationIcon.h"
#include "panels/toolbar/URegistrarZoomControls.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "tests/panels/toolbar/ZoomControlsFixture.h"

namespace zoomtest {
namespace {

constexpr UInt16 kVerticalWheel = 1;
constexpr SInt32 kElevationUpCommand = 6104;
constexpr SInt32 kElevationDownCommand = 6103;

using ElevationIcons = ZoomControlsTest;

TEST_F(ElevationIcons, PressesStayWithinTheButtonsAndTheLocationsLimits) {
  fEdition->fMaxElevation = 5000.0;
  // The location's own floor (a place on a body stands at least this high).
  const double floor = fSituation->GetLocation()->GetMinElevation();
  ASSERT_GE(floor, 0.0);
  ASSERT_LT(floor, 3.0);
  struct Case {
    bool up;
    double start;  // metres
    UInt32 ticks;
    double lowest, highest;  // where the elevation must end
  };
  const Case kCases[] = {
      {false, 3.0, 200, floor, floor},      // down to the floor, not below
      {false, floor, 60, floor, floor},     // at the floor already
      {true, 4990.0, 400, 5000.0, 5000.0},  // up to the edition's largest, not above
      {true, 100.0, 1, 100.001, 5000.0},    // a click: one step up
  };
  TElevationIcon* up = NewElevationIcon(true);
  TElevationIcon* down = NewElevationIcon(false);
  EXPECT_EQ(up->GetMaxElevation(), 5000.0);
  EXPECT_EQ(down->GetMinElevation(), 0.0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.start);
    SetElevation(c.start);
    Press(c.up ? up : down, c.ticks);
    EXPECT_GE(Elevation(), c.lowest);
    EXPECT_LE(Elevation(), c.highest);
  }
}

TEST_F(ElevationIcons, UndoAfterAPressRestoresTheElevationWhateverTheSteps) {
  TElevationIcon* up = NewElevationIcon(true);
  for (UInt32 ticks : {1u, 16u, 90u}) {
    SetElevation(250.0);
    const SInt32 undos = UndoCount();
    Press(up, ticks);
    EXPECT_GT(Elevation(), 250.0);
    EXPECT_EQ(UndoCount(), undos + 1) << ticks << " ticks: one undo action";
    const double raised = Elevation();
    Undo();
    EXPECT_DOUBLE_EQ(Elevation(), 250.0) << ticks << " ticks";
    ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
    EXPECT_DOUBLE_EQ(Elevation(), raised);
  }
}

TEST_F(ElevationIcons, ASpaceshipIsNotMoved) {
  auto* ship = new TSpaceShipLocation;
  fSituation->SetLocation(ship, false, false);
  const double before = ship->GetElevation();
  TElevationIcon::StepElevation(fScene, true, 0.0, 1e30);
  EXPECT_EQ(fSituation->GetLocation()->GetElevation(), before);
}

TEST_F(ElevationIcons, CommittingKeepsTheViewLookingTheSameWayUnlessLockedOnAnObject) {
  TElevationIcon* up = NewElevationIcon(true);
  SetElevation(10.0);
  ASSERT_FALSE(fScene->IsLocked());
  Press(up, 1);
  EXPECT_NE(dynamic_cast<TSpotSelection*>(fScene->GetLockedSelection()), nullptr)
      << "a spot where the view looked";

  // Locked on an object: no spot is written, the lock stays.
  fScene->SetLocked(new TSpotSelection(TPolar(1.0, 0.5, 1.0), kJ2000Coordinates), kZoomStateKeep, false, false);
  TSelection* locked = fScene->GetLockedSelection();
  Press(up, 1);
  EXPECT_EQ(fScene->GetLockedSelection(), locked);
}

TEST_F(ElevationIcons, TheWheelOverTheIconStepsItOnceANotch) {
  TElevationIcon* icon = NewElevationIcon(false);
  SetElevation(500.0);
  const SInt32 undos = UndoCount();
  EXPECT_TRUE(icon->ScrollWheelMovedSelf(Inside(icon), 0, kVerticalWheel, 3));
  const double raised = Elevation();
  EXPECT_GT(raised, 500.0) << "a positive movement rises, whichever icon";
  EXPECT_EQ(UndoCount(), undos + 3);
  EXPECT_TRUE(icon->ScrollWheelMovedSelf(Inside(icon), 0, kVerticalWheel, -1));
  EXPECT_LT(Elevation(), raised);
  EXPECT_FALSE(icon->ScrollWheelMovedSelf(Inside(icon), 0, 0, 1)) << "the horizontal wheel is not the icon's";
}

TEST_F(ElevationIcons, TheSkyViewsElevationCommandsStepThroughTheIcon) {
  SetElevation(300.0);
  fScene->ObeyCommand(kElevationUpCommand, nullptr);
  EXPECT_EQ(Elevation(), 300.0) << "without the icon's stepping installed, nothing";
  RegisterZoomControlClasses();
  fScene->ObeyCommand(kElevationUpCommand, nullptr);
  EXPECT_GT(Elevation(), 300.0);
  const double raised = Elevation();
  fScene->ObeyCommand(kElevationDownCommand, nullptr);
  EXPECT_LT(Elevation(), raised);
  Undo();
  EXPECT_DOUBLE_EQ(Elevation(), raised);
}

}  // namespace
}  // namespace zoomtest
