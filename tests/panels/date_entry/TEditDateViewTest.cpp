// The date entry: its fields stand in the locale's order of day, month and year, keep the
// day within the month in the program's calendar, clamp what is typed, move the keyboard
// with Tab and the arrows, and give back the record they edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LHandleStream.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "panels/date_entry/TEditDateField.h"
#include "panels/date_entry/TEditDateString.h"
#include "panels/date_entry/TEditDateView.h"
#include "platform/LocaleDateOrder.h"
#include "platform/Resources.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "ui/fields/TFieldServices.h"

namespace {

constexpr UInt8 kTab = 9, kReturn = 13, kEscape = 27, kLeft = 28, kRight = 29, kUp = 30, kDown = 31;

class KeyClock : public TFieldServices {
 public:
  UInt32 Ticks() override { return fTicks; }
  UInt32 fTicks = 100000;
};

// Stands for the dialog that holds the entry: notes the keys that reach it.
class DialogCommander : public LCommander {
 public:
  DialogCommander() : LCommander(static_cast<LCommander*>(nullptr)) {}
  bool HandleKeyPress(const EventRecord& event) override {
    fKeys.push_back(UInt8(event.message & 0xFF));
    return true;
  }
  std::vector<UInt8> fKeys;
};

OstrelDateTimeRec Date(SInt32 year, SInt16 month, SInt16 day, SInt16 hour = 0, SInt16 minute = 0, SInt16 second = 0) {
  OstrelDateTimeRec r;
  r.year = year;
  r.month = month;
  r.day = day;
  r.hour = hour;
  r.minute = minute;
  r.second = second;
  r.dayOfWeek = 3;
  return r;
}

std::string Text(const TEditDateField* field) {
  const LStr255& t = field->GetText();
  return ToStdString(t);
}

class DateEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    TFieldServices::Set(&fClock);
    LWindow::sMakeSystemWindows = false;
    LCommander::ForceTargetSwitch(nullptr);
    fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(400, 200, false);
    fWindow->Show();
    fSavedOrder = UInternationalDateAndTime::Get().fDateOrder;
  }
  void TearDown() override {
    LCommander::ForceTargetSwitch(nullptr);
    fWindow.reset();
    LWindow::sMakeSystemWindows = true;
    TFieldServices::Set(nullptr);
    UInternationalDateAndTime::Get().fDateOrder = fSavedOrder;
  }

  TEditDateView* MakeView(TEditDateView::Parts parts = {}, UInt32 order = 0, SInt32 userCon = 0) {
    UInternationalDateAndTime::Get().fDateOrder = order;
    SPaneInfo info;
    info.paneID = 'Date';
    info.width = 320;
    info.height = 30;
    info.left = 10;
    info.top = 10;
    info.userCon = userCon;
    info.visible = info.enabled = true;
    auto* view = new TEditDateView(info, SViewInfo(), &fDialog, parts);
    view->PutInside(fWindow.get());
    view->FinishCreate();
    return view;
  }
  TEditDateField* Field(TEditDateView* view, PaneIDT id) {
    TEditDateField* field = view->FindField(id);
    EXPECT_NE(field, nullptr);
    return field;
  }
  static EventRecord Key(UInt8 c, UInt16 modifiers = 0) {
    EventRecord e;
    e.what = keyDown;
    e.message = c;
    e.modifiers = modifiers;
    return e;
  }
  void Press(UInt8 c, UInt16 modifiers = 0) { LCommander::GetTarget()->ProcessKeyPress(Key(c, modifiers)); }
  // Digits typed quickly one after the other, into the field given the keyboard.
  void Type(TEditDateField* field, const std::string& digits) {
    LCommander::SwitchTarget(field);
    for (char c : digits) {
      fClock.fTicks += 10;
      Press(UInt8(c));
    }
    fClock.fTicks += 1000;
  }
  static OstrelDateTimeRec Got(TEditDateView* view) {
    OstrelDateTimeRec r;
    view->GetDate(r);
    return r;
  }
  // The panes of the view from left to right.
  static std::vector<PaneIDT> LeftToRight(TEditDateView* view) {
    std::vector<LPane*> panes(view->GetSubPanes().begin(), view->GetSubPanes().end());
    std::sort(panes.begin(), panes.end(), [](LPane* a, LPane* b) {
      Rect ra, rb;
      a->CalcLocalFrameRect(ra);
      b->CalcLocalFrameRect(rb);
      return ra.left < rb.left;
    });
    std::vector<PaneIDT> ids;
    for (LPane* p : panes) ids.push_back(p->GetPaneID());
    return ids;
  }
  static Rect Frame(LPane* pane) {
    Rect r;
    pane->CalcLocalFrameRect(r);
    return r;
  }

  KeyClock fClock;
  DialogCommander fDialog;
  std::unique_ptr<LWindow> fWindow;
  UInt32 fSavedOrder = 0;
};

