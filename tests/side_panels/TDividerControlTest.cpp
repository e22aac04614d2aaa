// The divider between two views of a window: drags that follow the mouse, snap home and stop
// at both minimum sizes; sizes set with and without animation; collapsing and reopening the
// left view; the views that follow the tab strip; the width kept in a value list; the
// resize cursor; and the bar drawn at window scales 1 and 2.

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <vector>

#include "DividerTestFixture.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "platform/QuickDraw.h"
#include "platform/WindowSystem.h"
#include "render/LView.h"
#include "render/TOpenGLView.h"
#include "render/TUITexture.h"
#include "tests/support/render/ViewReadBack.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TRightView.h"
#include "side_panels/TSceneGraphDivider.h"
#include "side_panels/URegistrarPanelsDivider.h"

namespace {

using dividertest::PaneAt;

constexpr PaneIDT kLeftID = 'LEFT';
constexpr PaneIDT kRightID = 'RGHT';
constexpr SInt16 kWindowWidth = 600, kWindowHeight = 400;
constexpr SInt16 kBar = 8;  // the divider's thickness
constexpr SInt16 kHome = 300;

// A view that notes every size its frame takes, so that the steps of a slide can be seen.
class RecordingView : public LView {
 public:
  RecordingView(PaneIDT id, SInt16 h, SInt16 v, SInt16 width, SInt16 height)
      : LView(PaneAt(id, h, v, width, height), SViewInfo{}) {}
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override {
    LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
    if (widthDelta != 0 || heightDelta != 0) {
      SDimension16 size;
      GetFrameSize(size);
      fSizes.push_back(size);
    }
  }
  std::vector<SDimension16> fSizes;
};

bool sSceneDraws = true;
bool SceneDraws() { return sSceneDraws; }

SInt32 Left(const LPane* pane) {
  SPoint32 at;
  pane->GetFrameLocation(at);
  return at.h;
}
SInt32 Top(const LPane* pane) {
  SPoint32 at;
  pane->GetFrameLocation(at);
  return at.v;
}
SInt16 Width(const LPane* pane) {
  SDimension16 size;
  pane->GetFrameSize(size);
  return size.width;
}
SInt16 Height(const LPane* pane) {
  SDimension16 size;
  pane->GetFrameSize(size);
  return size.height;
}

class Divider : public dividertest::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    sSceneDraws = true;
    TDividerControl::SetSceneCheck(&SceneDraws);
  }
  void TearDown() override {
    TDividerControl::SetSceneCheck(nullptr);
    WindowFixture::TearDown();
  }

  // Left view | divider at `at` | right view, across the window; a missing view's id is
  // still given to the divider.
  TDividerControl* Layout(SInt16 at, SInt16 minLeft, SInt16 minRight, bool withLeft = true, bool withRight = true) {
    if (withLeft) {
      fLeft = new RecordingView(kLeftID, 0, 0, at, kWindowHeight);
      fLeft->PutInside(fWindow);
    }
    if (withRight) {
      fRight = new RecordingView(kRightID, SInt16(at + kBar), 0, SInt16(kWindowWidth - at - kBar), kWindowHeight);
      fRight->PutInside(fWindow);
    }
    SPaneInfo info = PaneAt('Divi', at, 0, kBar, kWindowHeight);
    info.userCon = kHome;
    fDivider = new TDividerControl(info, minLeft, minRight, kLeftID, kRightID);
    fDivider->PutInside(fWindow);
    fDivider->FinishCreate();
    return fDivider;
  }

  // Drags the bar by (dh, dv) from a point inside it, through the given steps of travel.
  void DragBy(const std::vector<Point>& travel) {
    const Point press{SInt16(Top(fDivider) + 100), SInt16(Left(fDivider) + 4)};
    std::vector<Point> through;
    for (Point t : travel) through.push_back(Point{SInt16(press.v + t.v), SInt16(press.h + t.h)});
    Drag(fDivider, press, through);
  }

  // The divider at `at`, the left view ending there and the right view filling the rest.
  void ExpectVerticalLayout(SInt32 at, const char* what) {
    EXPECT_EQ(Left(fDivider), at) << what;
    if (fLeft != nullptr) {
      EXPECT_EQ(Width(fLeft), at) << what;
    }
    if (fRight != nullptr) {
      EXPECT_EQ(Left(fRight), at + kBar) << what;
      EXPECT_EQ(Width(fRight), kWindowWidth - at - kBar) << what;
    }
  }

  RecordingView* fLeft = nullptr;
  RecordingView* fRight = nullptr;
  TDividerControl* fDivider = nullptr;
};

