// The month view: the grid of any month against Python's calendar module, the Julian month
// of the reform, the layout of a small frame, the caption of a year before Christ, the
// Moon's pictures against PyEphem, choosing days by clicking, and the event markers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "events/calendar/views/TCalendarView.h"
#include "foundation/system/TMessage.h"
#include "platform/EventLoop.h"
#include "render/TUITexture.h"
#include "tests/events/calendar/views/CalendarViewsFixture.h"

namespace calendarviewstest {
namespace {

// The expected ends of one month's grid: the first date is that of cell 0 and the last that of
// cell 41, so either may lie in a neighbouring month.
struct MonthGrid {
  int year, month, firstYear, firstMonth, firstDay, lastYear, lastMonth, lastDay;
};
// The expected age is compared with the cell's moonAge on a cycle of 29 steps, 0 to 28.
struct MoonDay {
  int year, month, day, age;
};
// A kind of 0 means new moon; the test takes every other value as full moon.
struct PhaseDay {
  int year, month, day, kind;
};
#include "tests/events/calendar/views/calendar_expectations.inc"

// Keeps the number of each message in order of arrival, so a test can compare the whole sequence
// at once, repeats included.
struct Heard : public LListener {
  void ListenToMessage(const TMessage* message) override { messages.push_back(message->GetMessage()); }
  std::vector<SInt32> messages;
};

// Months and days are not padded with zeros: 1 March 2009 reads "2009-3-1", and expected strings
// have to be written the same way.
std::string Date(const SLongDateRec& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}
std::string Date(int y, int m, int d) { return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d); }

// Point takes the vertical coordinate first, then the horizontal one.
Point Centre(const TCalendarView::tCalendarCell& cell) {
  return Point{SInt16((cell.cell.top + cell.cell.bottom) / 2), SInt16((cell.cell.left + cell.cell.right) / 2)};
}

class MonthView : public CalendarSky {
 protected:
  void SetUp() override {
    CalendarSky::SetUp();
    // The return inside a skipped or failed base SetUp leaves only that function, so its outcome
    // has to be asked for before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    LoadCalendars();
    // A fatal failure here keeps the test body from running; the bodies use fMonth without
    // checking it.
    ASSERT_NE(MakeMonthView(), nullptr);
  }
  void Show(int year, int month) { fMonth->SetVisibleMonth(Day(year, month, 1, 0)); }
  // Searches the cells of the month now showing, so Show has to come first. A day of a
  // neighbouring month is found too if the grid reaches it; a date without a cell gives -1.
  SInt32 IndexOf(int year, int month, int day) const {
    for (SInt32 i = 0; i < TCalendarView::kCellCount; ++i) {
      const SLongDateRec& d = fMonth->GetCell(i).date;
      if (d.year == year && d.month == month && d.day == day) return i;
    }
    return -1;
  }
};

TEST_F(MonthView, EveryMonthOfFourYearsShowsTheWeeksPythonsCalendarGives) {
  for (const MonthGrid& g : kMonthGrids) {
    SCOPED_TRACE(Date(g.year, g.month, 1));
    Show(g.year, g.month);
    EXPECT_EQ(Date(fMonth->GetCell(0).date), Date(g.firstYear, g.firstMonth, g.firstDay));
    EXPECT_EQ(Date(fMonth->GetCell(41).date), Date(g.lastYear, g.lastMonth, g.lastDay));
    // Days follow one another, each a weekday later, and only the month's own are its.
    for (SInt32 i = 1; i < TCalendarView::kCellCount; ++i) {
      // Julian dates run on without a gap over the ends of months and years, so one check serves
      // every pair of neighbouring cells.
      const double step = fMonth->GetCell(i).date.GetJulianDate() - fMonth->GetCell(i - 1).date.GetJulianDate();
      EXPECT_NEAR(step, 1.0, 1e-6) << "cell " << i;
      // Comparing the month without the year is enough: 42 consecutive days cannot reach the same
      // month of another year.
      EXPECT_EQ(fMonth->GetCell(i).inVisibleMonth, fMonth->GetCell(i).date.month == g.month) << "cell " << i;
    }
  }
}

TEST_F(MonthView, TheGridOfTheCasesAndTheReformMonth) {
  // March 2009 begins on a Sunday: the whole week before shows, and the grid ends on 4 April.
  Show(2009, 3);
  // Cells 0 to 6 hold 22 to 28 February and cells 7 to 37 the 31 days of March, which leaves cells
  // 38 to 41 for 1 to 4 April.
  EXPECT_EQ(Date(fMonth->GetCell(0).date), "2009-2-22");
  EXPECT_EQ(Date(fMonth->GetCell(7).date), "2009-3-1");
  EXPECT_EQ(Date(fMonth->GetCell(41).date), "2009-4-4");
  // October 1582: the Julian 4th (a Thursday) is followed by the Gregorian 15th (a Friday).
  Show(1582, 10);
  // The month has only 21 days: 1 to 4 October fill cells 1 to 4 and 15 to 31 October cells 5 to
  // 21. The remaining 20 cells, 22 to 41, run from 1 to 20 November.
  EXPECT_EQ(Date(fMonth->GetCell(0).date), "1582-9-30");
  EXPECT_EQ(Date(fMonth->GetCell(4).date), "1582-10-4");
  EXPECT_EQ(Date(fMonth->GetCell(5).date), "1582-10-15");
  EXPECT_EQ(Date(fMonth->GetCell(41).date), "1582-11-20");
  EXPECT_EQ(IndexOf(1582, 10, 10), -1) << "the skipped days are not shown";
}

TEST_F(MonthView, AFrameOf150PixelsGivesCellsOf20) {
  SDimension16 size;
  fMonth->GetFrameSize(size);
  // ResizeFrameBy takes a change, not a size, so the present width is subtracted to arrive at 150
  // whatever the fixture's frame was.
  fMonth->ResizeFrameBy(SInt16(150 - size.width), 0, false);
  EXPECT_EQ(fMonth->GetCellWidth(), 20);
  const Rect& grid = fMonth->GetGridRect();
  // Seven columns of 20 make 140, and the grid's rectangle is one pixel wider than that.
  EXPECT_EQ(grid.right - grid.left, 141);
  const TCalendarView::tCalendarCell& first = fMonth->GetCell(0);
  const TCalendarView::tCalendarCell& second = fMonth->GetCell(1);
  EXPECT_EQ(second.cell.left - first.cell.left, 20);
  EXPECT_EQ(first.cell.right - first.cell.left, 18) << "framed cells are inset by a pixel on each side";
}

TEST_F(MonthView, AYearBeforeChristIsCaptionedWithItsNumberAndTheSuffix) {
  // Year -44 is captioned 44 BC, so years here are not counted astronomically, where -44 would be
  // 45 BC.
  fMonth->SetVisibleMonth(Day(-44, 3, 1, 0));
  // The text starts at index 1 and its length is passed separately, so nothing relies on a
  // terminating zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&fMonth->MakeCaption(1000)[1]), fMonth->MakeCaption(1000).Length()),
            "March 44 BC");
  // The smaller argument brings out the short form, with the month as a number; the BC suffix
  // stays.
  const LStr255 narrow = fMonth->MakeCaption(10);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&narrow[1]), narrow.Length()), "3/44 BC");
  Show(2026, 12);
  const LStr255 december = fMonth->MakeCaption(1000);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&december[1]), december.Length()), "December 2026");
}

