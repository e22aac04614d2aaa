// Calendars written here as other calendar programs read them: a year of moon phases and
// eclipses found by the program's own searches, with events that carry the program's own
// properties, read back by python3-icalendar and libical (check_ics.py) and compared with
// what was written.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events/TMoonPhaseEventOptions.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "events/UInterestingEvents.h"
#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/iCalendarUtils.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/OutsideCalendarReaders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace {

// The expected lines separate their fields with tabs, so tabs and line breaks inside a text have
// to be spelled out. The party's command, "JulianDate", a tab, "2461200.5" and a return, becomes
// JulianDate\t2461200.5\n on one line.
std::string Shown(const std::string& macRoman) {
  // The readers' form of a text: UTF-8, backslashes doubled, line breaks as \n.
  std::string out;
  for (char c : iCalendarUtils::ToFileText(TCVString(macRoman.c_str()))) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n' || c == '\r') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out.push_back(c);
  }
  return out;
}

std::string DateOf(const TCalendarEvent& event, const SLongDateRec& date) {
  char text[64];
  // An all-day event shows its date alone, as 20260812; any other has the time and a Z for UTC, as
  // 20260812T200000Z.
  if (event.fAllDay) std::snprintf(text, sizeof text, "%04d%02d%02d", int(date.year), int(date.month), int(date.day));
  else
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", int(date.year), int(date.month), int(date.day),
                  int(date.hour), int(date.minute), int(date.second));
  return text;
}

// iCalendar's end: a day's event ends at the start of the day after its last; an event of one
// moment has none.
std::string EndOf(const TCalendarEvent& event) {
  if (event.fAllDay) {
    SLongDateRec after;
    // One day is added to noon of the last day, so a small rounding error cannot tip the result
    // into a neighbouring date. Going through the Julian date also carries over months and years:
    // 31 December 2026 gives 20270101.
    after.SetJulianDate(SLongDateRec(event.fEnd.year, event.fEnd.month, event.fEnd.day, 12, 0, 0).GetJulianDate() + 1.0);
    return DateOf(event, after);
  }
  // An end equal to the start counts as no end, and the expected field stays empty.
  return event.fEnd.GetJulianDate() > event.fStart.GetJulianDate() ? DateOf(event, event.fEnd) : std::string();
}

class CalendarOutsideReaders : public scenetest::EventsSky {};

TEST_F(CalendarOutsideReaders, AYearOfMoonPhasesAndEclipsesReadsBackInBothReaders) {
  // 2026: the program's own searches.
  const double start = SLongDateRec(2026, 1, 1, 0, 0, 0).GetJulianDate();
  const double end = SLongDateRec(2027, 1, 1, 0, 0, 0).GetJulianDate();
  UInterestingEvents found;
  // A search is told only where to stop and starts from the situation's own time. The time is
  // therefore set to 1 January before each of the two searches, whatever the first one leaves
  // behind.
  fUser->GetTime()->SetJulianDate(start);
  TMoonPhaseEventOptions phases(TEventOptions::kEventOptionsID);
  phases.CreateAndAddInterestingEvents(fUser, end, &found.fEvents, nullptr);
  fUser->GetTime()->SetJulianDate(start);
  TMoonSunEclipseEventOptions eclipses(TEventOptions::kEventOptionsID);
  eclipses.CreateAndAddInterestingEvents(fUser, end, &found.fEvents, nullptr);
  ASSERT_GE(found.fEvents.GetCount(), 49u) << "about 49 principal phases and 4 eclipses";

  TCalendarList list;
  list.fName.Assign("Moon & Sun, 2026");
  list.fReloadURL.Assign("webcal://example.org/moon,sun.ics");
  list.fUserCalendar = true;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(found.fEvents.GetCount()); ++i) {
    TInterestingEvent* event = nullptr;
    found.fEvents.FetchItemAt(i, event);
    list.AddEvent(new TCalendarEvent(event));
  }
  auto* party = new TCalendarEvent();
  // Holds what is easily spoiled on the way: an accented Mac Roman letter, a semicolon, quotation
  // marks, a comma and a backslash.
  party->fSummary.Assign("Star party at the Caf\x8E; bring \"scopes\", chairs\\tables");
  party->fCategory = TCalendarEvent::kStarPartyEvent;
  party->fCommand.Assign("JulianDate\t2461200.5\rLocation\tParis, France\r");
  // With 90 letters in its path the address is longer than the 75 bytes of an iCalendar line, so
  // it has to be folded and joined again by the reader.
  party->fURL.Assign(("https://example.org/" + std::string(90, 'q') + "?a=1,2").c_str());
  party->fStart = SLongDateRec(2026, 8, 12, 20, 0, 0);
  // Ends after midnight, so the end's date differs from the start's: 20260813T023000Z.
  party->fEnd = SLongDateRec(2026, 8, 13, 2, 30, 0);
  list.AddEvent(party);

  TCVString text;
  list.GetVCalendar(text);
  testsupport::ScratchFolder scratch("outside_readers");
  const std::string path = scratch.Write("Moon.ics", Text(text));
  const auto lines = testsupport::ReadWithOutsideCalendarReaders(path);
  // The message is evaluated only when the check fails, so at("form") is not reached while there
  // is no such entry.
  EXPECT_EQ(lines.count("form"), 0u) << lines.at("form").front();

  std::vector<std::string> expected = {"calendar\tMoon & Sun, 2026\twebcal://example.org/moon,sun.ics\tTRUE"};
  // One line for each event in the list's own order: UID, start, end, summary, command, category
  // and address. The category is filled in for the star party alone.
  for (const TCalendarEvent* event : list.GetEvents())
    expected.push_back("event\t" + Text(event->fUID) + "\t" + DateOf(*event, event->fStart) + "\t" +
                       EndOf(*event) + "\t" + Shown(Text(event->fSummary)) + "\t" +
                       Shown(Text(event->fCommand)) + "\t" +
                       (event->fCategory == TCalendarEvent::kStarPartyEvent ? "4" : "") + "\t" + Text(event->fURL));
  // Both readers are held to the same lines, order included, so a difference in one of them is
  // reported under its own name.
  for (const char* reader : {"python-icalendar", "libical"}) {
    SCOPED_TRACE(reader);
    ASSERT_EQ(lines.count(reader), 1u) << "the reader ran";
    EXPECT_EQ(lines.at(reader), expected);
  }
}

}  // namespace