struct DragCase {
  const char* what;
  SInt16 start;  // the divider's position before the drag
  SInt16 minLeft, minRight;
  std::vector<SInt16> travel;  // the mouse's horizontal travel at each step
  SInt32 expected;
};

TEST_F(Divider, DragsFollowTheMouseSnapHomeAndStopAtBothMinimumSizes) {
  const DragCase cases[] = {
      {"20 pixels from home snaps home", 200, 50, 50, {60, 120}, 300},
      {"30 pixels from home does not", 200, 50, 50, {130}, 330},
      {"29 pixels short of home snaps", 200, 50, 50, {71}, 300},
      {"30 pixels short of home does not", 200, 50, 50, {70}, 270},
      {"dragged away from home leaves it", 300, 50, 50, {10, -20, -50}, 250},
      {"the left view keeps its minimum", 200, 150, 50, {-30, -120}, 150},
      {"the right view keeps its minimum", 200, 50, 100, {300, 500}, kWindowWidth - kBar - 100},
      // A right view 150 wide with a minimum of 100 lets the bar move 50 pixels.
      {"a right view of 150 with minimum 100", kWindowWidth - kBar - 150, 50, 100, {200}, kWindowWidth - kBar - 100},
      {"back to the start", 150, 50, 50, {40, 80, 0}, 150},
  };
  for (const DragCase& c : cases) {
    Layout(c.start, c.minLeft, c.minRight);
    std::vector<Point> travel;
    for (SInt16 t : c.travel) travel.push_back(Point{0, t});
    DragBy(travel);
    ExpectVerticalLayout(c.expected, c.what);
    delete fDivider;
    delete fLeft;
    delete fRight;
    fDivider = nullptr;
    fLeft = fRight = nullptr;
  }
}

// The bar is under the mouse after every step, not only at the release, and at window scale
// 2 (where the 2x pictures are drawn) the mouse moves it pixel for pixel all the same.
TEST_F(Divider, EveryStepOfADragPutsTheBarUnderTheMouseAtBothWindowScales) {
  for (SInt32 scale : {1, 2}) {
    TUITexture::SetWindowScale(scale);
    Layout(100, 20, 20);
    std::vector<Point> travel;
    for (SInt16 t : {5, 17, 40, 90, 61, 3}) travel.push_back(Point{0, t});
    DragBy(travel);
    // Each step resized the left view to the bar's new place; none was skipped or doubled.
    const std::vector<SInt16> expected = {105, 117, 140, 190, 161, 103};
    ASSERT_EQ(fLeft->fSizes.size(), expected.size()) << "scale " << scale;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(fLeft->fSizes[i].width, expected[i]) << i;
    ExpectVerticalLayout(103, "after the release");
    delete fDivider;
    delete fLeft;
    delete fRight;
    fDivider = nullptr;
    fLeft = fRight = nullptr;
  }
}

TEST_F(Divider, AReleaseRemembersALeftViewWiderThan20ForReopening) {
  Layout(200, 0, 50);
  DragBy({Point{0, -30}});
  EXPECT_EQ(fDivider->GetRestoreSize(), 170);
  // Dragged shut: the left view hides and the width to reopen it is kept.
  DragBy({Point{0, -250}});
  EXPECT_EQ(fDivider->GetLeftViewSize(), 0);
  EXPECT_FALSE(fLeft->IsShownSelf());
  EXPECT_EQ(fDivider->GetRestoreSize(), 170);
  fDivider->SetLeftViewSize(fDivider->GetRestoreSize(), false);
  EXPECT_TRUE(fLeft->IsShownSelf());
  ExpectVerticalLayout(170, "reopened");
  // 20 or less is not worth reopening to.
  DragBy({Point{0, -150}});
  EXPECT_EQ(fDivider->GetLeftViewSize(), 20);
  EXPECT_EQ(fDivider->GetRestoreSize(), 170);
}

