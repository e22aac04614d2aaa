// The date and time display bound to a sky view's situation: every kind of edit is one
// undoable change of the situation that Ctrl+Z takes back, the display shows civil or
// universal time, drags scrub through the time tracker, the wheel and the keys step and
// leave, only what changed is redrawn, and the LCD form draws its digit pictures.

#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TimePanelsFixture.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "panels/time/TAMPMField.h"
#include "panels/time/TBCADField.h"
#include "panels/time/TDayField.h"
#include "panels/time/THourField.h"
#include "panels/time/TMinuteField.h"
#include "panels/time/TMonthField.h"
#include "panels/time/TSecondField.h"
#include "panels/time/TTimeTracker.h"
#include "panels/time/TYearField.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "tests/support/Durations.h"
#include "ui/buttons/TTextureCheckbox.h"

namespace {

using timepanelstest::kZoneSeconds;
using timepanelstest::TimePanels;

constexpr double kMay16Noon = 2460447.0;   // 2024 May 16, 12:00 UT (ERFA)
constexpr double kNov10Noon = 2460625.0;   // 2024 November 10, 12:00 UT (ERFA)
constexpr double kSep10Noon2025 = 2460929.0;
using testsupport::kHour;

// Ctrl+Z after each kind of change restores the date before it, and the display shows it.
TEST_F(TimePanels, EveryKindOfEditIsOneUndoableChangeOfTheSituation) {
  TEditTimeView* view = MakeView(false);
  SetJulian(kMay16Noon);
  view->LoadCache();
  TTimeField* day = Field(view, TDayField::kPaneID);
  TTimeField* year = Field(view, TYearField::kPaneID);
  TTimeField* hour = Field(view, THourField::kPaneID);
  struct Edit {
    const char* name;
    std::function<void()> run;
  };
  const Edit edits[] = {
      {"arrow up on the day", [&] { LCommander::SwitchTarget(day); Press(30); }},
      {"minus on the year", [&] { LCommander::SwitchTarget(year); Press('-'); }},
      {"typed year", [&] { LCommander::SwitchTarget(year); fKeys.fTicks += 500; Press('7'); }},
      {"wheel on the hour", [&] { hour->ScrollWheelMovedSelf(Point{}, 0, 0, 1); }},
      {"step message", [&] { LCommander::SwitchTarget(hour); TMessage step(TFieldView::msg_StepDown); view->ListenToMessage(&step); }},
      {"command 6107", [&] { LCommander::SwitchTarget(day); day->ObeyCommand(TField::cmd_AddOne, nullptr); }},
      {"hour drag", [&] {
         TTimeTracker tracker(QDPoint(5, 5), hour, fSituation, hour, TTimeField::kDragDeadZone);
         tracker.StartManualTracking();
         for (SInt16 h = 10; h <= 65; h += 5) tracker.UpdateManualTracking(QDPoint(5, h));
         tracker.StopManualTracking();
       }},
      {"era click", [&] { Field(view, TBCADField::kPaneID)->ClickSelf(SMouseDownEvent{}); }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    LCommander::ForceTargetSwitch(nullptr);
    const double before = Julian();
    edit.run();
    ASSERT_NE(Julian(), before) << "the edit changed the date";
    // The keys leave the display: a keyboard edit is recorded then.
    LCommander::ForceTargetSwitch(nullptr);
    Undo();
    EXPECT_NEAR(Julian(), before, 1e-7);
    EXPECT_NEAR(view->GetJulianDate(), before, 1e-7) << "the display reloaded";
  }
}

// A keyboard session, from the first key on a sub-field until the keys leave the display,
// is one undo step however many digits, fields and arrow steps it holds: undo returns to the
// date before the typing, never to a date typed half-way, and redo to the typed date. Undo
// asked for while still typing takes back the typing too.
TEST_F(TimePanels, AKeyboardSessionIsOneUndoStepBackToTheDateBeforeTheTyping) {
  TEditTimeView* view = MakeView(false);
  SetJulian(kMay16Noon);
  view->LoadCache();
  TTimeField* year = Field(view, TYearField::kPaneID);
  TTimeField* day = Field(view, TDayField::kPaneID);
  // Something before the session, which the session's undo must leave in place.
  LCommander::SwitchTarget(day);
  Press(30);  // arrow up: one day on
  LCommander::ForceTargetSwitch(nullptr);
  const double start = Julian();
  ASSERT_NEAR(start, kMay16Noon + 1.0, 1e-7);

  struct Case {
    const char* name;
    bool undoWhileTyping;
  };
  for (const Case c : {Case{"leaving with Return", false}, Case{"undo while typing", true}}) {
    SCOPED_TRACE(c.name);
    LCommander::SwitchTarget(year);
    fKeys.fTicks += 500;
    for (char k : std::string("2030")) Press(UInt8(k));
    LCommander::SwitchTarget(day);
    Press(30);
    Press(30);
    const double typed = Julian();
    ASSERT_NEAR(typed - start, 2191.0 + 2.0, 1e-4) << "2030 May 19, to the second";

    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    day->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled) << "the typing can be undone before it is recorded";

    if (c.undoWhileTyping) {
      // The command goes up from the field the keys are in; the window hands it on to the
      // document, whose situation undoes.
      LCommander::GetTarget()->ProcessCommand(cmd_Undo, nullptr);
      Undo();
    } else {
      // Return leaves the fields (the target goes up) and commits once more: still one step.
      Press(13);
      ASSERT_FALSE(day->IsTarget());
      Undo();
    }
    EXPECT_NEAR(Julian(), start, 1e-7) << "back to the date before the typing";
    EXPECT_NEAR(view->GetJulianDate(), start, 1e-7) << "the display reloaded";
    ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
    EXPECT_NEAR(Julian(), typed, 1e-7);
    ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
    EXPECT_NEAR(Julian(), start, 1e-7);
    LCommander::ForceTargetSwitch(nullptr);
    EXPECT_NEAR(Julian(), start, 1e-7) << "leaving after the undo records nothing more";
  }
  // Before the sessions: the arrow step, still one step of its own.
  Undo();
  EXPECT_NEAR(Julian(), kMay16Noon, 1e-7);
}

// Tabbing through the fields without typing records nothing, even while the clock runs.
TEST_F(TimePanels, AKeyboardSessionWithoutAnEditRecordsNothing) {
  TEditTimeView* view = MakeView(false);
  SetJulian(kMay16Noon);
  view->LoadCache();
  LCommander::SwitchTarget(Field(view, TYearField::kPaneID));
  SetJulian(kMay16Noon + kHour);  // the clock moved on meanwhile
  LCommander::ForceTargetSwitch(nullptr);
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fSituation->FindCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled) << "nothing to undo";
}

