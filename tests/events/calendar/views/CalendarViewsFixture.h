#pragma once
// The calendar views' tests in the events' sky (the built data folder's planets, an observer
// at Greenwich, the sky view active): the calendar manager loaded on the main thread with
// calendars of the test's own, and the views made from the program's layouts in the
// fixture's window.

#include <memory>
#include <string>
#include <vector>

#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "foundation/system/TProduct.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

class TCalendarController;
class TCalendarView;
class TCalendarEventBrowser;

namespace calendarviewstest {

class CalendarEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return fAdvanced; }
  bool AllowCalendarUI() const override { return true; }
  char GetProductChar() const override { return fLetter; }
  bool fAdvanced = true;
  char fLetter = 0;
};

// An event of a calendar: summary, start (UT) and category.
struct CalendarEventRecipe {
  CalendarEventRecipe(std::string inSummary, const SLongDateRec& inStart, SInt32 inCategory = TCalendarEvent::kUserEvent,
            std::string inDescription = "")
      : summary(std::move(inSummary)), start(inStart), category(inCategory), description(std::move(inDescription)) {}
  std::string summary;
  SLongDateRec start;
  SInt32 category;
  std::string description;
};

class CalendarSky : public scenetest::EventsSky {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the calendars (stages on this thread), then adds a calendar of these events.
  void LoadCalendars();
  TCalendarList* AddCalendar(const std::string& name, bool user, const std::vector<CalendarEventRecipe>& events,
                             SInt32 checkboxMessage = TCalendarManager::kCheckboxMessage);
  // The month section of the panel (layout 1305) and its month view.
  TCalendarView* MakeMonthView();
  // The calendars section (layout 1304): the controller with its browser, wired to a month view.
  TCalendarController* MakeController();

  static SLongDateRec Day(int year, int month, int day, int hour = 12) {
    SLongDateRec date(SInt16(year), SInt16(month), SInt16(day), SInt16(hour), 0, 0);
    date.SetJulianDate(date.GetJulianDate());
    return date;
  }

  CalendarEdition* fEdition = nullptr;
  TProduct* fPreviousEdition = nullptr;
  testsupport::ScratchFolder fScratch{"calendarviews"};
  std::unique_ptr<testsupport::ScopedEnv> fConfig;
  LView* fMonthSection = nullptr;
  TCalendarView* fMonth = nullptr;
  TCalendarController* fController = nullptr;
};

// The texts of the visible rows of a browser, depth first, "  " before each level.
std::vector<std::string> RowTexts(TCalendarEventBrowser* browser);

}  // namespace calendarviewstest
