/*
 * Checks how civil dates become text: by templates, as relative days, and in fixed layouts that
 * can be read back. Templates contain field codes such as DD or hh, which are replaced according
 * to the date, the shared international settings and the choice of local or Universal Time. The
 * fixture gives those settings known values before each of its tests and restores them afterwards,
 * so a test may change them freely. Expected markers and relative names come from the string list
 * kTimeFormatStrings. The two plain tests at the end need no fixture.
 */
#include "foundation/strings/LStringBytes.h"
#include "tests/support/Text.h"
#include "time/UTimeFormatting.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "time/OstrelDateTimeRec.h"

namespace {


std::string Item(short index) { return Text(LStr255(kTimeFormatStrings, index)); }

// The day of the week is not worked out from the date. It matters only for templates with DAY,
// where 1 would be Sunday and 4 is Wednesday.
OstrelDateTimeRec Date(SInt32 y, SInt16 mo, SInt16 d, SInt16 h, SInt16 mi, SInt16 s,
                       SInt16 dow = 0) {
  OstrelDateTimeRec r;
  r.year = y; r.month = mo; r.day = d; r.hour = h; r.minute = mi; r.second = s;
  r.dayOfWeek = dow;
  return r;
}

// The shared international settings set to known values for each test and put back after.
class UTimeFormattingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LC_ALL", "C", 1);  // English month and day names
    // The copy has to be made before the next line overwrites the shared object.
    fSaved = std::make_unique<UInternationalDateAndTime>(UInternationalDateAndTime::Get());
    Settings() = UInternationalDateAndTime(nullptr, 0);
  }
  void TearDown() override { Settings() = *fSaved; }
  // Returns a reference, so assigning to it or to its fields changes the settings that the
  // formatting code reads.
  static UInternationalDateAndTime& Settings() { return UInternationalDateAndTime::Get(); }

  std::string Format(const OstrelDateTimeRec& d, const char* format,
                     UTimeFormatting::UnversalTimeFormat f = UTimeFormatting::kLocalTimeFormat) {
    // The old text shows that the result replaces the output and is not appended to it.
    LStr255 out("left over");
    UTimeFormatting::Civil2FormattedString(d, LStr255(format), out, f);
    return Text(out);
  }

  std::unique_ptr<UInternationalDateAndTime> fSaved;
};

}  // namespace

TEST_F(UTimeFormattingTest, TwelveHourClocksAndUniversalTime) {
  const OstrelDateTimeRec halfPastMidnight = Date(2008, 5, 7, 0, 30, 0, 4);
  const char* format = "DD MNT YYYY hh:mm pp";
  EXPECT_EQ(Format(halfPastMidnight, format), "7 May 2008 12:30 AM");
  // Universal Time ignores the 12-hour setting: the same half hour after midnight is 00:30,
  // followed by the UT marker.
  EXPECT_EQ(Format(halfPastMidnight, format, UTimeFormatting::kUniversalTimeFormat),
            "7 May 2008 00:30 " + Item(3));

  struct Case { UInt8 cycle; SInt16 hour; const char* expected; };
  // Cycle 255 counts 12, 1 to 11, so 13 becomes 01. Cycle 1 counts 0 to 11, so noon is 00:30 PM.
  // Cycle 0 is the 24-hour clock, which has no marker and leaves the space before it.
  const Case cases[] = {
      {255, 0, "12:30 AM"}, {255, 11, "11:30 AM"}, {255, 12, "12:30 PM"}, {255, 13, "01:30 PM"},
      {1, 0, "00:30 AM"},   {1, 12, "00:30 PM"},   {1, 23, "11:30 PM"},
      {0, 0, "00:30 "},     {0, 23, "23:30 "},
  };
  for (const Case& c : cases) {
    Settings().fTimeCycle = c.cycle;
    EXPECT_EQ(Format(Date(2008, 5, 7, c.hour, 30, 0), "hh:mm pp"), c.expected)
        << int(c.cycle) << " " << c.hour;
  }
  // The hour's leading zero comes from the settings, except in Universal Time.
  Settings().fTimeCycle = 0;
  Settings().fHourLeadingZero = 0;
  EXPECT_EQ(Format(Date(2008, 5, 7, 9, 5, 3), "hh:mm:ss"), "9:05:03");
  Settings().fSecondLeadingZero = 0;
  EXPECT_EQ(Format(Date(2008, 5, 7, 9, 5, 3), "hh:mm:ss"), "9:05:3");
  EXPECT_EQ(Format(Date(2008, 5, 7, 9, 5, 3), "hh:mm pp", UTimeFormatting::kUniversalTimeFormat),
            "09:05 " + Item(3));
}

