/*
 * Exercises a string type that holds at most 255 characters, counts positions from 1 and answers 0
 * when a search finds nothing. Text that does not fit is cut rather than refused. The tests change
 * a string in place and read it back through Text or check its length, while the static helpers
 * work on raw length-prefixed, C and plain byte buffers. Character translation goes through two
 * shared static tables, which one test loads explicitly and another does not.
 */
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {


// Appending to a full string changes nothing, so n above 255 would still give 255 characters.
LStr255 Repeat(char c, int n) {
  LStr255 s;
  for (int i = 0; i < n; ++i) s.Append(c);
  return s;
}

}  // namespace

TEST(LString, ConstructorsMakeTheirTexts) {
  EXPECT_EQ(Text(LStr255()), "");
  EXPECT_EQ(Text(LStr255("abc")), "abc");
  // The casts pick the overload, since a bare nullptr would suit both pointer constructors; either
  // null gives an empty string.
  EXPECT_EQ(Text(LStr255(static_cast<const char*>(nullptr))), "");
  EXPECT_EQ(Text(LStr255(static_cast<ConstStringPtr>(nullptr))), "");
  const unsigned char pascal[] = {3, 'x', 'y', 'z'};
  EXPECT_EQ(Text(LStr255(pascal)), "xyz");
  EXPECT_EQ(Text(LStr255("hello", 3)), "hel");
  EXPECT_EQ(Text(LStr255('q')), "q");
  EXPECT_EQ(Text(LStr255(static_cast<unsigned char>(13))), "\r");
  EXPECT_EQ(Text(LStr255(short(-42))), "-42");
  EXPECT_EQ(Text(LStr255(static_cast<unsigned short>(65535))), "65535");  // widened without sign
  EXPECT_EQ(Text(LStr255(123)), "123");
  EXPECT_EQ(Text(LStr255(-2147483647L)), "-2147483647");
  // OSType and unsigned long are read as four packed characters, whereas the signed long above is
  // printed in decimal.
  const OSType text = FourCC("TEXT");
  EXPECT_EQ(Text(LStr255(text)), "TEXT");
  EXPECT_EQ(Text(LStr255(static_cast<unsigned long>('KeyL'))), "KeyL");
  EXPECT_EQ(Text(LStr255(1.0, 1, 2)), "1.00");
}

TEST(LString, TextLongerThan255IsCut) {
  const std::string longText(300, 'a');
  EXPECT_EQ(LStr255(longText.c_str()).Length(), 255);
  LStr255 s = Repeat('b', 250);
  // Only 255 - 250 = 5 of the ten characters fit, so the text ends in 01234; the appends after
  // that find the string full and change nothing.
  s.Append("0123456789", 10);
  EXPECT_EQ(s.Length(), 255);
  EXPECT_EQ(Text(s).substr(250), "01234");
  s.Append('x');
  s.AppendEOL();
  s.Append(12345L);
  EXPECT_EQ(s.Length(), 255);
  EXPECT_EQ(Text(LStr255(Repeat('c', 200)) + LStr255(Repeat('d', 100))).size(), 255u);
}

TEST(LString, AssignSubstring) {
  const LStr255 source("abcdef");
  LStr255 s;
  EXPECT_EQ(Text(s.Assign(source, 2, 3)), "bcd");
  EXPECT_EQ(Text(s.Assign(source, 5, 10)), "ef");  // cut at the end of the source
  EXPECT_EQ(Text(s.Assign(source, 7, 1)), "");     // start beyond the source
  EXPECT_EQ(Text(s.Assign(source, 1, 0)), "");
  s = "abcdef";
  // Source and destination share one buffer here, so the copy has to stand overlap.
  EXPECT_EQ(Text(s.Assign(s, 3, 2)), "cd");  // from itself
  EXPECT_EQ(Text(source(0, 2)), "ab");
  EXPECT_EQ(Text(source(4, 200)), "def");
  EXPECT_EQ(Text(source(9, 1)), "");
}

