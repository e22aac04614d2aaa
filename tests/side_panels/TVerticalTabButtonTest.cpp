// A tab button's clicks, scripted: pressed only while the mouse is over an unselected tab,
// selecting on a release inside it; a click on the selected tab asks the strip to toggle.
// Its theme looks, and its minimum width under the uniform width preference.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/strings/LString.h"
#include "tests/side_panels/PanelsTestFixture.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TTabSlideMessage.h"
#include "side_panels/TVerticalTabButton.h"

namespace panelstest {
namespace {

using TabButtonTest = PanelsFixture;

Point Inside(TVerticalTabButton* button) {
  const SPoint32 at = button->GetPortLocation();
  return Point{SInt16(at.v + 5), SInt16(at.h + 5)};
}

constexpr Point kFarAway{SInt16(390), SInt16(700)};

// A script that notes, at each tick, whether the button looks pressed.
class WatchedScript : public LScriptedTracking {
 public:
  WatchedScript(std::vector<Hold> holds, TVerticalTabButton* button)
      : LScriptedTracking(std::move(holds)), fButton(button) {}
  void WaitNextTick() override {
    LScriptedTracking::WaitNextTick();
    pushed.push_back(fButton->IsPushed());
  }
  std::vector<bool> pushed;

 private:
  TVerticalTabButton* fButton;
};

TEST_F(TabButtonTest, DraggingOutOfAnUnselectedTabLetsGoAndReleasingOutsideSelectsNothing) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 2);
  strip->SetSelectedTabButtonByIndex(1, true);
  TVerticalTabButton* tab = strip->GetTabButtonByIndex(2);
  const Point in = Inside(tab);
  WatchedScript script({{in, 2}, {kFarAway, 2}}, tab);
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = in;
  tab->ClickSelf(down);
  // Pressed while the mouse stays in; the look goes as it leaves (the tick after the move
  // is seen).
  ASSERT_GE(script.pushed.size(), 3u);
  EXPECT_TRUE(script.pushed.front());
  EXPECT_FALSE(script.pushed.back());
  EXPECT_FALSE(tab->IsPushed());
  EXPECT_FALSE(tab->IsSelected());
  EXPECT_EQ(strip->GetCurrentTabIndex(), 1);
}

TEST_F(TabButtonTest, AClickInsideAnUnselectedTabSelectsItAndEndsWith23232) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 2);
  strip->SetSelectedTabButtonByIndex(1, true);
  TVerticalTabButton* tab = strip->GetTabButtonByIndex(2);
  Recorder recorder;
  tab->AddListener(&recorder);
  Click(tab, {{Inside(tab), 1}, {kFarAway, 1}, {Inside(tab), 1}});
  EXPECT_TRUE(tab->IsSelected());
  EXPECT_FALSE(tab->IsPushed());
  EXPECT_EQ(strip->GetCurrentTabIndex(), 2);
  EXPECT_EQ(strip->GetValue(), 2);
  EXPECT_FALSE(strip->GetTabButtonByIndex(1)->IsSelected());
  EXPECT_EQ(recorder.Messages(), (std::vector<SInt32>{msg_TabClickEnded, tab->GetValueMessage()}));
}

TEST_F(TabButtonTest, AClickOnTheSelectedTabIsNeverPressedAndAsksToCollapse) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 2);
  strip->SetSelectedTabButtonByIndex(1, true);
  TVerticalTabButton* tab = strip->GetTabButtonByIndex(1);
  Recorder recorder;
  tab->AddListener(&recorder);
  const Point in = Inside(tab);
  {
    WatchedScript script({{in, 3}}, tab);
    SMouseDownEvent down;
    down.wherePort = down.whereLocal = in;
    tab->ClickSelf(down);
    for (bool pushed : script.pushed) EXPECT_FALSE(pushed);
  }
  EXPECT_FALSE(tab->IsPushed());
  EXPECT_EQ(recorder.Messages(), (std::vector<SInt32>{msg_TabClickEnded, msg_TabCollapseRequest}));
  EXPECT_TRUE(strip->IsCollapsed());
  EXPECT_TRUE(tab->IsSelected());
}