TEST_F(MonthView, TheMoonsPictureOfEachDayIsWithinAStepOfPyEphem) {
  for (const MoonDay& m : kMoonDays) {
    Show(m.year, m.month);
    const SInt32 index = IndexOf(m.year, m.month, m.day);
    ASSERT_GE(index, 0);
    const int age = fMonth->GetCell(index).moonAge;
    // Ages wrap: 28 and 0 are one step apart.
    int difference = std::abs(age - m.age);
    // Takes the shorter way round the cycle: 28 against 0 differs by 28 directly but by 29 - 28 =
    // 1 across the wrap, and so passes.
    difference = std::min(difference, 29 - difference);
    EXPECT_LE(difference, 1) << Date(m.year, m.month, m.day) << ": " << age << " against " << m.age;
  }
  for (const PhaseDay& p : kPhaseDays) {
    Show(p.year, p.month);
    const int age = fMonth->GetCell(IndexOf(p.year, p.month, p.day)).moonAge;
    // New moon may fall on either side of the wrap, hence 28 or 0. Full moon is half a cycle away,
    // at 14 with one step allowed each way.
    if (p.kind == 0) EXPECT_TRUE(age == 28 || age == 0) << "new moon " << Date(p.year, p.month, p.day) << ": " << age;
    else EXPECT_TRUE(age >= 13 && age <= 15) << "full moon " << Date(p.year, p.month, p.day) << ": " << age;
  }
}