TEST_F(UTimeFormattingTest, A24HourLocalClockRemovesTheMarkerWithTheCharacterAfterIt) {
  Settings().fTimeCycle = 0;
  const OstrelDateTimeRec d = Date(2008, 5, 7, 18, 5, 0);
  EXPECT_EQ(Format(d, "pp hh:mm"), "18:05");
  EXPECT_EQ(Format(d, "hh:mm pp"), "18:05 ");  // pp ends the template: only pp goes
  // The character that goes with the marker need not be a space: here it is the exclamation mark.
  EXPECT_EQ(Format(d, "hh:mm pp!"), "18:05 ");
}

TEST_F(UTimeFormattingTest, FieldsAreReplacedOnceEachByTheirFlags) {
  // Years before zero are written without the sign and with the era marker behind them.
  EXPECT_EQ(Format(Date(-44, 3, 15, 12, 0, 0), "YYYY"), "44 " + Item(1));
  // Only the first of two equal codes is replaced; the second stays as it is.
  EXPECT_EQ(Format(Date(2008, 5, 7, 0, 0, 0), "DD/DD"), "7/DD");
  EXPECT_EQ(Format(Date(2008, 5, 7, 0, 0, 0, 4), "DAY, MNT DD"), "Wednesday, May 7");
  EXPECT_EQ(Format(Date(2008, 5, 7, 0, 0, 0), "MM-DD"), "5-7");
  // Any non-zero value turns the leading zero on, so these fields must not be compared with 1.
  // Numbers of two digits, such as 11-17, stay the same.
  Settings().fMonthLeadingZero = 0x40;  // flags as read from the system
  Settings().fDayLeadingZero = 0x20;
  EXPECT_EQ(Format(Date(2008, 5, 7, 0, 0, 0), "MM-DD"), "05-07");
  EXPECT_EQ(Format(Date(2008, 11, 17, 0, 0, 0), "MM-DD"), "11-17");
  // Case matters: "mm" is the minute, "MM" the month.
  EXPECT_EQ(Format(Date(2008, 5, 7, 0, 9, 0), "mm MM"), "09 05");
}

TEST_F(UTimeFormattingTest, Civil2StringUsesTheDateTemplateAndTheClocksTimeTemplate) {
  const OstrelDateTimeRec d = Date(2008, 5, 7, 13, 5, 3);
  LStr255 out;
  // The third argument asks for seconds. With 0, as below, the time ends at the minutes.
  UTimeFormatting::Civil2String(d, out, 1, UTimeFormatting::kLocalTimeFormat);
  LStr255 expected;
  // The expected text is built from the date and time templates with one space between them, and
  // the literal below then fixes the actual wording.
  UTimeFormatting::Civil2FormattedString(
      d, LStr255("MM/DD/YYYY ") + LStr255(kTimeFormatStrings, 48), expected,
      UTimeFormatting::kLocalTimeFormat);
  EXPECT_EQ(Text(out), Text(expected));
  EXPECT_EQ(Text(out), "5/7/2008 01:05:03 PM");

  LStr255 date;
  LStr255 time;
  // This overload returns date and time separately, so no joining space appears in either.
  UTimeFormatting::Civil2String(d, date, time, 0, UTimeFormatting::kUniversalTimeFormat);
  EXPECT_EQ(Text(date), "5/7/2008");
  EXPECT_EQ(Text(time), "13:05 " + Item(3));

  Settings().fTimeCycle = 0;
  UTimeFormatting::Civil2String(d, date, time, 0, UTimeFormatting::kLocalTimeFormat);
  // The space is left because the marker ends the time template.
  EXPECT_EQ(Text(time), "13:05 ");
}

