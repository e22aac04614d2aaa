// The calendar list's costs: the browser filled from 50 calendars of 1,000 events each, and
// the same calendars filtered by a search text; the detail viewer filled with 500 events on
// 31 chosen days.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "events/calendar/views/TCalendarController.h"
#include "events/calendar/views/TCalendarView.h"
#include "events/calendar/views/URegistrarCalendarViews.h"
#include "foundation/system/TProduct.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "ui/controls/URegistrarUI.h"

namespace {

// Fixture for the two browser benchmarks, built once before timing starts. Construction installs a
// product, registers the pane classes, starts the calendar manager, fills it with 50 calendars and
// only then makes the window. The destructor body takes these down in reverse, window first, and
// the members holding the environment and the folder go after it.
struct Calendars {
  Calendars() {
    TProduct::SetProduct(new TProduct);
    RegisterAllPPClasses();
    RegisterUIClasses();
    URegistrarCalendarViews::RegisterCalendarViewClasses();
    // Stages run in order from 0 to 4 on this thread, and the first one that returns false ends
    // the start.
    for (SInt16 stage = 0; stage <= 4; ++stage)
      if (!TCalendarManager::StartUpForStage(stage)) break;
    for (int c = 0; c < 50; ++c) {
      auto* list = new TCalendarList(TCVString(("Calendar " + std::to_string(c)).c_str()), TCVString(""));
      list->fStoredInFolder = false;
      for (int i = 0; i < 1000; ++i) {
        auto* event = new TCalendarEvent;
        // Every tenth event is a "Full Moon", so each calendar has 100 of them and all 50 together
        // 5,000, which is what the search benchmark looks for.
        event->fSummary = TCVString(((i % 10 == 0 ? "Full Moon " : "Event ") + std::to_string(i)).c_str());
        // The remainders spread the events over the year, and the day stops at 28 so that it
        // exists in February too. Event 27 falls on 28 April at 3 hours.
        event->fStart = SLongDateRec(2026, SInt16(1 + i % 12), SInt16(1 + i % 28), SInt16(i % 24), 0, 0);
        list->AddEvent(event);
      }
      TCalendarManager::AddCalendar(list);
    }
    window.reset(LWindow::CreateLWindow(1220, nullptr));
  }
  ~Calendars() {
    window.reset();
    TCalendarManager::Shutdown();
    TProduct::SetProduct(nullptr);
  }
  testsupport::ScratchFolder scratch{"calendarviews_bench"};
  // Declared after the folder because it takes its path from it. Both are initialised before the
  // constructor body, so the variable is already set when the manager starts.
  testsupport::ScopedEnv config{"XDG_CONFIG_HOME", scratch.PathTo("config")};
  std::unique_ptr<LWindow> window;
};

// Gives null for a missing window, a missing pane or a pane of another type, so callers need just
// one check.
TCalendarController* ControllerOf(LWindow* window) {
  return window != nullptr ? dynamic_cast<TCalendarController*>(window->FindPaneByID(TCalendarController::class_ID))
                           : nullptr;
}

void CalendarBrowserFilledFrom50CalendarsOf1000Events(benchmark::State& state) {
  Calendars calendars;
  TCalendarController* controller = ControllerOf(calendars.window.get());
  if (controller == nullptr) {
    state.SkipWithError("no calendar window");
    return;
  }
  // Only this call is timed; building the 50,000 events and the window happens before the loop.
  for (auto _ : state) controller->SetShowSelection(TCalendarController::kShowAll);
}
BENCHMARK(CalendarBrowserFilledFrom50CalendarsOf1000Events)->Unit(benchmark::kMillisecond);

void CalendarBrowserFilteredBySearchText(benchmark::State& state) {
  Calendars calendars;
  TCalendarController* controller = ControllerOf(calendars.window.get());
  if (controller == nullptr) {
    state.SkipWithError("no calendar window");
    return;
  }
  // The kind of filter is chosen once, outside the timing, so the loop measures setting the
  // pattern alone. The small letters still match "Full Moon", as the search ignores case.
  controller->SetShowSelection(TCalendarController::kShowContains);
  for (auto _ : state) controller->SetPattern("full moon");
}
BENCHMARK(CalendarBrowserFilteredBySearchText)->Unit(benchmark::kMillisecond);

void CalendarDetailsOf500EventsOn31ChosenDays(benchmark::State& state) {
  TProduct::SetProduct(new TProduct);
  RegisterAllPPClasses();
  RegisterUIClasses();
  URegistrarCalendarViews::RegisterCalendarViewClasses();
  testsupport::ScratchFolder scratch{"calendardetails_bench"};
  testsupport::ScopedEnv config{"XDG_CONFIG_HOME", scratch.PathTo("config")};
  for (SInt16 stage = 0; stage <= 4; ++stage)
    if (!TCalendarManager::StartUpForStage(stage)) break;
  auto* list = new TCalendarList(TCVString("Busy January"), TCVString(""));
  list->fStoredInFolder = false;
  for (int i = 0; i < 500; ++i) {
    auto* event = new TCalendarEvent;
    event->fSummary = TCVString(("Event " + std::to_string(i)).c_str());
    event->fLocation = TCVString("Observatory");
    event->fDescription = TCVString("A description of a few words, wrapped in the viewer.");
    // The days cycle through January: 500 is 16 times 31 plus 4, so days 1 to 4 get 17 events and
    // the other 27 days get 16.
    event->fStart = event->fEnd = SLongDateRec(2027, 1, SInt16(1 + i % 31), 12, 0, 0);
    list->AddEvent(event);
  }
  TCalendarManager::AddCalendar(list);
  {
    // The inner block destroys the window before the manager is shut down below, also when the
    // benchmark is skipped.
    std::unique_ptr<LWindow> window(LWindow::CreateLWindow(1220, nullptr));
    TCalendarController* controller = ControllerOf(window.get());
    auto* month = window != nullptr ? dynamic_cast<TCalendarView*>(window->FindPaneByID(TCalendarView::kPaneID)) : nullptr;
    if (controller == nullptr || month == nullptr) {
      state.SkipWithError("no calendar window");
    } else {
      month->SetVisibleMonth(SLongDateRec(2027, 1, 1, 12, 0, 0));
      SInt32 first = -1, last = -1;
      // The grid of 42 cells also shows days of the neighbouring months, so the first and last
      // cells of January itself are searched for.
      for (SInt32 i = 0; i < 42; ++i) {
        const auto& cell = month->GetCell(i);
        if (!cell.inVisibleMonth) continue;
        if (first < 0) first = i;
        last = i;
      }
      auto centre = [&](SInt32 i) {
        const Rect& r = month->GetCell(i).cell;
        // Point takes the vertical coordinate first, hence top and bottom before left and right.
        return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
      };
      month->ClickCell(centre(first), 0, 1);
      // The shift click extends the choice from the first day to the last, so two clicks choose
      // all 31 days.
      month->ClickCell(centre(last), shiftKey, 1);
      // Guards the measurement: if the viewer holds another number of events, the error is
      // reported and the timed loop runs no iterations.
      if (controller->GetViewerEventCount() != 500) state.SkipWithError("the 31 days do not show the 500 events");
      for (auto _ : state) controller->ShowChosenDays();
    }
  }
  TCalendarManager::Shutdown();
  TProduct::SetProduct(nullptr);
}
BENCHMARK(CalendarDetailsOf500EventsOn31ChosenDays)->Unit(benchmark::kMillisecond);

}  // namespace