struct SizeCase {
  const char* what;
  SInt16 minLeft;
  SInt16 size;
  SInt16 expected;
  bool shown;
  SInt16 restore;
};

TEST_F(Divider, SetLeftViewSizeHidesShowsClampsAndKeepsTheRestoreSize) {
  const SizeCase cases[] = {
      {"0 hides the left view", 0, 0, 0, false, 100},
      {"15 shows it at 15", 0, 15, 15, true, 100},
      {"15 below a minimum of 40", 40, 15, 40, true, 100},
      {"0 with a minimum of 40 stays visible", 40, 0, 40, true, 100},
      {"above 20 is remembered", 0, 250, 250, true, 250},
      {"past the right minimum", 0, 590, kWindowWidth - kBar - 30, true, 590},
  };
  for (const SizeCase& c : cases) {
    Layout(120, c.minLeft, 30);
    fDivider->SetLeftViewSize(c.size, false);
    EXPECT_EQ(fDivider->GetLeftViewSize(), c.expected) << c.what;
    EXPECT_EQ(fLeft->IsShownSelf(), c.shown) << c.what;
    EXPECT_EQ(fDivider->GetRestoreSize(), c.restore) << c.what;
    ExpectVerticalLayout(c.expected, c.what);
    delete fDivider;
    delete fLeft;
    delete fRight;
    fDivider = nullptr;
    fLeft = fRight = nullptr;
  }
  // A hidden left view comes back when it gets a size again.
  Layout(120, 0, 30);
  fDivider->SetLeftViewSize(0, false);
  fDivider->SetLeftViewSize(15, false);
  EXPECT_TRUE(fLeft->IsShownSelf());
  EXPECT_EQ(fDivider->GetLeftViewSize(), 15);
}

struct SlideCase {
  const char* what;
  SInt16 target;
  bool animate, sceneDraws, dividerShown;
  std::vector<SInt16> steps;  // the left view's widths, one a step
};

TEST_F(Divider, AnimatedMovesAdvanceFourteenPixelsAStepOnlyWhenTheyCanBeSeen) {
  const SlideCase cases[] = {
      {"+40 moves 14, 14, then 12", 140, true, true, true, {114, 128, 140}},
      {"-40 the other way", 60, true, true, true, {86, 72, 60}},
      {"+14 moves at once", 114, true, true, true, {114}},
      {"+15 takes two steps", 115, true, true, true, {114, 115}},
      {"not asked to animate", 140, false, true, true, {140}},
      {"no scene drawing with OpenGL", 140, true, false, true, {140}},
      {"the divider hidden", 140, true, true, false, {140}},
  };
  for (const SlideCase& c : cases) {
    sSceneDraws = c.sceneDraws;
    Layout(100, 20, 20);
    if (!c.dividerShown) fDivider->Hide();
    fLeft->fSizes.clear();
    const UInt32 flushes = GetPortFlushCount(nullptr);
    fDivider->SetLeftViewSize(c.target, c.animate);
    std::vector<SInt16> widths;
    for (const SDimension16& s : fLeft->fSizes) widths.push_back(s.width);
    EXPECT_EQ(widths, c.steps) << c.what;
    // Every step but the last is put on screen at once; the last waits for the next update.
    EXPECT_EQ(GetPortFlushCount(nullptr) - flushes, c.steps.size() - 1) << c.what;
    ExpectVerticalLayout(c.target, c.what);
    delete fDivider;
    delete fLeft;
    delete fRight;
    fDivider = nullptr;
    fLeft = fRight = nullptr;
  }
}

TEST_F(Divider, AnAnimatedSlidePastAMinimumStopsThere) {
  Layout(100, 20, 400);
  fLeft->fSizes.clear();
  fDivider->SetLeftViewSize(300, true);  // the right view may not go below 400
  EXPECT_EQ(fDivider->GetLeftViewSize(), kWindowWidth - kBar - 400);
  EXPECT_EQ(fLeft->fSizes.back().width, kWindowWidth - kBar - 400);
}

TEST_F(Divider, MinimizeLeavesTheLeftViewAtItsMinimum) {
  Layout(250, 60, 20);
  fDivider->Minimize();
  ExpectVerticalLayout(60, "minimised");
  EXPECT_TRUE(fLeft->IsShownSelf());
}

