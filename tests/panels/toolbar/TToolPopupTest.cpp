// The tool pane and its menu: the items (tools not built left out, the panorama tracker
// also out of dome editions), the check mark, choosing, and redrawing only when the tool in
// effect changes.

#include <gtest/gtest.h>

#include <vector>

#include "framework/LMenu.h"
#include "panels/toolbar/TToolMessage.h"
#include "panels/toolbar/TToolPopup.h"
#include "panels/toolbar/TToolPopupPopupHelper.h"
#include "panels/toolbar/TTools.h"
#include "tests/panels/toolbar/ToolbarFixture.h"

namespace toolbartest {
namespace {

class CountingToolPopup : public TToolPopup {
 public:
  using TToolPopup::TToolPopup;
  void Refresh() override { ++fRefreshes; }
  int fRefreshes = 0;
};

SPaneInfo ToolPopupInfo() {
  SPaneInfo info;
  info.paneID = TToolPopup::kPaneID;
  info.width = 44;
  info.height = 32;
  info.visible = info.enabled = 1;
  return info;
}

std::vector<SInt32> Commands(LMenu* menu) {
  std::vector<SInt32> commands;
  for (SInt16 i = 1; i <= menu->CountItems(); ++i) commands.push_back(menu->IsSeparator(i) ? 0 : menu->CommandFromIndex(i));
  return commands;
}

TEST_F(ToolbarTest, TheToolMenuListsTheBuiltToolsAndChecksTheChosenOne) {
  TTools::GetInstance()->SetCurrentTool(TTools::kZoom);
  TToolPopupPopupHelper helper;
  helper.BuildPopup(helper.GetMenu());
  LMenu* menu = helper.GetMenu();
  EXPECT_EQ(Commands(menu), (std::vector<SInt32>{1000, 0, 1005, 1001, 1003, 1002, 1009, 1004, 1006}));
  for (SInt16 item = 1; item <= menu->CountItems(); ++item)
    if (!menu->IsSeparator(item)) {
      EXPECT_EQ(menu->GetItemMark(item), item == 9 ? 18 : 0) << item;
    }
}

struct ChoiceCase {
  SInt32 command;
  UInt8 tool;
};
constexpr ChoiceCase kChoices[] = {{1000, 9}, {1001, 0}, {1002, 2}, {1003, 1}, {1004, 3},
                                   {1005, 5}, {1006, 4}, {1007, 6}, {1008, 7}, {1009, 10}};

TEST_F(ToolbarTest, EachMenuCommandChoosesItsToolAndEveryCommandIsHandled) {
  TToolPopupPopupHelper helper;
  for (const ChoiceCase& c : kChoices) {
    EXPECT_TRUE(helper.DoPopup(c.command));
    EXPECT_EQ(TTools::GetInstance()->GetCurrentToolUnmodified(), c.tool) << c.command;
  }
  EXPECT_TRUE(helper.DoPopup(1010));
  EXPECT_EQ(TTools::GetInstance()->GetCurrentToolUnmodified(), 10) << "out of range: nothing chosen";
}

TEST_F(ToolbarTest, ThePaneRedrawsWhenTheToolInEffectChangesAndNotWhenTheSameToolIsToldAgain) {
  CountingToolPopup pane(ToolPopupInfo());
  pane.SetScene(fScene);
  TTools* tools = TTools::GetInstance();
  tools->SetCurrentTool(TTools::kGrabber);
  EXPECT_EQ(pane.fRefreshes, 1) << "the first message always: nothing drawn yet";
  pane.Draw(nullptr);
  // A modifier key changes the tool in effect: the cursor update tells it.
  tools->SetCursorForTool(EventAt(cmdKey), fScene);
  EXPECT_EQ(pane.fRefreshes, 2);
  // Simulate the pane having drawn the zoom; the same tool told again changes nothing.
  pane.ListenToMessage(nullptr);
  TToolMessage same(pane.GetLastDrawnTool());
  pane.ListenToMessage(&same);
  EXPECT_EQ(pane.fRefreshes, 2);
  EXPECT_EQ(TToolPopup::IconIndex(TTools::kGrabber, TTools::kAutomatic), 0);
  EXPECT_EQ(TToolPopup::IconIndex(TTools::kGrabber, TTools::kGrabber), 1);
  EXPECT_EQ(TToolPopup::IconIndex(TTools::kFOVRotator, TTools::kAutomatic), 1);
}

}  // namespace
}  // namespace toolbartest