TEST_F(UTimeFormattingTest, RelativeDatesNameYesterdayTodayAndTomorrow) {
  const double now = 2454594.2;  // 2008 May 7, 16:48 local
  // Julian days begin at noon, so local midnight falls on .5. All offsets count from the midnight
  // before now, not from now itself.
  const double dayStart = 2454593.5;
  struct Case { double offset; bool partOfDay; short item; bool today; };
  // For whole days, offsets from 0 up to 1 are today, 1.5 is tomorrow and -0.75 is yesterday. With
  // the part of the day, the item also depends on the fraction: 0.6 and 0.75 are both today but
  // have different names.
  const Case cases[] = {
      {-0.75, false, 20, false}, {0.0, false, 21, true},  {0.999, false, 21, true},
      {1.5, false, 22, false},   {-1.0 + 0.1, true, 23, false}, {0.6, true, 27, true},
      {1.8, true, 31, false},    {0.5, true, 27, true},   {0.75, true, 30, true},
  };
  for (const Case& c : cases) {
    LStr255 out;
    // The result is true only for today. Yesterday and tomorrow return false although their names
    // are written, so false does not mean that the output is unused.
    EXPECT_EQ(UTimeFormatting::Julian2RelativeDate(dayStart + c.offset, now, out, c.partOfDay,
                                                   false),
              c.today)
        << c.offset;
    EXPECT_EQ(Text(out), Item(c.item)) << c.offset;
  }
  LStr255 untouched("unchanged");
  // Three days ahead has no relative name. Without the last argument the output is left alone;
  // with it, the plain date is written.
  EXPECT_FALSE(UTimeFormatting::Julian2RelativeDate(dayStart + 3, now, untouched, false, false));
  EXPECT_EQ(Text(untouched), "unchanged");
  EXPECT_FALSE(UTimeFormatting::Julian2RelativeDate(dayStart + 3, now, untouched, false, true));
  EXPECT_EQ(Text(untouched), "5/10/2008");
  // Exactly one day before midnight is outside yesterday, unlike -0.75 above, so it is written as
  // a date.
  EXPECT_FALSE(UTimeFormatting::Julian2RelativeDate(dayStart - 1.0, now, untouched, false, true));
  EXPECT_EQ(Text(untouched), "5/6/2008");
  // A part of a day too far off is its date alone: every caller writes the time beside it
  // ("rises May 10, 2008 at 09:54:25 AM").
  EXPECT_FALSE(UTimeFormatting::Julian2RelativeDate(dayStart + 3.4, now, untouched, true, true));
  EXPECT_EQ(Text(untouched), "May 10, 2008");
}

TEST_F(UTimeFormattingTest, FixedLayoutsWriteAndReadBack) {
  LStr255 out;
  UTimeFormatting::DateTimeToStandardString(Date(2008, 5, 7, 9, 5, 3), out);
  // The year is padded to six digits. For a year before zero, a b replaces the slash behind it.
  EXPECT_EQ(Text(out), "002008/05/07 09:05:03");
  UTimeFormatting::DateTimeToStandardString(Date(-44, 3, 15, 12, 0, 0), out);
  EXPECT_EQ(Text(out), "000044b03/15 12:00:00");
  // With year, month and day all 0, the date is left out and only the time is written.
  UTimeFormatting::DateTimeToStandardString(Date(0, 0, 0, 23, 59, 58), out);
  EXPECT_EQ(Text(out), "23:59:58");

  // Whole days are dropped: 90061 = 86400 + 3661, which reads the same as 3661.
  struct Seconds { unsigned long count; const char* expected; };
  for (const Seconds& c : {Seconds{0, "00:00:00"}, Seconds{3661, "01:01:01"},
                           Seconds{90061, "01:01:01"}, Seconds{86399, "23:59:59"}}) {
    UTimeFormatting::SecondsToStandardTimeString(c.count, out);
    EXPECT_EQ(Text(out), c.expected) << c.count;
  }

  OstrelDateTimeRec d = Date(2008, 5, 7, 9, 5, 3, 4);
  // The three flags ask for the date, the time and the seconds, and the separator goes between all
  // fields.
  UTimeFormatting::DateTimeRecord2String(d, out, true, true, true, '-');
  EXPECT_EQ(Text(out), "2008-05-07-09-05-03");
  // The fields start at 1, so each one that the reader fails to set would show up.
  OstrelDateTimeRec back = Date(1, 1, 1, 1, 1, 1, 1);
  UTimeFormatting::String2DateTimeRecord(out, back);
  EXPECT_EQ(back.year, 2008);
  EXPECT_EQ(back.month, 5);
  EXPECT_EQ(back.day, 7);
  EXPECT_EQ(back.hour, 9);
  EXPECT_EQ(back.minute, 5);
  EXPECT_EQ(back.second, 3);
  // The text has no day of the week, so it comes back as 0 and not as the 4 that went in.
  EXPECT_EQ(back.dayOfWeek, 0);

  OstrelDateTimeRec bc = Date(-44, 3, 15, 12, 30, 0);
  UTimeFormatting::DateTimeRecord2String(bc, out, true, false, false, '_');
  // The b takes the place of the separator after the year, while the underscore still divides
  // month and day.
  EXPECT_EQ(Text(out), "0044b03_15");
  UTimeFormatting::DateTimeRecord2String(bc, out, false, true, false, '_');
  EXPECT_EQ(Text(out), "12_30");
  UTimeFormatting::DateTimeRecord2String(bc, out, true, true, false, ' ');
  // The reader isn't told the separator or whether seconds are present, and it still finds the
  // minutes behind spaces.
  UTimeFormatting::String2DateTimeRecord(out, back);
  EXPECT_EQ(back.year, -44);
  EXPECT_EQ(back.minute, 30);
}

