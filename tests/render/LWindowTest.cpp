// Panes in windows without a display: clicks reach the deepest enabled pane, coordinates
// convert through image offsets, bindings follow resizing, refreshes collect into the
// update, and the desktop's order decides which window is active and holds the target.

#include "render/LWindow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/UDesktop.h"

namespace {

// Names of the panes clicked, in order. It is shared by all tests in this file, so each clears it
// before relying on it.
std::vector<std::string> gClicks;

class Spot : public LPane {
 public:
  // The position is given in the image of the superview, so the pane is put inside that first.
  Spot(const char* name, LView* in, SInt32 h, SInt32 v, SInt16 width, SInt16 height) : fName(name) {
    PutInside(in);
    PlaceInSuperImageAt(h, v);
    ResizeFrameTo(width, height, false);
  }
  void ClickSelf(const SMouseDownEvent& e) override {
    gClicks.push_back(fName);
    fLocal = e.whereLocal;
  }
  void RightClickSelf(const SMouseDownEvent&) override { gClicks.push_back(fName + " right"); }
  std::string fName;
  Point fLocal;
};

// A view that logs only the clicks that none of its subpanes took.
class Box : public LView {
 public:
  Box(const char* name, LView* in, SInt32 h, SInt32 v, SInt16 width, SInt16 height) : fName(name) {
    PutInside(in);
    PlaceInSuperImageAt(h, v);
    ResizeFrameTo(width, height, false);
  }
  void ClickSelf(const SMouseDownEvent&) override { gClicks.push_back(fName); }
  std::string fName;
};

// The null context lets the window exist without a display. The caller deletes the window; the
// default 300 by 200 is what the resize figures below start from.
LWindow* NewWindow(SInt16 width = 300, SInt16 height = 200) {
  auto* w = new LWindow(static_cast<GLContext*>(nullptr));
  w->ResizeFrameTo(width, height, false);
  return w;
}

void ClickAt(LWindow* w, SInt16 h, SInt16 v, UInt16 button = 1) {
  EventRecord e;
  e.what = mouseDown;
  // Point holds the vertical coordinate first, so the arguments swap places here. The click goes
  // straight to this window, without the desktop choosing one.
  w->HandleClick(e, Point{v, h}, button, 1);
}

// Nests leaf in inner in outer in the window. Each position counts from its superview, so leaf
// starts at port 10 + 20 + 5 = 35 both ways.
class Panes : public ::testing::Test {
 protected:
  void SetUp() override {
    gClicks.clear();
    window = NewWindow();
    outer = new Box("outer", window, 10, 10, 200, 150);
    inner = new Box("inner", outer, 20, 20, 100, 80);
    leaf = new Spot("leaf", inner, 5, 5, 30, 20);
  }
  void TearDown() override { delete window; }
  LWindow* window;
  Box *outer, *inner;
  Spot* leaf;
};

}  // namespace