TEST_F(TimePanels, TheDisplayShowsCivilTimeOrUniversalTimeWhenThePreferenceSaysSo) {
  TEditTimeView* view = MakeView(false, true);
  SetJulian(kMay16Noon + 9.5 * kHour);  // 21:30 UT, 23:30 two hours east
  view->LoadCache();
  EXPECT_EQ(view->GetLocalDateTime().hour, 23);
  EXPECT_EQ(Text(Field(view, THourField::kPaneID)).back(), '1') << "23 or 11 (12-hour clock)";
  EXPECT_TRUE(view->GetDSTCheckbox()->IsVisible());
  // Half an hour later it is the next day locally, still the same day in universal time.
  SetJulian(kMay16Noon + 11.0 * kHour);
  EXPECT_EQ(view->GetLocalDateTime().day, 17);
  EXPECT_EQ(view->GetUniversalDateTime().day, 16);
  EXPECT_EQ(Text(Field(view, TDayField::kPaneID)), "17");

  fUniversal.fOn = true;
  view->LoadCache();
  EXPECT_EQ(Text(Field(view, TDayField::kPaneID)), "16");
  EXPECT_EQ(Text(Field(view, TAMPMField::kPaneID)), "UT");
  EXPECT_FALSE(view->GetDSTCheckbox()->IsVisible());
  // An edit in universal mode still lands on the same instant: the hour typed is UT.
  auto* hour = static_cast<THourField*>(Field(view, THourField::kPaneID));
  hour->SetHour(6);
  view->WriteCache(true);
  EXPECT_NEAR(Julian(), kMay16Noon - 6.0 * kHour, 1e-5) << "06:00 UT on the 16th (the location's conversion keeps 1e-5 day)";
}