// Years beyond 9999 and before 9999 BC keep all their digits through the fixed layout.
TEST(UTimeFormatting, FixedLayoutRoundTripsYearsOfAnyLength) {
  struct Case { SInt32 year; char separator; const char* text; };
  // Four digits are the least width of a year, not a limit: 1 becomes 0001, while 2000000000 keeps
  // all ten digits. The month must therefore be found by the separator or the b, not at a fixed
  // position.
  const Case cases[] = {
      {1, '-', "0001-02-03-04-05-06"},          {999, '_', "0999_02_03_04_05_06"},
      {2008, '/', "2008/02/03/04/05/06"},       {9999, '-', "9999-02-03-04-05-06"},
      {10000, '-', "10000-02-03-04-05-06"},     {12345, '_', "12345_02_03_04_05_06"},
      {987654, ' ', "987654 02 03 04 05 06"},   {2000000000, '-', "2000000000-02-03-04-05-06"},
      {-1, '-', "0001b02-03-04-05-06"},         {-4713, '_', "4713b02_03_04_05_06"},
      {-12345, '-', "12345b02-03-04-05-06"},    {-1000000, '/', "1000000b02/03/04/05/06"},
  };
  for (const Case& c : cases) {
    OstrelDateTimeRec date = Date(c.year, 2, 3, 4, 5, 6);
    LStr255 out;
    UTimeFormatting::DateTimeRecord2String(date, out, true, true, true, c.separator);
    EXPECT_EQ(Text(out), c.text);
    // Filling the record with 7, which occurs in no field of the cases, reveals any field that the
    // reader leaves untouched.
    OstrelDateTimeRec back = Date(7, 7, 7, 7, 7, 7, 7);
    UTimeFormatting::String2DateTimeRecord(out, back);
    EXPECT_EQ(back.year, c.year) << c.text;
    EXPECT_EQ(back.month, 2) << c.text;
    EXPECT_EQ(back.day, 3) << c.text;
    EXPECT_EQ(back.hour, 4) << c.text;
    EXPECT_EQ(back.minute, 5) << c.text;
    EXPECT_EQ(back.second, 6) << c.text;
  }
  // A date alone reads with a time of 0.
  OstrelDateTimeRec date = Date(-12345, 11, 30, 4, 5, 6);
  LStr255 out;
  UTimeFormatting::DateTimeRecord2String(date, out, true, false, false, '_');
  OstrelDateTimeRec back = Date(7, 7, 7, 7, 7, 7, 7);
  UTimeFormatting::String2DateTimeRecord(out, back);
  EXPECT_EQ(back.year, -12345);
  EXPECT_EQ(back.month, 11);
  EXPECT_EQ(back.day, 30);
  EXPECT_EQ(back.hour, 0);
}

TEST(PrePadWithZeros, PadsShortTextsOnly) {
  struct Case { const char* text; long width; const char* expected; };
  // The width is the total length wanted, not the number of zeros: "7" at width 3 gets two. Longer
  // text is not cut, and empty text becomes all zeros.
  const Case cases[] = {{"7", 3, "007"}, {"123", 3, "123"}, {"1234", 3, "1234"}, {"", 2, "00"},
                        {"5", 0, "5"}};
  for (const Case& c : cases) {
    LStr255 text(c.text);
    PrePadWithZeros(text, c.width);
    EXPECT_EQ(Text(text), c.expected) << c.text;
  }
  LStr255 wide("1");
  // A width of 200 would need 199 zeros. The limit stops at 46, which with the digit makes 47
  // characters.
  PrePadWithZeros(wide, 200);
  EXPECT_EQ(wide.Length(), 47);  // at most 46 zeros
}
