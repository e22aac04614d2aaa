// The vertical tab strip: button identifiers, inserting and removing with the selection
// moving, the value and its range, resizing, collapsing and expanding with their messages in
// order, and the grip's drag. The strip comes from a layout (PanelsTestFixture): 225 pixels
// wide, its panels' view 200, the button column 19 and the accent bar 6, 30 pixels a step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "framework/LMultiPanelView.h"
#include "platform/Resources.h"
#include "render/TPaneThemeAttachmentTexture.h"
#include "tests/side_panels/PanelsTestFixture.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TTabSlideMessage.h"
#include "side_panels/TVerticalTabButton.h"
#include "tests/support/BuildFolders.h"

namespace panelstest {
namespace {

std::string CodeText(SInt32 id) {
  return std::string{char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
}

SInt16 Width(LPane* pane) {
  SDimension16 size;
  pane->GetFrameSize(size);
  return size.width;
}

SInt32 Top(LPane* pane) {
  SPoint32 at;
  pane->GetFrameLocation(at);
  return at.v;
}

using TabsTest = PanelsFixture;

TEST_F(TabsTest, ButtonsAreNumberedInOrderAndAgainAfterTheCounterIsCleared) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 3);
  for (int i = 1; i <= 3; ++i) {
    TVerticalTabButton* button = strip->GetTabButtonByIndex(i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(CodeText(button->GetPaneID()), "tb" + std::to_string(i) + " ");
    EXPECT_EQ(button->GetValueMessage(), button->GetPaneID());
  }
  strip->ClearIndexCounter();
  AddTabs(strip, 1);
  EXPECT_EQ(CodeText(strip->GetTabButtonByIndex(4)->GetPaneID()), "tb1 ");
}

TEST_F(TabsTest, TheButtonColumnIsDressedWithTheThemesPicture) {
  TSceneTabs* strip = MakeStrip();
  LView* column = strip->GetTabButtonView();
  ASSERT_NE(column, nullptr);
  int dressed = 0;
  for (LAttachment* attachment : column->GetAttachments())
    if (dynamic_cast<TPaneThemeAttachmentTexture*>(attachment) != nullptr) ++dressed;
  EXPECT_EQ(dressed, 1);
}

TEST_F(TabsTest, IdentifiersKeepTwoDigits) {
  TSceneTabs* strip = MakeStrip();
  struct Case {
    SInt32 counterBefore;
    const char* id;
  };
  for (const Case& c : {Case{0, "tb1 "}, Case{11, "tb12"}, Case{98, "tb99"}, Case{122, "tb12"}}) {
    strip->ClearIndexCounter();
    for (SInt32 i = 0; i < c.counterBefore; ++i) strip->GetNextIndex();
    SInt32 id = 0;
    EXPECT_EQ(strip->GetTabButtonID(id), c.counterBefore + 1);
    EXPECT_EQ(CodeText(id), c.id) << c.counterBefore;
  }
}

TEST_F(TabsTest, ButtonsStackDownTheColumnByTheirTitles) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 3);
  SInt32 expectedTop = 0;
  for (int i = 1; i <= 3; ++i) {
    TVerticalTabButton* button = strip->GetTabButtonByIndex(i);
    EXPECT_EQ(Top(button), expectedTop);
    SDimension16 size;
    button->GetFrameSize(size);
    EXPECT_EQ(size.width, 19);
    EXPECT_EQ(size.height, strip->CalcTabButtonWidth(LStr255(std::string(1, char('A' + i - 1)).c_str()), false));
    expectedTop += size.height;
  }
  EXPECT_EQ(strip->GetLastTabButtonLocation(), expectedTop);
  EXPECT_EQ(strip->GetMinValue(), 1);
  EXPECT_EQ(strip->GetMaxValue(), 3);
}

