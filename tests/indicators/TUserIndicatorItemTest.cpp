// The user-indicator rows and groups: where an indicator is ('Wher'), its kind, the row's
// contextual menu (Edit opens the dialog, Delete removes the indicator from its group and
// every panel showing that group rebuilds), and the group's menu of new indicators.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "IndicatorPanelFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "layers/background/TUserIndicator.h"
#include "render/LWindow.h"
#include "ui/browser/TDataBrowser.h"
#include "indicators/TIndicatorGroupItem.h"
#include "indicators/TIndicatorItemPopup.h"
#include "indicators/TIndicatorPopup.h"
#include "indicators/TUserIndicatorItem.h"

using namespace indicatorpanel;
using Lines = std::vector<std::string>;

namespace {

const std::string kAllCharts = "User Indicators (All Charts)";
const std::string kThisChart = "User Indicators (This Chart)";

std::vector<std::string> MenuLines(TPopupHelper& popup) {
  LMenu* menu = popup.GetMenu();
  popup.BuildPopup(menu);
  std::vector<std::string> lines;
  for (SInt16 i = 1; i <= menu->CountItems(); ++i)
    lines.push_back(std::to_string(menu->CommandFromIndex(i)) + " " + menu->GetItemText(i) +
                    (menu->IsItemEnabled(i) ? "" : " [disabled]"));
  return lines;
}

}  // namespace

TEST_F(IndicatorPanelTest, TheWhereCellSaysWhereTheIndicatorIs) {
  MakeChart();
  TUserIndicator* centred = NewCircle("Centred");
  TUserIndicator* offset = NewCircle("Offset");
  offset->SetOffsets(12, 0);
  TUserIndicator* fixed = NewCircle("Fixed");
  // Right ascension 6h, declination +30 degrees (J2000).
  const double dec = 30.0 * M_PI / 180.0;
  fixed->SetSkyPosition(TCartesian(0.0, std::cos(dec), std::sin(dec)), kJ2000Coordinates);
  fixed->SetCentredInView(false);
  for (TUserIndicator* indicator : {centred, offset, fixed}) fLayer->GetUserIndicators().push_back(indicator);
  fLayer->BroadcastMessage(TMessage(4553));

  const auto where = [this](const char* name) {
    LStr255 text, kind;
    auto* row = dynamic_cast<TUserIndicatorItem*>(FindRow(name));
    EXPECT_NE(row, nullptr) << name;
    if (row == nullptr) return std::string();
    row->GetPositionText(text);
    return Text(text);
  };
  EXPECT_EQ(where("Centred"), "Centred in the view");
  EXPECT_EQ(where("Offset"), "Offset from the centre");
  const std::string sky = where("Fixed");
  EXPECT_EQ(sky.rfind("RA 6", 0), 0u) << sky;
  EXPECT_NE(sky.find("Dec 30"), std::string::npos) << sky;

  // The kind and field cells are the row's own text.
  auto* row = dynamic_cast<TUserIndicatorItem*>(FindRow("Fixed"));
  LStr255 text;
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect rect;
  ASSERT_EQ(row->GetItemDescriptor('Type', text, font, truncation, rect, justification), 0);
  EXPECT_EQ(Text(text), "Circle");
  ASSERT_EQ(row->GetItemDescriptor('Fiel', text, font, truncation, rect, justification), 0);
  EXPECT_FALSE(Text(text).empty());
  EXPECT_NE(row->GetItemDescriptor('Name', text, font, truncation, rect, justification), 0)
      << "the row draws its check box and name itself";
}

TEST_F(IndicatorPanelTest, DeletingASharedIndicatorRebuildsEveryPanelThatShowsIt) {
  MakeChart();
  TIndicatorPanel* first = fPanel;
  TTelradLayer* firstLayer = fLayer;
  fHandler->GetAllChartsIndicators().push_back(NewCircle("Shared"));
  fHandler->GetAllChartsIndicators().push_back(NewCircle("Kept"));
  firstLayer->BroadcastMessage(TMessage(4553));
  MakeChart();  // a second chart, whose panel shows the shared group too
  EXPECT_EQ(Rows(TopRow(kAllCharts)), (Lines{"Shared", "Kept"}));

  fPanel = first;
  auto* row = dynamic_cast<TUserIndicatorItem*>(FindRow("Shared"));
  ASSERT_NE(row, nullptr);
  TIndicatorItemPopup popup(row);
  EXPECT_EQ(MenuLines(popup), (Lines{"1010     Edit...", "1020     Delete"}));
  EXPECT_TRUE(popup.DoPopup(TIndicatorItemPopup::kDelete));  // the row is gone now
  EXPECT_EQ(Rows(TopRow(kAllCharts)), (Lines{"Kept"}));
  fPanel = dynamic_cast<TIndicatorPanel*>(fScene->GetAssociations().back());
  ASSERT_NE(fPanel, nullptr);
  EXPECT_EQ(Rows(TopRow(kAllCharts)), (Lines{"Kept"})) << "the other chart's panel dropped its row too";
  ASSERT_EQ(fHandler->GetAllChartsIndicators().size(), 1u);
}