TEST_F(MonthView, TheMoonPicturesAreReadOnceAndAllTwentyNineExist) {
  // Pictures left loaded by an earlier test would hide the load counted here. The counter is
  // compared with its value before, not with zero, and 3 rounds of 29 requests may raise it by
  // just one.
  UCalendar::UnloadMoonTextures();
  const UInt32 before = UCalendar::GetMoonTextureLoads();
  for (int round = 0; round < 3; ++round)
    for (SInt16 age = 0; age <= 28; ++age) EXPECT_NE(UCalendar::GetMoonTexture(age), nullptr) << age;
  EXPECT_EQ(UCalendar::GetMoonTextureLoads(), before + 1);
  // 29 and -1 are the nearest ages outside the range on either side, and give null.
  EXPECT_EQ(UCalendar::GetMoonTexture(29), nullptr);
  EXPECT_EQ(UCalendar::GetMoonTexture(-1), nullptr);
}

TEST_F(MonthView, ClicksChooseDaysAndTellTheListeners) {
  Show(2026, 12);
  Heard heard;
  // Added after Show, so only messages sent from here on are recorded.
  fMonth->AddListener(&heard);
  const SInt32 d3 = IndexOf(2026, 12, 3), d5 = IndexOf(2026, 12, 5), d9 = IndexOf(2026, 12, 9);
  fMonth->ClickCell(Centre(fMonth->GetCell(d3)), 0, 1);
  std::vector<SLongDateRec> dates;
  fMonth->GetCalendarDates(&dates);
  ASSERT_EQ(dates.size(), 1u);
  EXPECT_EQ(Date(dates[0]), "2026-12-3");
  // Shift: everything from the anchor on.
  fMonth->ClickCell(Centre(fMonth->GetCell(d5)), shiftKey, 1);
  // The same vector is passed each time; the sizes 1, 3, 4, 3 and 1 show that its old contents are
  // replaced, not added to.
  fMonth->GetCalendarDates(&dates);
  ASSERT_EQ(dates.size(), 3u);
  EXPECT_EQ(Date(dates[2]), "2026-12-5");
  // Command: one more day, then the same day away again.
  fMonth->ClickCell(Centre(fMonth->GetCell(d9)), cmdKey, 1);
  fMonth->GetCalendarDates(&dates);
  EXPECT_EQ(dates.size(), 4u);
  fMonth->ClickCell(Centre(fMonth->GetCell(d9)), cmdKey, 1);
  fMonth->GetCalendarDates(&dates);
  EXPECT_EQ(dates.size(), 3u);
  // The cell clicked last stays the hovered one even though that click took its day out of the
  // selection.
  EXPECT_TRUE(fMonth->GetCell(d9).hover);
  // A plain double click starts afresh.
  fMonth->ClickCell(Centre(fMonth->GetCell(d9)), 0, 2);
  fMonth->GetCalendarDates(&dates);
  EXPECT_EQ(dates.size(), 1u);
  // Five clicks give six messages: the plain click sends DaySelected, the shift click and both
  // command clicks SelectionChanged, and the double click DaySelected followed by
  // DayDoubleClicked.
  const std::vector<SInt32> expected{TCalendarView::msg_DaySelected,      TCalendarView::msg_SelectionChanged,
                                     TCalendarView::msg_SelectionChanged, TCalendarView::msg_SelectionChanged,
                                     TCalendarView::msg_DaySelected,      TCalendarView::msg_DayDoubleClicked};
  EXPECT_EQ(heard.messages, expected);
  SLongDateRec clicked;
  fMonth->GetCalendarDate(clicked);
  EXPECT_EQ(Date(clicked), "2026-12-9");
  // The view was given the address of a local variable, which must not stay registered after the
  // test returns.
  fMonth->RemoveListener(&heard);
}

