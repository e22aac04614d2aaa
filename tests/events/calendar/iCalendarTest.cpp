// Calendars as iCalendar text both ways: file names, the text written for other calendar
// programs (RFC 5545: CR LF lines, UTF-8, folded at 75 octets, UID and DTSTAMP in every
// event), the properties read back, and times of named zones.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/calendar/TCalendarEvent.h"
#include "events/calendar/TCalendarList.h"
#include "events/calendar/iCalendarUtils.h"
#include "foundation/files/TCVString.h"
#include "tests/support/Text.h"

namespace {

// Splits only at CR LF, so a lone CR or LF stays inside its line and spoils the comparison there.
// For "A\r\nB\r\n" the cuts are at 1 and 4, and from ends at 6, the size of the text. Anything
// left after the last CR LF is not returned but fails the check below.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  EXPECT_EQ(from, text.size()) << "the text ends with CR LF";
  return lines;
}

// The lines without the per-write stamp and the identifier.
std::vector<std::string> StableLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(text))
    if (line.rfind("DTSTAMP:", 0) != 0 && line.rfind("UID:", 0) != 0) lines.push_back(line);
  return lines;
}

// Reads a calendar from text with no file behind it. The events belong to the list, so the result
// must be kept for as long as a test uses them.
std::unique_ptr<TCalendarList> Read(const std::string& text) {
  return std::make_unique<TCalendarList>(TCVString(text.c_str()), nullptr, false);
}

// A character unfit for a file name is replaced by its decimal code: CR by 13, tab by 9, slash by
// 47, colon by 58, backslash by 92. A dot is replaced, by 46, only at the start, so ".." cannot
// lead a name and later dots stay.
TEST(iCalendarFileNames, NamesAreEncodedAndNeverLeaveTheirFolder) {
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"My \"Sky\", 50% & more's", "My \"Sky\", 50% & more's.ics"},
      {"Test Cal", "Test Cal.ics"},
      {"line\rbreak\ttab", "line13break9tab.ics"},
      {"../../etc/passwd", "46.47..47etc47passwd.ics"},
      {"a/b:c\\d", "a47b58c92d.ics"},
      {".hidden", "46hidden.ics"},
      {"Stars", "Stars.ics"},
  };
  for (const Case& c : cases) {
    TCVString name(c.name), out;
    ASSERT_TRUE(iCalendarUtils::GetProperFileName(name, &out));
    EXPECT_EQ(Text(out), c.file) << c.name;
  }
  // An empty name gives no file name: the answer is false and the output keeps what it held.
  TCVString empty, untouched("x");
  EXPECT_FALSE(iCalendarUtils::GetProperFileName(empty, &untouched));
  EXPECT_EQ(Text(untouched), "x");
}

TEST(iCalendarWriting, TheStarsCalendarWithOneFullMoon) {
  TCalendarList list;
  list.fName.Assign("Stars");
  auto* event = new TCalendarEvent();
  event->fSummary.Assign("Full Moon");
  event->fAllDay = true;
  // An all-day event is held at noon of its day, and one of a single day has its end equal to its
  // start. Writing turns that end into the following date.
  event->fStart = SLongDateRec(2008, 3, 7, 12, 0, 0);
  event->fEnd = event->fStart;
  list.AddEvent(event);
  TCVString text;
  ASSERT_TRUE(list.GetVCalendar(text));
  const std::vector<std::string> expected = {
      "BEGIN:VCALENDAR", "VERSION:2.0", "X-WR-CALNAME:Stars", "X-WR-TIMEZONE:GMT", "PRODID:CORVANTIS",
      // A day's event ends (iCalendar's exclusive end) at the start of the next day.
      "CALSCALE:GREGORIAN", "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20080307", "DTEND;VALUE=DATE:20080308",
      "SUMMARY:Full Moon", "END:VEVENT", "END:VCALENDAR"};
  EXPECT_EQ(StableLines(Text(text)), expected);
  // The event's identifier stays the same from one save to the next.
  TCVString again;
  list.GetVCalendar(again);
  const std::vector<std::string> first = Lines(Text(text)), second = Lines(Text(again));
  ASSERT_EQ(first.size(), second.size());
  // Six calendar lines and BEGIN:VEVENT come first, so the identifier is at index 7 and the stamp
  // at 8. StableLines has removed both from the comparison above.
  EXPECT_EQ(first[7].rfind("UID:", 0), 0u);
  EXPECT_EQ(first[7], second[7]);
  EXPECT_EQ(first[8].rfind("DTSTAMP:", 0), 0u);
  // The stamp differs from one write to the next, so only its name and its length of 24 characters
  // can be checked.
  EXPECT_EQ(first[8].size(), std::string("DTSTAMP:20260101T000000Z").size());
}

