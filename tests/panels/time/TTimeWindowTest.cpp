// The floating time window from the shipped layout 3076: it floats above the sky windows and
// hides while the program is in the background; it hands its scene to the panes placed
// directly in it and not to deeper ones; its check box and the time menu's synchronisation
// item follow each other through the master time (10115); it opens the Julian-date dialog
// for its scene and follows the front sky window.

#include <gtest/gtest.h>

#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "panels/time/TJulianDialog.h"
#include "panels/time/TTimePopupHelper.h"
#include "panels/time/TTimeWindow.h"
#include "render/UDesktop.h"
#include "tests/panels/time/TimeMenusFixture.h"

namespace timemenustest {
namespace {

class TimeWindow : public TimeMenus {
 protected:
  LControl* Sync(TTimeWindow* window) { return dynamic_cast<LControl*>(window->FindPaneByID(TTimeWindow::kSyncCheckBox)); }
};

TEST_F(TimeWindow, FloatsAboveTheSkyAndHidesInTheBackground) {
  TTimeWindow* window = TTimeWindow::Open(LCommander::sTopCommander);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsFloating());
  EXPECT_TRUE(window->IsVisible());
  EXPECT_EQ(window->GetScene(), fScene);
  // Opened again: the same window, brought forward.
  EXPECT_EQ(TTimeWindow::Open(LCommander::sTopCommander), window);
  // The window system hides it while the program is in the background (its attribute);
  // meanwhile it is not active, and comes back active beside the front sky window.
  EXPECT_TRUE(window->HasAttribute(windAttr_HideOnSuspend));
  UDesktop::Suspend();
  EXPECT_FALSE(window->IsActive());
  UDesktop::Resume();
  EXPECT_TRUE(window->IsActive());
}

TEST_F(TimeWindow, HandsItsSceneOnlyToItsDirectPanes) {
  TTimeWindow* window = TTimeWindow::Open(LCommander::sTopCommander);
  ASSERT_NE(window, nullptr);
  auto* display = dynamic_cast<TEditTimeView*>(window->FindPaneByID(TEditTimeView::kPaneID));
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->GetScene(), fScene);
  EXPECT_EQ(display->GetSituation(), fSituation);
  // A display inside a further view is that view's to bind.
  SPaneInfo info;
  info.width = 200;
  info.height = 30;
  info.visible = info.enabled = true;
  auto* box = new LView(info, SViewInfo());
  box->PutInside(window);
  info.paneID = 'Deep';
  auto* deep = new TEditTimeView(info, SViewInfo(), window, true, true, false, true, true, false);
  deep->PutInside(box);
  deep->FinishCreate();
  TSituation* other = ObserverAt(0.0, 0.0, 2451545.0);
  TScene* second = NewScene(other, 100, 100);
  window->SetScene(second);
  EXPECT_EQ(display->GetScene(), second);
  EXPECT_EQ(deep->GetScene(), nullptr);
  // The front sky window changed: the window follows it (10201 through the master time).
  TScene::SwitchActiveScene(second);
  TScene::SwitchActiveScene(fScene);
  EXPECT_EQ(window->GetScene(), fScene);
}

TEST_F(TimeWindow, CheckBoxAndMenuItemFollowTheSynchronisation) {
  TTimeWindow* window = TTimeWindow::Open(LCommander::sTopCommander);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(Sync(window), nullptr);
  EXPECT_EQ(Sync(window)->GetValue(), 0);
  Sync(window)->SimulateHotSpotClick(1);
  EXPECT_TRUE(TFlowingTime::sSynchronizeTime);
  // The time menu now marks its item.
  TEditTimeView* display = MakeDisplay();
  TTimePopupHelper menu(fSituation, display->GetSunSelection(), display->GetMoonSelection(), display);
  menu.BuildPopup(menu.GetMenu());
  LMenu* items = menu.GetMenu();
  EXPECT_EQ(items->GetItemMark(items->IndexFromCommand(TTimePopupHelper::cmd_Synchronize)), TTimePopupHelper::kCheckMark);
  // Choosing the item moves the check box back through the master time's 10115.
  menu.DoPopup(TTimePopupHelper::cmd_Synchronize);
  EXPECT_FALSE(TFlowingTime::sSynchronizeTime);
  EXPECT_EQ(Sync(window)->GetValue(), 0);
  TFlowingTime::SetSync(true);
  EXPECT_EQ(Sync(window)->GetValue(), 1);
}

TEST_F(TimeWindow, OpensTheJulianDialogForItsScene) {
  TTimeWindow* window = TTimeWindow::Open(LCommander::sTopCommander);
  ASSERT_NE(window, nullptr);
  auto* button = dynamic_cast<LControl*>(window->FindPaneByID(TTimeWindow::msg_SetJulianDate));
  ASSERT_NE(button, nullptr);
  button->SimulateHotSpotClick(1);
  TJulianDialog* dialog = Find<TJulianDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetScene(), fScene);
  EXPECT_EQ(dialog->GetSheetParent(), fScene->GetWindow());
  // Without a scene nothing opens.
  delete dialog;
  window->SetScene(nullptr);
  button->SimulateHotSpotClick(1);
  EXPECT_EQ(Find<TJulianDialog>(), nullptr);
}

}  // namespace
}  // namespace timemenustest