TEST_F(TabsTest, ValueIsClampedToTheRangeAndSilentWhenUnchanged) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 5);
  Recorder recorder(strip);
  strip->AddListener(&recorder);
  struct Case {
    SInt32 asked, stored;
  };
  for (const Case& c : {Case{0, 1}, Case{9, 5}, Case{3, 3}, Case{-4, 1}}) {
    recorder.heard.clear();
    const SInt32 before = strip->GetValue();
    strip->SetValue(c.asked);
    EXPECT_EQ(strip->GetValue(), c.stored) << c.asked;
    EXPECT_EQ(strip->GetCurrentTabIndex(), c.stored) << c.asked;
    const auto told = recorder.Of('TabP');
    if (before == c.stored) {
      EXPECT_TRUE(told.empty()) << c.asked;
    } else {
      ASSERT_EQ(told.size(), 1u) << c.asked;
      EXPECT_EQ(told[0].value, c.stored);
      EXPECT_EQ(told[0].pane, strip);
    }
  }
  recorder.heard.clear();
  strip->SetValue(1);
  EXPECT_TRUE(recorder.Of('TabP').empty());
}

TEST_F(TabsTest, InsertingBeforeTheSelectedTabPutsTheNewOneInItsPlaceAndSelectsIt) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 3);
  strip->SetSelectedTabButtonByIndex(2, true);
  TVerticalTabButton* second = strip->GetTabButtonByIndex(2);
  TVerticalTabButton* third = strip->GetTabButtonByIndex(3);
  const SInt32 secondTop = Top(second), thirdTop = Top(third);

  strip->InsertTabButtonAt(LStr255("Inserted"), 0, 2, 200, true, 150, 400);

  ASSERT_EQ(strip->GetTabButtonCount(), 4);
  TVerticalTabButton* inserted = strip->GetTabButtonByIndex(2);
  Str255 title;
  inserted->GetDescriptor(title);
  EXPECT_EQ(LStr255(title), LStr255("Inserted"));
  EXPECT_EQ(Top(inserted), secondTop);
  SDimension16 size;
  inserted->GetFrameSize(size);
  EXPECT_EQ(strip->GetTabButtonByIndex(3), second);
  EXPECT_EQ(strip->GetTabButtonByIndex(4), third);
  EXPECT_EQ(Top(second), secondTop + size.height);
  EXPECT_EQ(Top(third), thirdTop + size.height);
  EXPECT_TRUE(inserted->IsSelected());
  EXPECT_FALSE(second->IsSelected());
  EXPECT_EQ(strip->GetSelectedTabButton(), inserted);
  EXPECT_EQ(strip->GetMaxValue(), 4);
}

TEST_F(TabsTest, InsertingOutsideTheColumnAppendsOrDoesNothing) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 2);
  strip->InsertTabButtonAt(LStr255("Zero"), 0, 0, 200, true, 150, 400);
  EXPECT_EQ(strip->GetTabButtonCount(), 2);
  strip->InsertTabButtonAt(LStr255("End"), 0, 7, 200, true, 150, 400);
  ASSERT_EQ(strip->GetTabButtonCount(), 3);
  EXPECT_EQ(strip->GetTabIndex(LStr255("End")), 3);
}

TEST_F(TabsTest, RemovingTheSelectedLastTabSelectsTheNewLastAndTellsIt) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 3);
  strip->SetSelectedTabButtonByIndex(3, true);
  TVerticalTabButton* second = strip->GetTabButtonByIndex(2);
  Recorder recorder(strip);
  second->AddListener(&recorder);

  strip->RemoveTabButtonAt(3);

  EXPECT_EQ(strip->GetTabButtonCount(), 2);
  EXPECT_EQ(strip->GetSelectedTabButton(), second);
  EXPECT_TRUE(second->IsSelected());
  const auto told = recorder.Of(second->GetValueMessage());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].value, 1);
  // The range stays as it was.
  EXPECT_EQ(strip->GetMaxValue(), 3);
}