constexpr PaneIDT kY = TEditDateView::kYearPaneID, kM = TEditDateView::kMonthPaneID, kD = TEditDateView::kDayPaneID,
                  kE = TEditDateView::kEraPaneID, kH = TEditDateView::kHourPaneID,
                  kMi = TEditDateView::kMinutePaneID, kS = TEditDateView::kSecondPaneID,
                  kA = TEditDateView::kAMPMPaneID;

// The locale's date format (glibc's D_FMT) decides the order of the date fields; the time
// stays to their right; Tab goes through the time first, then the date in reading order
// with the era after the year, and wraps round.
TEST_F(DateEntry, DateFieldsStandInTheOrderOfTheLocalesDateFormat) {
  struct Case {
    const char* locale;
    const char* format;
    std::vector<PaneIDT> date;  // left to right
  };
  const std::vector<Case> cases = {
      {"en_US", "%m/%d/%Y", {kM, kD, kY, kE}},
      {"de_DE", "%d.%m.%Y", {kD, kM, kY, kE}},
      {"ja_JP", "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", {kY, kE, kM, kD}},
      {"month-year-day", "%m/%Y/%d", {kM, kY, kE, kD}},
      {"day-year-month", "%d/%Y/%m", {kD, kY, kE, kM}},
      {"year-day-month", "%Y/%d/%m", {kY, kE, kD, kM}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const int order = DateOrderOfFormat(c.format);
    ASSERT_GE(order, 0);
    TEditDateView::Parts parts;
    parts.showEra = parts.twelveHour = true;
    TEditDateView* view = MakeView(parts, UInt32(order));
    std::vector<PaneIDT> expected = c.date;
    for (PaneIDT id : {kH, kMi, kS, kA}) expected.push_back(id);
    EXPECT_EQ(LeftToRight(view), expected);

    // Tab order: hour, minute, second, AM/PM, then the date as read.
    std::vector<PaneIDT> tabOrder = {kH, kMi, kS, kA};
    tabOrder.insert(tabOrder.end(), c.date.begin(), c.date.end());
    LCommander::SwitchTarget(Field(view, kH));
    for (std::size_t i = 1; i <= tabOrder.size(); ++i) {
      Press(kTab);
      EXPECT_EQ(static_cast<TEditDateField*>(LCommander::GetTarget())->GetPaneID(), tabOrder[i % tabOrder.size()])
          << "tab " << i;
    }
    Press(kTab, shiftKey);
    EXPECT_EQ(LCommander::GetTarget(), Field(view, c.date.back())) << "Shift+Tab goes back";
    LCommander::ForceTargetSwitch(nullptr);
    delete view;
  }
}

// Day-month-year in 12-hour form, measured: the gaps are the separators, 8 pixels between
// date and time, 2 before AM/PM and the era, 13 at the right edge.
TEST_F(DateEntry, FieldsAndSeparatorsAreLaidFromTheRightEdgeWithoutOverlap) {
  TEditDateView::Parts parts;
  parts.showEra = parts.twelveHour = true;
  TEditDateView* view = MakeView(parts, 1);
  const Rect day = Frame(Field(view, kD)), month = Frame(Field(view, kM)), year = Frame(Field(view, kY)),
             era = Frame(Field(view, kE)), hour = Frame(Field(view, kH)), minute = Frame(Field(view, kMi)),
             second = Frame(Field(view, kS)), ampm = Frame(Field(view, kA));
  const Rect d0 = view->GetDateSeparatorRect(0), d1 = view->GetDateSeparatorRect(1);
  const Rect t0 = view->GetTimeSeparatorRect(0), t1 = view->GetTimeSeparatorRect(1);
  EXPECT_EQ(ampm.right, 320 - 13);
  EXPECT_EQ(second.right, ampm.left - 2);
  EXPECT_EQ(t1.right, second.left);
  EXPECT_EQ(minute.right, t1.left);
  EXPECT_EQ(t0.right, minute.left);
  EXPECT_EQ(hour.right, t0.left);
  EXPECT_EQ(era.right, hour.left - 8);
  EXPECT_EQ(era.left, year.right + 2);
  EXPECT_EQ(d0.right, year.left) << "the first date separator stands next to the last item";
  EXPECT_EQ(month.right, d0.left);
  EXPECT_EQ(d1.right, month.left);
  EXPECT_EQ(day.right, d1.left);
  EXPECT_GT(day.left, 0);
  for (const Rect& r : {day, month, year, era, hour, minute, second, ampm, d0, d1, t0, t1}) {
    EXPECT_EQ(r.bottom, 30 - 5);
    EXPECT_GT(r.right, r.left);
  }
  // Without time the date ends at the right margin; without the date no date separator.
  TEditDateView::Parts dateOnly;
  dateOnly.showTime = false;
  TEditDateView* date = MakeView(dateOnly, 0);
  EXPECT_EQ(Frame(Field(date, kY)).right, 320 - 13);
  EXPECT_EQ(date->FindField(kH), nullptr);
  EXPECT_EQ(date->GetTimeSeparatorRect(0).right, date->GetTimeSeparatorRect(0).left);
  TEditDateView::Parts timeOnly;
  timeOnly.showDate = false;
  TEditDateView* time = MakeView(timeOnly, 0);
  EXPECT_EQ(time->FindField(kY), nullptr);
  EXPECT_EQ(time->GetDateSeparatorRect(1).right, time->GetDateSeparatorRect(1).left);
  EXPECT_EQ(time->FindField(kA), nullptr) << "24-hour form";
}

TEST_F(DateEntry, TheTwelveHourFormShowsAndTakesBackTheHour) {
  TEditDateView::Parts parts;
  parts.twelveHour = true;
  TEditDateView* view = MakeView(parts);
  TEditDateField* hour = Field(view, kH);
  TEditDateField* ampm = Field(view, kA);
  struct Case {
    SInt16 hour;
    const char* shown;
    SInt32 pm;
  };
  const Case cases[] = {{0, "12", 0}, {1, "1", 0}, {11, "11", 0}, {12, "12", 1}, {13, "1", 1}, {15, "3", 1},
                        {23, "11", 1}};
  for (const Case& c : cases) {
    view->SetDate(Date(2024, 5, 16, c.hour, 30));
    EXPECT_EQ(Text(hour), c.shown) << c.hour;
    EXPECT_EQ(ampm->GetValue(), c.pm) << c.hour;
    EXPECT_EQ(Got(view).hour, c.hour) << "SetDate changes nothing";
  }
  view->SetDate(Date(2024, 5, 16, 15, 30));
  ampm->SetValue(0);
  EXPECT_EQ(Got(view).hour, 3);
  EXPECT_EQ(Got(view).minute, 30);
  Type(hour, "12");
  EXPECT_EQ(Got(view).hour, 0) << "12 AM is midnight";
  ampm->AddOne();
  EXPECT_EQ(Got(view).hour, 12) << "12 PM is noon";
  Type(hour, "7");
  EXPECT_EQ(Got(view).hour, 19);
}

// Typing, arrows and the wheel never leave a field's range; a quick second digit extends
// the number, one after the typing pause starts a new one.
TEST_F(DateEntry, ValuesAreClampedSilentlyToTheirRanges) {
  TEditDateView* view = MakeView();
  view->SetDate(Date(2024, 12, 7, 7, 59, 7));
  TEditDateField* year = Field(view, kY);
  TEditDateField* month = Field(view, kM);
  TEditDateField* day = Field(view, kD);
  TEditDateField* hour = Field(view, kH);
  TEditDateField* minute = Field(view, kMi);
  TEditDateField* second = Field(view, kS);
  EXPECT_EQ(Text(minute), "59");
  EXPECT_EQ(Text(second), "07");
  EXPECT_EQ(Text(hour), "7");
  EXPECT_EQ(Text(day), "7");

  LCommander::SwitchTarget(month);
  Press(kUp);
  EXPECT_EQ(month->GetValue(), 12) << "no wrap past 12";
  LCommander::SwitchTarget(minute);
  Press('+');
  EXPECT_EQ(minute->GetValue(), 59);

  Type(month, "25");
  EXPECT_EQ(month->GetValue(), 12) << "25 clamped";
  LCommander::SwitchTarget(month);
  Press('2');
  fClock.fTicks += 100;  // 1.67 s, past the 1.25 s pause
  Press('5');
  EXPECT_EQ(month->GetValue(), 5);
  Type(minute, "75");
  EXPECT_EQ(minute->GetValue(), 59);
  Type(year, "1995");
  EXPECT_EQ(Got(view).year, 1995);
  Type(year, "99999999999");
  EXPECT_EQ(year->GetValue(), 9999) << "many digits neither overflow nor pass the range";
  Type(year, "0");
  EXPECT_EQ(year->GetValue(), 1) << "there is no year 0";
  Type(hour, "24");
  EXPECT_EQ(Got(view).hour, 24) << "the 24-hour form reaches 24";
  Type(day, "0");
  EXPECT_EQ(day->GetValue(), 1);
  LCommander::SwitchTarget(day);
  Press(kDown);
  EXPECT_EQ(day->GetValue(), 1);
  day->ScrollWheelMovedSelf(Point{}, 0, 0, 3);
  EXPECT_EQ(day->GetValue(), 2) << "one step per wheel event";
  day->ScrollWheelMovedSelf(Point{}, 0, 0, -1);
  EXPECT_EQ(day->GetValue(), 1);
  EXPECT_TRUE(day->ObeyCommand(TEditDateField::cmd_AddOne, nullptr));
  EXPECT_EQ(Got(view).day, 2);
  EXPECT_TRUE(day->ObeyCommand(TEditDateField::cmd_SubtractOne, nullptr));
  EXPECT_EQ(Got(view).day, 1);
  const OstrelDateTimeRec r = Got(view);
  EXPECT_EQ(r.minute, 59);
  EXPECT_EQ(r.month, 5);
  EXPECT_EQ(r.dayOfWeek, 3) << "never changed";
}

// The day's maximum follows the month and the year in the program's calendar: the Julian
// leap rule before the reform of 1582, the Gregorian after; a day beyond the new month's
// end becomes its last day.
TEST_F(DateEntry, TheDayFollowsTheLengthOfTheMonthInTheProgramsCalendar) {
  struct Case {
    const char* what;
    OstrelDateTimeRec start;
    PaneIDT field;
    SInt32 value;
    SInt16 day;     // the day after the change
    SInt16 last;    // the day field's maximum after it
  };
  const Case cases[] = {
      {"31 March 2024 to February", Date(2024, 3, 31), kM, 2, 29, 29},
      {"31 March 2023 to February", Date(2023, 3, 31), kM, 2, 28, 28},
      {"31 March to April", Date(2024, 3, 31), kM, 4, 30, 30},
      {"29 February 2000 to 1900", Date(2000, 2, 29), kY, 1900, 28, 28},
      {"29 February 2000 to 1600", Date(2000, 2, 29), kY, 1600, 29, 29},
      {"29 February 1504 to 1500 (Julian leap)", Date(1504, 2, 29), kY, 1500, 29, 29},
      {"29 February 1504 to 1700", Date(1504, 2, 29), kY, 1700, 28, 28},
      {"29 February 1580 to 1582", Date(1580, 2, 29), kY, 1582, 28, 28},
      {"15 October 1582 to 31st", Date(1582, 10, 15), kD, 31, 31, 31},
      {"28 February 1 AD to BC (1 BC is leap)", Date(1, 2, 28), kE, 0, 28, 29},
      {"29 February 5 BC to AD", Date(-5, 2, 29), kE, 1, 28, 28},
  };
  TEditDateView::Parts parts;
  parts.showEra = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TEditDateView* view = MakeView(parts);
    view->SetDate(c.start);
    Field(view, c.field)->SetValue(c.value);
    EXPECT_EQ(Got(view).day, c.day);
    EXPECT_EQ(Field(view, kD)->GetValue(), c.day);
    EXPECT_EQ(Field(view, kD)->GetMaxValue(), c.last);
    delete view;
  }
}