TEST_F(TimePanels, DaylightSavingFromTheCheckBoxMovesTheCivilHour) {
  TEditTimeView* view = MakeView(false, true);
  SetJulian(kMay16Noon);
  view->LoadCache();
  EXPECT_EQ(view->GetLocalDateTime().hour, 14);
  TMessage on(TEditTimeView::msg_DSTCheckbox, 1);
  view->ListenToMessage(&on);
  EXPECT_EQ(view->GetLocalDateTime().hour, 15);
  EXPECT_NEAR(Julian(), kMay16Noon, 1e-9) << "the instant stays";
}

TEST_F(TimePanels, AHourDragStepsOncePerFourPixelsBeyondTheDeadZoneAndComesBack) {
  TEditTimeView* view = MakeView(false);
  SetJulian(kMay16Noon);
  view->LoadCache();
  TTimeField* hour = Field(view, THourField::kPaneID);
  TTimeTracker tracker(QDPoint(5, 100), hour, fSituation, hour, TTimeField::kDragDeadZone);
  tracker.StartManualTracking();
  tracker.UpdateManualTracking(QDPoint(5, 110));
  EXPECT_NEAR(Julian(), kMay16Noon, 1e-9) << "inside the dead zone";
  tracker.UpdateManualTracking(QDPoint(9, 140));  // (40 - 15) / 4 = 6 hours
  EXPECT_NEAR(Julian(), kMay16Noon + 6.0 * kHour, 1e-9);
  EXPECT_EQ(view->GetLocalDateTime().hour, 20);
  tracker.UpdateManualTracking(QDPoint(5, 60));  // 40 to the left: 6 hours back
  EXPECT_NEAR(Julian(), kMay16Noon - 6.0 * kHour, 1e-9);
  tracker.UpdateManualTracking(QDPoint(5, 95));  // back inside: the press date
  EXPECT_NEAR(Julian(), kMay16Noon, 1e-9);
  tracker.StopManualTracking();
  EXPECT_TRUE(tracker.HasMovedTime());
}

TEST_F(TimePanels, DragsOfEveryFieldMoveTheDateByTheirUnit) {
  TEditTimeView* view = MakeView(false);
  struct Case {
    PaneIDT field;
    SInt16 pixels;  // to the right of the press point
    double start, expected;
  };
  const Case cases[] = {
      {TSecondField::kPaneID, 35, kMay16Noon, kMay16Noon + 10.0 / kSecondsPerDay},
      {TMinuteField::kPaneID, -35, kMay16Noon, kMay16Noon - 10.0 / 1440.0},
      {TDayField::kPaneID, 20, kMay16Noon, kMay16Noon + 2.0},
      {TYearField::kPaneID, 25, kMay16Noon, kMay16Noon + 1826.0},  // five years, one 29 February
      // November, 95 pixels: 80 beyond the dead zone, ten months: September of the next year.
      {TMonthField::kPaneID, 95, kNov10Noon, kSep10Noon2025},
      {TBCADField::kPaneID, 95, kMay16Noon, kMay16Noon},
  };
  for (const Case& c : cases) {
    SetJulian(c.start);
    view->LoadCache();
    TTimeField* field = Field(view, c.field);
    TTimeTracker tracker(QDPoint(5, 200), field, fSituation, field, TTimeField::kDragDeadZone);
    tracker.StartManualTracking();
    tracker.UpdateManualTracking(QDPoint(5, SInt16(200 + c.pixels)));
    tracker.StopManualTracking();
    EXPECT_NEAR(Julian(), c.expected, 1e-5) << Text(field);  // the location's conversion keeps 1e-5 day
  }
}

TEST_F(TimePanels, TheWheelStepsTheFieldUnderThePointerAndTheAMPMFieldSwitches) {
  TEditTimeView* view = MakeView(false);
  SetJulian(kMay16Noon);
  view->LoadCache();
  Field(view, TMinuteField::kPaneID)->ScrollWheelMovedSelf(Point{}, 0, 0, -1);
  EXPECT_NEAR(Julian(), kMay16Noon - 1.0 / 1440.0, 1e-9);
  Field(view, TAMPMField::kPaneID)->ScrollWheelMovedSelf(Point{}, 0, 0, 1);
  EXPECT_NEAR(Julian(), kMay16Noon - 0.5 - 1.0 / 1440.0, 1e-5) << "13:59 local became 01:59";
}

