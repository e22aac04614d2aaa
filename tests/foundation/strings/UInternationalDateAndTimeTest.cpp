/*
 * Checks how regional date and time settings are taken from a 32-byte system record, and which
 * English values apply when there is none. Itl0 fills in a complete valid record, each test alters
 * the bytes it is about, and Make hands them to the constructor whose public fields are then
 * compared. The constructor without arguments depends on the process environment, so its test
 * changes LC_ALL and puts it back. The last test covers the one shared instance behind Get.
 */
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "tests/support/Text.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {


// A 32-byte 'itl0' record: D.M.Y with a full stop, 12-hour clock, all leading zeros.
struct Itl0 {
  UInt8 bytes[32] = {};
  Itl0() {
    bytes[7] = 1;              // date order D M Y
    bytes[8] = 0x80 | 0x40 | 0x20;
    bytes[9] = '.';
    bytes[10] = 255;
    bytes[11] = 0x80 | 0x40 | 0x20;
    // The marker and suffix fields are exactly four bytes wide, so each copy takes four bytes and
    // the literals are padded with zeros to fill them.
    std::memcpy(bytes + 12, " am\0", 4);
    std::memcpy(bytes + 16, " pm\0", 4);
    bytes[20] = '.';
    std::memcpy(bytes + 21, "h\0\0\0", 4);
    std::memcpy(bytes + 25, "uur\0", 4);
  }
  UInternationalDateAndTime Make() const { return UInternationalDateAndTime(bytes, sizeof bytes); }
};

void ExpectDefaults(const UInternationalDateAndTime& r) {
  EXPECT_EQ(Text(r.fMorningString), "AM");
  EXPECT_EQ(Text(r.fEveningString), "PM");
  EXPECT_EQ(Text(r.fDateSeparator), "/");
  EXPECT_EQ(Text(r.fTimeSeparator), ":");
  EXPECT_EQ(Text(r.fDateTemplate), "MM/DD/YYYY");
  EXPECT_EQ(r.fTimeCycle, 255);
  EXPECT_EQ(r.fDateOrder, 0u);
  // The defaults use plain 0 and 1, whereas a record yields the masked bit such as 0x20, so a flag
  // can be tested for zero or nonzero but not compared with 1.
  EXPECT_EQ(r.fDayLeadingZero, 0);
  EXPECT_EQ(r.fMonthLeadingZero, 0);
  EXPECT_EQ(r.fSecondLeadingZero, 1);
  EXPECT_EQ(r.fMinuteLeadingZero, 1);
  EXPECT_EQ(r.fHourLeadingZero, 1);
}

}  // namespace

TEST(UInternationalDateAndTime, WithoutASystemRecordTheEnglishDefaultsHold) {
  ExpectDefaults(UInternationalDateAndTime(nullptr, 0));
  // A record too short to hold the bytes read counts as none.
  Itl0 r;
  // Twenty bytes end at index 19, just before the time separator at index 20.
  ExpectDefaults(UInternationalDateAndTime(r.bytes, 20));
  // The C locale supplies no record.
  const char* saved = std::getenv("LC_ALL");
  // The text is copied first because setenv may invalidate the pointer that getenv returned;
  // afterwards that pointer serves just to tell whether the variable was set.
  const std::string keep = saved ? saved : "";
  setenv("LC_ALL", "C", 1);
  ExpectDefaults(UInternationalDateAndTime());
  if (saved) setenv("LC_ALL", keep.c_str(), 1); else unsetenv("LC_ALL");
}