TEST(iCalendarWriting, LongTextIsFoldedAt75OctetsWithoutSplittingACharacter) {
  TCalendarList list;
  std::string name;
  // 60 letters make 120 octets in UTF-8. With the 13 of "X-WR-CALNAME:" the line would have 133,
  // so it has to be folded at least once.
  for (int i = 0; i < 60; ++i) name += "\x8A";  // ä, two octets in UTF-8
  list.fName.Assign(name.c_str());
  TCVString text;
  list.GetVCalendar(text);
  const std::string utf8 = Text(text);
  std::size_t continuation = 0;
  for (const std::string& line : Lines(utf8)) {
    EXPECT_LE(line.size(), 75u) << line;
    // A folded line goes on after a single space, which makes index 1 the first octet of the text.
    // It must be 0xC3, the first of the letter's two octets; the second one there would mean the
    // letter had been split.
    if (!line.empty() && line[0] == ' ') {
      ++continuation;
      EXPECT_EQ(static_cast<unsigned char>(line[1]), 0xC3) << "a continuation starts with a whole character";
    }
  }
  EXPECT_GE(continuation, 1u);
  // Read back whole, as Mac Roman.
  auto read = Read(utf8);
  EXPECT_EQ(Text(read->fName), name);
}

TEST(iCalendarRoundTrip, PropertiesSurviveWritingAndReading) {
  TCalendarList list;
  list.fName.Assign("Sky, \"Events\"; more");
  // The text holds a real return and also a backslash followed by the letter n. Both must come
  // through apart: the return comes back as a line feed, the backslash and n as those two
  // characters.
  list.fDescription.Assign("Line one\rLine two\\n, with a backslash");
  list.fURL.Assign("https://example.org/a,b?c=1;d=2");
  list.fReloadURL.Assign("webcal://example.org/sky.ics");
  list.fUserCalendar = true;
  auto* event = new TCalendarEvent();
  event->fSummary.Assign("a, b");
  event->fLocation.Assign("Caf\x8E \"Nord\"; 2'");
  event->fDescription.Assign("first\rsecond\ttabbed");
  // 96 characters, more than one line may hold, so the address is folded and has to be joined
  // again without a gap.
  const std::string address = "https://example.org/" + std::string(70, 'p') + "?x=1,2";
  event->fURL.Assign(address.c_str());
  // Tabs and returns separate the parts of a command, so they must survive as well as the
  // semicolon, comma and backslash inside the parts. Its returns also come back as line feeds.
  event->fCommand.Assign("Julian Date\t2454532.5\rView;Name\tA,B\\C\r");
  event->fCategory = TCalendarEvent::kStarPartyEvent;
  event->fStart = SLongDateRec(2008, 3, 7, 20, 30, 5);
  event->fEnd = SLongDateRec(2008, 3, 7, 22, 0, 0);
  list.AddEvent(event);
  TCVString text;
  list.GetVCalendar(text);
  const std::string written = Text(text);
  EXPECT_NE(written.find("SUMMARY:a\\, b\r\n"), std::string::npos);
  EXPECT_NE(written.find("X-CVCATEGORY:4\r\nX-CVFCOMMAND:"), std::string::npos);
  EXPECT_NE(written.find("DTSTART:20080307T203005Z\r\n"), std::string::npos);
  EXPECT_NE(written.find("X-CVUSERCALENDAR:TRUE"), std::string::npos);

  auto read = Read(written);
  EXPECT_EQ(Text(read->fName), "Sky, \"Events\"; more");
  EXPECT_EQ(Text(read->fDescription), "Line one\nLine two\\n, with a backslash");
  EXPECT_EQ(Text(read->fURL), "https://example.org/a,b?c=1;d=2");
  EXPECT_EQ(Text(read->fReloadURL), "webcal://example.org/sky.ics");
  EXPECT_TRUE(read->fUserCalendar);
  ASSERT_EQ(read->CountEvents(), 1u);
  const TCalendarEvent* back = read->GetEvents().front();
  EXPECT_EQ(Text(back->fSummary), "a, b");
  EXPECT_EQ(Text(back->fLocation), "Caf\x8E \"Nord\"; 2'");
  EXPECT_EQ(Text(back->fDescription), "first\nsecond\ttabbed");
  EXPECT_EQ(Text(back->fURL), address);
  EXPECT_EQ(Text(back->fCommand), "Julian Date\t2454532.5\nView;Name\tA,B\\C\n");
  EXPECT_EQ(back->fCategory, TCalendarEvent::kStarPartyEvent);
  EXPECT_FALSE(back->fAllDay);
  EXPECT_EQ(back->fStart, SLongDateRec(2008, 3, 7, 20, 30, 5));
  EXPECT_EQ(back->fEnd, SLongDateRec(2008, 3, 7, 22, 0, 0));
  // The event was made without an identifier; the one it was written with is now in its own fUID,
  // so both sides agree.
  EXPECT_EQ(Text(back->fUID), Text(event->fUID));
}

