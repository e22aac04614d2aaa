/*
 * Finds the order of day, month and year by noting where each first appears in a date format and
 * comparing the places. GetUserDateOrder picks the locale and passes its format to
 * DateOrderOfFormat, which has Scan fill a Places record. Literal text is ignored throughout.
 */
#include "platform/LocaleDateOrder.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Where each of day, month and year first appears in the format, counted in fields; -1
// while not seen.
struct Places {
  int day = -1, month = -1, year = -1;
  int next = 0;
};

// Nested calls share the same Places, so the numbering runs on through an expanded composite.
void Scan(std::string_view format, Places& places, int depth) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) continue;
    ++i;
    while (i < format.size() && std::strchr("-_0^#EO", format[i]) != nullptr) ++i;
    if (i >= format.size()) break;
    const char conversion = format[i];
    if (depth < 2 && conversion == 'D') {
      Scan("%m/%d/%y", places, depth + 1);
      continue;
    }
    if (depth < 2 && conversion == 'F') {
      Scan("%Y-%m-%d", places, depth + 1);
      continue;
    }
    // Stays null for conversions such as %A, which therefore use up no number.
    int* place = nullptr;
    switch (conversion) {
      case 'd':
      case 'e': place = &places.day; break;
      case 'm':
      case 'b':
      case 'B':
      case 'h': place = &places.month; break;
      case 'Y':
      case 'y':
      case 'G':
      case 'g': place = &places.year; break;
      default: break;
    }
    // Only the first appearance counts. "%A %d %b %Y" gives day 0, month 1, year 2, hence order 1.
    if (place != nullptr && *place < 0) *place = places.next++;
  }
}

}  // namespace

int DateOrderOfFormat(std::string_view dateFormat) {
  Places p;
  Scan(dateFormat, p, 0);
  // Past this test the three places are distinct, so exactly one of the six orders fits.
  if (p.day < 0 || p.month < 0 || p.year < 0) return -1;
  // Which field comes first, then which of the other two.
  if (p.month < p.day && p.day < p.year) return 0;
  if (p.day < p.month && p.month < p.year) return 1;
  if (p.year < p.month && p.month < p.day) return 2;
  if (p.month < p.year && p.year < p.day) return 3;
  if (p.day < p.year && p.year < p.month) return 4;
  return 5;  // year, day, month
}

int GetUserDateOrder() {
  // The same variables, in the same precedence, as the international record reads.
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != 0) {
      name = value;
      break;
    }
  }
  if (name == nullptr) return -1;
  const std::string_view text(name);
  if (text == "C" || text == "POSIX" || text.starts_with("C.")) return -1;
  locale_t locale = newlocale(LC_TIME_MASK, name, locale_t(nullptr));
  if (locale == locale_t(nullptr)) return -1;
  // The format is scanned before the locale that owns it is freed.
  const int order = DateOrderOfFormat(nl_langinfo_l(D_FMT, locale));
  freelocale(locale);
  return order;
}