TEST_F(Divider, MissingViewsAreLeftOutOfEveryMove) {
  // Without a left view: no size, nothing to set, and a drag moves the bar and the right view.
  Layout(200, 50, 50, false, true);
  EXPECT_EQ(fDivider->GetLeftView(), nullptr);
  EXPECT_EQ(fDivider->GetLeftViewSize(), 0);
  fDivider->SetLeftViewSize(300, true);
  EXPECT_EQ(Left(fDivider), 200);
  DragBy({Point{0, -30}});
  ExpectVerticalLayout(170, "no left view");
  delete fDivider;
  delete fRight;
  fDivider = nullptr;
  fRight = nullptr;

  // Without a right view only the left minimum holds.
  Layout(200, 50, 50, true, false);
  DragBy({Point{0, 150}});
  ExpectVerticalLayout(350, "no right view");
  DragBy({Point{0, -400}});
  ExpectVerticalLayout(50, "no right view, left minimum");
}

TEST_F(Divider, AWideBarSeparatesAnUpperAndALowerView) {
  auto* upper = new RecordingView(kLeftID, 0, 0, kWindowWidth, 150);
  upper->PutInside(fWindow);
  auto* lower = new RecordingView(kRightID, 0, 150 + kBar, kWindowWidth, kWindowHeight - 150 - kBar);
  lower->PutInside(fWindow);
  SPaneInfo info = PaneAt('Divi', 0, 150, kWindowWidth, kBar);
  info.userCon = 200;
  auto* divider = new TDividerControl(info, 40, 40, kLeftID, kRightID);
  divider->PutInside(fWindow);
  divider->FinishCreate();
  EXPECT_FALSE(divider->IsVertical());

  Drag(divider, Point{154, 300}, {Point{164, 300}, Point{184, 300}});
  EXPECT_EQ(Top(divider), 200) << "16 pixels from home";
  EXPECT_EQ(Height(upper), 200);
  EXPECT_EQ(Top(lower), 200 + kBar);
  EXPECT_EQ(Height(lower), kWindowHeight - 200 - kBar);
  EXPECT_EQ(Width(upper), kWindowWidth) << "the other extent is left alone";
  EXPECT_EQ(divider->GetLeftViewSize(), 200);

  divider->SetLeftViewSize(0, false);
  EXPECT_EQ(Height(upper), 40) << "the upper minimum";
}

// The cursor as the window sets it for the pane under the mouse: the resize cursor along the
// bar's axis over a divider, the arrow again beside it.
TEST_F(Divider, TheCursorIsTheResizeCursorAlongTheBarsAxis) {
  Layout(200, 20, 20);
  auto* wide = new TDividerControl(PaneAt('Div2', 300, 20, 100, kBar), 0, 0, 0, 0);
  wide->PutInside(fWindow);
  EventRecord event{};
  struct Case {
    Point port;
    ThemeCursor cursor;
  };
  const Case cases[] = {{Point{100, 204}, kThemeResizeLeftRightCursor},
                        {Point{300, 100}, kThemeArrowCursor},
                        {Point{24, 350}, kThemeResizeUpDownCursor},
                        {Point{100, 207}, kThemeResizeLeftRightCursor},
                        {Point{100, 208}, kThemeArrowCursor}};
  for (const Case& c : cases) {
    fWindow->AdjustCursor(event, c.port);
    EXPECT_EQ(GetThemeCursor(), c.cursor) << c.port.h << "," << c.port.v;
  }
}