TEST(iCalendarReading, OlderEscapesOfTheProgramAreUnderstood) {
  // Quotation marks, apostrophes and colons are escaped here, as is a return written as backslash
  // r. The backslashes are doubled for C++, so the reader sees one before each character. The
  // lines end in a lone CR.
  auto read = Read(
      "BEGIN:VCALENDAR\rX-WR-CALNAME:It\\'s \\\"ours\\\"\\: yes\rBEGIN:VEVENT\rSUMMARY:a\\, b\\; c\\r\\td\r"
      "URL;VALUE=URI:http://x/a\\,b\rEND:VEVENT\rEND:VCALENDAR\r");
  EXPECT_EQ(Text(read->fName), "It's \"ours\": yes");
  ASSERT_EQ(read->CountEvents(), 1u);
  EXPECT_EQ(Text(read->GetEvents()[0]->fSummary), "a, b; c\r\td");
  EXPECT_EQ(Text(read->GetEvents()[0]->fURL), "http://x/a,b");
}

TEST(iCalendarReading, AnUneditedEventIsWrittenBackAsReadWithCRLFLines) {
  // Has a repeat rule and an old stamp, neither of which may be lost or renewed while the event is
  // unedited. The last line has no ending here because GetVEvent adds one, hence the CR LF
  // appended in the comparisons.
  const std::string record =
      "BEGIN:VEVENT\r\nUID:abc@example.org\r\nDTSTAMP:20080101T000000Z\r\nDTSTART:20080307T010203Z\r\n"
      "RRULE:FREQ=YEARLY\r\nSUMMARY:Kept\r\nEND:VEVENT";
  auto crlf = Read("BEGIN:VCALENDAR\r\n" + record + "\r\nEND:VCALENDAR\r\n");
  ASSERT_EQ(crlf->CountEvents(), 1u);
  TCVString out;
  crlf->GetEvents()[0]->GetVEvent(out);
  EXPECT_EQ(Text(out), record + "\r\n");
  // LF and lone CR files read alike and are written with CR LF.
  for (const char* ending : {"\n", "\r"}) {
    std::string other = record;
    // The search goes on from the place just replaced, where the next character belongs to the
    // following line, so no new CR LF can arise there and the loop ends.
    for (std::size_t at = other.find("\r\n"); at != std::string::npos; at = other.find("\r\n", at))
      other.replace(at, 2, ending);
    auto read = Read(std::string("BEGIN:VCALENDAR") + ending + other + ending + "END:VCALENDAR" + ending);
    ASSERT_EQ(read->CountEvents(), 1u);
    EXPECT_EQ(Text(read->GetEvents()[0]->fSummary), "Kept");
    // The same string is used again without being cleared: GetVEvent replaces its contents and
    // does not append.
    read->GetEvents()[0]->GetVEvent(out);
    EXPECT_EQ(Text(out), record + "\r\n");
  }
}