TEST(LString, AssignFourCharCodeNeedsRoomForFive) {
  LStr255 s("old");
  s.Assign(FourCC("PICT"));
  EXPECT_EQ(Text(s), "PICT");
  EXPECT_EQ(Text(LStr255().AssignBoolean(true)), "Yes");
  EXPECT_EQ(Text(LStr255().AssignBoolean(false)), "No");
}

TEST(LString, NumberToTextFixedAndFloating) {
  struct Case {
    double value;
    // Style 1 is the fixed form, where digits counts decimals; style 0 is the floating form, where
    // digits counts all significant figures.
    signed char style;
    short digits;
    const char* text;
  };
  const Case cases[] = {
      {1.0, 1, 2, "1.00"},
      {1.0, 1, -3, "1"},  // negative digits count as 0
      {2000.0, 1, 0, "2000"},
      {-12.345, 1, 1, "-12.3"},
      {0.125, 1, 2, "0.12"},  // correctly rounded: 0.125 is exact, ties to even
      {0.5, 1, 0, "0"},
      {1.5, 1, 0, "2"},
      {123.456, 1, 5, "123.45600"},
      {51.5, 1, 8, "51.50000000"},
      {0.0, 1, 3, "0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(LStr255(c.value, c.style, c.digits)), c.text) << c.value;

  // The floating form reads back through "%lf" to the same double with 17 digits and to
  // within the rounding of its digits otherwise.
  const double values[] = {0.3, -1.0 / 3.0, 6.02214076e23, 1.602e-19, 149597870660.0, 0.0};
  for (const double v : values) {
    const LStr255 fifteen(v, 0, 15);
    const std::string t = Text(fifteen);
    EXPECT_NE(t.find('e'), std::string::npos) << t;
    // The tolerance scales with the value, so 0.0 has to come back exactly. Seventeen significant
    // digits are enough to identify any double, hence the exact comparison that follows.
    EXPECT_NEAR(double(fifteen), v, std::fabs(v) * 1e-14) << t;
    EXPECT_EQ(double(LStr255(v, 0, 17)), v);
  }
  EXPECT_EQ(Text(LStr255(1234.5, 0, 3)), "1.23e+3");
  EXPECT_EQ(Text(LStr255(-0.00025, 0, 2)), "-2.5e-4");
}

TEST(LString, AppendInsertRemoveReplace) {
  LStr255 s("world");
  s.Insert("hello ", 6, 0);  // position 0 counts as 1
  EXPECT_EQ(Text(s), "hello world");
  s.Insert("!", 1, 200);  // beyond the end counts as the end
  EXPECT_EQ(Text(s), "hello world!");
  s.Remove(0, 2);
  EXPECT_EQ(Text(s), "llo world!");
  // The count is cut to what the text still holds from position 6, so the five characters of orld!
  // go.
  s.Remove(6, 100);
  EXPECT_EQ(Text(s), "llo w");
  s = "abcdefgh";
  s.Remove(9, 1);
  EXPECT_EQ(Text(s), "abcdefgh");
  s.Replace(2, 3, "XY", 2);
  EXPECT_EQ(Text(s), "aXYefgh");
  s.Replace(8, 5, "!", 1);  // start beyond the text: nothing removed, appended
  EXPECT_EQ(Text(s), "aXYefgh!");
  // The two bytes aX come from the buffer being shifted; they must be taken as they were before
  // the tail moves over them.
  s.Insert(s.ConstTextPtr(), 2, 1);  // bytes from the string itself
  EXPECT_EQ(Text(s), "aXaXYefgh!");

  LStr255 full = Repeat('f', 255);
  full.Insert("abc", 3, 10);
  EXPECT_EQ(Text(full), std::string(255, 'f'));
  LStr255 nearlyFull = Repeat('n', 253);
  // With 253 characters only two more fit, so abc is cut to ab in front of the old text.
  nearlyFull.Insert("abc", 3, 1);
  EXPECT_EQ(Text(nearlyFull).substr(0, 3), "abn");

  LStr255 number("n=");
  number.Append(-7);
  number += "; ";
  number += LStr255("end");
  EXPECT_EQ(Text(number), "n=-7; end");
}

TEST(LString, FindAndReverseFind) {
  const LStr255 s("abcabc");
  EXPECT_EQ(s.Find("bc", 2, 1), 2);
  EXPECT_EQ(s.Find("bc", 2, 3), 5);
  EXPECT_EQ(s.Find("bc", 2, 6), 0);
  EXPECT_EQ(s.Find("zz", 2, 1), 0);
  EXPECT_EQ(s.Find("", 0, 4), 4);  // an empty sequence is found at the start
  EXPECT_EQ(s.ReverseFind("bc", 2, 255), 5);
  // The last argument caps where a match may start: the bc at 5 lies beyond 4, so the one at 2 is
  // found.
  EXPECT_EQ(s.ReverseFind("bc", 2, 4), 2);
  EXPECT_EQ(s.ReverseFind("x", 1, 255), 0);
  EXPECT_EQ(LStr255("a").Find("abc", 3, 1), 0);

  LStr255 caseless("Hello World");
  EXPECT_EQ(caseless.Find("WORLD", 5, 1), 0);
  // The comparison belongs to the string object and serves Find, BeginsWith and EndsWith alike, so
  // this one call changes all three.
  caseless.SetCompareFunc(&LString::CompareIgnoringCase);
  EXPECT_EQ(caseless.Find("WORLD", 5, 1), 7);
  EXPECT_TRUE(caseless.BeginsWith("hELLO", 5));
  EXPECT_TRUE(caseless.EndsWith("world", 5));
}

TEST(LString, FindWithinLooksForTheWholeStringInABlock) {
  const LStr255 word("cat");
  const char block[] = "concat cat";
  // Roles are reversed against Find: the string is the text sought and the argument is the block
  // searched. The word starts at position 4 inside concat and again at 8.
  EXPECT_EQ(word.FindWithin(block, 10, 1), 4u);
  EXPECT_EQ(word.FindWithin(block, 10, 5), 8u);
  // A start of 0 is not rounded up to 1 here; it finds nothing.
  EXPECT_EQ(word.FindWithin(block, 10, 0), 0u);
  EXPECT_EQ(word.FindWithin(block, 2, 1), 0u);  // longer than the block
  EXPECT_EQ(LStr255("dog").FindWithin(block, 10, 1), 0u);
}

TEST(LString, BeginsAndEndsWith) {
  const LStr255 s("file.txt");
  EXPECT_TRUE(s.BeginsWith("file", 4));
  EXPECT_FALSE(s.BeginsWith("File", 4));
  EXPECT_TRUE(s.EndsWith(".txt", 4));
  EXPECT_FALSE(s.EndsWith("a longer text", 13));
  EXPECT_TRUE(s.BeginsWith("", 0));
}

TEST(LString, Trimming) {
  LStr255 s("   padded   ");
  s.StripLeadingSpaces();
  EXPECT_EQ(Text(s), "padded   ");
  s.StripTrailingSpaces();
  EXPECT_EQ(Text(s), "padded");
  s = "    ";
  s.StripLeadingSpaces();
  EXPECT_EQ(Text(s), "");
  s = "line\t\r\n ";
  s.StripTrailingWhiteSpace();
  EXPECT_EQ(Text(s), "line");
  s.Assign("ab\0\0", 4);
  s.StripTrailingNULLs();
  EXPECT_EQ(Text(s), "ab");
  s = "a-b-c-";
  s.StripAllOccurrences('-');
  EXPECT_EQ(Text(s), "abc");
  s = "&File && more";
  s.StripWin32SpecialCharacters();
  EXPECT_EQ(Text(s), "File && more");
}

TEST(LString, CondenseSpaces) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"  a   b  ", "a b"}, {"     ", ""}, {"x", "x"}, {"a  b c   d", "a b c d"}, {"", ""}};
  for (const auto& c : cases) {
    LStr255 s(c.in);
    EXPECT_EQ(Text(s.CondenseSpaces()), c.out) << c.in;
  }
  LStr255 withNul;
  // All seven bytes are stored, yet the condensed text ends at the NUL, so the d is lost.
  withNul.Assign("ab  c\0d", 7);
  EXPECT_EQ(Text(withNul.CondenseSpaces()), "ab c");
}

