// One daylight-saving switch for the sky window's own clock: the location dialog's "Daylight
// saving time" box moves the toolbar's date and time display by an hour without moving the
// instant, the next-midnight button lands on the midnight that display shows, and an hour
// typed into the display is read in the same civil time. The clock does not guess the
// season from the zone's rules: it shows what the switch says, as the check box beside it
// and in the location dialog promise.

#include <gtest/gtest.h>

#include <cmath>

#include "ApplicationTest.h"
#include "document/TFlightSceneServices.h"
#include "framework/LControl.h"
#include "location/TLocation.h"
#include "location_dialog/TLDPlanetFields.h"
#include "location_dialog/TLocationDialog.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/THourField.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/support/scene/FixedFrameFlights.h"
#include "time/TFlowingTime.h"
#include "time/UTimeUtilities.h"

namespace {

class DaylightSavingClock : public ApplicationTest {
 protected:
  DaylightSavingClock() : ApplicationTest("dst-clock") {}

  // The location dialog that the situation's Location… command opens; null when none.
  static TLocationDialog* OpenLocationDialog(TSituation* situation) {
    situation->ObeyCommand(4002, nullptr);
    TLocationDialog* dialog = nullptr;
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* d = dynamic_cast<TLocationDialog*>(window)) dialog = d;
    return dialog;
  }

  // Ticks or clears the dialog's daylight-saving box under a manual zone, then OK.
  static void SetDaylightSavingInDialog(TSituation* situation, bool on) {
    TLocationDialog* dialog = OpenLocationDialog(situation);
    ASSERT_NE(dialog, nullptr) << "the location dialog opens";
    auto* manual = dynamic_cast<LControl*>(dialog->FindPaneByID(TLDPlanetFields::kManualZone));
    ASSERT_NE(manual, nullptr);
    manual->SimulateHotSpotClick(1);
    auto* dst = dynamic_cast<LControl*>(dialog->FindPaneByID(TLDPlanetFields::kDST));
    ASSERT_NE(dst, nullptr);
    ASSERT_TRUE(dst->IsEnabled()) << "a manual zone lets the user set daylight saving";
    dst->SetValue(on ? 1 : 0);
    auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(900));
    ASSERT_NE(ok, nullptr);
    ok->SimulateHotSpotClick(1);
    // The dialog takes the observer to the place as a trip, carried by the frames: stepped
    // here at 1/60 s each.
    TScene* scene = TCorvantisDoc::GetTopDocument()->GetScene();
    testsupport::FixedFrameFlights flights;
    TFlightSceneServices::Set(&flights);
    for (int frames = 0; situation->GetGoalLocation() != nullptr && frames < 20000; ++frames)
      situation->AnimateLocationIfRequired(scene);
    TSceneFlightServices::Install();
    ASSERT_EQ(situation->GetGoalLocation(), nullptr) << "the trip ends";
  }

  static EventRecord Key(UInt8 c) {
    EventRecord event{};
    event.what = keyDown;
    event.message = c;
    return event;
  }
};