TEST_F(Divider, TheWidthIsKeptUnderTheSkyWindowsKeyAsA16BitInteger) {
  Layout(230, 20, 20);
  TValueList list(1, 0L);
  fDivider->WriteLeftViewSize(list);
  SInt32 stored = 0;
  ASSERT_TRUE(list.GetInt32(LStr255("SidePanelWidth"), stored));
  EXPECT_EQ(stored, 230);

  // Another sky window takes the stored width.
  fDivider->SetLeftViewSize(90, false);
  EXPECT_TRUE(fDivider->ReadLeftViewSize(list, false));
  ExpectVerticalLayout(230, "restored");

  // Without the key nothing changes; a width that cannot be a size is taken to the nearest.
  TValueList empty(1, 0L);
  EXPECT_FALSE(fDivider->ReadLeftViewSize(empty, false));
  EXPECT_EQ(fDivider->GetLeftViewSize(), 230);
  TValueList negative(1, 0L);
  negative.SetInt32(LStr255("SidePanelWidth"), -40, false);
  EXPECT_TRUE(fDivider->ReadLeftViewSize(negative, false));
  EXPECT_EQ(fDivider->GetLeftViewSize(), 20) << "the left minimum";
}

TEST_F(Divider, ALayoutRecordGivesMinimumSizesViewsAndHome) {
  RegisterDividerClasses();
  auto* left = new LView(PaneAt(kLeftID, 0, 0, 200, kWindowHeight), SViewInfo{});
  left->PutInside(fWindow);
  auto* right = new LView(PaneAt(kRightID, 208, 0, 392, kWindowHeight), SViewInfo{});
  right->PutInside(fWindow);

  TFastHandleStream stream(256);
  stream.WriteInt32('Divi');                         // pane id
  stream.WriteInt16(kBar);                           // width
  stream.WriteInt16(kWindowHeight);                  // height
  for (int i = 0; i < 6; ++i) stream.WriteBoolean(i < 2);  // visible, enabled, no bindings
  stream.WriteInt32(200);                            // left
  stream.WriteInt32(0);                              // top
  stream.WriteInt32(kHome);                          // user constant: the home position
  stream.WriteInt32(0);                              // superview
  for (SInt32 v : {0, 0, 0, 1}) stream.WriteInt32(v);  // control: message, value, min, max
  stream.WriteInt16(120);
  stream.WriteInt16(80);
  stream.WriteInt32(kLeftID);
  stream.WriteInt32(kRightID);
  stream.SetMarker(0, streamFrom_Start);
  auto* divider = static_cast<TDividerControl*>(URegistrar::CreateObject(TDividerControl::class_ID, &stream));
  ASSERT_NE(divider, nullptr);
  divider->PutInside(fWindow);
  divider->FinishCreate();
  EXPECT_TRUE(divider->IsVertical());
  EXPECT_EQ(divider->GetHomePosition(), kHome);
  EXPECT_EQ(divider->GetLeftView(), left);
  EXPECT_EQ(divider->GetRightView(), right);
  divider->SetLeftViewSize(10, false);
  EXPECT_EQ(divider->GetLeftViewSize(), 120);
  divider->SetLeftViewSize(590, false);
  EXPECT_EQ(Width(right), 80);
}

// The views right of the tab strip keep their left edge on the strip's edge: its right side
// while it shows, its left side when it is hidden; their right edge stays.
TEST_F(Divider, ViewsRightOfTheTabStripFollowItsEdge) {
  auto* strip = new LView(PaneAt('tabS', 10, 0, 40, kWindowHeight), SViewInfo{});
  strip->PutInside(fWindow);
  auto* view = new TRightView(PaneAt('rSiz', 80, 0, 300, kWindowHeight), SViewInfo{});
  view->PutInside(fWindow);
  auto* bar = new TSceneGraphDivider(PaneAt('sVid', 70, 0, kBar, kWindowHeight), 0, 0, 0, 0);
  bar->PutInside(fWindow);

  const TMessage moved(23241, 0, strip);
  view->ListenToMessage(&moved);
  EXPECT_EQ(Left(view), 50);
  EXPECT_EQ(Left(view) + Width(view), 380);
  bar->ListenToMessage(&moved);
  EXPECT_EQ(Left(bar), 50);
  EXPECT_EQ(Left(bar) + Width(bar), 78);

  strip->Hide();
  view->ListenToMessage(&moved);
  EXPECT_EQ(Left(view), 10) << "a hidden strip: its left edge";
  EXPECT_EQ(Left(view) + Width(view), 380);

  // Other messages, and one without a strip, change nothing.
  const TMessage other(23240, 0, strip);
  const TMessage noStrip(23241, 0, nullptr);
  strip->Show();
  view->ListenToMessage(&other);
  view->ListenToMessage(&noStrip);
  EXPECT_EQ(Left(view), 10);
}