TEST(UInternationalDateAndTime, ReadsTheSystemRecordByItsLayout) {
  // The temporary Itl0 is gone after this statement, so the settings must hold their own copies of
  // the texts, not pointers into the record.
  const UInternationalDateAndTime r = Itl0().Make();
  EXPECT_EQ(Text(r.fDateSeparator), ".");
  EXPECT_EQ(Text(r.fTimeSeparator), ".");
  EXPECT_EQ(Text(r.fDateTemplate), "DD.MM.YYYY");
  EXPECT_EQ(r.fTimeCycle, 255);
  // The same byte read as a signed value is -1.
  EXPECT_EQ(static_cast<SInt8>(r.fTimeCycle), -1);
  EXPECT_EQ(r.fDateOrder, 1u);
  // Flags keep the bit's own value.
  EXPECT_EQ(r.fDayLeadingZero, 0x20);
  EXPECT_EQ(r.fMonthLeadingZero, 0x40);
  EXPECT_EQ(r.fSecondLeadingZero, 0x80);
  EXPECT_EQ(r.fMinuteLeadingZero, 0x40);
  EXPECT_EQ(r.fHourLeadingZero, 0x20);
  EXPECT_EQ(Text(r.fMorningString), "am");
  EXPECT_EQ(Text(r.fEveningString), "pm");
}

TEST(UInternationalDateAndTime, MarkerFieldsSkipALeadingSpaceAndEndAtZero) {
  // A four-character array has no room for a terminator, as in a real record where "a.m." fills
  // the whole field.
  struct Case { const char field[4]; const char* expected; };
  const Case cases[] = {
      {{' ', 'A', 'M', 0}, "AM"},
      {{'A', 'M', 0, 0}, "AM"},
      {{'a', '.', 'm', '.'}, "a.m."},
      {{' ', 'x', 'y', 'z'}, "xyz"},
      {{0, 0, 0, 0}, ""},
      {{' ', 0, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    Itl0 r;
    std::memcpy(r.bytes + 12, c.field, 4);
    EXPECT_EQ(Text(r.Make().fMorningString), c.expected) << c.expected;
  }
}

TEST(UInternationalDateAndTime, A24HourClockTakesItsMarkersFromTheSuffixFields) {
  Itl0 r;
  // With a cycle byte of 0 the markers come from bytes 21 to 24 and 25 to 28, and the " am" and "
  // pm" fields are passed over.
  r.bytes[10] = 0;
  const UInternationalDateAndTime settings = r.Make();
  EXPECT_EQ(settings.fTimeCycle, 0);
  EXPECT_EQ(Text(settings.fMorningString), "h");
  EXPECT_EQ(Text(settings.fEveningString), "uur");
}

TEST(UInternationalDateAndTime, DateOrderAndSeparatorMakeTheTemplate) {
  struct Case { UInt8 order; char separator; const char* expected; };
  const Case cases[] = {
      {0, '/', "MM/DD/YYYY"}, {1, '.', "DD.MM.YYYY"}, {2, '-', "YYYY-MM-DD"},
      {3, '/', "MM/YYYY/DD"}, {4, '/', "DD/YYYY/MM"}, {5, ' ', "YYYY DD MM"},
      {6, '/', ""},           {255, '/', ""},
  };
  for (const Case& c : cases) {
    Itl0 r;
    // Orders 0 to 5 cover the six arrangements of day, month and year. A larger value leaves the
    // template empty, but the separator is still read.
    r.bytes[7] = c.order;
    r.bytes[9] = UInt8(c.separator);
    const UInternationalDateAndTime settings = r.Make();
    EXPECT_EQ(Text(settings.fDateTemplate), c.expected) << int(c.order);
    EXPECT_EQ(Text(settings.fDateSeparator), std::string(1, c.separator));
  }
}

TEST(UInternationalDateAndTime, TheSharedRecordIsMadeOnFirstUseAndKept) {
  UInternationalDateAndTime& shared = UInternationalDateAndTime::Get();
  // Get has to run before this comparison, since the first call is what sets the static pointer.
  EXPECT_EQ(UInternationalDateAndTime::sInternationalDateAndTime, &shared);
  EXPECT_EQ(&UInternationalDateAndTime::Get(), &shared);
}