// A day the record's month does not have cannot be typed after SetDate, and a day given
// beyond its month is kept until the day or the month is edited.
TEST_F(DateEntry, TheDayRangeFollowsTheRecordGivenBySetDate) {
  TEditDateView* view = MakeView();
  view->SetDate(Date(2023, 4, 30));
  Type(Field(view, kD), "31");
  EXPECT_EQ(Got(view).day, 30);
  view->SetDate(Date(2023, 2, 31));
  EXPECT_EQ(Field(view, kD)->GetValue(), 28);
  EXPECT_EQ(Got(view).day, 31) << "shown clamped, kept until edited";
  Field(view, kM)->SetValue(3);
  EXPECT_EQ(Got(view).day, 31);
  Field(view, kM)->SetValue(4);
  EXPECT_EQ(Got(view).day, 30);
}

TEST_F(DateEntry, TheEraNegatesTheYear) {
  TEditDateView::Parts parts;
  parts.showEra = true;
  TEditDateView* view = MakeView(parts);
  TEditDateField* era = Field(view, kE);
  view->SetDate(Date(500, 6, 1));
  EXPECT_EQ(Text(era), "AD");
  era->SetValue(0);
  EXPECT_EQ(Text(era), "BC");
  EXPECT_EQ(Got(view).year, -500);
  LCommander::SwitchTarget(era);
  Press(kUp);
  EXPECT_EQ(Got(view).year, 500) << "a step toggles";
  Press(kDown);
  EXPECT_EQ(Got(view).year, -500);
  Type(Field(view, kY), "44");
  EXPECT_EQ(Got(view).year, -44) << "typed while BC";
  view->SetDate(Date(-1200, 1, 1));
  EXPECT_EQ(Field(view, kY)->GetValue(), 1200);
  EXPECT_EQ(era->GetValue(), 0) << "a year before 1 shows BC";

  // Without the era field a year before 1 is kept until the year is edited.
  TEditDateView* plain = MakeView();
  plain->SetDate(Date(-500, 6, 1));
  EXPECT_EQ(Got(plain).year, -500);
  Field(plain, kM)->SetValue(7);
  EXPECT_EQ(Got(plain).year, -500);
  Type(Field(plain, kY), "12");
  EXPECT_EQ(Got(plain).year, 12);
}

