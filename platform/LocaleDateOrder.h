#pragma once
// The order of day, month and year in the user's short date, read from the locale's date
// format (nl_langinfo D_FMT under the user's LC_TIME). Unlike the international record of
// platform/IntlSettings.h, the order is found whatever stands between the three fields, so
// that formats such as "%Y年%m月%d日" (ja_JP, zh_CN) or "%Y. %m. %d." (hu_HU) still give
// year-month-day.
//
// Orders as the international record numbers them: 0 M/D/Y, 1 D/M/Y, 2 Y/M/D, 3 M/Y/D,
// 4 D/Y/M, 5 Y/D/M.

#include <string_view>

// The order of a strftime date format: the first day (%d %e), month (%m %b %B %h) and year
// (%Y %y %G %g) conversions in their places; %D and %F read as what they stand for, glibc
// flags and the E and O modifiers are skipped. -1 when one of the three is missing.
int DateOrderOfFormat(std::string_view dateFormat);

// The order of the user's locale; -1 for the C and POSIX locales, a locale that is not
// installed, or a date format without the three fields.
int GetUserDateOrder();