TEST_F(TabsTest, RemovingMovesTheLaterButtonsUpAndIgnoresPositionsOutsideTheColumn) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 3);
  TVerticalTabButton* first = strip->GetTabButtonByIndex(1);
  TVerticalTabButton* third = strip->GetTabButtonByIndex(3);
  SDimension16 firstSize;
  first->GetFrameSize(firstSize);
  const SInt32 thirdTop = Top(third);
  for (SInt32 outside : {0, 4, -1}) strip->RemoveTabButtonAt(outside);
  EXPECT_EQ(strip->GetTabButtonCount(), 3);
  strip->RemoveTabButtonAt(1);
  EXPECT_EQ(Top(third), thirdTop - firstSize.height);
  EXPECT_EQ(strip->GetTabButtonByIndex(0), nullptr);
  EXPECT_EQ(strip->GetTabButtonByIndex(3), nullptr);
}

TEST_F(TabsTest, ResizingToThePresentWidthSaysNothingAndAtOnceOnlyTheEnd) {
  TSceneTabs* strip = MakeStrip();
  Recorder recorder(strip);
  strip->AddListener(&recorder);
  strip->ResizeTo(true, 225);
  EXPECT_TRUE(recorder.heard.empty());
  strip->ResizeTo(false, 325);
  EXPECT_EQ(Width(strip), 325);
  EXPECT_EQ(recorder.Messages(), std::vector<SInt32>{msg_TabsWidthChanged});
}

// 100 pixels at 30 a step: 30, 30, 30, then the last 10, each step told before (3334),
// after the move (23241) and after the drawing (23242).
TEST_F(TabsTest, AnAnimatedResizeStepsByTheScrollUnitAndTellsEachStepInOrder) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 2);
  strip->SetSelectedTabButtonByIndex(2, true);
  Recorder recorder(strip);
  strip->AddListener(&recorder);

  strip->ResizeTo(true, 325);

  const std::vector<SInt32> expected{msg_TabsAnimationBegins, msg_TabSlideBegins,
                                     msg_TabSlideStep,        msg_TabsWidthChanged, msg_TabsAnimationStep,
                                     msg_TabSlideStep,        msg_TabsWidthChanged, msg_TabsAnimationStep,
                                     msg_TabSlideStep,        msg_TabsWidthChanged, msg_TabsAnimationStep,
                                     msg_TabsAnimationEnded,  msg_TabSlideEnds,     msg_TabsWidthChanged};
  EXPECT_EQ(recorder.Messages(), expected);
  const auto begins = recorder.Of(msg_TabSlideBegins);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].value, 2);
  EXPECT_EQ(begins[0].delta, 100);
  EXPECT_EQ(begins[0].pane, strip);
  // The widths at each step's 23241, then at the end: 30, 30, 30 and 10 more.
  std::vector<SInt16> widths;
  for (const Heard& h : recorder.Of(msg_TabsWidthChanged)) widths.push_back(h.stripWidth);
  EXPECT_EQ(widths, (std::vector<SInt16>{255, 285, 315, 325}));
  EXPECT_EQ(Width(strip), 325);
  // The 3334s and 3335 carry no pane; the strip's own messages carry the strip.
  for (const Heard& h : recorder.heard) {
    if (h.message == msg_TabSlideStep || h.message == msg_TabSlideEnds) EXPECT_EQ(h.pane, nullptr);
    else EXPECT_EQ(h.pane, strip);
  }
}

TEST_F(TabsTest, ShrinkingStepsTheOtherWay) {
  TSceneTabs* strip = MakeStrip();
  Recorder recorder(strip);
  strip->AddListener(&recorder);
  strip->ResizeTo(true, 125);
  std::vector<SInt16> widths;
  for (const Heard& h : recorder.Of(msg_TabsWidthChanged)) widths.push_back(h.stripWidth);
  EXPECT_EQ(widths, (std::vector<SInt16>{195, 165, 135, 125}));
  EXPECT_EQ(recorder.Of(msg_TabSlideBegins).at(0).delta, -100);
}

