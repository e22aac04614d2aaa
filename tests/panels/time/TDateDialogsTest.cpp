// The Julian-date and delta-T dialogs, made from the shipped layouts 3074 and 3079 and
// opened from the time menu as sheets of the active sky window: the Julian date read and
// written with a decimal point whatever the locale, one undoable change on OK, nothing on
// Cancel or without a situation; the delta-T modes, the user's value enabled only with its
// button, the preferences stored at once and without undo, and the time recomputed at once.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/UReanimator.h"
#include "panels/time/TDeltaTDialog.h"
#include "panels/time/TJulianDialog.h"
#include "panels/time/TTimePopupHelper.h"
#include "tests/panels/time/TimeMenusFixture.h"
#include "tests/support/DecimalCommaLocale.h"
#include "time/DeltaT.h"
#include "ui/fields/TFloatField.h"

namespace timemenustest {
namespace {

using H = TTimePopupHelper;

using testsupport::DecimalCommaLocale;

class DateDialogs : public TimeMenus {
 protected:
  TJulianDialog* OpenJulian() {
    H::OpenDateDialog(H::kJulianDialogLayout);
    return Find<TJulianDialog>();
  }
  TDeltaTDialog* OpenDeltaT() {
    H::OpenDateDialog(H::kDeltaTDialogLayout);
    return Find<TDeltaTDialog>();
  }
  static void Click(LWindow* window, PaneIDT id) {
    auto* control = dynamic_cast<LControl*>(window->FindPaneByID(id));
    ASSERT_NE(control, nullptr) << id;
    control->SimulateHotSpotClick(1);
  }
  // A mouse-down at the centre of where the pane is drawn, dispatched by the window as a
  // user's click is.
  static void ClickWhereDrawn(LWindow* window, PaneIDT id) {
    LPane* pane = window->FindPaneByID(id);
    ASSERT_NE(pane, nullptr) << id;
    Rect frame;
    pane->CalcPortFrameRect(frame);
    EventRecord e;
    e.what = mouseDown;
    window->HandleClick(e, Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)}, 1,
                        1);
  }
  static bool On(LWindow* window, PaneIDT id) {
    auto* control = dynamic_cast<LControl*>(window->FindPaneByID(id));
    return control != nullptr && control->GetValue() == 1;
  }
  static bool Enabled(LWindow* window, PaneIDT id) { return window->FindPaneByID(id)->IsEnabled(); }
  static EventRecord Key(UInt8 c) {
    EventRecord e;
    e.what = keyDown;
    e.message = c;
    e.modifiers = 0;
    return e;
  }
};

TEST_F(DateDialogs, JulianDialogOpensAsASheetWithTheDateAndSetsATypedOneAsOneChange) {
  for (const bool comma : {false, true}) {
    SCOPED_TRACE(comma ? "decimal-comma locale" : "classic locale");
    std::unique_ptr<DecimalCommaLocale> locale;
    if (comma) locale = std::make_unique<DecimalCommaLocale>();
    fSituation->GetTime()->SetJulianDate(2461109.75);
    const double start = Julian();
    TJulianDialog* dialog = OpenJulian();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetSheetParent(), fScene->GetWindow());
    ASSERT_NE(dialog->GetJulianField(), nullptr);
    EXPECT_EQ(dialog->GetJulianField()->GetText(), "2461109.75000");
    EXPECT_EQ(LCommander::GetTarget(), dialog->GetJulianField());
    dialog->GetJulianField()->SetText("2460000.5");
    EXPECT_EQ(dialog->GetJulianField()->GetDoubleValue(), 2460000.5);
    Click(dialog, msg_OK);
    Settle();
    EXPECT_EQ(Find<TJulianDialog>(), nullptr);
    // The change itself travels as a value list, whose numbers the C library reads in the
    // C locale (the program never changes it): checked where the test could keep it.
    if (locale == nullptr || !locale->CommaInC()) {
      EXPECT_EQ(Julian(), 2460000.5);
      Undo();
      EXPECT_EQ(Julian(), start);
    } else {
      fSituation->GetTime()->SetJulianDate(start);
    }
  }
}