// With the window's divider on the strip's edge, the views right of the strip start right of
// the divider while it shows, and on the strip's edge while it is hidden.
TEST_F(Divider, ViewsRightOfTheTabStripStartRightOfTheWindowsDivider) {
  auto* strip = new LView(PaneAt('tabS', 10, 0, 40, kWindowHeight), SViewInfo{});
  strip->PutInside(fWindow);
  auto* divider = new TDividerControl(PaneAt('Divi', 50, 0, kBar, kWindowHeight), 0, 0, 0, 0);
  divider->PutInside(fWindow);
  auto* view = new TRightView(PaneAt('rSiz', 120, 0, 300, kWindowHeight), SViewInfo{});
  view->PutInside(fWindow);
  auto* bar = new TSceneGraphDivider(PaneAt('sVid', 120, 0, 300, 6), 0, 0, 0, 0);
  bar->PutInside(fWindow);

  const TMessage moved(23241, 0, strip);
  view->ListenToMessage(&moved);
  bar->ListenToMessage(&moved);
  EXPECT_EQ(Left(view), 50 + kBar);
  EXPECT_EQ(Left(view) + Width(view), 420);
  EXPECT_EQ(Left(bar), 50 + kBar);
  EXPECT_EQ(Left(bar) + Width(bar), 420);

  divider->Hide();
  view->ListenToMessage(&moved);
  EXPECT_EQ(Left(view), 50) << "a hidden divider takes no room";
  EXPECT_EQ(Left(view) + Width(view), 420);
}

// ---------------------------------------------------------------------------------------
// Drawing

class DividerDrawing : public Divider {
 protected:
  void SetUp() override {
    Divider::SetUp();
    fContent = new TOpenGLView;
    fContent->PutInside(fWindow);
    fContent->ResizeFrameTo(kWidth, kHeight, false);
    fContent->Show();
    fWindow->Select();
  }
  bool DrawNow() {
    return testsupport::DrawViewAndReadBack(fContent, kWidth, kHeight, fPixels, {0.2f, 0.4f, 0.6f}, 2);
  }
  std::array<int, 3> PixelAt(int x, int y) const {
    const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
    return {fPixels[i], fPixels[i + 1], fPixels[i + 2]};
  }
  static constexpr int kWidth = 120, kHeight = 100;
  TOpenGLView* fContent = nullptr;
  std::vector<unsigned char> fPixels;
};

TEST_F(DividerDrawing, TheBarShowsItsTextureAndGripAtWindowScalesOneAndTwo) {
  for (SInt32 scale : {1, 2}) {
    TUITexture::SetWindowScale(scale);
    auto* bar = new TDividerControl(PaneAt('Divi', 40, 0, kBar, kHeight), 0, 0, 0, 0);
    bar->PutInside(fContent);
    if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
    // The face: the light texture's grey, not the background left showing.
    const auto face = PixelAt(40 + 4, 10);
    EXPECT_EQ(face[0], face[1]) << "scale " << scale;
    EXPECT_EQ(face[1], face[2]) << "scale " << scale;
    EXPECT_GT(face[0], 150) << "scale " << scale;
    // The grip: two lines 3 and 5 pixels in, from 10 above the middle to 10 below it.
    for (int y : {40, 50, 60}) {
      EXPECT_NEAR(PixelAt(43, y)[0], 0x87, 2) << "scale " << scale << " y " << y;
      EXPECT_NEAR(PixelAt(45, y)[0], 0x89, 2) << "scale " << scale << " y " << y;
    }
    for (int y : {39, 61}) EXPECT_GT(PixelAt(43, y)[0], 150) << "past the grip's ends, y " << y;
    // Outside the bar the background is left alone.
    EXPECT_EQ(PixelAt(20, 50)[0], 51);
    delete bar;
  }
}

TEST_F(DividerDrawing, TheDarkBarUsesTheDarkTexture) {
  auto* bar = new TDividerControl(PaneAt('Divi', 40, 0, kBar, kHeight), 0, 0, 0, 0);
  bar->PutInside(fContent);
  bar->SetDark(true);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  EXPECT_LT(PixelAt(44, 10)[0], 100);
}

}  // namespace