TEST_F(DaylightSavingClock, TheLocationDialogsSwitchMovesTheToolbarClockMidnightAndTypedHours) {
  if (!StartedUp()) return;
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_NE(scene, nullptr);
  TSituation* situation = scene->GetSituation();
  auto* toolbar = dynamic_cast<TCVToolbarView*>(scene->GetWindow()->FindPaneByID('TolB'));
  ASSERT_NE(toolbar, nullptr);
  auto* clock = dynamic_cast<TEditTimeView*>(toolbar->FindPaneByID('EdTi'));
  ASSERT_NE(clock, nullptr);
  auto* midnight = dynamic_cast<LControl*>(toolbar->FindPaneByID('midn'));
  ASSERT_NE(midnight, nullptr);

  // 1 July 2026, 20:30 UT (JD from ERFA's cal2jd), time standing still.
  constexpr double kJuly1 = 2461222.5;
  constexpr double kHour = 1.0 / 24.0;
  TFlowingTime::SetFlowViaValueList(situation, kFlowStopped, nullptr);
  TFlowingTime::SetJulianDateViaValueList(situation, kJuly1 + 20.5 * kHour, false);

  struct Case {
    bool dst;
    int extraHours;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.dst ? "daylight saving on" : "daylight saving off");
    SetDaylightSavingInDialog(situation, c.dst);
    TLocation* place = situation->GetLocation();
    ASSERT_EQ(place->GetDST(), c.dst);
    const double zoneHours = place->GetTimeZoneSeconds() / 3600.0 + c.extraHours;
    const double shown = kJuly1 + (20.5 + zoneHours) * kHour;  // the civil instant the clock shows
    OstrelDateTimeRec expected{};
    UTimeUtilities::Julian2Civil(shown, expected);

    TFlowingTime::SetJulianDateViaValueList(situation, kJuly1 + 20.5 * kHour, false);
    EXPECT_EQ(clock->GetLocalDateTime().hour, expected.hour);
    EXPECT_EQ(clock->GetLocalDateTime().minute, 30);
    EXPECT_NEAR(situation->GetTime()->GetJulianDate(), kJuly1 + 20.5 * kHour, 1e-9) << "the switch keeps the instant";

    // The next midnight is 0:00 of the day after the one the clock shows.
    midnight->SimulateHotSpotClick(1);
    const double nextMidnight = std::floor(shown - 0.5) + 1.5 - zoneHours * kHour;
    EXPECT_NEAR(situation->GetTime()->GetJulianDate(), nextMidnight, 1e-5);
    EXPECT_EQ(clock->GetLocalDateTime().hour, 0);

    // An hour typed into the clock is the clock's own hour: 9 (AM) there.
    auto* hour = dynamic_cast<TTimeField*>(clock->FindPaneByID(THourField::kPaneID));
    ASSERT_NE(hour, nullptr);
    LCommander::SwitchTarget(hour);
    ASSERT_TRUE(hour->IsTarget());
    LCommander::GetTarget()->ProcessKeyPress(Key('9'));
    LCommander::GetTarget()->ProcessKeyPress(Key(13));
    EXPECT_EQ(clock->GetLocalDateTime().hour, 9);
    EXPECT_NEAR(situation->GetTime()->GetJulianDate(), nextMidnight + 9.0 * kHour, 1e-5);
  }
}

// The same switch beside the toolbar's clock: ticked, the location keeps daylight saving and
// the clock shows an hour more; cleared, it goes back. The instant never moves.
TEST_F(DaylightSavingClock, TheBoxBesideTheToolbarClockIsThePlacesSwitch) {
  if (!StartedUp()) return;
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_NE(scene, nullptr);
  TSituation* situation = scene->GetSituation();
  auto* clock = dynamic_cast<TEditTimeView*>(scene->GetWindow()->FindPaneByID('EdTi'));
  ASSERT_NE(clock, nullptr);
  auto* box = dynamic_cast<LControl*>(clock->FindPaneByID(TEditTimeView::msg_DSTCheckbox));
  ASSERT_NE(box, nullptr) << "the toolbar's clock shows its daylight-saving box";
  EXPECT_TRUE(box->IsVisible()) << "on the Earth";

  constexpr double kNoon = 2461222.5 + 0.5;  // 1 July 2026, 12:00 UT
  TFlowingTime::SetFlowViaValueList(situation, kFlowStopped, nullptr);
  TFlowingTime::SetJulianDateViaValueList(situation, kNoon, false);
  TLocation* place = situation->GetLocation();
  place->SetDST(false);
  EXPECT_EQ(box->GetValue(), 0);
  const int standardHour = clock->GetLocalDateTime().hour;

  box->SimulateHotSpotClick(1);
  EXPECT_TRUE(place->GetDST());
  EXPECT_EQ(box->GetValue(), 1);
  EXPECT_EQ(clock->GetLocalDateTime().hour, (standardHour + 1) % 24);
  box->SimulateHotSpotClick(1);
  EXPECT_FALSE(place->GetDST());
  EXPECT_EQ(clock->GetLocalDateTime().hour, standardHour);
  EXPECT_DOUBLE_EQ(situation->GetTime()->GetJulianDate(), kNoon);
}

}  // namespace