TEST(LString, CaseOperations) {
  LStr255 mac("cr\x8f" "me");  // "crème" in Mac Roman
  // ToUppercase maps the accented byte to a plain E, while the faster pair below changes only
  // unaccented letters and leaves 0x8F alone in both directions.
  mac.ToUppercase();
  EXPECT_EQ(Text(mac), "CREME");  // diacritical marks go
  LStr255 ansi("cr\x8f" "me");
  ansi.ToUppercaseFasterANSIonly();
  EXPECT_EQ(Text(ansi), "CR\x8f" "ME");
  ansi.ToLowercaseFasterANSIonly();
  EXPECT_EQ(Text(ansi), "cr\x8f" "me");
  LStr255 camel("hello big world");
  EXPECT_EQ(Text(camel.ToCamelcaseFasterANSIonly()), "HelloBigWorld");
  LStr255 camel2("  SKY  VIEW");
  EXPECT_EQ(Text(camel2.ToCamelcaseFasterANSIonly()), "SkyView");
}

TEST(LString, IsAllDigits) {
  EXPECT_TRUE(LStr255("0123456789").IsAllDigits());
  EXPECT_FALSE(LStr255("").IsAllDigits());
  EXPECT_FALSE(LStr255("12a").IsAllDigits());
  EXPECT_FALSE(LStr255("-12").IsAllDigits());
}