// Tab and the arrows move the keyboard; Return and Escape reach the dialog; a click gives
// a field the keyboard, a second click steps it.
TEST_F(DateEntry, KeysAndClicksMoveTheKeyboardAndReturnReachesTheDialog) {
  TEditDateView* view = MakeView({}, 1);
  view->SetDate(Date(2024, 5, 16, 10, 20, 30));
  TEditDateField* day = Field(view, kD);
  TEditDateField* month = Field(view, kM);
  LCommander::SwitchTarget(day);
  Press(kRight);
  EXPECT_EQ(LCommander::GetTarget(), month);
  Press(kLeft);
  EXPECT_EQ(LCommander::GetTarget(), day);
  for (UInt8 c : {kReturn, kEscape}) Press(c);
  EXPECT_EQ(fDialog.fKeys, (std::vector<UInt8>{kReturn, kEscape}));
  EXPECT_EQ(LCommander::GetTarget(), day);
  EXPECT_FALSE(day->ProcessKeyPress(Key('z')));
  EXPECT_FALSE(day->ProcessKeyPress(Key(kUp, cmdKey))) << "command keys are the menus'";
  EXPECT_EQ(day->GetValue(), 16);

  SMouseDownEvent click;
  month->ClickSelf(click);
  EXPECT_EQ(LCommander::GetTarget(), month);
  EXPECT_EQ(Got(view).month, 5) << "the first click only takes the keyboard";
  month->ClickSelf(click);
  EXPECT_EQ(Got(view).month, 6);

  // A click beside the fields gives the view the keyboard; Tab then enters the fields.
  view->ClickSelf(click);
  EXPECT_EQ(LCommander::GetTarget(), view);
  Press(kTab);
  EXPECT_NE(dynamic_cast<TEditDateField*>(LCommander::GetTarget()), nullptr);
}

