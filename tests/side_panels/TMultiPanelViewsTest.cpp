// Switching the panels of the side panels' view: plain, sliding (the view's own animation)
// and in step with the tab strip's slide. 100-pixel slides at 30 pixels a step move 30, 30,
// 30 and 10.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LMultiPanelView.h"
#include "platform/QuickDraw.h"
#include "render/LWindow.h"
#include "tests/side_panels/PanelsTestFixture.h"
#include "side_panels/TMultiPanelViewAssociatedWithScene.h"
#include "side_panels/TPanel.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TTabSlideMessage.h"
#include "side_panels/TVerticalTabButton.h"

namespace panelstest {
namespace {

// A panel that notes its left edge whenever it moves.
class MovingPanel : public TPanel {
 public:
  explicit MovingPanel(SInt16 width) {
    ResizeFrameTo(width, 400, false);
    SetFrameBinding(SBooleanRect{true, true, true, true});
  }
  void MoveBy(SInt32 h, SInt32 v, Boolean refresh) override {
    TPanel::MoveBy(h, v, refresh);
    if (h != 0) moves.push_back(h);
  }
  SInt32 Left() const {
    SPoint32 at;
    GetFrameLocation(at);
    return at.h;
  }
  std::vector<SInt32> moves;
};

class MultiPanelTest : public PanelsFixture {
 protected:
  // A strip 125 wide whose panels' view is 100 wide, with three panels.
  void SetUp() override {
    PanelsFixture::SetUp();
    fStrip = MakeStrip();
    fStrip->ResizeTo(false, 125);
    fView = dynamic_cast<TMultiPanelViewAssociatedWithScene*>(fStrip->GetMultiPanelView());
    ASSERT_NE(fView, nullptr);
    for (int i = 0; i < 3; ++i) {
      fPanels[i] = new MovingPanel(100);
      fStrip->AddTab(nullptr, nullptr, 0, fPanels[i], LStr255("P"), 0, 100, true, 50, 400,
                     TVerticalTabButton::kNoHelp, TVerticalTabButton::kNoHelp);
    }
    fView->SwitchToPanel(1);
    for (MovingPanel* p : fPanels) p->moves.clear();
  }
  void TearDown() override {
    LCommander::ForceTargetSwitch(nullptr);
    PanelsFixture::TearDown();
  }
  void Tell(const TMessage& message) { fView->ListenToMessage(&message); }
  TSceneTabs* fStrip = nullptr;
  TMultiPanelViewAssociatedWithScene* fView = nullptr;
  MovingPanel* fPanels[3] = {};
};

TEST_F(MultiPanelTest, SwitchingToTheCurrentOrAMissingPanelDoesNothing) {
  fServices.animate = true;
  for (UInt16 index : {UInt16(1), UInt16(4), UInt16(5)}) {
    fView->SwitchToPanel(index);
    EXPECT_EQ(fView->GetCurrentIndex(), 1) << index;
  }
  EXPECT_TRUE(fPanels[0]->IsShownSelf());
  for (MovingPanel* p : fPanels) EXPECT_TRUE(p->moves.empty());
}

TEST_F(MultiPanelTest, TheSlipperySwitchStepsByTheScrollUnitAndDrawsEachStep) {
  fServices.animate = true;
  const UInt32 flushesBefore = GetPortFlushCount(fWindow->GetMacPort());
  fView->SwitchToPanel(2);
  // The new panel comes in from the left, the old one leaves to the right; then the old
  // one goes back, hidden.
  EXPECT_EQ(fPanels[1]->moves, (std::vector<SInt32>{-100, 30, 30, 30, 10}));
  EXPECT_EQ(fPanels[0]->moves, (std::vector<SInt32>{30, 30, 30, 10, -100}));
  EXPECT_EQ(fPanels[1]->Left(), 0);
  EXPECT_EQ(fPanels[0]->Left(), 0);
  EXPECT_TRUE(fPanels[1]->IsShownSelf());
  EXPECT_FALSE(fPanels[0]->IsShownSelf());
  EXPECT_EQ(fView->GetCurrentIndex(), 2);
  // Each full step is put on the screen at once (the short last one with the next update).
  EXPECT_EQ(GetPortFlushCount(fWindow->GetMacPort()) - flushesBefore, 3u);
}

TEST_F(MultiPanelTest, WithoutThePreferenceOrWithAZeroStepTheSwitchIsPlain) {
  struct Case {
    bool animate;
    SInt32 unit;
  };
  UInt16 next = 2;
  for (const Case& c : {Case{false, 30}, Case{true, 0}}) {
    fServices.animate = c.animate;
    fView->SetScrollUnit(SPoint32(1, c.unit));
    const UInt16 from = fView->GetCurrentIndex();
    fView->SwitchToPanel(next);
    EXPECT_EQ(fView->GetCurrentIndex(), next);
    for (MovingPanel* p : fPanels) EXPECT_TRUE(p->moves.empty()) << c.animate << c.unit;
    EXPECT_FALSE(fPanels[from - 1]->IsShownSelf());
    EXPECT_TRUE(fPanels[next - 1]->IsShownSelf());
    next = 3;
  }
}

TEST_F(MultiPanelTest, DeletingTheOldPanelClearsItsEntry) {
  fView->SwitchToPanel(2, true);
  EXPECT_EQ(fView->GetPanel(1), nullptr);
  EXPECT_EQ(fView->GetPanelCount(), 3);
  EXPECT_EQ(fView->GetCurrentPanel(), fPanels[1]);
}

// The strip grows by 100 (a wider tab): the new panel comes in from the right, both move left
// 30, 30, 30 and the last 10 as the strip steps, and the switch waits for the slide's end.
TEST_F(MultiPanelTest, TheTabsSlideFollowsTheStripsStepsAndSwitchesAtTheEnd) {
  std::vector<SInt32> incomingLefts;
  Tell(TTabSlideMessage(msg_TabSlideBegins, 2, fStrip, 100));
  EXPECT_TRUE(fView->IsSliding());
  // The strip's own switch message meanwhile changes nothing.
  Tell(TMessage('TabP', 3, fStrip));
  EXPECT_EQ(fView->GetCurrentIndex(), 1);
  for (int step = 0; step < 3; ++step) {
    Tell(TMessage(msg_TabSlideStep, 0));
    incomingLefts.push_back(fPanels[1]->Left());
  }
  Tell(TMessage(msg_TabSlideEnds, 0));
  incomingLefts.push_back(fPanels[1]->Left());
  EXPECT_EQ(incomingLefts, (std::vector<SInt32>{70, 40, 10, 0}));
  EXPECT_FALSE(fView->IsSliding());
  EXPECT_EQ(fView->GetCurrentIndex(), 2);
  EXPECT_FALSE(fPanels[0]->IsShownSelf());
  EXPECT_EQ(fPanels[0]->Left(), 0);
  SDimension16 size;
  fPanels[1]->GetFrameSize(size);
  EXPECT_EQ(size.width, 200);
}

TEST_F(MultiPanelTest, SlideStepsWithoutABeginningAreIgnored) {
  Tell(TMessage(msg_TabSlideStep, 0));
  Tell(TMessage(msg_TabSlideEnds, 0));
  for (MovingPanel* p : fPanels) EXPECT_TRUE(p->moves.empty());
  EXPECT_EQ(fView->GetCurrentIndex(), 1);
  // A slide to the current panel, or with no step, does not begin.
  Tell(TTabSlideMessage(msg_TabSlideBegins, 1, fStrip, 50));
  EXPECT_FALSE(fView->IsSliding());
  fView->SetScrollUnit(SPoint32(1, 0));
  Tell(TTabSlideMessage(msg_TabSlideBegins, 2, fStrip, 50));
  EXPECT_FALSE(fView->IsSliding());
}

// The whole path: the strip, wider for the second tab, resizes with animation and the panels
// slide with it.
TEST_F(MultiPanelTest, ChoosingAWiderTabSlidesThePanelsWithTheStrip) {
  fServices.animate = true;
  fServices.uniform = false;
  fStrip->SetSelectedTabButtonByIndex(1, true);
  fStrip->GetTabButtonByIndex(2)->SetPanelSize(200);
  fStrip->SetSelectedTabButtonByIndex(2, false);
  EXPECT_EQ(fView->GetCurrentIndex(), 2);
  EXPECT_TRUE(fPanels[1]->IsShownSelf());
  EXPECT_FALSE(fPanels[0]->IsShownSelf());
  EXPECT_EQ(fPanels[1]->Left(), 0);
  SDimension16 size;
  fStrip->GetFrameSize(size);
  EXPECT_EQ(size.width, 225);
}

}  // namespace
}  // namespace panelstest