TEST(LString, ReplaceAllOccurrencesDoesNotEncodeAnEncodedPercentAgain) {
  LStr255 s("100%");
  s.ReplaceAllOccurrences('%', "%25");
  EXPECT_EQ(Text(s), "100%25");
  // The percent sign already begins %25, the replacement itself, so it is passed over; otherwise
  // the text would become 100%2525.
  s.ReplaceAllOccurrences('%', "%25");
  EXPECT_EQ(Text(s), "100%25");

  LStr255 t("a.b.c");
  unsigned char dot[] = {1, '.'};
  unsigned char sep[] = {3, ' ', '/', ' '};
  t.ReplaceAllOccurrences(dot, sep);
  EXPECT_EQ(Text(t), "a / b / c");
  unsigned char ab[] = {2, 'a', 'b'};
  unsigned char none[] = {0};
  // The search goes on one position after the start of the last match, so an occurrence
  // that moves into that place is passed over.
  LStr255 u("abcabab");
  // Removing the first ab leaves cabab and the search resumes at 2, where it finds the next ab;
  // that leaves cab, and from position 3 only b remains.
  u.ReplaceAllOccurrences(ab, none);
  EXPECT_EQ(Text(u), "cab");

  LStr255 self("a-a");
  // The search text changes as the string does, so it cannot be read from the string once
  // replacing has begun.
  self.ReplaceAllOccurrences(self, LStr255("b"));  // the search text is the string itself
  EXPECT_EQ(Text(self), "b");

  // Growing replacements stop before they pass the capacity.
  LStr255 big = Repeat('x', 200);
  big.ReplaceAllOccurrences('x', "yy");
  EXPECT_LE(big.Length(), 255);
}

TEST(LString, UrlAndFileNameEncoding) {
  LStr255 url("a b<c>#{|}\\^~[]`%");
  // True also encodes the percent sign of the text. The percent signs that encoding adds are left
  // alone, so a space gives %20 and not %2520.
  url.EncodeUnsafeCharacters(true);
  EXPECT_EQ(Text(url), "a%20b%3Cc%3E%23%7B%7C%7D%5C%5E%7E%5B%5D%60%25");
  LStr255 keepPercent("50% off");
  keepPercent.EncodeUnsafeCharacters(false);
  EXPECT_EQ(Text(keepPercent), "50%%20off");
  LStr255 reserved("a;b/c?d:e@f=g&h");
  reserved.EncodeReservedCharacters();
  EXPECT_EQ(Text(reserved), "a%3Bb%2Fc%3Fd%3Ae%40f%3Dg%26h");
  LStr255 file("M31: a/b\\c");
  file.EncodeFileSystemCharacters();
  EXPECT_EQ(Text(file), "M31- a-b-c");
  LStr255 decoded;
  // Ten bytes are stored with a NUL as the sixth; the expected text stops before it and keeps %20
  // as written.
  decoded.Assign("a%20b\0tail", 10);
  decoded.DecodeURL();
  EXPECT_EQ(Text(decoded), "a%20b");
}