// A step of 0, or a distance no longer than one step, moves in one go: no step messages.
TEST_F(TabsTest, WithoutAStepOrWithinOneTheResizeIsOneMove) {
  struct Case {
    SInt32 unit, width;
  };
  for (const Case& c : {Case{0, 325}, Case{30, 255}, Case{30, 245}}) {
    TSceneTabs* strip = MakeStrip();
    strip->SetScrollUnit(SPoint32(1, c.unit));
    Recorder recorder(strip);
    strip->AddListener(&recorder);
    strip->ResizeTo(true, c.width);
    EXPECT_TRUE(recorder.Of(msg_TabSlideStep).empty()) << c.unit << " " << c.width;
    EXPECT_EQ(recorder.Messages().front(), msg_TabsAnimationBegins);
    EXPECT_EQ(Width(strip), c.width);
    delete strip;
  }
}

// The strip slides out to the left 30, 30 and 30 pixels, then is put back in its place at the
// collapsed width: its button column and accent bar.
TEST_F(TabsTest, AnAnimatedCollapseSlidesOutAndEndsAtTheButtonColumn) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 1);
  strip->SetSelectedTabButtonByIndex(1, true);
  strip->ResizeTo(false, 125);  // 100 pixels above the collapsed 25
  struct Listener : LListener {
    TSceneTabs* strip;
    std::vector<SInt32> lefts;
    void ListenToMessage(const TMessage* m) override {
      if (m->GetMessage() != msg_TabsWidthChanged) return;
      SPoint32 at;
      strip->GetFrameLocation(at);
      lefts.push_back(at.h);
    }
  } listener;
  listener.strip = strip;
  strip->AddListener(&listener);
  Recorder recorder(strip);
  strip->AddListener(&recorder);

  strip->Collapse(true);

  EXPECT_EQ(listener.lefts, (std::vector<SInt32>{-30, -60, -90, 0}));
  EXPECT_EQ(Width(strip), 25);
  EXPECT_TRUE(strip->IsCollapsed());
  EXPECT_FALSE(strip->GetMultiPanelView()->IsShownSelf());
  EXPECT_EQ(recorder.Messages().front(), msg_TabsAnimationBegins);
  EXPECT_EQ(recorder.Of(msg_TabsAnimationStep).size(), 3u);
  EXPECT_EQ(recorder.Messages().back(), msg_TabsWidthChanged);
  EXPECT_TRUE(recorder.Of(msg_TabSlideBegins).empty());
}

TEST_F(TabsTest, AnAnimatedExpandSlidesInFromTheLeftToTheSelectedPanelsWidth) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 1, 100);
  strip->SetSelectedTabButtonByIndex(1, true);
  strip->Collapse(false);
  struct Listener : LListener {
    TSceneTabs* strip;
    std::vector<SInt32> lefts;
    void ListenToMessage(const TMessage* m) override {
      if (m->GetMessage() != msg_TabsWidthChanged) return;
      SPoint32 at;
      strip->GetFrameLocation(at);
      lefts.push_back(at.h);
    }
  } listener;
  listener.strip = strip;
  strip->AddListener(&listener);

  strip->Expand(true);

  // 100 + 19 + 6 wide at once, starting 100 pixels to the left.
  EXPECT_EQ(Width(strip), 125);
  EXPECT_EQ(listener.lefts, (std::vector<SInt32>{-70, -40, -10, 0}));
  EXPECT_FALSE(strip->IsCollapsed());
  EXPECT_TRUE(strip->GetMultiPanelView()->IsShownSelf());
}

TEST_F(TabsTest, CollapsingWithoutASelectedTabLeavesNothingAndExpandingGoesBackToTheLayoutWidth) {
  TSceneTabs* strip = MakeStrip();
  strip->Collapse(false);
  EXPECT_EQ(Width(strip), 0);
  strip->Expand(false);
  EXPECT_EQ(Width(strip), 200);  // the panels' view's width in the layout
}

