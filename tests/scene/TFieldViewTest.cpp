// Field views bound to a scene: a view of four sub-fields (hours, minutes, seconds and
// hundredths of the situation's time of day) stepped by keys, commands, messages and the
// wheel, typed into with the typing pause deciding where an entry starts, and left with
// Return, Enter or Escape, each edit written back to the situation.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "scene/TFieldView.h"
#include "time/TFlowingTime.h"
#include "ui/fields/LTabGroupStandIn.h"
#include "ui/fields/TField.h"
#include "ui/fields/TFieldServices.h"

namespace {

using scenetest::PaneOfSize;
using scenetest::SceneTest;

constexpr double kJ2000 = 2451545.0;  // noon
constexpr double kSecondsPerDay = 86400.0;

class ClockView;

// One part of the time of day: its value lives in the view's cache.
class ClockField : public TField {
 public:
  ClockField(const SPaneInfo& info, LCommander* super, int* value, int limit)
      : TField(info, super), fValue(value), fLimit(limit) {}
  bool AddOne() override {
    *fValue = (*fValue + 1) % fLimit;
    return true;
  }
  bool SubtractOne() override {
    *fValue = (*fValue + fLimit - 1) % fLimit;
    return true;
  }
  bool DoKey(char c, bool newEntry) override {
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    const int typed = newEntry ? digit : *fValue * 10 + digit;
    *fValue = typed < fLimit ? typed : digit;
    return true;
  }
  int* fValue;
  int fLimit;
};

// Hours, minutes, seconds and hundredths of the bound situation's time of day (UT).
class ClockView : public TFieldView {
 public:
  explicit ClockView(LCommander* super) : TFieldView(PaneOfSize(160, 24), SViewInfo(), super, true, false) {
    fGroup = new LTabGroup(this);
    const int limits[4] = {24, 60, 60, 100};
    for (int i = 0; i < 4; ++i) {
      SPaneInfo info = PaneOfSize(30, 18);
      info.left = 5 + 36 * i;
      info.top = 3;
      info.paneID = 'Clk0' + i;
      info.visible = true;
      fFields[i] = new ClockField(info, fGroup, &fCache[i], limits[i]);
      fFields[i]->PutInside(this);
    }
  }
  void WriteCache(bool endOfEdit) override {
    fWrites.push_back(endOfEdit);
    TSituation* situation = GetSituation();
    if (situation == nullptr) return;
    const double jd = situation->GetTime()->GetJulianDate();
    const double midnight = std::floor(jd - 0.5) + 0.5;
    const double seconds = fCache[0] * 3600.0 + fCache[1] * 60.0 + fCache[2] + fCache[3] / 100.0;
    situation->GetTime()->SetJulianDate(midnight + seconds / kSecondsPerDay);
  }
  void LoadCache() override {
    ++fLoads;
    TSituation* situation = GetSituation();
    if (situation == nullptr) return;
    const double jd = situation->GetTime()->GetJulianDate();
    const double midnight = std::floor(jd - 0.5) + 0.5;
    long hundredths = std::lround((jd - midnight) * kSecondsPerDay * 100.0);
    fCache[3] = int(hundredths % 100);
    hundredths /= 100;
    fCache[2] = int(hundredths % 60);
    fCache[1] = int(hundredths / 60 % 60);
    fCache[0] = int(hundredths / 3600);
  }
  void LoadCacheFromValueList(TValueList*) override {}
  std::string Shown() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", fCache[0], fCache[1], fCache[2], fCache[3]);
    return text;
  }

  int fCache[4] = {0, 0, 0, 0};
  ClockField* fFields[4];
  LTabGroup* fGroup;
  std::vector<bool> fWrites;
  int fLoads = 0;
};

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

}  // namespace