TEST(LString, ReplaceArgReplacesTheFirstOccurrenceOnly) {
  LStr255 s("@10 and @1");
  // The match is on the characters alone, so @1 is found inside @10 and the 0 stays behind.
  EXPECT_TRUE(s.ReplaceArg(1, LStr255("x")));
  EXPECT_EQ(Text(s), "x0 and @1");
  LStr255 t("Jupiter at @2 AU, @1");
  EXPECT_TRUE(t.ReplaceArg(2, LStr255("5.2")));
  EXPECT_EQ(Text(t), "Jupiter at 5.2 AU, @1");
  EXPECT_FALSE(t.ReplaceArg(3, LStr255("z")));
  EXPECT_EQ(Text(t), "Jupiter at 5.2 AU, @1");
  LStr255 full = Repeat('a', 253);
  full.Append("@1");
  // The text has 253 + 2 = 255 characters; putting four in place of two would make 257, so the
  // last two are cut, yet the call still reports success.
  EXPECT_TRUE(full.ReplaceArg(1, LStr255("0123")));
  EXPECT_EQ(full.Length(), 255);
  EXPECT_EQ(Text(full).substr(253), "01");
}

TEST(LString, ConversionsToNumbers) {
  EXPECT_EQ(double(LStr255("")), 0.0);
  // Empty text converts to 0, but text that holds no number gives NaN, so the two can be told
  // apart.
  EXPECT_TRUE(std::isnan(double(LStr255("abc"))));
  EXPECT_DOUBLE_EQ(double(LStr255("  -3.25e2xyz")), -325.0);
  EXPECT_DOUBLE_EQ(double(LStr255("+4")), 4.0);
  EXPECT_DOUBLE_EQ(double(LStr255("51.4769\t")), 51.4769);
  EXPECT_TRUE(std::isnan(double(LStr255("-"))));
  EXPECT_TRUE(std::isnan(double(LStr255(" "))));
  EXPECT_TRUE(std::isinf(double(LStr255("1e999"))));
  EXPECT_EQ(long(LStr255("")), 0);
  EXPECT_EQ(long(LStr255("-1234 ")), -1234);
  EXPECT_EQ(long(LStr255("42abc")), 42);
  char buffer[8];
  EXPECT_STREQ(LStr255("abc").CopyToCString(buffer), "abc");
  EXPECT_EQ(LStr255("abc").CopyToCString(nullptr), nullptr);
}

TEST(LString, MakeKey) {
  EXPECT_EQ(LStr255("").MakeKey(), 87654321u);
  // Starting from 87654321, each character adds (code * position)^2 * position: for a, that is 97
  // * 97 = 9409.
  EXPECT_EQ(LStr255("a").MakeKey(), 87663730u);
  // "ab": 87654321 + 97^2 * 1 + (98 * 2)^2 * 2
  EXPECT_EQ(LStr255("ab").MakeKey(), 87654321u + 9409u + 76832u);
  // Wraps in 32 bits rather than overflowing.
  const LStr255 big = Repeat('\xff', 255);
  UInt32 key = 87654321u;
  // Bytes count as 0 to 255, not as signed values, and unsigned arithmetic drops the overflow, so
  // this loop wraps just as the key must.
  for (UInt32 i = 1; i <= 255; ++i) key += (255u * i) * (255u * i) * i;
  EXPECT_EQ(big.MakeKey(), key);
}

