#include "platform/LocaleDateOrder.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"

// Date formats as glibc's locales give them (nl_langinfo D_FMT); the last three orders have
// no common locale and are made up.
TEST(LocaleDateOrder, TheOrderOfAFormatIsThePlaceOfItsThreeFields) {
  struct Case {
    const char* locale;
    const char* format;
    int order;
  };
  const Case cases[] = {
      {"en_US", "%m/%d/%Y", 0},
      {"C", "%m/%d/%y", 0},
      {"C (as %D)", "%D", 0},
      {"de_DE", "%d.%m.%Y", 1},
      {"en_GB", "%d/%m/%y", 1},
      {"es_ES (glibc flags)", "%-d/%-m/%y", 1},
      {"ja_JP", "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", 2},
      {"ko_KR", "%Y\xEB\x85\x84 %m\xEC\x9B\x94 %d\xEC\x9D\xBC", 2},
      {"hu_HU", "%Y. %m. %d.", 2},
      {"sv_SE", "%Y-%m-%d", 2},
      {"as %F", "%F", 2},
      {"month by name", "%e %B %Y", 1},
      {"alternative era year", "%Od/%Om/%EY", 1},
      {"month-year-day", "%m/%Y/%d", 3},
      {"day-year-month", "%d %Y %m", 4},
      {"year-day-month", "%Y.%d.%m", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(DateOrderOfFormat(c.format), c.order) << c.locale << ": " << c.format;
}

TEST(LocaleDateOrder, AFormatWithoutDayMonthAndYearHasNoOrder) {
  for (const char* format : {"", "%H:%M:%S", "%d/%m", "%Y", "%a %d %Y", "%%d/%%m/%%Y", "%"})
    EXPECT_EQ(DateOrderOfFormat(format), -1) << format;
}

TEST(LocaleDateOrder, TheCLocaleAndAMissingLocaleGiveNone) {
  {
    testsupport::ScopedEnv all("LC_ALL", "C");
    EXPECT_EQ(GetUserDateOrder(), -1);
  }
  {
    testsupport::ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
    EXPECT_EQ(GetUserDateOrder(), -1);
  }
}
