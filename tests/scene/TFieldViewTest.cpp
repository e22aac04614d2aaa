// Field views bound to a scene: a view of four sub-fields (hours, minutes, seconds and
// hundredths of the situation's time of day) stepped by keys, commands, messages and the
// wheel, typed into with the typing pause deciding where an entry starts, and left with
// Return, Enter or Escape, each edit written back to the situation.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ClockFieldView.h"
#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "framework/LTabGroup.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "scene/TFieldView.h"
#include "time/TFlowingTime.h"
#include "ui/fields/TField.h"
#include "ui/fields/TFieldServices.h"

namespace {

using fieldviewtest::ClockView;
using scenetest::SceneTest;

class TestServices : public TFieldServices {
 public:
  UInt32 Ticks() override { return fTicks; }
  bool SubFieldsIgnoreClicks() override { return fIgnoreClicks; }
  UInt32 fTicks = 10000;
  bool fIgnoreClicks = false;
};

class FieldView : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    TFieldServices::Set(&fServices);
    LCommander::ForceTargetSwitch(nullptr);
    fSituation = NewSituation();
    fScene = NewScene(fSituation, 200, 100);
    fView = new ClockView(fWindow.get());
    fView->PutInside(fWindow.get());
    fView->PlaceInSuperImageAt(10, 220, false);
    fView->Show();
    fView->SetScene(fScene);
    // 06:30:15.25 UT
    fSituation->GetTime()->SetJulianDate(kJ2000 - 0.5 + (6 * 3600 + 30 * 60 + 15.25) / kSecondsPerDay);
  }
  void TearDown() override {
    LCommander::ForceTargetSwitch(nullptr);
    TFieldServices::Set(nullptr);
    SceneTest::TearDown();
  }
  static EventRecord Key(UInt8 c, UInt16 modifiers = 0) {
    EventRecord e;
    e.what = keyDown;
    e.message = c;
    e.modifiers = modifiers;
    return e;
  }
  void Press(UInt8 c) { LCommander::GetTarget()->ProcessKeyPress(Key(c)); }
  void Type(const char* keys) {
    for (const char* k = keys; *k != 0; ++k) Press(UInt8(*k));
  }
  int TargetIndex() const {
    for (int i = 0; i < 4; ++i) {
      if (fView->fFields[i]->IsTarget()) return i;
    }
    return -1;
  }
  Point PortCentreOf(LPane* pane) const {
    Rect frame;
    pane->CalcPortFrameRect(frame);
    return Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  }
  void Click(LPane* pane) {
    EventRecord e;
    e.what = mouseDown;
    fWindow->HandleClick(e, PortCentreOf(pane), 1, 1);
  }

  TestServices fServices;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  ClockView* fView = nullptr;
};

TEST_F(FieldView, IsBoundToTheScenesSituationAndListensToItsTime) {
  EXPECT_EQ(fView->GetSituation(), fSituation);
  EXPECT_EQ(fView->GetScene(), fScene);
  EXPECT_TRUE(fView->HasBroadcaster(fSituation->GetTime()));
  EXPECT_TRUE(fView->HasBroadcaster(fSituation));
  // A directly set situation is ignored while a scene is bound.
  TSituation* other = NewSituation();
  fView->SetSituation(other);
  EXPECT_EQ(fView->GetSituation(), fSituation);
  // Unbound, the view takes the situation directly and listens to it alone.
  fView->SetScene(nullptr);
  EXPECT_FALSE(fView->HasBroadcaster(fSituation->GetTime()));
  fView->SetSituation(other);
  EXPECT_EQ(fView->GetSituation(), other);
  EXPECT_TRUE(fView->HasBroadcaster(other->GetTime()));
  EXPECT_FALSE(fView->HasBroadcaster(fSituation));
  // Binding a scene again forgets the direct situation.
  fView->SetScene(fScene);
  EXPECT_EQ(fView->GetSituation(), fSituation);
  EXPECT_FALSE(fView->HasBroadcaster(other->GetTime()));
}