TEST_F(DateEntry, TheFocusRingShowsWhileTheEntryHasTheKeyboardUnlessItsUserConstantIsSet) {
  TEditDateView* view = MakeView();
  EXPECT_FALSE(view->ShowsFocusRing());
  LCommander::SwitchTarget(Field(view, kD));
  EXPECT_TRUE(view->ShowsFocusRing());
  LCommander::SwitchTarget(&fDialog);
  EXPECT_FALSE(view->ShowsFocusRing());
  TEditDateView* quiet = MakeView({}, 0, 1);
  LCommander::SwitchTarget(Field(quiet, kD));
  EXPECT_FALSE(quiet->ShowsFocusRing());
}

// A layout makes the view through the class registry and its eight flags choose the parts.
TEST_F(DateEntry, ALayoutMakesTheViewWithThePartsItsFlagsChoose) {
  TEditDateView::RegisterClass();
  LayoutResource layout;
  std::string error;
  ASSERT_TRUE(ParseLayoutText("object 'EdDt'\n"
                              "  pane id='Date' size=320,30 at=10,60\n"
                              "  view\n"
                              "  int16 0\n"
                              "  bool 1 0 1 1 1 0 1 0\n",
                              layout, &error))
      << error;
  LHandleStream stream;
  UReanimator::WriteObjectData(layout.objects.at(0), stream);
  stream.SetMarker(0, streamFrom_Start);
  LCommander* const savedDefault = LCommander::sDefaultCommander;
  LCommander::sDefaultCommander = &fDialog;
  SCreatedObject made = URegistrar::Create(TEditDateView::class_ID, &stream);
  LCommander::sDefaultCommander = savedDefault;
  ASSERT_TRUE(made);
  auto* view = dynamic_cast<TEditDateView*>(made.pane);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetSuperCommander(), &fDialog);
  view->PutInside(fWindow.get());
  view->FinishCreate();
  const TEditDateView::Parts& parts = view->GetParts();
  EXPECT_TRUE(parts.showDate && parts.fiveDigitYear && parts.showEra && parts.showTime && parts.twelveHour);
  for (PaneIDT id : {kY, kM, kD, kE, kH, kMi, kS, kA}) EXPECT_NE(view->FindField(id), nullptr);
  view->SetDate(Date(2024, 5, 16, 21, 5, 0));
  EXPECT_EQ(Text(Field(view, kH)), "9");

  LayoutResource plain;
  ASSERT_TRUE(ParseLayoutText("object 'EdDt'\n  pane id='Date' size=200,30\n  view\n  int16 0\n  bool 1 0 0 0 0 0 0 0\n",
                              plain, &error));
  LHandleStream dateOnly;
  UReanimator::WriteObjectData(plain.objects.at(0), dateOnly);
  dateOnly.SetMarker(0, streamFrom_Start);
  TEditDateView* second = static_cast<TEditDateView*>(URegistrar::Create(TEditDateView::class_ID, &dateOnly).pane);
  second->PutInside(fWindow.get());
  second->FinishCreate();
  EXPECT_EQ(second->FindField(kH), nullptr);
  EXPECT_EQ(second->FindField(kE), nullptr);
  EXPECT_NE(second->FindField(kY), nullptr);
}

// The five-digit year field is wider than the four-digit one by the width of "-".
TEST_F(DateEntry, TheFiveDigitFlagWidensTheYearField) {
  TEditDateView* four = MakeView();
  TEditDateView::Parts parts;
  parts.fiveDigitYear = true;
  TEditDateView* five = MakeView(parts);
  const Rect a = Frame(Field(four, kY)), b = Frame(Field(five, kY));
  EXPECT_GT(b.right - b.left, a.right - a.left);
}

}  // namespace