TEST_F(MonthView, AGreyDayOfTheNextMonthShowsThatMonthWithTheDayChosen) {
  Show(2026, 12);
  // 1 December 2026 is a Tuesday in cell 2, so the 31 days end in cell 32 and 2 January falls in
  // cell 34.
  const SInt32 grey = IndexOf(2027, 1, 2);
  ASSERT_GE(grey, 0);
  EXPECT_FALSE(fMonth->GetCell(grey).inVisibleMonth);
  fMonth->ClickCell(Centre(fMonth->GetCell(grey)), 0, 1);
  EXPECT_EQ(fMonth->GetVisibleMonth().month, 1);
  EXPECT_EQ(fMonth->GetVisibleMonth().year, 2027);
  std::vector<SLongDateRec> dates;
  // The grid has moved to January, so the old index no longer stands for this day; the choice is
  // checked by date instead.
  fMonth->GetCalendarDates(&dates);
  ASSERT_EQ(dates.size(), 1u);
  EXPECT_EQ(Date(dates[0]), "2027-1-2");
}

TEST_F(MonthView, NavigationMessagesMoveTheMonth) {
  Show(2026, 12);
  const struct {
    SInt32 message;
    int year, month;
  } steps[] = {{TCalendarView::msg_NextMonth, 2027, 1},
               {TCalendarView::msg_PreviousYear, 2026, 1},
               {TCalendarView::msg_PreviousMonth, 2025, 12},
               {TCalendarView::msg_NextYear, 2026, 12}};
  // Each step starts from the month the one before it left, so the order of the table matters. The
  // first crosses into 2027 and the third goes back from January 2026 to December 2025.
  for (const auto& step : steps) {
    const TMessage message(step.message, 0);
    fMonth->ListenToMessage(&message);
    EXPECT_EQ(fMonth->GetVisibleMonth().year, step.year);
    EXPECT_EQ(fMonth->GetVisibleMonth().month, step.month);
  }
  // The sky's month: the fixture's sky is at 2026 March 10.
  const TMessage sky(TCalendarView::msg_ShowSkyMonth, 0);
  fMonth->ListenToMessage(&sky);
  EXPECT_EQ(fMonth->GetVisibleMonth().month, 3);
  EXPECT_EQ(fMonth->GetVisibleMonth().year, 2026);
}

TEST_F(MonthView, EachCategoryCountsOnItsDayAndOtherEventsNowhere) {
  AddCalendar("Mine", true,
              {{"Party", Day(2026, 12, 4), TCalendarEvent::kUserEvent},
               {"Found", Day(2026, 12, 5), TCalendarEvent::kInterestingEvent},
               {"Logged", Day(2026, 12, 6), TCalendarEvent::kLogEvent},
               {"Star party", Day(2026, 12, 7), TCalendarEvent::kStarPartyEvent},
               {"Other", Day(2026, 12, 8), TCalendarEvent::kOtherEvent}});
  Show(2026, 12);
  // Looks the cell up afresh on each call and gives the counts in the order user, interesting,
  // log, star party.
  auto counts = [&](int day) {
    const TCalendarView::tCalendarCell& c = fMonth->GetCell(IndexOf(2026, 12, day));
    return std::vector<SInt32>{c.userCount, c.interestingCount, c.logCount, c.starPartyCount};
  };
  EXPECT_EQ(counts(4), (std::vector<SInt32>{1, 0, 0, 0}));
  EXPECT_EQ(counts(5), (std::vector<SInt32>{0, 1, 0, 0}));
  EXPECT_EQ(counts(6), (std::vector<SInt32>{0, 0, 1, 0}));
  EXPECT_EQ(counts(7), (std::vector<SInt32>{0, 0, 0, 1}));
  EXPECT_EQ(counts(8), (std::vector<SInt32>{0, 0, 0, 0})) << "category 5 has no marker";
  // Combined markers beside the moon: one square, right of the moon, for all four.
  const TMessage combine(TCalendarView::msg_CombineMarkers, 0);
  fMonth->ListenToMessage(&combine);
  // Fetched after the message, so the rectangles compared are those of the combined layout.
  const TCalendarView::tCalendarCell& c = fMonth->GetCell(IndexOf(2026, 12, 6));
  EXPECT_TRUE(fMonth->CombinesMarkers());
  EXPECT_EQ(c.log.left, c.user.left);
  EXPECT_EQ(c.starParty.top, c.user.top);
  EXPECT_GE(c.user.left, c.moon.right);
  EXPECT_LE(c.user.right, c.cell.right);
}

}  // namespace
}  // namespace calendarviewstest