// A situation set directly may go before the view: the view is then bound to nothing.
TEST_F(FieldView, ASituationThatGoesFirstLeavesTheViewUnbound) {
  fView->SetScene(nullptr);
  auto situation = std::make_unique<TSituation>();
  fView->SetSituation(situation.get());
  EXPECT_EQ(fView->GetSituation(), situation.get());
  situation.reset();
  EXPECT_EQ(fView->GetSituation(), nullptr);
  LCommander::SwitchTarget(fView->fFields[0]);
  Press(30);  // stepping writes to no situation
  EXPECT_EQ(fView->fWrites.size(), 1u);
  delete fView;
  fView = nullptr;
}

TEST_F(FieldView, ArrowsMoveBetweenSubFieldsAndStepKeysStepTheCurrentOne) {
  LCommander::SwitchTarget(fView->fFields[1]);
  EXPECT_EQ(fView->Shown(), "06:30:15.25");  // taking the keyboard loads the cache
  struct Step {
    UInt8 key;
    int target;
    const char* shown;
    std::size_t writes;  // all with the end-of-edit flag
  };
  const Step kSteps[] = {
      {30, 1, "06:31:15.25", 1},  // up
      {'+', 1, "06:32:15.25", 2},  {31, 1, "06:31:15.25", 3},  // down
      {'-', 1, "06:30:15.25", 4},  {29, 2, "06:30:15.25", 4},  // right: seconds
      {30, 2, "06:30:16.25", 5},   {29, 3, "06:30:16.25", 5},  {29, 0, "06:30:16.25", 5},  // wraps to hours
      {31, 0, "05:30:16.25", 6},   {28, 3, "05:30:16.25", 6},  // left wraps back
      {30, 3, "05:30:16.26", 7},
  };
  for (const Step& s : kSteps) {
    Press(s.key);
    EXPECT_EQ(TargetIndex(), s.target) << int(s.key);
    EXPECT_EQ(fView->Shown(), s.shown) << int(s.key);
    EXPECT_EQ(fView->fWrites.size(), s.writes) << int(s.key);
  }
  for (bool endOfEdit : fView->fWrites) EXPECT_TRUE(endOfEdit);
  // Each step went to the situation.
  const double jd = fSituation->GetTime()->GetJulianDate();
  EXPECT_NEAR((jd - (kJ2000 - 0.5)) * kSecondsPerDay, 5 * 3600 + 30 * 60 + 16.26, 1e-3);
}

TEST_F(FieldView, TheTypingPauseDecidesWhetherADigitStartsANewEntry) {
  LCommander::SwitchTarget(fView->fFields[1]);
  fServices.fTicks += 200;  // long after the field was made
  Press('4');               // a new entry
  EXPECT_EQ(fView->Shown(), "06:04:15.25");
  fServices.fTicks += 74;  // within 1.25 s: the entry goes on
  Press('5');
  EXPECT_EQ(fView->Shown(), "06:45:15.25");
  fServices.fTicks += 75;  // 1.25 s: a new entry
  Press('2');
  EXPECT_EQ(fView->Shown(), "06:02:15.25");
  // Typed digits write without the end-of-edit flag.
  EXPECT_EQ(fView->fWrites, std::vector<bool>({false, false, false}));
  // A click in the field makes the next key start a new entry, however soon it comes: 5
  // would continue the 2 as 25.
  Click(fView->fFields[1]);
  Press('5');
  EXPECT_EQ(fView->Shown(), "06:05:15.25");
  // A preference of the user's changes the pause.
  TFieldServices::Set(nullptr);
  EXPECT_DOUBLE_EQ(TFieldServices::Get().GetTypingPause(), 1.25);
}

TEST_F(FieldView, ReturnEnterAndEscapeLeaveTheViewAndWriteWithTheEndOfEditFlag) {
  for (UInt8 key : {UInt8(13), UInt8(3), UInt8(27)}) {
    LCommander::SwitchTarget(fView->fFields[2]);
    fView->fWrites.clear();
    EXPECT_TRUE(fView->GetShowsFocus());
    Press(key);
    EXPECT_EQ(LCommander::GetTarget(), fWindow.get()) << int(key);
    EXPECT_EQ(fView->fWrites, std::vector<bool>({true})) << int(key);
    EXPECT_FALSE(fView->GetShowsFocus());
  }
}