TEST_F(TimePanels, ReturnAndEscapeLeaveTheFieldsAndCommit) {
  TEditTimeView* view = MakeView(true);
  SetJulian(kMay16Noon);
  view->LoadCache();
  for (UInt8 key : {UInt8(13), UInt8(27), UInt8(3)}) {
    TTimeField* second = Field(view, TSecondField::kPaneID);
    LCommander::SwitchTarget(second);
    ASSERT_TRUE(second->IsTarget());
    Press(key);
    EXPECT_FALSE(second->IsTarget()) << int(key);
    EXPECT_EQ(LCommander::GetTarget(), static_cast<LCommander*>(fWindow.get()));
  }
  // Ctrl with a key is left to the menus.
  TTimeField* second = Field(view, TSecondField::kPaneID);
  LCommander::SwitchTarget(second);
  EXPECT_FALSE(second->HandleKeyPress(Key('5', cmdKey)));
}

TEST_F(TimePanels, TheArrowsMoveAmongTheFieldsAndTabFollowsTheReadingOrder) {
  TEditTimeView* view = MakeView(true);
  SetJulian(kMay16Noon);
  view->LoadCache();
  LCommander::SwitchTarget(Field(view, THourField::kPaneID));
  Press(29);  // right arrow
  EXPECT_TRUE(Field(view, TMinuteField::kPaneID)->IsTarget());
  Press(28);
  EXPECT_TRUE(Field(view, THourField::kPaneID)->IsTarget());
}

TEST_F(TimePanels, ADateBeyondTheEditionsRangeIsLimitedByTheTimeAndShownAsLimited) {
  TEditTimeView* view = MakeView(false);
  const double latest = TProduct::GetProduct(true)->GetMaxJulianDate();
  SetJulian(latest - 100.0);
  view->LoadCache();
  LCommander::SwitchTarget(Field(view, TYearField::kPaneID));
  Press('+');
  EXPECT_DOUBLE_EQ(Julian(), latest);
  EXPECT_DOUBLE_EQ(view->GetJulianDate(), latest) << "the display shows what the time holds";
  // Typed: a year far beyond the range.
  LCommander::SwitchTarget(Field(view, TYearField::kPaneID));
  fKeys.fTicks += 500;
  for (char k : std::string("999999")) Press(UInt8(k));
  EXPECT_DOUBLE_EQ(Julian(), latest);
}

TEST_F(TimePanels, WhileTimeFlowsOnlyChangedDigitsAreRedrawnAndNothingWhenNothingChanged) {
  auto* content = new TOpenGLView;
  content->PutInside(fWindow.get());
  content->ResizeFrameTo(320, 40, false);
  content->PlaceInSuperImageAt(0, 400, false);
  content->Show();
  TEditTimeView* view = MakeView(false);
  view->PutInside(content);
  view->PlaceInSuperImageAt(0, 4, false);
  TOpenGLDrawer& drawer = content->GetDrawer();
  if (!drawer.OpenGLAvailable()) GTEST_SKIP() << "no OpenGL";
  SetJulian(kMay16Noon);
  view->LoadCache();
  drawer.StartDrawing();
  ASSERT_TRUE(drawer.IsDrawing());
  view->ImmediatelyDrawChangedFields(true);
  const TEditTimeView::DrawCounts start = view->GetDrawCounts();
  EXPECT_EQ(start.wholeViews, 1);
  view->ImmediatelyDrawChangedFields(false);
  EXPECT_EQ(view->GetDrawCounts().draws, start.draws) << "no change: nothing drawn";
  EXPECT_EQ(view->GetDrawCounts().flushes, start.flushes) << "no change: no flush";

  SetJulian(kMay16Noon + 1.0 / kSecondsPerDay);  // 9701: reload and draw what changed
  EXPECT_EQ(view->GetDrawCounts().draws, start.draws + 1) << "once, though the situation hands 9701 on too";
  EXPECT_EQ(view->GetDrawCounts().fieldsDrawn, start.fieldsDrawn + 1) << "the seconds alone";
  EXPECT_EQ(view->GetDrawCounts().wholeViews, start.wholeViews);
  EXPECT_EQ(view->GetDrawCounts().flushes, start.flushes + 1);

  SetJulian(kMay16Noon + 1.0 + 1.0 / kSecondsPerDay);  // the day, a text field: the whole view
  EXPECT_EQ(view->GetDrawCounts().wholeViews, start.wholeViews + 1);
  drawer.StopDrawing();
  LView::OutOfFocus(nullptr);
}