// Click, click again, click a third time: in, out, and in again; the third click is the only
// way back when the strip has a single tab.
TEST_F(TabButtonTest, ClicksOnOneTabToggleTheStrip) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 1, 200);
  strip->SetSelectedTabButtonByIndex(1, true);
  strip->Collapse(false);
  TVerticalTabButton* tab = strip->GetTabButtonByIndex(1);
  Click(tab);
  EXPECT_FALSE(strip->IsCollapsed());
  Click(tab);
  EXPECT_TRUE(strip->IsCollapsed());
  Click(tab);
  EXPECT_FALSE(strip->IsCollapsed());
}

TEST_F(TabButtonTest, AClickOnAnotherTabOfACollapsedStripOpensItOnThatTab) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 2, 160);
  strip->SetSelectedTabButtonByIndex(1, true);
  strip->Collapse(false);
  Click(strip->GetTabButtonByIndex(2));
  EXPECT_FALSE(strip->IsCollapsed());
  EXPECT_EQ(strip->GetCurrentTabIndex(), 2);
  SDimension16 size;
  strip->GetFrameSize(size);
  EXPECT_EQ(size.width, 160 + 25);
}

TEST_F(TabButtonTest, ThemeTabStylesFollowFrontEnabledAndActive) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 2);
  strip->SetSelectedTabButtonByIndex(1, true);
  TVerticalTabButton* selected = strip->GetTabButtonByIndex(1);
  TVerticalTabButton* other = strip->GetTabButtonByIndex(2);
  EXPECT_EQ(selected->GetThemeTabStyle(), 3);
  EXPECT_EQ(other->GetThemeTabStyle(), 0);
  selected->Deactivate();
  other->Deactivate();
  EXPECT_EQ(selected->GetThemeTabStyle(), 4);
  EXPECT_EQ(other->GetThemeTabStyle(), 2);
  selected->Activate();
  other->Activate();
  selected->Disable();
  other->Disable();
  EXPECT_EQ(selected->GetThemeTabStyle(), 6);
  EXPECT_EQ(other->GetThemeTabStyle(), 5);
  strip->Collapse(false);
  EXPECT_EQ(selected->GetThemeTabStyle(), 5);
}

TEST_F(TabButtonTest, TitleLooksFollowTheTable) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 2);
  strip->SetSelectedTabButtonByIndex(1, true);
  struct Case {
    int index;
    bool active, enabled;
    SInt16 colour;
    UInt32 state;
  };
  for (const Case& c : {Case{1, true, true, 39, 2}, Case{1, false, true, 42, 2}, Case{2, true, true, 39, 1},
                        Case{2, false, true, 43, 0}, Case{2, true, false, 43, 7}, Case{2, false, false, 43, 8}}) {
    TVerticalTabButton* tab = strip->GetTabButtonByIndex(c.index);
    if (c.active) tab->Activate(); else tab->Deactivate();
    if (c.enabled) tab->Enable(); else tab->Disable();
    SInt16 colour = 0;
    UInt32 state = 99;
    tab->GetTitleLook(colour, state);
    EXPECT_EQ(colour, c.colour) << c.index << c.active << c.enabled;
    EXPECT_EQ(state, c.state) << c.index << c.active << c.enabled;
  }
}

TEST_F(TabButtonTest, TheMinimumWidthFollowsTheUniformPreferenceAtEachCall) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 1);
  TVerticalTabButton* tab = strip->GetTabButtonByIndex(1);
  fServices.uniform = false;
  EXPECT_EQ(tab->GetMinPanelSize(), 150);
  fServices.uniform = true;
  EXPECT_EQ(tab->GetMinPanelSize(), 280);
  EXPECT_TRUE(tab->IsLeftMostButton());
  AddTabs(strip, 1);
  EXPECT_FALSE(strip->GetTabButtonByIndex(2)->IsLeftMostButton());
}

}  // namespace
}  // namespace panelstest