TEST_F(FieldView, TheWheelOverASubFieldStepsIt) {
  LCommander::SwitchTarget(fView->fFields[0]);
  fWindow->HandleScrollWheel(PortCentreOf(fView->fFields[1]), 0, 1, 2);
  EXPECT_EQ(fView->Shown(), "06:32:15.25");
  fWindow->HandleScrollWheel(PortCentreOf(fView->fFields[3]), 0, 1, -1);
  EXPECT_EQ(fView->Shown(), "06:32:15.24");
  EXPECT_EQ(fView->fWrites, std::vector<bool>({true, true, true}));
}

TEST_F(FieldView, StepMessagesAndCommandsStepOnlyASubFieldTarget) {
  LCommander::SwitchTarget(fView->fFields[2]);
  const TMessage up(TFieldView::msg_StepUp), down(TFieldView::msg_StepDown);
  fView->ListenToMessage(&up);
  fView->ListenToMessage(&up);
  fView->ListenToMessage(&down);
  EXPECT_EQ(fView->Shown(), "06:30:16.25");
  EXPECT_EQ(fView->fWrites, std::vector<bool>({false, false, false}));
  EXPECT_TRUE(fView->fFields[2]->ProcessCommand(TField::cmd_AddOne));
  EXPECT_EQ(fView->Shown(), "06:30:17.25");
  EXPECT_TRUE(fView->fWrites.back());
  // With the keyboard elsewhere nothing steps; the view still reloads.
  LCommander::SwitchTarget(fWindow.get());
  const int loads = fView->fLoads;
  fView->ListenToMessage(&up);
  EXPECT_EQ(fView->Shown(), "06:30:17.25");
  EXPECT_EQ(fView->fLoads, loads + 1);
  EXPECT_EQ(fView->fWrites.size(), 4u);
}

TEST_F(FieldView, AViewWithAUserConstantNeverShowsItsFocusRing) {
  fView->SetUserCon(1);
  LCommander::SwitchTarget(fView->fFields[0]);
  EXPECT_TRUE(fView->IsOnDuty());
  EXPECT_FALSE(fView->GetShowsFocus());
}

TEST_F(FieldView, TheHarborviewEditionIgnoresClicksOnSubFields) {
  fServices.fIgnoreClicks = true;
  Click(fView->fFields[2]);
  EXPECT_EQ(TargetIndex(), -1);
  fServices.fIgnoreClicks = false;
  Click(fView->fFields[2]);
  EXPECT_EQ(TargetIndex(), 2);
}

TEST_F(FieldView, ADisabledSubFieldIsPassedOverByTheArrows) {
  fView->fFields[1]->Disable();
  LCommander::SwitchTarget(fView->fFields[0]);
  Press(29);
  EXPECT_EQ(TargetIndex(), 2);
}

