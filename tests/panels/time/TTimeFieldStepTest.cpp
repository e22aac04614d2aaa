// The date and time display's sub-fields stepped, edited and typed into: the day, hour,
// minute and second steps against dates worked out apart from the program (ERFA and a
// Julian-calendar day count, tests/fixtures/panels/make_time_steps.py), the year, month and
// era edits of the local record, and typing with the typing pause.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TimePanelsFixture.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "panels/time/TAMPMField.h"
#include "panels/time/TBCADField.h"
#include "panels/time/TDayField.h"
#include "panels/time/THourField.h"
#include "panels/time/TMinuteField.h"
#include "panels/time/TMonthField.h"
#include "panels/time/TSecondField.h"
#include "panels/time/TYearField.h"
#include "tests/support/BuildFolders.h"

namespace {

using timepanelstest::TimePanels;

struct StepCase {
  std::string kind;
  int step;
  double start, expected;
  int year, month, day, hour, minute, second;
};

std::vector<StepCase> ReadStepCases() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/panels/time_steps.txt");
  std::vector<StepCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    StepCase c;
    fields >> c.kind >> c.step >> c.start >> c.expected >> c.year >> c.month >> c.day >> c.hour >> c.minute >> c.second;
    cases.push_back(c);
  }
  return cases;
}

PaneIDT PaneOfKind(const std::string& kind) {
  if (kind == "day") return TDayField::kPaneID;
  if (kind == "hour") return THourField::kPaneID;
  if (kind == "minute") return TMinuteField::kPaneID;
  return TSecondField::kPaneID;
}

TEST_F(TimePanels, DayHourMinuteAndSecondStepsCarryAcrossMonthsYearsAndTheCalendarChange) {
  const std::vector<StepCase> cases = ReadStepCases();
  ASSERT_GE(cases.size(), 10u);
  fUniversal.fOn = true;  // the records compared are universal time
  TEditTimeView* view = MakeView(true);
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.kind + " " + std::to_string(c.step) + " from " + std::to_string(c.start));
    SetJulian(c.start);
    view->LoadCache();
    TTimeField* field = Field(view, PaneOfKind(c.kind));
    const bool commit = c.step > 0 ? field->AddOne() : field->SubtractOne();
    EXPECT_FALSE(commit) << "the step is applied to the situation already";
    EXPECT_NEAR(Julian(), c.expected, 1e-9);
    const OstrelDateTimeRec& shown = view->GetUniversalDateTime();
    EXPECT_EQ(shown.year, c.year);
    EXPECT_EQ(shown.month, c.month);
    EXPECT_EQ(shown.day, c.day);
    EXPECT_EQ(shown.hour, c.hour);
    EXPECT_EQ(shown.minute, c.minute);
    EXPECT_EQ(shown.second, c.second);
  }
}

// Year, month and era steps edit the local record; the display commits it.
TEST_F(TimePanels, YearMonthAndEraStepsEditTheLocalRecordSkippingTheYearZero) {
  TEditTimeView* view = MakeView(true);
  struct Case {
    PaneIDT field;
    bool up;
    OstrelDateTimeRec from;
    SInt32 year;
    SInt16 month, day;
  };
  auto rec = [](SInt32 y, SInt16 m, SInt16 d) {
    OstrelDateTimeRec r;
    r.year = y;
    r.month = m;
    r.day = d;
    r.hour = 12;
    return r;
  };
  const Case cases[] = {
      {TYearField::kPaneID, false, rec(1, 6, 1), -1, 6, 1},
      {TYearField::kPaneID, true, rec(-1, 6, 1), 1, 6, 1},
      {TBCADField::kPaneID, true, rec(5, 6, 1), -5, 6, 1},
      {TMonthField::kPaneID, true, rec(2023, 12, 10), 2024, 1, 10},
      {TMonthField::kPaneID, false, rec(1, 1, 10), -1, 12, 10},
      {TMonthField::kPaneID, true, rec(2023, 1, 31), 2023, 2, 28},
      {TMonthField::kPaneID, true, rec(2023, 1, 29), 2023, 2, 29},
      {TMonthField::kPaneID, false, rec(2023, 5, 31), 2023, 4, 30},
  };
  for (const Case& c : cases) {
    view->GetLocalDateTime() = c.from;
    TTimeField* field = Field(view, c.field);
    EXPECT_TRUE(c.up ? field->AddOne() : field->SubtractOne()) << "the display still commits";
    const OstrelDateTimeRec& local = view->GetLocalDateTime();
    EXPECT_EQ(local.year, c.year) << c.from.year << "-" << c.from.month << "-" << c.from.day;
    EXPECT_EQ(local.month, c.month);
    EXPECT_EQ(local.day, c.day);
  }
  // Year -1 is shown as 1 with the BC text.
  view->GetLocalDateTime() = rec(-1, 3, 3);
  EXPECT_EQ(Text(Field(view, TYearField::kPaneID)), "1");
  EXPECT_EQ(Text(Field(view, TBCADField::kPaneID)), "BC");
}

TEST_F(TimePanels, TwentyNinthOfFebruaryInACommonYearIsCommittedAsTheFirstOfMarch) {
  TEditTimeView* view = MakeView(true);
  SetJulian(2459974.0);  // 2023 January 29, 12:00 UT (ERFA)
  view->LoadCache();
  ASSERT_EQ(view->GetLocalDateTime().day, 29);
  LCommander::SwitchTarget(Field(view, TMonthField::kPaneID));
  Press('+');
  EXPECT_EQ(view->GetLocalDateTime().month, 3);
  EXPECT_EQ(view->GetLocalDateTime().day, 1);
}