TEST_F(TimePanels, AValueListGivesTheRecordsAndAPlaceOffTheEarthShowsUniversalTime) {
  TEditTimeView* view = MakeView(false, true);
  view->LoadCacheFromValueList(nullptr);
  EXPECT_DOUBLE_EQ(view->GetJulianDate(), 2451545.0);
  TValueList list(1, 2);
  list.SetDouble(10090, 1, kMay16Noon, 1, 18, false);
  list.Set(10089, 9, LStr255("Earth"), false);
  list.SetInt32(10089, 13, -18000, false);  // five hours west
  list.SetBoolean(10089, 14, true, false);  // and daylight saving
  view->LoadCacheFromValueList(&list);
  EXPECT_EQ(view->GetLocalDateTime().hour, 8);
  EXPECT_TRUE(view->GetDSTCheckbox()->IsVisible());
  list.Set(10089, 9, LStr255("Mars"), false);
  view->LoadCacheFromValueList(&list);
  EXPECT_TRUE(view->HasNoLocalTime());
  EXPECT_EQ(view->GetLocalDateTime().hour, 12);
  EXPECT_FALSE(view->GetDSTCheckbox()->IsVisible());
}

TEST_F(TimePanels, SunRiseTransitAndSetThatAreNotFoundLeaveTheTimeAndAreHandled) {
  TEditTimeView* view = MakeView(false);
  SetJulian(kMay16Noon);
  view->LoadCache();
  for (CommandT command : {TEditTimeView::cmd_SunRise, TEditTimeView::cmd_SunSet, TEditTimeView::cmd_SunTransit}) {
    EXPECT_TRUE(view->ObeyCommand(command, nullptr));
    EXPECT_DOUBLE_EQ(Julian(), kMay16Noon);
  }
}

TEST_F(TimePanels, TheEditTextFormLaysTheDateOutInTheSystemsOrder) {
  UInternationalDateAndTime& intl = UInternationalDateAndTime::Get();
  const UInt32 saved = intl.fDateOrder;
  intl.fDateOrder = 1;  // day, month, year
  TEditTimeView* view = MakeView(true);
  intl.fDateOrder = saved;
  Rect day, month, year, era, hour, minute;
  Field(view, TDayField::kPaneID)->CalcLocalFrameRect(day);
  Field(view, TMonthField::kPaneID)->CalcLocalFrameRect(month);
  Field(view, TYearField::kPaneID)->CalcLocalFrameRect(year);
  Field(view, TBCADField::kPaneID)->CalcLocalFrameRect(era);
  Field(view, THourField::kPaneID)->CalcLocalFrameRect(hour);
  Field(view, TMinuteField::kPaneID)->CalcLocalFrameRect(minute);
  EXPECT_LT(day.right, month.left);
  EXPECT_LT(month.right, year.left);
  EXPECT_EQ(era.left, year.right + 2);
  EXPECT_EQ(hour.left, era.right + 8);
  EXPECT_LT(hour.right, minute.left);
}

// The text form in the sky's scroll-bar strip (175 by 15 pixels) shows every field whole; in a
// pane with room to spare the fields stand 5 pixels above its bottom edge.
TEST_F(TimePanels, TheEditTextFormKeepsEveryFieldWithinItsPane) {
  struct Case {
    SInt16 width, height;
    bool roomToSpare;
  };
  for (const Case& c : {Case{175, 15, false}, Case{320, 32, true}}) {
    TEditTimeView* view = MakeView(true, false, c.width, c.height);
    Rect frame;
    view->CalcLocalFrameRect(frame);
    for (PaneIDT id : {THourField::kPaneID, TMinuteField::kPaneID, TDayField::kPaneID, TMonthField::kPaneID,
                       TYearField::kPaneID, TBCADField::kPaneID}) {
      Rect field;
      Field(view, id)->CalcLocalFrameRect(field);
      EXPECT_GE(field.top, frame.top) << c.height << " pane, field " << id;
      EXPECT_LE(field.bottom, frame.bottom) << c.height << " pane, field " << id;
      if (c.roomToSpare) EXPECT_EQ(field.bottom, frame.bottom - 5) << id;
    }
  }
}