TEST(LString, RawPascalHelpers) {
  const unsigned char source[] = {5, 'h', 'e', 'l', 'l', 'o'};
  unsigned char small[4];
  // The size includes the length byte, so 4 leaves room for three characters.
  LString::CopyPStr(source, small, 4);
  EXPECT_EQ(small[0], 3);
  EXPECT_EQ(std::memcmp(small + 1, "hel", 3), 0);
  LString::CopyPStr(nullptr, small, 4);
  EXPECT_EQ(small[0], 0);

  unsigned char dest[8] = {2, 'a', 'b'};
  LString::AppendPStr(dest, source, 8);
  EXPECT_EQ(dest[0], 7);
  EXPECT_EQ(std::memcmp(dest + 1, "abhello", 7), 0);
  unsigned char dest2[6] = {2, 'a', 'b'};
  LString::AppendPStr(dest2, source, 6);
  EXPECT_EQ(dest2[0], 5);  // at most size - 1 characters
  EXPECT_EQ(std::memcmp(dest2 + 1, "abhel", 5), 0);

  EXPECT_EQ(LString::CStringLength(nullptr), 0);
  EXPECT_EQ(LString::CStringLength(std::string(400, 'x').c_str()), 255);

  unsigned char* p = LString::MakePString(source);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, source, 6), 0);
  // MakePString and MakeCString hand over arrays that the caller releases with delete[], whereas
  // the block from MallocString needs free.
  delete[] p;
  char* c = LString::MakeCString(source);
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c, "hello");
  delete[] c;
  char* empty = LString::MakeCString(nullptr);
  EXPECT_STREQ(empty, "");
  delete[] empty;

  unsigned char* bytes = nullptr;
  unsigned long length = 99;
  LString::MallocString(source, bytes, length);
  EXPECT_EQ(length, 5u);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::memcmp(bytes, "hello", 5), 0);
  std::free(bytes);
  // A null source gives length 0 but still a real block, which must be freed as well.
  LString::MallocString(nullptr, bytes, length);
  EXPECT_EQ(length, 0u);
  EXPECT_NE(bytes, nullptr);
  std::free(bytes);

  Str255 number;
  LString::NumToString(-305, number);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(number + 1), number[0]), "-305");
  UInt32 code = 0;
  const unsigned char text[] = {7, 'T', 'E', 'X', 'T', 'x', 'y', 'z'};
  LString::PStrToFourCharCode(text, code);
  EXPECT_EQ(code, FourCC("TEXT"));
  Str255 back;
  LString::FourCharCodeToPStr(FourCC("KeyL"), back);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back + 1), back[0]), "KeyL");
}

TEST(LString, LineEndsBecomeCarriageReturnsWithoutChangingTheLength) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a\r\nb", "a \rb"},
      {"a\nb\n", "a\rb\r"},
      {"a\rb", "a\rb"},
      {"\n", "\r"},
      {"x\r\n", "x \r"},
      {"\n\r", "\r\r"},
  };
  for (auto c : cases) {
    std::string bytes = c.in;
    // The bytes are rewritten in place, so a pair of CR and LF becomes a space and CR to keep the
    // count; a lone LF turns into CR.
    LString::TranslateWindowsOrUnixLineEndsToMac(reinterpret_cast<unsigned char*>(bytes.data()), long(bytes.size()));
    EXPECT_EQ(bytes, c.out);
  }
  LString::TranslateWindowsOrUnixLineEndsToMac(nullptr, 0);
}

TEST(LString, TranslationTablesAreInversesAndMapLatin1Letters) {
  LString::LoadTranslationTables();
  for (int i = 0; i < 256; ++i) {
    // A round trip for all 256 bytes means that no two ISO bytes share a Mac byte, so translating
    // loses nothing.
    EXPECT_EQ(LString::sMac2ISOTable[LString::sISO2MacTable[i]], i) << i;
  }
  // é is 0xE9 in ISO 8859-1 and 0x8E in Mac Roman; ü 0xFC and 0x9F; © 0xA9 in both.
  LStr255 s("caf\xe9 \xfc \xa9");
  s.ISO2Mac();
  EXPECT_EQ(Text(s), "caf\x8e \x9f \xa9");
  for (int i = 0; i < 128; ++i) EXPECT_EQ(LString::sISO2MacTable[i], i);
}

