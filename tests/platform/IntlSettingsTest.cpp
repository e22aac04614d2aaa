#include "platform/IntlSettings.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Marker(const std::vector<UInt8>& b, int offset) {
  std::string s;
  for (int k = 0; k < 4 && b[std::size_t(offset + k)] != 0; ++k) s += char(b[std::size_t(offset + k)]);
  return s;
}

std::string Slot(const std::vector<UInt8>& b, int slot) {
  const UInt8* at = b.data() + slot * 16;
  return std::string(reinterpret_cast<const char*>(at + 1), at[0]);
}

}  // namespace

// Formats as glibc's locales give them (nl_langinfo D_FMT, T_FMT, T_FMT_AMPM).
TEST(IntlSettings, LocaleFormatsBecomeAnItl0Record) {
  struct Case {
    const char* date;
    const char* time;
    UInt8 order, dateSeparator, shortDateFlags, cycle, timeFlags, timeSeparator;
  };
  const Case cases[] = {
      {"%m/%d/%Y", "%r", 0, '/', 0xE0, 255, 0xE0, ':'},      // en_US
      {"%d/%m/%y", "%T", 1, '/', 0x60, 0, 0xE0, ':'},        // en_GB
      {"%d.%m.%Y", "%H:%M:%S", 1, '.', 0xE0, 0, 0xE0, ':'},  // de_DE
      {"%Y-%m-%d", "%H.%M.%S", 2, '-', 0xE0, 0, 0xE0, '.'},  // sv_SE, fi_FI
      {"%F", "%k:%M", 2, '-', 0xE0, 0, 0x40, ':'},
      {"%e/%-m/%Y", "%l:%M %p", 1, '/', 0x80, 255, 0x40, ':'},
  };
  for (const Case& c : cases) {
    std::vector<UInt8> b;
    ASSERT_TRUE(MakeIntl0FromPOSIXFormats(c.date, c.time, "AM", "PM", b)) << c.date;
    ASSERT_EQ(long(b.size()), kIntl0Size);
    EXPECT_EQ(b[7], c.order) << c.date;
    EXPECT_EQ(b[8], c.shortDateFlags) << c.date;
    EXPECT_EQ(b[9], c.dateSeparator) << c.date;
    EXPECT_EQ(b[10], c.cycle) << c.time;
    EXPECT_EQ(b[11], c.timeFlags) << c.time;
    EXPECT_EQ(b[20], c.timeSeparator) << c.time;
    EXPECT_EQ(Marker(b, 12), "AM");
    EXPECT_EQ(Marker(b, 16), "PM");
    EXPECT_EQ(Marker(b, 21), "");  // no 24-hour suffix
  }
}

TEST(IntlSettings, FormatsThatDoNotFitTheRecordGiveNone) {
  std::vector<UInt8> b{1, 2, 3};
  EXPECT_FALSE(MakeIntl0FromPOSIXFormats("%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "%H:%M", "", "", b));
  EXPECT_TRUE(b.empty());
  EXPECT_FALSE(MakeIntl0FromPOSIXFormats("%d/%m-%Y", "%H:%M", "", "", b));  // two separators
  EXPECT_FALSE(MakeIntl0FromPOSIXFormats("%a %d/%m/%Y", "%H:%M", "", "", b));
  EXPECT_FALSE(MakeIntl0FromPOSIXFormats("%d/%m/%Y", "%M:%S", "", "", b));  // no hour
}

TEST(IntlSettings, LongMarkersAreCutToTheirFourByteField) {
  std::vector<UInt8> b;
  ASSERT_TRUE(MakeIntl0FromPOSIXFormats("%m/%d/%Y", "%r", "vorm.", "nachm.", b));
  EXPECT_EQ(Marker(b, 12), "vorm");
  EXPECT_EQ(Marker(b, 16), "nach");
}

TEST(IntlSettings, TheCLocaleHasNoFormatsButEnglishNames) {
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  setenv("LC_ALL", "C", 1);
  std::vector<UInt8> b{9};
  EXPECT_FALSE(GetIntlResource(kIntlFormatsResource, b));
  EXPECT_TRUE(b.empty());
  ASSERT_TRUE(GetIntlResource(kIntlNamesResource, b));
  EXPECT_EQ(Slot(b, 0), "Sunday");
  EXPECT_EQ(Slot(b, 6), "Saturday");
  EXPECT_EQ(Slot(b, 7), "January");
  EXPECT_EQ(Slot(b, 18), "December");
  EXPECT_FALSE(GetIntlResource(7, b));
  if (saved) setenv("LC_ALL", keep.c_str(), 1); else unsetenv("LC_ALL");
}

TEST(IntlSettings, NamesAreMacRomanAndFitTheirSlot) {
  const std::string_view days[7] = {"d1", "d2", "d3", "d4", "d5", "d6", "d7"};
  const std::string_view months[12] = {"janvier", "f\xC3\xA9vrier", "m", "m", "m", "m",
                                       "m", "m", "m", "m", "m", "abcdefghijklmnopqrst"};
  std::vector<UInt8> b;
  MakeIntl1FromNames(days, months, b);
  EXPECT_EQ(Slot(b, 8), "f\x8E" "vrier");  // é is 0x8E in Mac Roman
  EXPECT_EQ(Slot(b, 18), "abcdefghijklmno");
}
