/*
 * Turns numbers into the texts of cells and editors, and typed texts back into numbers. Fixed does
 * the formatting for the other helpers; Cell, WithSuffix and ValueTemplate test for not-a-number
 * before calling it, so that such a value gives an empty text.
 */
#include "equipment/dialogs/UEquipmentTexts.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "equipment/TEquipment.h"

namespace UEquipmentTexts {

LStr255 Fixed(double value, short decimals) {
  LStr255 text;
  text.Assign(value, 1, decimals);
  return text;
}

// For " +12.5 mm" the space and the plus are skipped, from_chars reads 12.5 and stops at the next
// space, and the rest is ignored.
double ReadNumber(const LStr255& text) {
  const char* first = reinterpret_cast<const char*>(text.ConstTextPtr());
  const char* last = first + text.Length();
  while (first < last && (*first == ' ' || *first == '\t')) ++first;
  if (first == last) return 0.0;
  // from_chars takes no leading plus sign, which the C conversion accepts.
  if (*first == '+' && first + 1 < last && first[1] != '-') ++first;
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // Nothing was converted, as with "abc".
  if (end == first) return std::numeric_limits<double>::quiet_NaN();
  if (error == std::errc::result_out_of_range) {
    // As the C conversion reads it: too small a number is 0, too large an infinity, each of
    // the number's sign.
    bool tiny = false;
    // from_chars leaves value unchanged when out of range, so the exponent's sign tells which way
    // it went: "1e-999" gives 0, "-1e999" minus infinity.
    for (const char* p = first; p < end; ++p)
      if ((*p == 'e' || *p == 'E') && p + 1 < end && p[1] == '-') tiny = true;
    const bool negative = *first == '-';
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  return value;
}

LStr255 Template(short item, const LStr255& first) {
  LStr255 text(kEquipmentTexts, item);
  text.ReplaceArg(1, first);
  return text;
}

LStr255 Template(short item, const LStr255& first, const LStr255& second) {
  LStr255 text(kEquipmentTexts, item);
  text.ReplaceArg(1, first);
  text.ReplaceArg(2, second);
  return text;
}

LStr255 Cell(double value, short decimals) { return std::isnan(value) ? LStr255() : Fixed(value, decimals); }

LStr255 WithSuffix(double value, short decimals, short item) {
  if (std::isnan(value)) return LStr255();
  LStr255 text = Fixed(value, decimals);
  text += LStr255(kEquipmentTexts, item);
  return text;
}

LStr255 ValueTemplate(short item, double first, short firstDecimals) {
  if (std::isnan(first)) return LStr255();
  return Template(item, Fixed(first, firstDecimals));
}

// One value that is no number empties the whole text, so a half-filled template never shows.
LStr255 ValueTemplate(short item, double first, short firstDecimals, double second, short secondDecimals) {
  if (std::isnan(first) || std::isnan(second)) return LStr255();
  return Template(item, Fixed(first, firstDecimals), Fixed(second, secondDecimals));
}

}  // namespace UEquipmentTexts