// The program's earlier versions wrote their calendars in Mac Roman: their letters are read as
// such (0x9F is u with diaeresis) and an event written back as read is UTF-8. A stranger's file
// that is not UTF-8 keeps the byte-by-byte reading (0xE9 as e with acute).
TEST(iCalendarReading, AnEarlierVersionsMacRomanCalendarKeepsItsLetters) {
  // The PRODID line is what tells this file from the stranger's below, which has none. The summary
  // is split before "ber" because C++ would otherwise read the b as another digit of the
  // hexadecimal escape.
  auto older = Read("BEGIN:VCALENDAR\rVERSION:2.0\rX-WR-CALNAME:Z\x9Frich\rPRODID:CORVANTIS\rBEGIN:VEVENT\r"
                    "DTSTART;VALUE=DATE:20080307\rSUMMARY:Mondfinsternis \x9F" "ber Z\x9Frich\rEND:VEVENT\rEND:VCALENDAR\r");
  EXPECT_EQ(Text(older->fName), "Z\x9Frich");
  ASSERT_EQ(older->CountEvents(), 1u);
  EXPECT_EQ(Text(older->GetEvents()[0]->fSummary), "Mondfinsternis \x9F" "ber Z\x9Frich");
  TCVString out;
  // The event is unedited and so goes out as it was read, but in UTF-8: the single byte 0x9F
  // becomes 0xC3 0xBC.
  older->GetEvents()[0]->GetVEvent(out);
  EXPECT_NE(Text(out).find("SUMMARY:Mondfinsternis \xC3\xBC" "ber Z\xC3\xBCrich\r\n"), std::string::npos) << Text(out);

  auto stranger = Read("BEGIN:VCALENDAR\rBEGIN:VEVENT\rSUMMARY:Caf\xE9\rEND:VEVENT\rEND:VCALENDAR\r");
  ASSERT_EQ(stranger->CountEvents(), 1u);
  // 0xE9 is e with acute in Latin-1; in Mac Roman, which the program holds its text in, the same
  // letter is 0x8E.
  EXPECT_EQ(Text(stranger->GetEvents()[0]->fSummary), "Caf\x8E");
}

TEST(iCalendarReading, AnEventWithoutIdentifierGetsAStableOne) {
  const std::string file = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20080307\nSUMMARY:Bare\nEND:VEVENT\nEND:VCALENDAR\n";
  TCVString first, second;
  // The file is read twice into separate lists, so the identifier cannot come from chance or from
  // the time. It has to follow from the event itself, or each load would make a different event
  // for other programs.
  Read(file)->GetVCalendar(first);
  Read(file)->GetVCalendar(second);
  auto uid = [](const std::string& text) {
    // Looking for the line break as well finds only a line that begins with UID:. The end is
    // sought from at + 2 to step over that first break. Without such a line the result is empty,
    // which is checked first, as two empty results would also be equal.
    const std::size_t at = text.find("\r\nUID:");
    return at == std::string::npos ? std::string() : text.substr(at, text.find("\r\n", at + 2) - at);
  };
  EXPECT_FALSE(uid(Text(first)).empty());
  EXPECT_EQ(uid(Text(first)), uid(Text(second)));
  EXPECT_NE(Text(first).find("DTSTAMP:"), std::string::npos);
  // The stamp has to be inside the event, before its end line.
  EXPECT_LT(Text(first).find("DTSTAMP:"), Text(first).find("END:VEVENT"));
}