namespace panelstest {
namespace {

using PlainMultiPanelTest = PanelsFixture;

// The class library's view: panels from their layouts on first need, hidden until switched
// to; entries whose layout fails stay empty; the switch message switches.
TEST_F(PlainMultiPanelTest, PanelsAreMadeFromTheirLayoutsWhenFirstNeeded) {
  auto* view = new LMultiPanelView;
  view->PutInside(fWindow);
  view->SetSwitchMessage('Swit');
  view->AddPanel(kPanelLayout, nullptr);
  view->AddPanel(kMissingLayout, nullptr);
  view->AddPanel(kWidePanelLayout, nullptr);
  EXPECT_EQ(view->GetPanelCount(), 3);
  EXPECT_TRUE(view->GetSubPanes().empty());

  LView* first = view->CreatePanel(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetSuperView(), view);
  EXPECT_FALSE(first->IsShownSelf());
  EXPECT_EQ(view->CreatePanel(1), first);
  EXPECT_EQ(view->CreatePanel(2), nullptr);
  EXPECT_EQ(view->CreatePanel(4), nullptr);

  const TMessage toThird('Swit', 3, nullptr);
  view->ListenToMessage(&toThird);
  EXPECT_EQ(view->GetCurrentIndex(), 3);
  ASSERT_NE(view->GetCurrentPanel(), nullptr);
  EXPECT_TRUE(view->GetCurrentPanel()->IsShownSelf());
  EXPECT_EQ(view->FindPanel(view->GetCurrentPanel()), 3);

  view->CreateAllPanels();
  EXPECT_EQ(view->GetSubPanes().size(), 2u);
  const TMessage other('Othr', 1, nullptr);
  view->ListenToMessage(&other);
  EXPECT_EQ(view->GetCurrentIndex(), 3);
  view->SwitchToPanel(0);
  EXPECT_EQ(view->GetCurrentIndex(), 0);
  EXPECT_FALSE(view->GetPanel(3)->IsShownSelf());
}

}  // namespace
}  // namespace panelstest