TEST_F(Panes, AClickReachesTheDeepestEnabledPaneUnderIt) {
  struct Case {
    SInt16 h, v;
    const char* expected;
  };
  // leaf spans port (35..65, 35..55); inner (30..130, 30..110); outer (10..210, 10..160).
  const Case cases[] = {{40, 40, "leaf"}, {100, 100, "inner"}, {15, 15, "outer"}, {250, 180, ""}};
  for (const Case& c : cases) {
    gClicks.clear();
    ClickAt(window, c.h, c.v);
    EXPECT_EQ(gClicks, c.expected[0] ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
        << c.h << "," << c.v;
  }
}

TEST_F(Panes, ADisabledPaneSendsTheClickToTheDeepestEnabledPaneAboveIt) {
  inner->Disable();
  EXPECT_FALSE(leaf->IsEnabled());  // disabled with its superview
  ClickAt(window, 40, 40);
  EXPECT_EQ(gClicks, std::vector<std::string>{"outer"});
  // Leaf was never disabled itself, so enabling inner is enough to bring it back.
  inner->Enable();
  gClicks.clear();
  ClickAt(window, 40, 40);
  EXPECT_EQ(gClicks, std::vector<std::string>{"leaf"});
}

TEST_F(Panes, HiddenPanesAreNotHitAndTheLastAddedLiesOnTop) {
  // Covers port 30 to 80 both ways and so hides all of leaf, which was added earlier.
  auto* cover = new Spot("cover", inner, 0, 0, 50, 50);
  ClickAt(window, 40, 40);
  EXPECT_EQ(gClicks, std::vector<std::string>{"cover"});
  cover->Hide();
  gClicks.clear();
  ClickAt(window, 40, 40);
  EXPECT_EQ(gClicks, std::vector<std::string>{"leaf"});
}

TEST_F(Panes, TheRightButtonReachesRightClickSelf) {
  ClickAt(window, 40, 40, 2);
  EXPECT_EQ(gClicks, std::vector<std::string>{"leaf right"});
}

TEST_F(Panes, ClicksArriveInTheClickedPanesLocalCoordinatesAfterScrolling) {
  ClickAt(window, 40, 40);
  EXPECT_EQ(leaf->fLocal, (Point{10, 10}));  // inner's image: leaf at (5, 5), clicked 5 further in
  inner->ScrollImageTo(3, 4, false);           // image point (3, 4) now at the frame's top-left
  Point p{40, 40};
  leaf->PortToLocalPoint(p);
  // Local coordinates are those of the superview's image, so scrolling inner shifts them:
  // vertically 40 - 30 + 4 = 14, horizontally 40 - 30 + 3 = 13. Point lists the vertical one
  // first.
  EXPECT_EQ(p, (Point{14, 13}));
  leaf->LocalToPortPoint(p);
  EXPECT_EQ(p, (Point{40, 40}));
}

TEST_F(Panes, FindingByIdentifierSearchesDepthFirst) {
  leaf->SetPaneID('leaf');
  inner->SetPaneID('innr');
  EXPECT_EQ(window->FindPaneByID('leaf'), leaf);
  EXPECT_EQ(window->FindPaneByID('innr'), inner);
  EXPECT_EQ(window->FindPaneByID('none'), nullptr);
}

TEST_F(Panes, BoundEdgesFollowTheWindowWhenItResizes) {
  outer->SetFrameBinding(SBooleanRect{true, true, true, true});   // grows
  inner->SetFrameBinding(SBooleanRect{false, false, true, true});  // moves with the bottom right
  // The window grows by 40 and 30. Outer is bound on all sides and stretches from 200 by 150 to
  // 240 by 180. Inner is bound only right and bottom, so it moves from (20, 20) to (60, 50) in
  // outer's image.
  window->ContentResized(340, 230);
  SDimension16 size;
  outer->GetFrameSize(size);
  EXPECT_EQ(size.width, 240);
  EXPECT_EQ(size.height, 180);
  SPoint32 at;
  inner->GetFrameLocation(at);
  EXPECT_EQ(at.h, 60);
  EXPECT_EQ(at.v, 50);
}

TEST_F(Panes, RefreshingCollectsTheFramesOfShownPanesIntoTheUpdate) {
  window->DrawAll();  // nothing pending
  EXPECT_FALSE(window->HasUpdatePending());
  leaf->Refresh();
  outer->Refresh();
  ASSERT_TRUE(window->HasUpdatePending());
  // Rect runs top, left, bottom, right. Leaf lies wholly within outer, so the union of both frames
  // is outer's frame.
  EXPECT_EQ(window->GetUpdateRect(), (Rect{10, 10, 160, 210}));
  window->UpdatePort();
  EXPECT_FALSE(window->HasUpdatePending());
  inner->Hide();
  // Clears anything that hiding inner left pending, so the check below concerns leaf's refresh
  // alone.
  window->UpdatePort();
  leaf->Refresh();  // not shown: nothing to draw
  EXPECT_FALSE(window->HasUpdatePending());
}

TEST_F(Panes, TheMenuStripRowsPushTheLayoutDownAndGiveItBackWhenHidden) {
  outer->SetFrameBinding(SBooleanRect{true, true, true, true});
  // The strip takes 20 rows from the top: outer moves from 10 to 30 and, being bound on all sides,
  // shrinks from 150 to 130.
  window->SetMenuStripHeight(20);
  SPoint32 at = outer->GetPortLocation();
  EXPECT_EQ(at.v, 30);
  SDimension16 size;
  outer->GetFrameSize(size);
  EXPECT_EQ(size.height, 130);
  window->SetMenuStripHeight(0);
  outer->GetFrameSize(size);
  EXPECT_EQ(size.height, 150);
  EXPECT_EQ(outer->GetPortLocation().v, 10);
}

TEST(Desktop, TheFrontRegularWindowIsActiveAndItsChainHoldsTheTarget) {
  // The target is shared with the commander tests, so it is cleared first.
  LCommander::ForceTargetSwitch(nullptr);
  LWindow* first = NewWindow();
  first->Select();
  EXPECT_TRUE(first->IsActive());
  EXPECT_EQ(LCommander::GetTarget(), first);

  LWindow* second = NewWindow();
  EXPECT_FALSE(second->IsActive());  // a new window goes behind
  second->Select();
  EXPECT_TRUE(second->IsActive());
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(LCommander::GetTarget(), second);

  // Deleting the front window activates the next one and hands it the target; with no window left
  // the target is null.
  delete second;
  EXPECT_TRUE(first->IsActive());
  EXPECT_EQ(LCommander::GetTarget(), first);
  delete first;
  EXPECT_EQ(LCommander::GetTarget(), nullptr);
}

TEST(Desktop, FloatersStayAboveRegularWindowsAndAModalWindowTakesAllClicks) {
  LWindow* regular = NewWindow();
  LWindow* floater = NewWindow();
  floater->ClearAttribute(windAttr_Regular | windAttr_Targetable);
  floater->SetAttribute(windAttr_Floating);
  UDesktop::NewDeskWindow(floater);  // placed again with its new layer
  regular->Select();
  EXPECT_EQ(UDesktop::GetWindowOrder().front(), floater);
  EXPECT_TRUE(floater->IsActive());
  // A floater and a regular window can be active together, unlike two regular ones.
  EXPECT_TRUE(regular->IsActive());

  gClicks.clear();
  new Spot("in regular", regular, 0, 0, 50, 50);
  LWindow* modal = NewWindow();
  modal->ClearAttribute(windAttr_Regular);
  modal->SetAttribute(windAttr_Modal);
  UDesktop::NewDeskWindow(modal);
  modal->Select();
  EXPECT_FALSE(regular->IsActive());
  EXPECT_FALSE(floater->IsActive());
  // The click is handed to the regular window directly, so it is the window that refuses it while
  // the modal one is up. The same click lands once that is deleted.
  ClickAt(regular, 10, 10);
  EXPECT_TRUE(gClicks.empty());
  delete modal;
  ClickAt(regular, 10, 10);
  EXPECT_EQ(gClicks, std::vector<std::string>{"in regular"});
  delete floater;
  delete regular;
}

TEST(Desktop, InTheBackgroundNoWindowIsActive) {
  LWindow* w = NewWindow();
  w->Select();
  UDesktop::Suspend();
  EXPECT_FALSE(w->IsActive());
  // The suspended state belongs to the whole desktop, so it must not be left set for later tests.
  UDesktop::Resume();
  EXPECT_TRUE(w->IsActive());
  delete w;
}

TEST(WindowBounds, ZoomingOutFillsTheScreenAndZoomingInGivesTheUserStateBack) {
  LWindow* w = NewWindow(300, 200);
  // Top 50, left 60, bottom 250, right 360: 300 wide and 200 high, the state that zooming in must
  // restore exactly.
  w->DoSetBounds(Rect{50, 60, 250, 360});
  w->DoSetZoom(true);
  EXPECT_TRUE(w->IsZoomed());
  Rect zoomed;
  w->GetContentRect(zoomed);
  EXPECT_GT(zoomed.right - zoomed.left, 300);
  w->DoSetZoom(false);
  Rect back;
  w->GetContentRect(back);
  EXPECT_EQ(back, (Rect{50, 60, 250, 360}));
  // The minimum size holds.
  w->SetMinMaxSize(Rect{125, 205, 2000, 2000});
  // The first two values of the limits are the least height and width, so asking for 100 by 50
  // gives 205 by 125.
  w->ResizeWindowTo(100, 50);
  SDimension16 size;
  w->GetFrameSize(size);
  EXPECT_EQ(size.width, 205);
  EXPECT_EQ(size.height, 125);
  delete w;
}
