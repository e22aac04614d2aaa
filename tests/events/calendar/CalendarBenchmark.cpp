// The calendars' costs: a 10 MB calendar export, and the start-up stages over 50 calendars
// of 1,000 events each in the data folder.

#include <benchmark/benchmark.h>

#include <string>

#include "document/UOptions.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/TCalendarManager.h"
#include "foundation/files/TCVString.h"
#include "foundation/system/TProduct.h"
#include "tests/support/ScopedFolders.h"

namespace {

// The list is filled once, before the timed loop, so the time measured is that of writing the
// calendar text alone.
void CalendarExportOfTenMegabytes(benchmark::State& state) {
  TCalendarList list;
  list.fName.Assign("Export");
  // About 330 bytes an event: 32,000 events make 10 MB.
  for (int i = 0; i < 32000; ++i) {
    auto* event = new TCalendarEvent();
    event->fSummary.Assign(("Event " + std::to_string(i) + ", with a title long enough to fold once at least").c_str());
    // The semicolon, the comma and the line break each have to be escaped in iCalendar text, so
    // the export does that work for every event.
    event->fDescription.Assign("A description; with, characters to escape\rand a second line");
    // Months run from 1 to 12 and days from 1 to 28, so every combination is a real date, February
    // included.
    event->fStart = SLongDateRec(2026, 1 + i % 12, 1 + i % 28, i % 24, 0, 0);
    event->fEnd = event->fStart;
    list.AddEvent(event);
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new text for each pass; otherwise the export could start from what the last pass wrote.
    TCVString text;
    list.GetVCalendar(text);
    bytes = text.GetLength();
    benchmark::DoNotOptimize(text.GetTextPtr());
  }
  state.counters["megabytes"] = double(bytes) / 1e6;
}
BENCHMARK(CalendarExportOfTenMegabytes)->Unit(benchmark::kMillisecond);

// Writes 50 files of 1,000 events to a scratch data folder, then times loading them. The UIDs join
// the calendar's and the event's numbers, as in 3-17, so no two events share one.
void CalendarStartUpStagesOf50CalendarsOf1000Events(benchmark::State& state) {
  testsupport::ScopedFolders folders("calendar_bench");
  for (int c = 0; c < 50; ++c) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Calendar " + std::to_string(c) + "\r\n";
    for (int i = 0; i < 1000; ++i)
      text += "BEGIN:VEVENT\r\nUID:" + std::to_string(c) + "-" + std::to_string(i) +
              "@bench\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;TZID=Europe/Paris:20260307T203000\r\n"
              "DTEND;TZID=Europe/Paris:20260307T223000\r\nSUMMARY:Event " +
              std::to_string(i) + "\r\nDESCRIPTION:Something to see\\, with escapes\r\nEND:VEVENT\r\n";
    text += "END:VCALENDAR\r\n";
    folders.Write(folders.DataPath("Calendars/C" + std::to_string(c) + ".ics"), text);
  }
  // The folders are forgotten and looked up again so that the start-up reads the scratch folder
  // and not one found earlier.
  UOptions::ForgetFolders();
  UOptions::CacheFolders();
  TProduct::SetProduct(new TProduct);
  for (auto _ : state) {
    TCalendarManager::StartUpOnMainThread();
    benchmark::DoNotOptimize(TCalendarManager::GetCalendars().size());
    // Each pass has to begin with no calendars loaded. Shutting down sees to that, and is kept out
    // of the measured time.
    state.PauseTiming();
    TCalendarManager::Shutdown();
    state.ResumeTiming();
  }
  // The product and the folders are static state, so both are cleared before the scratch folder
  // goes away.
  TProduct::SetProduct(nullptr);
  UOptions::ForgetFolders();
}
BENCHMARK(CalendarStartUpStagesOf50CalendarsOf1000Events)->Unit(benchmark::kMillisecond);

}  // namespace