TEST_F(DateDialogs, JulianDialogReadsALonePointAsZeroAndCancelChangesNothing) {
  DecimalCommaLocale locale;
  const double start = Julian();
  TJulianDialog* dialog = OpenJulian();
  ASSERT_NE(dialog, nullptr);
  dialog->GetJulianField()->SetText("2460000.5");
  Click(dialog, msg_Cancel);
  Settle();
  EXPECT_EQ(Julian(), start);

  dialog = OpenJulian();
  ASSERT_NE(dialog, nullptr);
  dialog->GetJulianField()->SetText(".");
  EXPECT_EQ(dialog->GetJulianField()->GetDoubleValue(), 0.0);
  // Return clicks the default button.
  dialog->HandleKeyPress(Key(13));
  Settle();
  // Julian date 0 goes to the time unchecked; the time keeps it within the edition's range.
  double limited = 0.0;
  fSituation->GetTime()->ConstrainJulianDate(0.0, limited);
  EXPECT_EQ(Julian(), limited);
}

TEST_F(DateDialogs, JulianDialogWithoutASceneClosesOnOKWithoutAChange) {
  LWindow* window = UReanimator::CreateWindow(H::kJulianDialogLayout, LCommander::sTopCommander);
  auto* dialog = dynamic_cast<TJulianDialog*>(window);
  ASSERT_NE(dialog, nullptr);
  UReanimator::LinkListenerToControls(dialog, dialog, H::kJulianDialogLayout);
  dialog->SetScene(nullptr);
  dialog->Show();
  const double start = Julian();
  static_cast<TFloatField*>(dialog->FindPaneByID(TJulianDialog::kJulianField))->SetText("2460000.5");
  Click(dialog, msg_OK);
  Settle();
  EXPECT_EQ(Find<TJulianDialog>(), nullptr);
  EXPECT_EQ(Julian(), start);
}

TEST_F(DateDialogs, DeltaTDialogFollowsItsButtonsAndCancelKeepsThePreferences) {
  fPreferences.fMode = 2;
  fPreferences.fSeconds = 70.25;
  TDeltaTDialog* dialog = OpenDeltaT();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetSheetParent(), fScene->GetWindow());
  EXPECT_TRUE(On(dialog, 'clsc'));
  EXPECT_FALSE(On(dialog, 'nasa'));
  EXPECT_FALSE(On(dialog, 'user'));
  EXPECT_FALSE(Enabled(dialog, 'disa'));
  EXPECT_EQ(dialog->GetDeltaTField()->GetText(), "70.250");
  Click(dialog, 'user');
  EXPECT_TRUE(On(dialog, 'user'));
  EXPECT_FALSE(On(dialog, 'clsc'));  // one button of the group at a time
  EXPECT_TRUE(Enabled(dialog, 'disa'));
  EXPECT_EQ(LCommander::GetTarget(), dialog->GetDeltaTField());
  Click(dialog, 'nasa');
  EXPECT_FALSE(Enabled(dialog, 'disa'));
  Click(dialog, 'clsc');
  EXPECT_FALSE(Enabled(dialog, 'disa'));
  dialog->GetDeltaTField()->SetText("12");
  dialog->HandleKeyPress(Key(27));
  Settle();
  EXPECT_EQ(Find<TDeltaTDialog>(), nullptr);
  EXPECT_EQ(fPreferences.fMode, 2);
  EXPECT_EQ(fPreferences.fSeconds, 70.25);
  EXPECT_EQ(fPreferences.fDeltaTStores, 0);
}