TEST(iCalendarReading, DatesAndTheirZones) {
  struct Case {
    const char* lines;
    // All-day holds only while no time of day is given. One end with a time is enough to make it
    // false, and the date alone then stands for noon.
    bool allDay;
    int start[6];
    int end[6];
  };
  // Start and end are expected in universal time. In Paris 01:30 on 30 March is still UTC+1, so
  // 00:30, while 03:00 is the first moment of UTC+2, so 01:00. On 26 October 01:00 is still summer
  // time and falls on the 25th at 23:00. The end there lies before the start and is kept that way.
  const Case cases[] = {
      // A date alone is noon; DTSTART and DURATION only: ends when it starts, all-day.
      {"DTSTART;VALUE=DATE:20080307\nDURATION:PT1H\n", true, {2008, 3, 7, 12, 0, 0}, {2008, 3, 7, 12, 0, 0}},
      {"DTEND;VALUE=DATE:20080308\n", true, {2008, 3, 8, 12, 0, 0}, {2008, 3, 8, 12, 0, 0}},
      {"DTSTART:20080307\nDTEND:20080308T101010Z\n", false, {2008, 3, 7, 12, 0, 0}, {2008, 3, 8, 10, 10, 10}},
      // A day's end is exclusive: the day before it is the event's last; an end on the start
      // day (earlier versions' files) is a one-day event too.
      {"DTSTART:20080307\nDTEND:20080308\n", true, {2008, 3, 7, 12, 0, 0}, {2008, 3, 7, 12, 0, 0}},
      {"DTSTART;VALUE=DATE:20080307\nDTEND;VALUE=DATE:20080310\n", true, {2008, 3, 7, 12, 0, 0},
       {2008, 3, 9, 12, 0, 0}},
      {"DTSTART;VALUE=DATE:20080307\nDTEND;VALUE=DATE:20080307\n", true, {2008, 3, 7, 12, 0, 0},
       {2008, 3, 7, 12, 0, 0}},
      // A start with a time and no end is a moment.
      {"DTSTART:20080307T203000Z\n", false, {2008, 3, 7, 20, 30, 0}, {2008, 3, 7, 20, 30, 0}},
      // Paris: winter (UTC+1), the night of the spring change, summer (UTC+2), the autumn change.
      {"DTSTART;TZID=Europe/Paris:20080307T203000\nDTEND;TZID=Europe/Paris:20080330T013000\n", false,
       {2008, 3, 7, 19, 30, 0}, {2008, 3, 30, 0, 30, 0}},
      {"DTSTART;TZID=Europe/Paris:20080330T030000\nDTEND;TZID=\"Europe/Paris\":20080701T120000\n", false,
       {2008, 3, 30, 1, 0, 0}, {2008, 7, 1, 10, 0, 0}},
      {"DTSTART;TZID=Europe/Paris:20081026T040000\nDTEND;TZID=Europe/Paris:20081026T010000\n", false,
       {2008, 10, 26, 3, 0, 0}, {2008, 10, 25, 23, 0, 0}},
      // Floating and universal times are taken as written; GMT is universal time.
      {"DTSTART:20080307T203000\nDTEND;TZID=GMT:20080307T213000\n", false, {2008, 3, 7, 20, 30, 0},
       {2008, 3, 7, 21, 30, 0}},
      // An unknown zone is universal time.
      {"DTSTART;TZID=Nowhere/Atlantis:20080307T203000\nDTEND:20080307T203000Z\n", false, {2008, 3, 7, 20, 30, 0},
       {2008, 3, 7, 20, 30, 0}},
  };
  for (const Case& c : cases) {
    // Each case brings the line break after its last property, so END:VEVENT follows directly.
    auto read = Read(std::string("BEGIN:VCALENDAR\nBEGIN:VEVENT\n") + c.lines + "END:VEVENT\nEND:VCALENDAR\n");
    ASSERT_EQ(read->CountEvents(), 1u);
    const TCalendarEvent* event = read->GetEvents()[0];
    EXPECT_EQ(event->fAllDay, c.allDay) << c.lines;
    EXPECT_EQ(event->fStart, SLongDateRec(c.start[0], c.start[1], c.start[2], c.start[3], c.start[4], c.start[5]))
        << c.lines;
    EXPECT_EQ(event->fEnd, SLongDateRec(c.end[0], c.end[1], c.end[2], c.end[3], c.end[4], c.end[5])) << c.lines;
  }
}

