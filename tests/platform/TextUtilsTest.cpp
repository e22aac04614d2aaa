#include "platform/TextUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(TextUtils, EveryMacRomanByteSurvivesUTF8) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(char(i));
  const std::string utf8 = MacRomanToUTF8(all);
  EXPECT_EQ(UTF8ToMacRoman(utf8), all);
}

TEST(TextUtils, KnownCharacters) {
  // Code points from the Unicode Consortium's ROMAN.TXT.
  EXPECT_EQ(MacRomanToUTF8("\x8e", 1), "\xc3\xa9");          // é U+00E9
  EXPECT_EQ(MacRomanToUTF8("\xa1", 1), "\xc2\xb0");          // ° U+00B0
  EXPECT_EQ(MacRomanToUTF8("\xdb", 1), "\xe2\x82\xac");      // € U+20AC
  EXPECT_EQ(MacRomanToUTF8("\xf0", 1), "\xef\xa3\xbf");      // U+F8FF
  EXPECT_EQ(MacRomanToUnicode(0xBD), U'\u03A9');
  EXPECT_EQ(UTF8ToMacRoman("caf\xc3\xa9"), "caf\x8e");
  EXPECT_EQ(UTF8ToMacRoman("\xe2\x84\xa6"), "\xbd");         // the ohm sign reads as omega
  EXPECT_EQ(UTF8ToMacRoman("\xe4\xb8\xad!"), "?!");          // no Mac Roman form
  EXPECT_EQ(UTF8ToMacRoman("\xf0\x9f\x8c\x9f"), "?");        // outside the BMP
}

TEST(TextUtils, BytesThatAreNotUTF8ReadAsLatin1) {
  EXPECT_EQ(UTF8ToMacRoman("caf\xe9"), "caf\x8e");           // a Latin-1 é
  EXPECT_EQ(UTF8ToMacRoman("\xc3"), "\xcc");                 // a lead byte at the end: Ã
  EXPECT_EQ(UTF8ToMacRoman("\xc0\xaf"), "\xcb\xf8");         // overlong "/": read as À and ¯
}

TEST(TextUtils, CaseMapping) {
  unsigned char text[] = {5, 'a', 0x8E, 'Z', 0xBF, 0xA7};  // a é Z ø ß
  UppercaseText(text + 1, 5, smSystemScript);
  const unsigned char keep[] = {5, 'A', 0x83, 'Z', 0xAF, 0xA7};  // A É Z Ø ß
  EXPECT_EQ(std::string(text, text + 6), std::string(keep, keep + 6));
  UpperString(text, false);
  const unsigned char strip[] = {5, 'A', 'E', 'Z', 'O', 0xA7};
  EXPECT_EQ(std::string(text, text + 6), std::string(strip, strip + 6));
  EXPECT_EQ(CharacterByteType("abc", 1, smCurrentScript), smSingleByte);
}

TEST(TextUtils, CollationIsCaseAndMarkInsensitiveFirst) {
  auto cmp = [](const std::string& a, const std::string& b) {
    return CompareText(a.data(), b.data(), SInt16(a.size()), SInt16(b.size()));
  };
  EXPECT_LT(cmp("andromeda", "Cassiopeia"), 0);
  EXPECT_GT(cmp("\x8e" "toile", "Eta"), 0);           // étoile after Eta
  EXPECT_LT(cmp("stra\xa7" "e", "strasse"), 0);       // ß as ss, then marks
  EXPECT_EQ(cmp("same", "same"), 0);
  EXPECT_LT(cmp("", "a"), 0);
}

TEST(TextUtils, DecimalConversion) {
  struct Case {
    char style;
    short digits;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {FIXEDDECIMAL, 2, 3.14159, "3.14"},
      {FIXEDDECIMAL, 0, 2000.4, "2000"},
      {FIXEDDECIMAL, 3, -0.0005, "-0.001"},  // 0.0005 is a hair above in binary
      {FIXEDDECIMAL, 2, 0.004, "0.00"},
      {FIXEDDECIMAL, 1, 1e20, "100000000000000000000.0"},
      {FLOATDECIMAL, 3, 12345.0, "1.23e+4"},
      {FLOATDECIMAL, 1, 0.00071, "7e-4"},
      {FLOATDECIMAL, 4, 0.0, "0.000e+0"},
      {FLOATDECIMAL, 15, 0.1, "1.00000000000000e-1"},
      {FLOATDECIMAL, 2, -6.02e23, "-6.0e+23"},
      {FIXEDDECIMAL, 2, std::numeric_limits<double>::infinity(), "INF"},
      {FIXEDDECIMAL, 2, -std::numeric_limits<double>::infinity(), "-INF"},
      {FLOATDECIMAL, 2, std::nan(""), "NAN"},
  };
  for (const auto& c : cases) {
    decform format;
    format.style = c.style;
    format.digits = c.digits;
    decimal d;
    num2dec(&format, c.value, &d);
    char text[kDecStrLength];
    dec2str(&format, &d, text);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}
