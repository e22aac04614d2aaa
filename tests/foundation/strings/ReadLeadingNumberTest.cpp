// The number that begins a text, checked against the C library's strtod, which it stands in for.

#include "foundation/strings/ReadLeadingNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// What strtod reads from the text: whether it read a number, and the value.
struct Strtod {
  bool read;
  double value;
};

Strtod ByStrtod(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return {end != text.c_str(), value};
}

void ExpectSameAsStrtod(const std::string& text) {
  const Strtod expected = ByStrtod(text);
  double value = -12345.0;
  ASSERT_EQ(ReadLeadingNumber(text, value), expected.read) << '"' << text << '"';
  if (!expected.read) {
    EXPECT_EQ(value, -12345.0) << '"' << text << '"';
  } else if (std::isnan(expected.value)) {
    EXPECT_TRUE(std::isnan(value)) << '"' << text << '"';
  } else {
    // The same double, bit for bit (and the same sign of a zero).
    EXPECT_EQ(std::memcmp(&value, &expected.value, sizeof value), 0)
        << '"' << text << "\": " << value << " against " << expected.value;
  }
}

}  // namespace

TEST(ReadLeadingNumber, ReadsWhatStrtodReads) {
  const char* const kTexts[] = {
      // Catalogue columns: plain decimals, negative, with and without a fraction or exponent.
      "0", "12", "-33.8688", "151.2093", "0.000001", "-0.0", ".5", "-.5", "5.", "1e5", "2.5E-3", "1e+10",
      // A number followed by something else: only the number counts.
      "12abc", "3.5 km", "1.5e", "1.5e+", "7-", "1..2", "-12.5,3", "42\t7",
      // Forms the fast reading passes to strtod.
      "+5", "  7.25", "\t-3", "0x1A", "-0x10", "0x", "0X1p3", "inf", "-Infinity", "nan", "NAN(123)",
      // Out of a double's range, and the smallest numbers.
      "1e400", "-1e400", "1e-400", "4.9406564584124654e-324", "2.2250738585072011e-308",
      // Rounding at the halfway point between two doubles.
      "9007199254740993", "0.1", "0.30000000000000004", "123456789012345678901234567890",
      // Nothing to read.
      "", "-", ".", "-.", "abc", " ", "+", "e5", "--1",
  };
  for (const char* text : kTexts) ExpectSameAsStrtod(text);
}

TEST(ReadLeadingNumber, ManyDecimalsReadAsStrtodReadsThem) {
  // Random digits, signs, points and exponents: every one must be the same double.
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> digit(0, 9), length(1, 19), exponent(-330, 310), choice(0, 3);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (choice(random) == 0) text += '-';
    const int digits = length(random);
    const int point = choice(random) == 0 ? -1 : length(random) % (digits + 1);
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += char('0' + digit(random));
    }
    if (choice(random) == 0) text += 'e' + std::to_string(exponent(random));
    ExpectSameAsStrtod(text);
    if (HasFailure()) return;
  }
}

TEST(ReadLeadingNumber, ReadsOnlyTheTextItIsGiven) {
  // A view into a longer text: the digits after its end are not part of the number.
  const std::string line = "12345";
  double value = 0.0;
  ASSERT_TRUE(ReadLeadingNumber(std::string_view(line).substr(0, 3), value));
  EXPECT_EQ(value, 123.0);
  const std::string padded = std::string(300, ' ') + "8.5";
  ASSERT_TRUE(ReadLeadingNumber(padded, value));
  EXPECT_EQ(value, 8.5);
}