TEST_F(IndicatorPanelTest, DeletingTheChartsOwnIndicatorLeavesTheOtherChartAlone) {
  MakeChart();
  fLayer->GetUserIndicators().push_back(NewCircle("Mine"));
  fLayer->BroadcastMessage(TMessage(4553));
  auto* row = dynamic_cast<TUserIndicatorItem*>(FindRow("Mine"));
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(TIndicatorItemPopup(row).DoPopup(9999)) << "an unknown command";
  EXPECT_TRUE(TIndicatorItemPopup(row).DoPopup(TIndicatorItemPopup::kDelete));
  EXPECT_TRUE(fLayer->GetUserIndicators().empty());
  EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"[text]"}));
}

// The chart's list replaced wholesale (the preferences a render machine receives, a copy
// from another chart): the panel rebuilds its rows, none left on a deleted indicator.
TEST_F(IndicatorPanelTest, ReplacingTheChartsListRebuildsItsRows) {
  MakeChart();
  fLayer->GetUserIndicators().push_back(NewCircle("Mine"));
  fLayer->BroadcastMessage(TMessage(4553));
  ASSERT_NE(FindRow("Mine"), nullptr);

  TValueList list(static_cast<unsigned char>(1), 2L);
  std::unique_ptr<TUserIndicator> other(NewCircle("Other"));
  list.SetInt32(LStr255(kIndicatorKeyStrings, kIndicatorCountKey), 1, 0);
  other->WriteToValueList(&list, 1);
  fLayer->ReadUserIndicators(&list);
  EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"Other"}));

  TTelradLayer* firstLayer = fLayer;
  MakeChart();  // a second chart, which takes the first chart's indicators
  firstLayer->CopyUserIndicatorsTo(fLayer);
  EXPECT_EQ(Rows(TopRow(kThisChart)), (Lines{"Other"}));
}

TEST_F(IndicatorPanelTest, TheGroupsMenuMakesANewIndicatorOfTheChosenKind) {
  MakeChart();
  auto* group = dynamic_cast<TIndicatorGroupItem*>(TopRow(kThisChart));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetIndicators(), &fLayer->GetUserIndicators());
  TIndicatorPopup popup(group);
  EXPECT_EQ(MenuLines(popup), (Lines{"878 Field-of-View Indicators [disabled]", "1011     Circle", "1010     Rectangle",
                                     "1013     Telrad", "1012     Rigel Quickfinder"}));
  // Each command opens the edit dialog of a new indicator; the indicator joins the list only
  // when the dialog is confirmed.
  const std::vector<LWindow*> before = LWindow::GetWindowList();
  for (SInt32 command : {1011, 1010, 1013, 1012}) {
    const std::size_t windows = LWindow::GetWindowList().size();
    EXPECT_TRUE(popup.DoPopup(command));
    EXPECT_EQ(LWindow::GetWindowList().size(), windows + 1) << command << ": its dialog";
    EXPECT_TRUE(fLayer->GetUserIndicators().empty()) << command;
  }
  const std::size_t windows = LWindow::GetWindowList().size();
  EXPECT_TRUE(popup.DoPopup(1014)) << "not a kind: nothing made";
  EXPECT_EQ(LWindow::GetWindowList().size(), windows);
  // Cancelled: each dialog goes with its new indicator.
  const std::vector<LWindow*> after = LWindow::GetWindowList();
  for (LWindow* window : after)
    if (std::find(before.begin(), before.end(), window) == before.end()) delete window;
  EXPECT_TRUE(fLayer->GetUserIndicators().empty());
}

TEST_F(IndicatorPanelTest, TheGroupsButtonPopsUpANewMenuEveryTime) {
  MakeChart();
  auto* group = dynamic_cast<TIndicatorGroupItem*>(TopRow(kThisChart));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetPopup(), nullptr) << "made with no menu";
  VRect row;
  ASSERT_TRUE(Browser()->GetLocalItemRect(group, row));
  const FRect button = group->GetButtonRect(FRect(float(row.top), float(row.left), float(row.bottom), float(row.right)));
  const Point click{SInt16((button.top + button.bottom) / 2), SInt16(button.left + 3)};

  // The user chooses the circle (the menu's second item), then dismisses the menu.
  const std::vector<LWindow*> before = LWindow::GetWindowList();
  // The second item's command of each menu shown, read while the menu is up: each popup
  // deletes its menu when it is done.
  std::vector<SInt32> shown;
  UPopUpMenus::SetScriptedAnswer([&shown](LMenu* menu, Point, SInt16) {
    shown.push_back(menu->CommandFromIndex(2));
    return shown.size() == 1 ? (SInt32(menu->GetMenuID()) << 16) | 2 : 0;
  });
  Drag(click, {});
  TPopupHelper* first = group->GetPopup();
  EXPECT_NE(first, nullptr);
  Drag(click, {});
  UPopUpMenus::SetScriptedAnswer(nullptr);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], 1011);
  EXPECT_EQ(LWindow::GetWindowList().size(), before.size() + 1) << "the new circle's dialog, once";
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
    if (std::find(before.begin(), before.end(), window) == before.end()) delete window;
}