TEST_F(DateDialogs, DeltaTDialogsButtonsAndFieldTakeAClickWhereTheyAreDrawn) {
  fPreferences.fMode = 2;
  TDeltaTDialog* dialog = OpenDeltaT();
  ASSERT_NE(dialog, nullptr);
  // Each button lies inside its group's frame, so a click on it reaches it.
  for (PaneIDT id : {PaneIDT('user'), PaneIDT('nasa'), PaneIDT('clsc'), PaneIDT('user')}) {
    ClickWhereDrawn(dialog, id);
    EXPECT_TRUE(On(dialog, id)) << "a click on the button did not reach it";
  }
  EXPECT_TRUE(Enabled(dialog, 'disa'));
  LCommander::SwitchTarget(dialog);
  ClickWhereDrawn(dialog, 'DTSe');
  EXPECT_EQ(LCommander::GetTarget(), dialog->GetDeltaTField()) << "a click on the seconds field did not reach it";
  ClickWhereDrawn(dialog, msg_Cancel);
  Settle();
}

TEST_F(DateDialogs, DeltaTDialogStoresAtOnceWithoutUndoAndTheTimeRecomputes) {
  DecimalCommaLocale locale;
  const double before = fSituation->GetTime()->GetDeltaT();
  EXPECT_GT(before, 0.0);
  TDeltaTDialog* dialog = OpenDeltaT();
  ASSERT_NE(dialog, nullptr);
  Click(dialog, 'user');
  dialog->GetDeltaTField()->SetText("0");
  Click(dialog, msg_OK);
  Settle();
  EXPECT_EQ(fPreferences.fMode, 1);
  EXPECT_EQ(fPreferences.fSeconds, 0.0);
  EXPECT_EQ(fSituation->GetTime()->GetDeltaT(), 0.0);
  // Not a change of the situation: there is nothing to undo.
  fSituation->ObeyCommand(cmd_Undo, nullptr);
  EXPECT_EQ(fPreferences.fMode, 1);

  // The older fits, with a typed value kept for later: the time takes the fits at once.
  dialog = OpenDeltaT();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(On(dialog, 'user'));
  EXPECT_TRUE(Enabled(dialog, 'disa'));
  Click(dialog, 'clsc');
  dialog->GetDeltaTField()->SetText("65.5");
  Click(dialog, msg_OK);
  Settle();
  EXPECT_EQ(fPreferences.fMode, 2);
  EXPECT_EQ(fPreferences.fSeconds, 65.5);
  EXPECT_DOUBLE_EQ(fSituation->GetTime()->GetDeltaT(), ApproximateDeltaT2(Julian()) / 86400.0);
}

TEST_F(DateDialogs, DeltaTDialogWithoutASceneStillStoresThePreferences) {
  LWindow* window = UReanimator::CreateWindow(H::kDeltaTDialogLayout, LCommander::sTopCommander);
  auto* dialog = dynamic_cast<TDeltaTDialog*>(window);
  ASSERT_NE(dialog, nullptr);
  UReanimator::LinkListenerToControls(dialog, dialog, H::kDeltaTDialogLayout);
  dialog->SetScene(nullptr);
  dialog->Show();
  // Loaded from the preferences even so, not from the layout's sample values.
  EXPECT_EQ(dialog->GetDeltaTField()->GetText(), "63.800");
  Click(dialog, 'user');
  dialog->GetDeltaTField()->SetText("40");
  Click(dialog, msg_OK);
  Settle();
  EXPECT_EQ(fPreferences.fDeltaTStores, 1);
  EXPECT_EQ(fPreferences.fMode, 1);
  EXPECT_EQ(fPreferences.fSeconds, 40.0);
}

TEST_F(DateDialogs, DialogsNeedAnActiveScene) {
  TScene::SwitchActiveScene(nullptr);
  EXPECT_EQ(OpenJulian(), nullptr);
  EXPECT_EQ(OpenDeltaT(), nullptr);
}

TEST_F(DateDialogs, TheMenuOpensBothDialogs) {
  TEditTimeView* display = MakeDisplay();
  H menu(fSituation, display->GetSunSelection(), display->GetMoonSelection(), display);
  menu.DoPopup(H::cmd_JulianDate);
  EXPECT_NE(Find<TJulianDialog>(), nullptr);
  H again(fSituation, display->GetSunSelection(), display->GetMoonSelection(), display);
  again.DoPopup(H::cmd_DeltaT);
  EXPECT_NE(Find<TDeltaTDialog>(), nullptr);
}

}  // namespace
}  // namespace timemenustest