// Drawn off screen: the focus ring around the text box while a sub-field has the keyboard,
// and that sub-field on the primary highlight.
TEST_F(FieldView, TheFocusRingAndTheHighlightShowWhichSubFieldHasTheKeyboard) {
  auto* content = new TOpenGLView;
  content->PutInside(fWindow.get());
  content->ResizeFrameTo(200, 60, false);
  content->PlaceInSuperImageAt(0, 400, false);
  fView->PutInside(content);
  fView->PlaceInSuperImageAt(20, 10, false);
  content->Show();
  TOpenGLDrawer& drawer = content->GetDrawer();
  if (!drawer.OpenGLAvailable()) GTEST_SKIP() << "no OpenGL";
  auto draw = [&](std::vector<unsigned char>& pixels) {
    drawer.StartDrawing();
    ASSERT_TRUE(drawer.IsDrawing());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    content->Draw(nullptr);
    glFinish();
    pixels.assign(200 * 60 * 4, 0);
    glReadPixels(0, 0, 200, 60, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    drawer.StopDrawing();
    LView::OutOfFocus(nullptr);
  };
  auto rgb = [](const std::vector<unsigned char>& pixels, int x, int y) {
    const std::size_t i = (std::size_t(59 - y) * 200 + x) * 4;  // GL rows count up from the bottom
    return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  // A ring pixel: a row above the text box's frame; a corner of the minutes field.
  Rect view, area, minutes;
  fView->CalcPortFrameRect(view);
  content->CalcPortFrameRect(area);
  fView->fFields[1]->CalcPortFrameRect(minutes);
  const int ringX = view.left - area.left + 60, ringY = view.bottom - area.top - 2;
  const int minutesX = minutes.left - area.left + 1, minutesY = minutes.top - area.top + 1;
  std::vector<unsigned char> idle, focused;
  draw(idle);
  LCommander::SwitchTarget(fView->fFields[1]);
  draw(focused);
  EXPECT_EQ(rgb(focused, ringX, ringY), (std::vector<int>{0x55, 0x88, 0xDD}));
  EXPECT_NE(rgb(idle, ringX, ringY), rgb(focused, ringX, ringY));
  EXPECT_EQ(rgb(focused, minutesX, minutesY), (std::vector<int>{0x33, 0x66, 0xCC}));
  EXPECT_EQ(rgb(idle, minutesX, minutesY), (std::vector<int>{0xFF, 0xFF, 0xFF}));
}

// A view with a pop-up button 20 pixels wide at its right end, whose clicks it notes.
class PopupClockView : public ClockView {
 public:
  using ClockView::ClockView;
  void GetPopupTextureIDs(short& active, short& inactive, short& width) override {
    active = 3;
    inactive = 4;
    width = 20;
  }
  void DoClickInPopup(const SMouseDownEvent&) override { ++fPopupClicks; }
  int fPopupClicks = 0;
};

TEST_F(FieldView, ThePopupZoneTakesItsClicksAndItsHelpTag) {
  auto* view = new PopupClockView(fWindow.get());
  view->PutInside(fWindow.get());
  view->PlaceInSuperImageAt(300, 10, false);
  view->Show();
  Rect frame;
  view->CalcLocalFrameRect(frame);
  LStr255 text;
  Rect hot;
  // No help set: the tag is the super view's.
  EXPECT_FALSE(view->HelpTagAt(Point{SInt16(frame.top + 5), SInt16(frame.right - 5)}, text, hot));
  view->AddHelpToPopupTexture(10090, 4);  // any string list of the resources
  view->SetPaneHelp(10090, 5);
  struct Case {
    SInt16 h;  // from the right edge
    const char* text;
    SInt16 hotLeft;  // from the right edge
  };
  const Case kCases[] = {{5, "UnitValue", 20}, {19, "UnitValue", 20}, {21, "UnitName", 160}, {100, "UnitName", 160}};
  for (const Case& c : kCases) {
    ASSERT_TRUE(view->HelpTagAt(Point{SInt16(frame.top + 5), SInt16(frame.right - c.h)}, text, hot)) << c.h;
    EXPECT_EQ(text.CompareTo(c.text), 0) << c.h;
    EXPECT_EQ(frame.right - hot.left, c.hotLeft) << c.h;
  }
  // The pop-up zone reaches 6 pixels further in than the button.
  SMouseDownEvent click;
  click.whereLocal = Point{SInt16(frame.top + 5), SInt16(frame.right - 24)};
  view->ClickSelf(click);
  click.whereLocal = Point{SInt16(frame.top + 5), SInt16(frame.right - 40)};
  view->ClickSelf(click);
  EXPECT_EQ(view->fPopupClicks, 1);
}

TEST_F(FieldView, KeysWithTheCommandModifierAreNotTheSubFieldsBusiness) {
  LCommander::SwitchTarget(fView->fFields[1]);
  EXPECT_FALSE(fView->fFields[1]->HandleKeyPress(Key(30, cmdKey)));
  EXPECT_FALSE(fView->fFields[1]->HandleKeyPress(Key('5', cmdKey)));
  EXPECT_EQ(fView->Shown(), "06:30:15.25");
  EXPECT_TRUE(fView->fWrites.empty());
}

}  // namespace