// The grip follows the mouse and stops at the selected tab's limits: its own, or 280 while
// the uniform panel width preference is on.
TEST_F(TabsTest, DraggingTheGripStopsAtTheLimits) {
  struct Case {
    bool uniform;
    SInt16 dragBy;  // pixels, from the press
    UInt16 panelSize;
  };
  for (const Case& c : {Case{false, 40, 240}, Case{false, -100, 150}, Case{false, 300, 400}, Case{true, -10, 280},
                        Case{true, 100, 300}}) {
    fServices.uniform = c.uniform;
    TSceneTabs* strip = MakeStrip();
    AddTabs(strip, 1, 200);
    strip->SetSelectedTabButtonByIndex(1, true);
    TVerticalTabButton* tab = strip->GetSelectedTabButton();
    const SPoint32 at = strip->GetPortLocation();
    const SInt16 pressH = SInt16(at.h + 225 - 19 - 3);
    DragGrip(strip, {Point{100, SInt16(pressH + c.dragBy / 2)}, Point{100, SInt16(pressH + c.dragBy)}});
    EXPECT_EQ(tab->GetPanelSize(), c.panelSize) << c.uniform << " " << c.dragBy;
    EXPECT_EQ(Width(strip), c.panelSize + 25) << c.uniform << " " << c.dragBy;
    delete strip;
  }
}

TEST_F(TabsTest, TheGripIsInactiveWithoutASelectedResizeableTab) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 1, 200);
  DragGrip(strip, {Point{100, 150}});
  EXPECT_EQ(Width(strip), 225);
  EXPECT_FALSE(strip->GripIsActive());
  strip->InsertTabButtonAt(LStr255("Fixed"), 0, 1, 200, false, 150, 400);
  strip->SetSelectedTabButtonByIndex(1, true);
  EXPECT_FALSE(strip->GripIsActive());
}

TEST_F(TabsTest, TheTabListSetsTheRangeAndAShortOneChangesNothing) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 4);
  std::filesystem::create_directories(fScratch->Path() / "tab#");
  // Version 1, three tabs (the entries that follow are not read).
  fScratch->Write("tab#/700.hex", "00 01 00 03  00 00 01 41  00 00 00 00 00 00");
  fScratch->Write("tab#/701.hex", "00 01");
  strip->LoadTabTitlesFromTabList(701, 2);
  EXPECT_EQ(strip->GetMaxValue(), 4);
  EXPECT_EQ(strip->GetCurrentTabIndex(), 1);
  strip->LoadTabTitlesFromTabList(700, 2);
  EXPECT_EQ(strip->GetMinValue(), 1);
  EXPECT_EQ(strip->GetMaxValue(), 3);
  EXPECT_EQ(strip->GetCurrentTabIndex(), 2);
  strip->LoadTabTitlesFromTabList(799, 1);  // missing
  EXPECT_EQ(strip->GetMaxValue(), 3);
}

TEST_F(TabsTest, TheShippedTabListOfTheDefaultEditionReads) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 3);
  SetResourcesFolder(testsupport::SourceFolder() + "/resources");
  strip->LoadTabTitlesFromTabList(1062, 0);
  SetResourcesFolder(fScratch->String());
  EXPECT_EQ(strip->GetMaxValue(), 1);
  EXPECT_EQ(strip->GetValue(), 1);
}

TEST_F(TabsTest, RememberedStateComesBack) {
  TSceneTabs* strip = MakeStrip();
  AddTabs(strip, 3);
  strip->SetSelectedTabButtonByIndex(2, true);
  strip->RememberCurrentState();
  strip->SetSelectedTabButtonByIndex(3, true);
  strip->ReturnToPreviousState();
  EXPECT_EQ(strip->GetCurrentTabIndex(), 2);
  strip->Collapse(false);
  strip->ReturnToPreviousState();
  EXPECT_FALSE(strip->IsCollapsed());
}

}  // namespace
}  // namespace panelstest