TEST(iCalendarReading, CategoriesAndTheirRoundTrip) {
  // Three events: category 4 is a star party, 5 becomes an other event, and one that names no
  // category is a user event.
  auto read = Read("BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Party\nX-CVCATEGORY:4\nEND:VEVENT\n"
                   "BEGIN:VEVENT\nX-CVCATEGORY:5\nEND:VEVENT\nBEGIN:VEVENT\nEND:VEVENT\nEND:VCALENDAR\n");
  ASSERT_EQ(read->CountEvents(), 3u);
  EXPECT_EQ(read->GetEvents()[0]->fCategory, TCalendarEvent::kStarPartyEvent);
  EXPECT_EQ(read->GetEvents()[1]->fCategory, TCalendarEvent::kOtherEvent);
  EXPECT_EQ(read->GetEvents()[2]->fCategory, TCalendarEvent::kUserEvent);
  // Without this the event would be written back as read. Marked, it is built anew from its
  // fields, with the category as the last line before the end.
  read->GetEvents()[0]->SetModified();
  TCVString event;
  read->GetEvents()[0]->GetVEvent(event);
  EXPECT_NE(Text(event).find("\r\nX-CVCATEGORY:4\r\nEND:VEVENT\r\n"), std::string::npos);
}

TEST(iCalendarReading, ACalendarWithoutEndOrNameStillReads) {
  // The text stops in the middle of the event, without even a line break. The summary up to that
  // point is kept, and writing supplies both missing end lines.
  auto read = std::make_unique<TCalendarList>(TCVString("BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Cut"), nullptr, false);
  ASSERT_EQ(read->CountEvents(), 1u);
  EXPECT_EQ(Text(read->GetEvents()[0]->fSummary), "Cut");
  TCVString text;
  read->GetVCalendar(text);
  const std::vector<std::string> lines = Lines(Text(text));
  EXPECT_EQ(lines.back(), "END:VCALENDAR");
  EXPECT_EQ(lines[lines.size() - 2], "END:VEVENT");
  // Text that came from no file is not stored anywhere yet, so it counts as changed from the
  // start, unlike a calendar loaded from a folder.
  EXPECT_TRUE(read->HasChanged()) << "read without a file";
}

}  // namespace

namespace {

TEST(iCalendarReading, LargeAndBrokenFilesLoad) {
  std::string many = "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Many\r\n";
  for (int i = 0; i < 100000; ++i)
    many += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "\r\nDTSTART:20080307\r\nSUMMARY:E\r\nEND:VEVENT\r\n";
  many += "END:VCALENDAR\r\n";
  EXPECT_EQ(Read(many)->CountEvents(), 100000u);

  // One line of 10 MiB and a zone name of 5000 letters. No length may be cut or overflow a buffer,
  // and such a zone is unknown like any other.
  const std::string longLine = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:" + std::string(10 * 1024 * 1024, 'x') +
                               "\nDTSTART;TZID=" + std::string(5000, 'z') + ":20080307T101010\nEND:VEVENT\n";
  auto read = Read(longLine);  // and no END:VCALENDAR
  ASSERT_EQ(read->CountEvents(), 1u);
  EXPECT_EQ(read->GetEvents()[0]->fSummary.GetLength(), 10u * 1024 * 1024);
  TCVString text;
  // Makes the writer build the event from its fields, so the 10 MiB summary is really folded into
  // short lines; reading it again must give exactly the same length.
  read->GetEvents()[0]->SetModified();
  read->GetVCalendar(text);
  EXPECT_EQ(Read(Text(text))->GetEvents()[0]->fSummary.GetLength(), 10u * 1024 * 1024);

  // Nothing is said about what these texts yield, only that reading them comes to an end and that
  // the list can still be written. This includes no text at all, an event that ends before it
  // begins, an unclosed quotation mark and dates out of range.
  for (const char* broken : {"", "BEGIN:VEVENT", "END:VEVENT BEGIN:VEVENT", "DTSTART:", "BEGIN:VEVENT\nDTSTART;TZID=\"",
                             "BEGIN:VEVENT\nDTSTART:99999999T999999\nDTEND:-1\nEND:VEVENT"}) {
    auto list = Read(broken);
    TCVString out;
    EXPECT_TRUE(list->GetVCalendar(out)) << broken;
  }
}

}  // namespace