TEST(LString, CompareBytesOrdersUnsignedThenByLength) {
  EXPECT_EQ(LString::CompareBytes("abc", "abc", 3, 3), 0);
  EXPECT_EQ(LString::CompareBytes("abc", "abd", 3, 3), -1);
  EXPECT_EQ(LString::CompareBytes("\xe9", "z", 1, 1), 1);  // unsigned bytes
  EXPECT_EQ(LString::CompareBytes("ab", "abc", 2, 3), -1);
  EXPECT_EQ(LString::CompareBytes("abc", "ab", 3, 2), 1);
  EXPECT_EQ(LString::CompareIgnoringCase("Sirius", "SIRIUS", 6, 6), 0);
  EXPECT_LT(LString::CompareIgnoringCase("alpha", "BETA", 5, 4), 0);
  EXPECT_TRUE(LStr255("abc") == "abc");
  EXPECT_FALSE(LStr255("abc") == "abcd");
  EXPECT_TRUE(LStr255("abc") != LStr255("ABC"));
  EXPECT_TRUE(LStr255("Abc") < LStr255("abc"));
}

TEST(LString, ToolboxCompareTextIgnoresCaseAndMarksFirst) {
  auto cmp = [](const char* a, const char* b) {
    return LString::ToolboxCompareText(a, b, UInt8(std::strlen(a)), UInt8(std::strlen(b)));
  };
  EXPECT_LT(cmp("apple", "Banana"), 0);  // case does not put B before a
  EXPECT_GT(cmp("zeta", "Alpha"), 0);
  // Letters and length decide first, then diacritical marks, then case, so the marked word comes
  // after cote but before cotes.
  EXPECT_LT(cmp("cote", "c\x99" "te"), 0);   // "côte": unmarked before marked
  EXPECT_LT(cmp("c\x99" "te", "cotes"), 0);  // but marks weigh less than letters
  EXPECT_LT(cmp("\xae" "ther", "Af"), 0);    // "Æther" sorts as "AEther"
  EXPECT_EQ(cmp("Vega", "Vega"), 0);
  EXPECT_NE(cmp("Vega", "vega"), 0);
  EXPECT_LT(cmp("Vega", "vega"), 0);  // upper case first on a tie
  EXPECT_LT(cmp("M", "Ma"), 0);
}

TEST(LString, NaturalOrderKeepsNumbersInOrder) {
  auto cmp = [](const char* a, const char* b) {
    return LString::CompareWhileKeepingNumbersInOrder(a, b, UInt8(std::strlen(a)), UInt8(std::strlen(b)));
  };
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Runs of digits compare as numbers, so 9 sorts before 10. With decimals, 1.55 counts as 1 + 0.5
  // + 0.5 = 2.0, which exceeds 1.6.
  const Case cases[] = {
      {"M9", "M10", -1},
      {"M31", "MA", 1},        // a number sorts after any single character
      {"12a", "12b", 0},       // the character after a number is consumed unread
      {"1.55", "1.6", 1},      // each decimal adds a tenth of itself
      {"NGC 224", "NGC 1000", -1},
      {"", "", 0},
      {"", "a", -1},
      {"a", "", 1},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"M1", "M1", 0},
  };
  for (const auto& c : cases) {
    const int r = cmp(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(LString, StringListLookups) {
  // Item 0 or less asks for the single string resource with the list's number.
  const LStr255 degree(10001, 16);
  EXPECT_EQ(Text(degree), "\xa1");  // the degree sign in Mac Roman
  EXPECT_EQ(Text(LStr255(32000, 1)), "");   // no such list
  EXPECT_EQ(Text(LStr255(10001, 999)), ""); // no such item
  EXPECT_EQ(Text(LStr255(32000, 0)), "");   // no such string resource
}

// Translating before the start-up has loaded the tables must not wipe the text.
TEST(LStringTranslation, ISOTextTranslatesEvenBeforeTheTablesAreLoaded) {
  unsigned char text[] = {'C', 'a', 'f', 0xE9, ' ', 0xC5};  // "Café Å" in ISO 8859-1
  // No table is loaded by this test first; the call must still map 0xE9 to 0x8E and 0xC5 to 0x81,
  // changing the six bytes in place.
  LString::TranslateISO2Mac(text, sizeof text);
  const unsigned char expected[] = {'C', 'a', 'f', 0x8E, ' ', 0x81};  // the same in Mac Roman
  for (size_t i = 0; i < sizeof text; ++i) EXPECT_EQ(text[i], expected[i]) << i;
}