// The LCD form off screen: the strip's face, the hour's digits from the digit picture, and
// the keyboard target's reversed cells.
TEST_F(TimePanels, TheLCDFormDrawsItsDigitsFromTheDigitStrips) {
  auto* content = new TOpenGLView;
  content->PutInside(fWindow.get());
  content->ResizeFrameTo(320, 40, false);
  content->PlaceInSuperImageAt(0, 400, false);
  content->Show();
  TEditTimeView* view = MakeView(false);
  view->PutInside(content);
  view->PlaceInSuperImageAt(0, 4, false);
  TOpenGLDrawer& drawer = content->GetDrawer();
  if (!drawer.OpenGLAvailable()) GTEST_SKIP() << "no OpenGL";
  SetJulian(kMay16Noon + 6.0 * kHour);  // 18:00 UT, 20:00 local
  view->LoadCache();
  std::vector<unsigned char> pixels;
  auto draw = [&] {
    drawer.StartDrawing();
    ASSERT_TRUE(drawer.IsDrawing());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    content->Draw(nullptr);
    glFinish();
    pixels.assign(320 * 40 * 4, 0);
    glReadPixels(0, 0, 320, 40, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    drawer.StopDrawing();
    LView::OutOfFocus(nullptr);
  };
  auto dark = [&](const Rect& r) {  // pixels of ink in a rectangle of the content (port minus offset)
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const std::size_t i = (std::size_t(39 - y) * 320 + x) * 4;
        if (pixels[i] < 80 && pixels[i + 1] < 80 && pixels[i + 2] < 80) ++n;
      }
    return n;
  };
  auto local = [&](TTimeField* field) {
    Rect r, area;
    field->CalcPortFrameRect(r);
    content->CalcPortFrameRect(area);
    return Rect{SInt16(r.top - area.top), SInt16(r.left - area.left), SInt16(r.bottom - area.top),
                SInt16(r.right - area.left)};
  };
  draw();
  TTimeField* hour = Field(view, THourField::kPaneID);
  const Rect hourRect = local(hour);
  // 20:00 local: the hour's digits are dark on the light face (a 12-hour clock shows 8).
  EXPECT_GT(dark(hourRect), 40);
  const Rect secondRect = local(Field(view, TSecondField::kPaneID));
  EXPECT_GT(dark(secondRect), 10);
  // The seconds' digits are big enough to tell apart: each glyph's ink reaches at least 10
  // pixels down and 5 across (the strip was once resampled on its way into OpenGL and drew
  // grey 4 x 8 digits, where 3, 8 and 9 ran together).
  int inkTop = 1000, inkBottom = -1;
  std::vector<int> columns;
  for (int x = secondRect.left; x < secondRect.right; ++x) {
    bool any = false;
    for (int y = secondRect.top; y < secondRect.bottom + 4 && y < 40; ++y) {
      if (dark(Rect{SInt16(y), SInt16(x), SInt16(y + 1), SInt16(x + 1)}) == 0) continue;
      any = true;
      inkTop = std::min(inkTop, y);
      inkBottom = std::max(inkBottom, y);
    }
    if (any) columns.push_back(x);
  }
  EXPECT_GE(inkBottom - inkTop + 1, 10) << "the seconds' ink is " << inkBottom - inkTop + 1 << " pixels high";
  // The ink's columns in runs, one a digit: each at least 5 pixels wide.
  std::vector<int> runs;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i == 0 || columns[i] != columns[i - 1] + 1) runs.push_back(0);
    ++runs.back();
  }
  ASSERT_EQ(runs.size(), 2u) << "two digits of seconds";
  for (int run : runs) EXPECT_GE(run, 5) << "a seconds digit's ink is " << run << " pixels wide";
  auto rgbAt = [&](int x, int y) {
    const std::size_t i = (std::size_t(39 - y) * 320 + x) * 4;
    return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  auto near = [](const std::vector<int>& a, const std::vector<int>& b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > 4) return false;
    return true;
  };
  const std::vector<int> face{181, 194, 163};  // the LCD face of data/interface/make_lcd_images.py
  const std::vector<int> below = rgbAt(hourRect.left + 40, hourRect.bottom);
  EXPECT_TRUE(near(below, face)) << "below the digits: " << below[0] << " " << below[1] << " " << below[2];
  // The corner of the hour's last cell: the face, and the dark cell of the reversed strip
  // while the hour has the keyboard.
  const int cornerX = hourRect.right - 14, cornerY = hourRect.top;
  EXPECT_TRUE(near(rgbAt(cornerX, cornerY), face));
  LCommander::SwitchTarget(hour);
  draw();
  EXPECT_TRUE(near(rgbAt(cornerX, cornerY), std::vector<int>{41, 61, 41}));
}

}  // namespace