// Keys typed into one field: their digits and whether each came after the typing pause.
struct TypingCase {
  PaneIDT field;
  SInt16 month;  // the local month while typing (the day's validity)
  const char* keys;
  bool pauseBeforeSecond;
  int expected;
};

TEST_F(TimePanels, TypedDigitsExtendTheEntryUntilTheTypingPauseOrAnImpossibleValue) {
  TEditTimeView* view = MakeView(true);
  const TypingCase cases[] = {
      {TDayField::kPaneID, 4, "31", false, 1},     // April has no 31st: the 1 starts again
      {TDayField::kPaneID, 5, "31", false, 31},
      {TMinuteField::kPaneID, 5, "75", false, 5},  // 75 is no minute
      {TMinuteField::kPaneID, 5, "45", false, 45},
      {TMinuteField::kPaneID, 5, "45", true, 5},   // after the pause the 5 replaces
      {TSecondField::kPaneID, 5, "59", false, 59},
      {TMonthField::kPaneID, 5, "12", false, 12},
      {TMonthField::kPaneID, 5, "13", false, 3},
      {TYearField::kPaneID, 5, "2030", false, 2030},
  };
  for (const TypingCase& c : cases) {
    SetJulian(2460447.0);  // 2024 May 16, 12:00 UT (ERFA)
    view->LoadCache();
    view->GetLocalDateTime().month = c.month;
    TTimeField* field = Field(view, c.field);
    LCommander::SwitchTarget(field);
    view->GetLocalDateTime().month = c.month;
    ASSERT_TRUE(field->DoKey(c.keys[0], true));
    for (const char* k = c.keys + 1; *k != 0; ++k) {
      const bool newEntry = c.pauseBeforeSecond && k == c.keys + 1;
      ASSERT_TRUE(field->DoKey(*k, newEntry));
    }
    const OstrelDateTimeRec& local = view->GetLocalDateTime();
    const int value = c.field == TDayField::kPaneID      ? local.day
                      : c.field == TMinuteField::kPaneID ? local.minute
                      : c.field == TSecondField::kPaneID ? local.second
                      : c.field == TMonthField::kPaneID  ? local.month
                                                         : local.year;
    EXPECT_EQ(value, c.expected) << c.keys;
  }
  EXPECT_FALSE(Field(view, TDayField::kPaneID)->DoKey('x', false)) << "a letter goes up the chain";
}

// The typing pause, through the key handling: keys 0.5 s apart continue the entry, keys a
// pause apart start again; each typed key is committed.
TEST_F(TimePanels, TheTypingPauseDecidesWhetherAKeyContinuesTheEntry) {
  TEditTimeView* view = MakeView(true);
  SetJulian(2460447.0);
  view->LoadCache();
  TTimeField* year = Field(view, TYearField::kPaneID);
  LCommander::SwitchTarget(year);
  fKeys.fTicks += 200;  // long after the last key
  for (char k : std::string("2030")) {
    Press(UInt8(k));
    fKeys.fTicks += 30;  // half a second
  }
  EXPECT_EQ(view->GetLocalDateTime().year, 2030);
  EXPECT_NEAR(Julian(), 2462638.0, 1e-5) << "committed: 2030 May 16, 12:00 UT (ERFA)";
  fKeys.fTicks += 76;  // past the 1.25 s pause
  Press('9');
  EXPECT_EQ(view->GetLocalDateTime().year, 9);
}

TEST_F(TimePanels, InATwelveHourClockTypedHoursKeepTheAfternoon) {
  UInternationalDateAndTime& intl = UInternationalDateAndTime::Get();
  const UInt8 savedCycle = intl.fTimeCycle;
  intl.fTimeCycle = 255;
  TEditTimeView* view = MakeView(true);
  SetJulian(2460447.0 + 1.0 / 24.0);  // 13:00 UT, 15:00 local
  view->LoadCache();
  auto* hour = static_cast<THourField*>(Field(view, THourField::kPaneID));
  EXPECT_EQ(Text(hour), "3");
  EXPECT_EQ(Text(Field(view, TAMPMField::kPaneID)), std::string(reinterpret_cast<const char*>(
                                                                    intl.fEveningString.ConstTextPtr()),
                                                                intl.fEveningString.Length()));
  ASSERT_TRUE(hour->DoKey('1', true));
  EXPECT_EQ(view->GetLocalDateTime().hour, 13);
  ASSERT_TRUE(hour->DoKey('1', false));
  EXPECT_EQ(view->GetLocalDateTime().hour, 23);
  // A or P moves the hour by 12; other letters are refused; case does not matter.
  TTimeField* ampm = Field(view, TAMPMField::kPaneID);
  EXPECT_TRUE(ampm->DoKey('a', true));
  EXPECT_EQ(view->GetLocalDateTime().hour, 11);
  EXPECT_FALSE(ampm->DoKey('a', true));
  EXPECT_FALSE(ampm->DoKey('x', true));
  EXPECT_TRUE(Field(view, TBCADField::kPaneID)->DoKey('b', true));
  EXPECT_LT(view->GetLocalDateTime().year, 0);
  intl.fTimeCycle = savedCycle;
}

}  // namespace
