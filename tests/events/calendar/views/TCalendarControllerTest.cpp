// The calendar browser and its controller: sorting and typing, check boxes, the filters of
// the show popup and the search field, the manager's changes, deleting after a question and
// copying as iCalendar text that an outside reader reads.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "events/calendar/TCalendarWatcher.h"
#include "events/calendar/views/TCalendarController.h"
#include "events/calendar/views/TCalendarEventBrowser.h"
#include "events/calendar/views/TCalendarView.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/UPasteboard.h"
#include "framework/LControl.h"
#include "platform/Handles.h"
#include "render/LWindow.h"
#include "tests/events/calendar/views/CalendarViewsFixture.h"
#include "ui/alerts/UModalDialogs.h"

namespace calendarviewstest {
namespace {

LStr255 L(const char* s) { return LStr255(s); }

class Controller : public CalendarSky {
 protected:
  void SetUp() override {
    CalendarSky::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    LoadCalendars();
    ASSERT_NE(MakeMonthView(), nullptr);
    ASSERT_NE(MakeController(), nullptr);
    fBrowser = fController->GetBrowser();
    ASSERT_NE(fBrowser, nullptr);
  }
  TCalendarBrowserEventItem* EventRow(const char* summary) {
    for (TDataBrowserItem* row = fBrowser->GetItems().GetCount() > 0 ? fBrowser->GetShownRow(0) : nullptr;
         row != nullptr; row = row->GetNextItem(true))
      if (auto* e = dynamic_cast<TCalendarBrowserEventItem*>(row))
        if (std::string(e->fEvent->fSummary.GetTextPtr()) == summary) return e;
    return nullptr;
  }
  TCalendarEventBrowser* fBrowser = nullptr;
};

// Today, for the filters, is the test's day.
SLongDateRec gToday;
void TestToday(SLongDateRec& out) { out = gToday; }

TEST_F(Controller, EventsSortByStartOrNameByteForByteAndCalendarsByName) {
  AddCalendar("Zeta", true,
              {{"b late", Day(2009, 3, 1, 18)}, {"a early", Day(2009, 3, 1, 10)}, {"Z next year", Day(2010, 1, 1)}});
  AddCalendar("Alpha", false, {{"x", Day(2009, 3, 2)}});
  // The calendar of interesting events, named in the language's text, sorts among the
  // others; calendars without events have no row.
  auto* found = new TCalendarEvent;
  found->fSummary = TCVString("Eclipse");
  found->fStart = Day(2009, 3, 3);
  ASSERT_NE(TCalendarManager::GetInterestingEventCalendar(), nullptr);
  TCalendarManager::GetInterestingEventCalendar()->AddEvent(found);
  fController->FilterLists(true);
  // By start (the browser's first sort column): chronological whatever the names.
  EXPECT_EQ(RowTexts(fBrowser), (std::vector<std::string>{"Alpha", "  x", "Interesting Events", "  Eclipse", "Zeta",
                                                           "  a early", "  b late", "  Z next year"}))
      << "calendars without a listed event have no row; the others stand by name";
  // By name: a capital Z before a small a.
  fBrowser->SetSortColumn(TCalendarEventBrowser::kNameColumn);
  fController->FilterLists(true);
  const std::vector<std::string> rows = RowTexts(fBrowser);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[5], "  Z next year");
  EXPECT_EQ(rows[6], "  a early");
  EXPECT_EQ(rows[7], "  b late");
}

TEST_F(Controller, TypingComparesTheCapitalsOfTheKeyWithTheRowsOwnText) {
  TCalendarList* list = AddCalendar("Mine", true, {{"MARS", Day(2009, 3, 1)}, {"moon", Day(2009, 3, 2)}});
  TCalendarItemComparator comparator;
  comparator.SetDataBrowser(fBrowser);
  fBrowser->SetSortColumn(TCalendarEventBrowser::kNameColumn);
  TCalendarBrowserEventItem mars(list->GetEvents()[0], list, fController), moon(list->GetEvents()[1], list, fController);
  // The key is typed in small letters and compared in capitals with the row's own text.
  EXPECT_EQ(comparator.CompareRowToKey(&mars, L("mars")), 0);
  EXPECT_EQ(comparator.CompareRowToKey(&mars, L("m")), 1) << "\"MARS\" after the key \"M\"";
  EXPECT_EQ(comparator.CompareRowToKey(&moon, L("moon")), 1) << "\"moon\" is not \"MOON\"";
  EXPECT_EQ(comparator.CompareRowToKey(&moon, L("MOON")), 1);
  // Sorting by date, a calendar row has no text to type against.
  fBrowser->SetSortColumn(TCalendarEventBrowser::kStartColumn);
  TCalendarBrowserListItem calendarRow(list, fController);
  EXPECT_EQ(comparator.CompareRowToKey(&calendarRow, L("M")), -1);
  EXPECT_EQ(comparator.CompareRows(&calendarRow, &mars), -1);
}

TEST_F(Controller, CheckBoxesOfLoadedCalendarsRecountTheMonthAndCountEventsSkipsUnticked) {
  TCalendarList* loaded = AddCalendar("Provided", false, {{"Full Moon", Day(2026, 12, 24)}});
  TCalendarList* made = AddCalendar("Made here", true, {{"Party", Day(2026, 12, 24)}}, 0);
  fController->FilterLists(true);
  fMonth->SetVisibleMonth(Day(2026, 12, 1, 0));
  const SLongDateRec day = Day(2026, 12, 24, 0);
  EXPECT_EQ(fBrowser->CountEvents(&day, TCalendarEvent::kUserEvent), 2);
  SInt32 cell = -1;
  for (SInt32 i = 0; i < TCalendarView::kCellCount; ++i)
    if (fMonth->GetCell(i).date.day == 24 && fMonth->GetCell(i).inVisibleMonth) cell = i;
  ASSERT_GE(cell, 0);
  EXPECT_EQ(fMonth->GetCell(cell).userCount, 2);

  // A calendar made while the program runs sends nothing: the month keeps its count.
  fBrowser->FindListItem(made)->SetCheckboxValue(TCalendarEventBrowser::kCheckColumn, false);
  EXPECT_EQ(fBrowser->CountEvents(&day, TCalendarEvent::kUserEvent), 1);
  EXPECT_EQ(fMonth->GetCell(cell).userCount, 2);
  // A loaded one sends 4136: the month counts again, without the unticked calendars.
  fBrowser->FindListItem(loaded)->SetCheckboxValue(TCalendarEventBrowser::kCheckColumn, false);
  EXPECT_EQ(fBrowser->CountEvents(&day, TCalendarEvent::kUserEvent), 0);
  EXPECT_EQ(fMonth->GetCell(cell).userCount, 0);
}

TEST_F(Controller, TheShowValuesPickTheEventsTheyName) {
  TCalendarController::sToday = &TestToday;
  AddCalendar("Mine", true,
              {{"Sunday before", Day(2026, 12, 6)},
               {"Monday before", Day(2026, 12, 7)},
               {"Today's", Day(2026, 12, 9)},
               {"Saturday after", Day(2026, 12, 12)},
               {"Sunday after", Day(2026, 12, 13)},
               {"November", Day(2026, 11, 30)},
               {"Next year", Day(2027, 1, 5)}});
  struct Case {
    int todayDay;  // of December 2026
    SInt32 show;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      // Wednesday the 9th: 3 days either side, from Sunday the 6th to Saturday the 12th.
      {9, TCalendarController::kShowThisWeek, {"Sunday before", "Monday before", "Today's", "Saturday after"}},
      // Sunday the 13th: 6 days either side, from Monday the 7th.
      {13, TCalendarController::kShowThisWeek, {"Monday before", "Today's", "Saturday after", "Sunday after"}},
      {9, TCalendarController::kShowToday, {"Today's"}},
      {9, TCalendarController::kShowThisMonth,
       {"Sunday before", "Monday before", "Today's", "Saturday after", "Sunday after"}},
      {9, TCalendarController::kShowBeforeToday, {"November", "Sunday before", "Monday before"}},
      {9, TCalendarController::kShowThisYear,
       {"November", "Sunday before", "Monday before", "Today's", "Saturday after", "Sunday after"}},
  };
  for (const Case& c : cases) {
    gToday = Day(2026, 12, c.todayDay, 0);
    fController->SetShowSelection(c.show);
    std::vector<std::string> expected{"Mine"};
    for (const std::string& name : c.listed) expected.push_back("  " + name);
    EXPECT_EQ(RowTexts(fBrowser), expected) << "show " << c.show << " on the " << c.todayDay;
  }
}

TEST_F(Controller, TheSearchFieldFindsTextInAnyCase) {
  AddCalendar("Mine", true,
              {{"Full Moon", Day(2026, 12, 24)}, {"Party", Day(2026, 12, 5), 0, "under the full MOON"},
               {"Jupiter", Day(2026, 12, 6)}});
  AddCalendar("Other", false, {{"Saturn", Day(2026, 12, 7)}});
  const struct {
    SInt32 show;
    const char* pattern;
    std::vector<std::string> rows;
  } cases[] = {
      {TCalendarController::kShowContains, "moon", {"Mine", "  Party", "  Full Moon"}},
      {TCalendarController::kShowStartsWith, "FULL", {"Mine", "  Full Moon"}},
      {TCalendarController::kShowEndsWith, "ter", {"Mine", "  Jupiter"}},
      {TCalendarController::kShowNotContains, "moon", {"Mine", "  Jupiter", "Other", "  Saturn"}},
  };
  for (const auto& c : cases) {
    fController->SetShowSelection(c.show);
    fController->SetPattern(c.pattern);
    EXPECT_EQ(RowTexts(fBrowser), c.rows) << c.pattern;
  }
}

TEST_F(Controller, ChosenDaysOfTheMonthFilterTheList) {
  AddCalendar("Mine", true, {{"Third", Day(2026, 12, 3)}, {"Fourth", Day(2026, 12, 4)}, {"Tenth", Day(2026, 12, 10)}});
  fMonth->SetVisibleMonth(Day(2026, 12, 1, 0));
  fController->SetShowSelection(TCalendarController::kShowSelectedDates);
  EXPECT_EQ(RowTexts(fBrowser), std::vector<std::string>{}) << "no day chosen";
  auto centre = [&](int day) {
    for (SInt32 i = 0; i < TCalendarView::kCellCount; ++i) {
      const auto& c = fMonth->GetCell(i);
      if (c.inVisibleMonth && c.date.day == day)
        return Point{SInt16((c.cell.top + c.cell.bottom) / 2), SInt16((c.cell.left + c.cell.right) / 2)};
    }
    return Point{};
  };
  fMonth->ClickCell(centre(3), 0, 1);
  fMonth->ClickCell(centre(4), shiftKey, 1);
  EXPECT_EQ(fController->GetSelectedDates().size(), 2u);
  EXPECT_EQ(RowTexts(fBrowser), (std::vector<std::string>{"Mine", "  Third", "  Fourth"}));
}

TEST_F(Controller, TheManagersChangesReachTheListAndTheButtonsFollowTheSelection) {
  TCalendarList* mine = AddCalendar("Mine", true, {{"Party", Day(2026, 12, 5)}});
  TCalendarController::sToday = &TestToday;
  gToday = Day(2026, 12, 9, 0);
  fController->SetShowSelection(TCalendarController::kShowToday);
  EXPECT_EQ(RowTexts(fBrowser), std::vector<std::string>{});
  // An event added by the manager is listed though the filter would hide it.
  auto* added = new TCalendarEvent;
  added->fSummary = TCVString("Added");
  added->fStart = Day(2020, 1, 1);
  TCalendarManager::AddEvent(added, mine);
  EXPECT_EQ(RowTexts(fBrowser), (std::vector<std::string>{"Added"})) << "the calendar had no row: at the top";
  fController->SetShowSelection(TCalendarController::kShowAll);
  EXPECT_EQ(RowTexts(fBrowser), (std::vector<std::string>{"Mine", "  Added", "  Party"}));

  fBrowser->SelectItem(fBrowser->FindListItem(mine));
  EXPECT_TRUE(fController->GetButton('DelC')->IsEnabledSelf());
  EXPECT_FALSE(fController->GetButton('DelE')->IsEnabledSelf());
  fBrowser->SelectItem(fBrowser->FindEventItem(added));
  EXPECT_FALSE(fController->GetButton('DelC')->IsEnabledSelf());
  EXPECT_TRUE(fController->GetButton('DelE')->IsEnabledSelf());
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  fController->FindCommandStatus(TCalendarController::cmd_CutRow, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);

  TCalendarManager::RemoveEvent(added, mine);
  EXPECT_EQ(RowTexts(fBrowser), (std::vector<std::string>{"Mine", "  Party"}));
  TCalendarManager::RemoveCalendar(mine);
  EXPECT_EQ(RowTexts(fBrowser), std::vector<std::string>{});
}

// A day of the month shown gets its marker as soon as the manager holds an event on it,
// and loses it when the event goes: the month is not left stale until the user turns it.
TEST_F(Controller, TheMonthShownMarksEventsTheManagerAddsAndRemoves) {
  TCalendarList* mine = AddCalendar("Mine", true, {{"Party", Day(2026, 12, 5)}});
  fMonth->SetVisibleMonth(Day(2026, 12, 1));
  auto userCount = [&](int day) {
    for (SInt32 i = 0; i < TCalendarView::kCellCount; ++i) {
      const TCalendarView::tCalendarCell& cell = fMonth->GetCell(i);
      if (cell.date.year == 2026 && cell.date.month == 12 && cell.date.day == day) return cell.userCount;
    }
    return SInt32(-1);
  };
  EXPECT_EQ(userCount(5), 1);
  EXPECT_EQ(userCount(10), 0);
  auto* added = new TCalendarEvent;
  added->fSummary = TCVString("Added");
  added->fStart = Day(2026, 12, 10);
  TCalendarManager::AddEvent(added, mine);
  EXPECT_EQ(userCount(10), 1);
  TCalendarManager::RemoveEvent(added, mine);
  EXPECT_EQ(userCount(10), 0);
  // A calendar reloaded in place (a subscription, the generated ones) is counted again too.
  auto* moved = new TCalendarEvent;
  moved->fSummary = TCVString("Moved");
  moved->fStart = Day(2026, 12, 20);
  mine->AddEvent(moved);
  TCalendarManager::ChangeCalendar(mine);
  EXPECT_EQ(userCount(20), 1);
}

// Answers the sheet the controller asks with its other (destructive) button, or its first.
SInt32 gSheetButton = 902;
std::string gSheetText;
void AnswerSheet(LWindow* sheet) {
  if (auto* title = sheet->FindPaneByID('Titl')) {
    Str255 text{};
    title->GetDescriptor(text);
    gSheetText.assign(reinterpret_cast<const char*>(&text[1]), text[0]);
  }
  if (auto* button = dynamic_cast<LControl*>(sheet->FindPaneByID(gSheetButton))) button->SimulateHotSpotClick(1);
}

TEST_F(Controller, DeletingAsksFirstAndACalendarNotTheUsersStays) {
  TCalendarList* mine = AddCalendar("Mine", true, {{"Party", Day(2026, 12, 5)}});
  TCalendarList* provided = AddCalendar("Provided", false, {{"Full Moon", Day(2026, 12, 24)}});
  UModalDialogs::InstallAsFoundationSheet();
  UModalDialogs::SetShownProc(&AnswerSheet);

  gSheetButton = 900;  // the first button of the informing sheet: OK
  fController->DeleteCalendar(provided);
  EXPECT_EQ(gSheetText, "This calendar cannot be deleted.");
  EXPECT_NE(fBrowser->FindListItem(provided), nullptr);
  EXPECT_EQ(TCalendarManager::GetCalendars().size(), 2u);

  gSheetButton = 900;  // the default of the question: Cancel
  fController->DeleteEvent(mine->GetEvents()[0]);
  EXPECT_EQ(gSheetText, "Delete the event \"Party\"?");
  EXPECT_EQ(mine->CountEvents(), 1u);

  gSheetButton = 902;  // the other button: Delete
  fController->DeleteEvent(mine->GetEvents()[0]);
  EXPECT_EQ(mine->CountEvents(), 0u);
  fController->DeleteCalendar(mine);
  EXPECT_EQ(gSheetText, "Delete the calendar \"Mine\"?");
  EXPECT_EQ(TCalendarManager::GetCalendars().size(), 1u);
  UModalDialogs::SetShownProc(nullptr);
}

TEST_F(Controller, CopyPutsICalendarTextThatAnOutsideReaderReads) {
  TCalendarList* mine = AddCalendar("Mine", true, {{"Party", Day(2026, 12, 5)}});
  fBrowser->SelectItem(fBrowser->FindListItem(mine));
  fController->ObeyCommand(TCalendarController::cmd_CopyRow, nullptr);
  Handle data = NewHandle(0);
  const long length = UPasteboard::GetData(kPasteboardUTF8Type, data);
  ASSERT_GT(length, 0);
  const std::string text(*data, size_t(length));
  DisposeHandle(data);
  EXPECT_EQ(text.substr(0, 17), "BEGIN:VCALENDAR\r\n");
  EXPECT_NE(text.find("UID:"), std::string::npos);
  const std::string path = fScratch.PathTo("copied.ics");
  std::ofstream(path, std::ios::binary) << text;
  const std::string command = "/usr/bin/python3 -c \"import icalendar,sys; c=icalendar.Calendar.from_ical(open(sys.argv[1],'rb').read()); "
                              "print([str(e.get('summary')) for e in c.walk('VEVENT')])\" " + path;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(line), "['Party']\n");
}

// The month view's section closed before the controller (as a window's panels go in their own
// order): the controller forgets the view, passes its messages by and goes without it.
TEST_F(Controller, AMonthViewThatGoesFirstIsForgotten) {
  ASSERT_EQ(fController->GetCalendarView(), fMonth);
  delete fMonthSection;
  fMonthSection = nullptr;
  fMonth = nullptr;
  EXPECT_EQ(fController->GetCalendarView(), nullptr);
  const TMessage nextMonth(TCalendarView::msg_NextMonth);
  fController->ListenToMessage(&nextMonth);
  delete fController;
  fController = nullptr;
}

}  // namespace
}  // namespace calendarviewstest
