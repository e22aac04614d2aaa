// The value list in memory: setters and getters, the write gate, templates, copies, lending of
// blocks, order and lookup.

#include "foundation/valuelists/TValueList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/PreferenceKeyNotes.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "platform/LookupMisses.h"
#include "platform/Resources.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Reads the pair's bytes directly rather than through a getter, so an empty value comes back as ""
// and a value longer than 255 bytes comes back whole. A name without a pair gives "<missing>",
// which turns a failed lookup into a readable mismatch instead of a null dereference.
std::string Value(const TValueList& list, const char* name) {
  const TValuePair* pair = list.FindPair(LStr255(name));
  if (pair == nullptr) return "<missing>";
  return std::string(reinterpret_cast<const char*>(pair->GetValueBytes()), pair->GetValueLength());
}

// SetText takes over the block it is given, so the tests hand it a fresh malloc block and do not
// free it themselves. An empty string still allocates one byte, because malloc(0) may return null.
unsigned char* MallocCopy(const std::string& bytes) {
  auto* block = static_cast<unsigned char*>(std::malloc(bytes.size() ? bytes.size() : 1));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

// Lists the names in the order the pairs are stored, duplicates included, so one comparison checks
// both the contents and the sorting.
std::vector<std::string> Names(const TValueList& list) {
  std::vector<std::string> names;
  for (const TValuePair* pair : list.GetPairs()) {
    LStr255 name;
    pair->GetLabel(name);
    names.emplace_back(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
  }
  return names;
}

}  // namespace

TEST(TValueList, ConstructorsStartAsDocumented) {
  TValueList usual(1, 2);
  EXPECT_EQ(usual.fVersion, 2);
  EXPECT_TRUE(usual.fRecording);
  EXPECT_TRUE(usual.fAllowNewEntries);
  EXPECT_TRUE(usual.fAcceptFlaggedWrites);
  EXPECT_TRUE(usual.fAcceptUnflaggedWrites);
  // The first constructor argument ends up as the grouping mode and the second as the version.
  EXPECT_EQ(usual.fGroupingMode, 1);
  EXPECT_EQ(usual.GetComparator(), &TFastValuePairComparator::sValuePairComparator);
  EXPECT_EQ(usual.GetNumberOfEntries(), 0);

  TValueList fromText("ignored");
  EXPECT_EQ(fromText.fVersion, 2);
  EXPECT_FALSE(fromText.fRecording);
}

// A setter's result says whether an existing pair was replaced. False therefore does not mean
// failure: it is also the answer for a newly added pair.
TEST(TValueList, SetAddsThenReplacesAndReportsWhich) {
  TValueList list(1, 2);
  EXPECT_FALSE(list.Set(LStr255("Star_Size"), LStr255("3"), false));  // added
  EXPECT_TRUE(list.Set(LStr255("Star_Size"), LStr255("4"), false));   // replaced
  EXPECT_EQ(list.GetNumberOfEntries(), 1);
  LStr255 value;
  ASSERT_TRUE(list.Get(LStr255("Star_Size"), value));
  EXPECT_TRUE(value == "4");

  // The std::string overload is not bound by the 255 characters an LStr255 can hold, so all 1000
  // bytes must be stored.
  std::string long_(1000, 'x');
  EXPECT_FALSE(list.Set(LStr255("Notes"), long_, false));
  EXPECT_EQ(Value(list, "Notes"), long_);
}

TEST(TValueList, NamesAreTrimmedButLookupsUseTheArgumentAsGiven) {
  TValueList list(1, 2);
  list.SetInt32(LStr255("a"), 1, false);
  // " a " misses the stored "a" and adds a second pair under the trimmed name.
  EXPECT_FALSE(list.SetInt32(LStr255(" a "), 2, false));
  EXPECT_EQ(list.GetNumberOfEntries(), 2);
  // Two pairs now share one name. Trimming happens on storing and not on searching, so the list
  // does not guarantee unique names when callers pass untrimmed ones.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "a"}));
  SInt32 value = 0;
  EXPECT_FALSE(list.GetInt32(LStr255(" a"), value));
}

TEST(TValueList, BooleansAreExactlyYes) {
  TValueList list(1, 2);
  list.SetBoolean(LStr255("On"), true, false);
  list.SetBoolean(LStr255("Off"), false, false);
  EXPECT_EQ(Value(list, "On"), "Yes");
  EXPECT_EQ(Value(list, "Off"), "No");

  struct Case { const char* text; bool expected; };
  // The comparison covers the whole value and respects case: "Yes " and "Yesterday" both start
  // with the right three letters and still read as false.
  const Case cases[] = {{"Yes", true}, {"yes", false}, {"YES", false}, {"Yes ", false},
                        {"Yesterday", false}, {"No", false}, {"1", false}};
  for (const auto& c : cases) {
    list.Set(LStr255("Flag"), LStr255(c.text), false);
    // Starts as the opposite of the expected answer, so a getter that returned true without
    // writing the flag would be caught.
    unsigned char flag = !c.expected;
    // The return value tells that a non-empty value was found, and the flag tells what it says. A
    // text such as "1" is found and reads as false.
    EXPECT_TRUE(list.GetBoolean(LStr255("Flag"), flag)) << c.text;
    EXPECT_EQ(flag != 0, c.expected) << c.text;
  }
}

TEST(TValueList, IntegersAreSignedDecimalTextCutToTheirWidth) {
  TValueList list(1, 2);
  // Unsigned 32-bit values pass through a signed one on their way to text: 4294967295 has the bits
  // of -1 and is stored as "-1". Reading converts -1 back to the same bits, so the round trip
  // loses nothing.
  list.SetUInt32(LStr255("u"), 4294967295u, false);
  EXPECT_EQ(Value(list, "u"), "-1");
  UInt32 u = 0;
  ASSERT_TRUE(list.GetUInt32(LStr255("u"), u));
  EXPECT_EQ(u, 4294967295u);

  // 3000000000 - 4294967296 = -1294967296, which is the text found in the list. Whoever reads the
  // raw text must expect negative numbers for values above 2147483647.
  list.SetUInt32(LStr255("big"), 3000000000u, false);
  EXPECT_EQ(Value(list, "big"), "-1294967296");
  ASSERT_TRUE(list.GetUInt32(LStr255("big"), u));
  EXPECT_EQ(u, 3000000000u);

  list.SetInt16(LStr255("s16"), -32768, false);
  SInt16 s16 = 0;
  ASSERT_TRUE(list.GetInt16(LStr255("s16"), s16));
  EXPECT_EQ(s16, -32768);
  list.SetInt8(LStr255("s8"), -128, false);
  SInt8 s8 = 0;
  ASSERT_TRUE(list.GetInt8(LStr255("s8"), s8));
  EXPECT_EQ(s8, -128);
  // A 16-bit unsigned value fits into a signed 32-bit one, so unlike the cases above it keeps its
  // positive text.
  list.SetUInt16(LStr255("u16"), 65535, false);
  EXPECT_EQ(Value(list, "u16"), "65535");

  // An entry holds text and no number type, so what one setter wrote can be read by the getter of
  // another type.
  list.SetInt32(LStr255("five"), 5, false);
  double d = 0;
  ASSERT_TRUE(list.GetDouble(LStr255("five"), d));
  EXPECT_EQ(d, 5.0);

  // Text read with "%ld": leading blanks skipped, trailing text ignored, no number gives 0.
  struct Case { const char* text; SInt32 int32; UInt8 uint8; };
  // The narrow getter keeps the low 8 bits of the number read: -7 gives 256 - 7 = 249, 300 gives
  // 300 - 256 = 44, and 2147483647 ends in the byte 0xFF, which is 255. Nothing is clamped and no
  // error is reported.
  const Case cases[] = {{"12abc", 12, 12}, {"abc", 0, 0}, {"  -7", -7, 249}, {"300", 300, 44},
                        {"+15", 15, 15}, {"2147483647", 2147483647, 255}};
  for (const auto& c : cases) {
    list.Set(LStr255("n"), LStr255(c.text), false);
    // Neither start value is an expected result, so "abc" passes just when the getter really
    // writes 0.
    SInt32 i32 = -99;
    UInt8 u8 = 99;
    EXPECT_TRUE(list.GetInt32(LStr255("n"), i32)) << c.text;
    EXPECT_TRUE(list.GetUInt8(LStr255("n"), u8)) << c.text;
    EXPECT_EQ(i32, c.int32) << c.text;
    EXPECT_EQ(u8, c.uint8) << c.text;
  }
}

TEST(TValueList, EmptyValuesExistButEveryGetterCallsThemMissing) {
  TValueList list(1, 2);
  list.Set(LStr255("Empty"), LStr255(""), false);
  EXPECT_EQ(list.GetNumberOfEntries(), 1);
  EXPECT_NE(list.FindPair(LStr255("Empty")), nullptr);

  // Every output starts with a recognisable value, because a getter that returns false must leave
  // its argument alone. Callers can thus set a default first and ignore the result.
  LStr255 text("untouched");
  SInt32 i = 42;
  double d = 4.2;
  unsigned char b = 7;
  RGBColor colour{1, 2, 3};
  // Has to be null here and not merely unset: GetTextCopy releases a copy it finds in this
  // argument before handing out another.
  unsigned char* bytes = nullptr;
  unsigned long length = 9;
  EXPECT_FALSE(list.Get(LStr255("Empty"), text));
  EXPECT_FALSE(list.GetInt32(LStr255("Empty"), i));
  EXPECT_FALSE(list.GetDouble(LStr255("Empty"), d));
  EXPECT_FALSE(list.GetBoolean(LStr255("Empty"), b));
  EXPECT_FALSE(list.GetRGB(LStr255("Empty"), &colour));
  EXPECT_FALSE(list.GetText(LStr255("Empty"), bytes, length));
  EXPECT_FALSE(list.GetTextCopy(LStr255("Empty"), bytes, length));
  EXPECT_TRUE(text == "untouched");
  EXPECT_EQ(i, 42);
  EXPECT_EQ(d, 4.2);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(colour, (RGBColor{1, 2, 3}));
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(length, 9u);
}

TEST(TValueList, ColoursAreThreeCommaSeparatedComponents) {
  TValueList list(1, 2);
  RGBColor colour{65535, 0, 1};
  list.SetRGB(LStr255("Colour"), &colour, false);
  // Written with a comma and a blank between the components. Reading is more lenient and also
  // takes "1,2,3" without blanks, as the last case below shows.
  EXPECT_EQ(Value(list, "Colour"), "65535, 0, 1");
  RGBColor back{};
  ASSERT_TRUE(list.GetRGB(LStr255("Colour"), &back));
  EXPECT_EQ(back, colour);

  // Two fields: the two are stored, the third is left alone, and the answer is false.
  list.Set(LStr255("Colour"), LStr255("100, 200"), false);
  // After a short text the colour is a mixture, here two components from the list and the old 7. A
  // caller that needs its default intact must keep a copy or check the result.
  RGBColor partial{7, 7, 7};
  EXPECT_FALSE(list.GetRGB(LStr255("Colour"), &partial));
  EXPECT_EQ(partial, (RGBColor{100, 200, 7}));

  list.Set(LStr255("Colour"), LStr255("1,2,3"), false);
  ASSERT_TRUE(list.GetRGB(LStr255("Colour"), &back));
  EXPECT_EQ(back, (RGBColor{1, 2, 3}));
}

TEST(TValueList, DoublesKeepTheDigitsTheyWereWrittenWith) {
  // Floating style with 15 significant digits (vectors), 12 (matrices); fixed style with 18
  // places (dates). Awkward values include both zeros and the ends of the double range. The
  // text read back must be the value correctly rounded to the digits asked: within half a
  // unit of the last digit (and a couple of ulps for the conversion back to binary).
  struct Case { double value; char style; short digits; };
  const Case cases[] = {
      {0.0, 0, 15},
      {-0.0, 0, 15},
      {0.1, 0, 15},
      {1.0 / 3.0, 0, 15},
      {-2.718281828459045, 0, 15},
      {6.02214076e23, 0, 15},
      {1e-300, 0, 15},
      {4.9406564584124654e-324, 0, 15},  // the smallest subnormal
      {2.2250738585072014e-308, 0, 15},  // the smallest normal
      {1.7976931348623157e308, 0, 15},   // the largest: 15 digits round up past it
      {-1.7976931348623157e308, 0, 15},
      {0.123456789012345678, 0, 12},
      {-0.99999999999999, 0, 12},
      {2451545.123456789, 1, 18},
      {-1e-9, 1, 18},
      {12.5, 1, 3},
  };
  for (const auto& c : cases) {
    TValueList list(1, 2);
    list.SetDouble(LStr255("x"), c.value, c.style, c.digits, false);
    const std::string text = Value(list, "x");
    // Any comparison with NaN is false, so if the getter returned true without storing a number,
    // the check of the difference below would fail.
    double back = std::nan("");
    ASSERT_TRUE(list.GetDouble(LStr255("x"), back)) << text;
    // Rounded to 15 digits the largest double becomes 1.79769313486232e308, which lies above the
    // range and reads back as infinity. That is accepted for the two extreme values alone, and the
    // sign must survive.
    if (std::isinf(back)) {
      EXPECT_EQ(std::fabs(c.value), std::numeric_limits<double>::max()) << text;
      EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << text;
      continue;
    }
    // The worth of the last digit written. In fixed style it depends on the places alone: 3 places
    // give 0.001. In floating style it follows the size of the value: 6.02214076e23 with 15 digits
    // gives 10^(23 - 15 + 1) = 1e9, so an error of 5e8 is allowed. Zero has no leading digit and
    // gets no allowance.
    double lastDigit = c.style == 1 ? std::pow(10.0, -c.digits)
                       : c.value == 0 ? 0
                       : std::pow(10.0, std::floor(std::log10(std::fabs(c.value))) - c.digits + 1);
    // Twice the distance to the next larger double. For the smallest subnormal the last digit
    // computed above underflows to 0, so this term is the whole tolerance there.
    double slack = 2 * (std::nextafter(std::fabs(c.value), INFINITY) - std::fabs(c.value));
    EXPECT_LE(std::fabs(back - c.value), 0.5 * lastDigit + slack) << text;
    // Since -0.0 equals 0.0, the difference above cannot show a lost minus sign. It is checked
    // apart, and for the floating style alone.
    if (c.value == 0.0 && c.style == 0) {
      EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << text;
    }
  }
}

TEST(TValueList, DoublesThatDoNotParseReadAsZero) {
  TValueList list(1, 2);
  // The C library's own parser would accept "nan" as a number, yet the list must give 0 for it.
  // The getter still returns true, because a value is present even though it is no number.
  for (const char* text : {"abc", "nan", "NAN", "-"}) {
    list.Set(LStr255("x"), LStr255(text), false);
    double d = 5;
    EXPECT_TRUE(list.GetDouble(LStr255("x"), d)) << text;
    EXPECT_EQ(d, 0.0) << text;
  }
  // Reading stops at the first character that cannot belong to the number, so the exponent counts
  // and the unit after the blank does not.
  list.Set(LStr255("x"), LStr255("1.5e3 m"), false);
  float f = 0;
  ASSERT_TRUE(list.GetFloat(LStr255("x"), f));
  EXPECT_EQ(f, 1500.0f);
}

TEST(TValueList, LongValuesGiveTheirFirst255BytesAsText) {
  TValueList list(1, 2);
  std::string bytes;
  // The repeating alphabet makes a wrong offset visible, which a run of one letter would hide.
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>('a' + i % 26);
  list.SetText(LStr255("Blob"), MallocCopy(bytes), bytes.size(), false);
  LStr255 text;
  ASSERT_TRUE(list.Get(LStr255("Blob"), text));
  // An LStr255 keeps its length in one byte, so Get cuts the 300 bytes to 255 and still returns
  // true. Code that needs the whole value has to use GetText or GetTextCopy, which report the full
  // length.
  EXPECT_EQ(text.Length(), 255);
  EXPECT_EQ(std::memcmp(text.ConstTextPtr(), bytes.data(), 255), 0);
  unsigned char* lent = nullptr;
  unsigned long length = 0;
  ASSERT_TRUE(list.GetText(LStr255("Blob"), lent, length));
  EXPECT_EQ(length, 300u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(lent), length), bytes);
}

TEST(TValueList, SetTextMakesRawAndTextSettersKeepTheMark) {
  TValueList list(1, 2);
  list.SetText(LStr255("Blob"), MallocCopy("abc"), 3, false);
  ASSERT_NE(list.FindPair(LStr255("Blob")), nullptr);
  EXPECT_TRUE(list.FindPair(LStr255("Blob"))->IsRaw());
  // Set replaces the bytes but leaves the raw mark as it was, so an entry that has once gone
  // through SetText stays raw when text is written to it. In the other direction, SetText turns an
  // existing plain entry raw.
  EXPECT_TRUE(list.Set(LStr255("Blob"), LStr255("text"), false));
  EXPECT_TRUE(list.FindPair(LStr255("Blob"))->IsRaw());
  EXPECT_EQ(Value(list, "Blob"), "text");

  list.Set(LStr255("Plain"), LStr255("text"), false);
  EXPECT_FALSE(list.FindPair(LStr255("Plain"))->IsRaw());
  EXPECT_TRUE(list.SetText(LStr255("Plain"), MallocCopy("xyz"), 3, false));
  EXPECT_TRUE(list.FindPair(LStr255("Plain"))->IsRaw());
  EXPECT_EQ(Value(list, "Plain"), "xyz");
}

TEST(TValueList, GetTextLendsAndGetTextCopyGives) {
  TValueList list(1, 2);
  list.Set(LStr255("a"), std::string("first"), false);
  list.Set(LStr255("b"), std::string("second"), false);

  // Must start as null, since GetTextCopy treats a block already held here as its own earlier copy
  // and releases it.
  unsigned char* copy = nullptr;
  unsigned long length = 0;
  ASSERT_TRUE(list.GetTextCopy(LStr255("a"), copy, length));
  EXPECT_NE(copy, list.FindPair(LStr255("a"))->GetValueBytes());
  // Asking again with the copy in hand releases it first (no leak under a leak checker).
  ASSERT_TRUE(list.GetTextCopy(LStr255("b"), copy, length));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(copy), length), "second");
  std::free(copy);

  // A lent block is the entry's own. Asking again with the same pointer must not release
  // the list's bytes: both entries stay intact and the list is destroyed cleanly.
  unsigned char* lent = nullptr;
  ASSERT_TRUE(list.GetText(LStr255("a"), lent, length));
  // GetText gives out the address of the entry's own bytes. The caller must not free them.
  EXPECT_EQ(lent, list.FindPair(LStr255("a"))->GetValueBytes());
  ASSERT_TRUE(list.GetText(LStr255("b"), lent, length));
  ASSERT_TRUE(list.GetTextCopy(LStr255("b"), lent, length));
  // GetTextCopy has replaced the lent address with a block that belongs to the caller, so freeing
  // it is correct here, whereas freeing it after GetText would have taken the list's own bytes.
  std::free(lent);
  EXPECT_EQ(Value(list, "a"), "first");
  EXPECT_EQ(Value(list, "b"), "second");
}

TEST(TValueList, WriteGateRefusesWithoutSideEffects) {
  struct Case { bool acceptFlagged, acceptUnflagged; unsigned char flag; bool stored; };
  // The flag of the write picks which of the two switches counts: a non-zero flag looks at
  // fAcceptFlaggedWrites, zero at fAcceptUnflaggedWrites. With {true, false} a write with flag 1
  // is stored and one with flag 0 is refused.
  const Case cases[] = {{true, true, 0, true},    {true, true, 1, true},
                        {true, false, 0, false},  {true, false, 1, true},
                        {false, true, 0, true},   {false, true, 1, false},
                        {false, false, 0, false}, {false, false, 1, false}};
  for (const auto& c : cases) {
    TValueList list(1, 2);
    list.fAcceptFlaggedWrites = c.acceptFlagged;
    list.fAcceptUnflaggedWrites = c.acceptUnflagged;
    // False in all eight cases, since adding a pair and refusing it give the same answer. The
    // number of entries is what tells them apart.
    EXPECT_FALSE(list.SetInt32(LStr255("n"), 1, c.flag));
    EXPECT_EQ(list.GetNumberOfEntries(), c.stored ? 1 : 0);
    // A refused SetText still takes the block (no leak, no double release).
    EXPECT_FALSE(list.SetText(LStr255("blob"), MallocCopy("x"), 1, c.flag));
    EXPECT_EQ(list.FindPair(LStr255("blob")) != nullptr, c.stored);
  }
  // Colours are always a flagged write.
  TValueList list(1, 2);
  list.fAcceptFlaggedWrites = false;
  RGBColor colour{1, 2, 3};
  // The write passes false and is refused all the same, because SetRGB does not go by the flag it
  // receives. The second half closes the other switch and the same call goes through.
  list.SetRGB(LStr255("c"), &colour, false);
  EXPECT_EQ(list.GetNumberOfEntries(), 0);
  list.fAcceptFlaggedWrites = true;
  list.fAcceptUnflaggedWrites = false;
  list.SetRGB(LStr255("c"), &colour, false);
  EXPECT_EQ(list.GetNumberOfEntries(), 1);
}

TEST(TValueList, TemplateOnlyReplacesWhatItHolds) {
  TValueList list(1, 2);
  list.SetInt32(LStr255("Held"), 1, false);
  // From here on the list works as a template: setters may change the entries it holds, and a
  // write to an unknown name is dropped with the same false that an added pair would give.
  list.fAllowNewEntries = false;
  EXPECT_FALSE(list.SetInt32(LStr255("Missing"), 2, false));
  EXPECT_EQ(list.FindPair(LStr255("Missing")), nullptr);
  EXPECT_TRUE(list.SetInt32(LStr255("Held"), 3, false));
  EXPECT_EQ(Value(list, "Held"), "3");
  // Blocks are added all the same.
  EXPECT_FALSE(list.SetText(LStr255("Missing"), MallocCopy("x"), 1, false));
  EXPECT_EQ(Value(list, "Missing"), "x");
}

TEST(TValueList, DeleteEntry) {
  TValueList list(1, 2);
  list.SetInt32(LStr255("a"), 1, false);
  list.SetInt32(LStr255("b"), 2, false);
  // The result tells whether a pair of that name was there; deleting an unknown name leaves the
  // list as it is.
  EXPECT_FALSE(list.DeleteEntry(LStr255("c")));
  EXPECT_TRUE(list.DeleteEntry(LStr255("a")));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b"}));
  list.DeleteAllEntries();
  EXPECT_EQ(list.GetNumberOfEntries(), 0);
}

TEST(TValueList, CopyTakesTextOfAtMost255BytesAndTheSourceSettings) {
  // Every setting given to the source here differs from what a new list starts with, so the checks
  // below can tell what is carried over (the version and the write switches) from what starts
  // afresh (the comparator and the permission for new entries).
  TValueList source(1, 7);
  source.fAcceptFlaggedWrites = false;
  source.fAllowNewEntries = false;
  source.SetComparator(&TValuePairComparator::sValuePairComparator);
  std::string bytes(300, 'q');
  source.SetText(LStr255("Blob"), MallocCopy(bytes), bytes.size(), false);
  source.SetText(LStr255("b"), MallocCopy("x"), 1, false);
  source.SetText(LStr255("B"), MallocCopy("y"), 1, false);

  TValueList copy(&source);
  EXPECT_EQ(copy.fVersion, 7);
  EXPECT_TRUE(copy.fRecording);
  EXPECT_FALSE(copy.fAcceptFlaggedWrites);
  EXPECT_TRUE(copy.fAcceptUnflaggedWrites);
  EXPECT_TRUE(copy.fAllowNewEntries);
  EXPECT_EQ(copy.GetComparator(), &TFastValuePairComparator::sValuePairComparator);
  EXPECT_EQ(Value(copy, "Blob"), std::string(255, 'q'));
  // The copy takes the value over as text, so the raw mark is lost together with everything past
  // byte 255.
  EXPECT_FALSE(copy.FindPair(LStr255("Blob"))->IsRaw());
  // Byte order in the copy, whatever the source's order was.
  EXPECT_EQ(Names(copy), (std::vector<std::string>{"B", "Blob", "b"}));
}

TEST(TValueList, PairsStayInByteOrderAndAreFoundByName) {
  // Names that sort differently by bytes and by language: case, marks (Mac Roman 0x87 is
  // a-acute), ligatures (0xAE is AE), digits, punctuation, a name of 255 characters.
  std::vector<std::string> names = {"b",         "B",      "a",     "A",    "\x87",
                                    "\xAE",      "ae",     "AE",    "Item10", "Item9",
                                    "Item_1",    "Item 1", "_lead", "~",    "a b",
                                    std::string(255, 'z'), std::string(254, 'z'), "Z"};
  // A fixed seed keeps the shuffled order the same from run to run, so a failure can be repeated.
  // The shuffle matters because the list has to find the right place for each new pair instead of
  // just appending it.
  std::mt19937 random(12345);
  std::shuffle(names.begin(), names.end(), random);

  TValueList list(1, 2);
  for (size_t i = 0; i < names.size(); ++i) {
    // The length is passed explicitly, and 255 still fits its single byte. The value stored is the
    // position in the shuffled names, which lets the lookups below prove that they found the right
    // pair and not merely some pair.
    list.SetInt32(LStr255(names[i].data(), UInt8(names[i].size())), SInt32(i), false);
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return UInt8(x) < UInt8(y); });
  });
  EXPECT_EQ(Names(list), sorted);
  for (size_t i = 0; i < names.size(); ++i) {
    SInt32 value = -1;
    EXPECT_TRUE(list.GetInt32(LStr255(names[i].data(), UInt8(names[i].size())), value)) << names[i];
    EXPECT_EQ(value, SInt32(i)) << names[i];
  }
  EXPECT_FALSE(list.FindPair(LStr255("c")));
  // "Item" is the beginning of several stored names but not a name itself, so a search that
  // compared just the common length would wrongly find one.
  EXPECT_FALSE(list.FindPair(LStr255("Item")));

  // The same names under the language order: every one is still found, and the order is
  // the one CompareText gives.
  list.SetComparator(&TValuePairComparator::sValuePairComparator);
  const auto& pairs = list.GetPairs();
  for (size_t i = 1; i < pairs.size(); ++i) {
    ConstStringPtr a = pairs[i - 1]->GetName();
    ConstStringPtr b = pairs[i]->GetName();
    // Names are Pascal strings, with the length in byte 0 and the text from byte 1. The result
    // must be strictly below zero: even "a", "A" and a-acute may not count as equal, or a lookup
    // could return the wrong one of them.
    EXPECT_LT(LString::ToolboxCompareText(a + 1, b + 1, a[0], b[0]), 0);
  }
  for (size_t i = 0; i < names.size(); ++i) {
    SInt32 value = -1;
    EXPECT_TRUE(list.GetInt32(LStr255(names[i].data(), UInt8(names[i].size())), value)) << names[i];
    EXPECT_EQ(value, SInt32(i)) << names[i];
  }
  // Deleting the accented letter must not touch plain "a", its near neighbour in the language
  // order.
  EXPECT_TRUE(list.DeleteEntry(LStr255("\x87")));
  EXPECT_EQ(list.FindPair(LStr255("\x87")), nullptr);
  EXPECT_NE(list.FindPair(LStr255("a")), nullptr);
}

TEST(TValueList, UnsortedListsKeepTheirOrderAndSortWhenAsked) {
  TValueList list(1, 2);
  // With sorting off, new pairs go to the end. Lookups must still work, so they cannot depend on
  // sorted pairs in this state.
  list.SetKeepSorted(false);
  for (const char* name : {"c", "a", "b"}) list.SetInt32(LStr255(name), 1, false);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_NE(list.FindPair(LStr255("a")), nullptr);
  // Turning sorting on again orders the existing pairs at once, without waiting for the next
  // write.
  list.SetKeepSorted(true);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TValueList, IndexListMapsItemTextsToTheirIndex) {
  const testsupport::ScratchFolder folder("valuelists");
  folder.Write("strings/30001.txt", "Mercury\nVenus\n  Earth  \nMars\n\nJupiter\n");  // stops at the empty item
  SetResourcesFolder(folder.String());
  // The constructor reads the string list while it runs, so the resources folder has to be set
  // before this line. It can be reset right after, because the entries are then held by the list.
  TValueList list(30001, nullptr);
  SetResourcesFolder("");
  EXPECT_FALSE(list.fRecording);
  EXPECT_EQ(list.fVersion, 2);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Earth", "Mars", "Mercury", "Venus"}));
  SInt32 index = 0;
  ASSERT_TRUE(list.GetInt32(LStr255("Earth"), index));
  // Items count from 1 in file order, not in the sorted order of the list: Earth is the third line
  // and gets 3 although it is the first pair. The blanks around it were trimmed from the name.
  EXPECT_EQ(index, 3);
  ASSERT_TRUE(list.GetInt32(LStr255("Mars"), index));
  EXPECT_EQ(index, 4);
}

TEST(TValueList, ISO2NativeConvertsNamesValuesAndLineEnds) {
  // The conversion works from tables that must be loaded first. The check that follows stops the
  // test if they are not, so that a setup problem does not look like a faulty conversion.
  LString::LoadTranslationTables();
  ASSERT_EQ(LString::sISO2MacTable[0xE9], 0x8E) << "translation tables not loaded";
  TValueList list(1, 2);
  list.Set(LStr255("Caf\xE9"), std::string("d\xE9j\xE0\r\nvu\n"), false);
  list.ISO2Native();
  // Bytes are replaced one for one and the length stays the same. In a "\r\n" pair the "\r"
  // becomes a blank and the "\n" becomes "\r", while a lone "\n" simply becomes "\r".
  EXPECT_EQ(Value(list, "Caf\x8E"), "d\x8Ej\x88 \rvu\r");
}

TEST(TValueList, ListsBuiltAndReadOnSeveralThreadsAtOnce) {
  // Each thread has its own list; nothing in building, writing or reading is shared.
  auto work = [](int seed, bool* ok) {
    TValueList list(1, 2);
    for (int i = 0; i < 2000; ++i) {
      std::string name = "Thread" + std::to_string(seed) + "_" + std::to_string(i);
      list.SetDouble(LStr255(name.c_str()), seed + i / 7.0, 0, 15, false);
      // The lengths run from 0 to 299, so the round trip covers empty values as well as values
      // longer than 255 bytes.
      list.Set(LStr255((name + "_text").c_str()), std::string(i % 300, char('a' + seed)), false);
    }
    TFastHandleStream out(4096);
    list.WriteSelf(out, 32767, 0);
    // Writing leaves the marker at the end of the data, so it has to go back to the start before
    // the same stream is read.
    out.SetMarker(0, streamFrom_Start);
    TValueList back(&out, true, nullptr, true);
    bool same = back.GetNumberOfEntries() == list.GetNumberOfEntries() + 2;  // header tags
    for (const TValuePair* pair : list.GetPairs()) {
      const TValuePair* other = back.FindPair(LStr255(pair->GetName()));
      // The stored texts are compared, not numbers, so rounding plays no part. Empty values are
      // settled by their length, which keeps memcmp from being called with a pointer that may be
      // null.
      same = same && other && other->GetValueLength() == pair->GetValueLength() &&
             (pair->GetValueLength() == 0 ||
              std::memcmp(other->GetValueBytes(), pair->GetValueBytes(), pair->GetValueLength()) == 0);
    }
    *ok = same;
  };
  // The edition profile is made once, before any thread writes (the program installs it at
  // start-up).
  ASSERT_NE(TProduct::GetProduct(true), nullptr);
  // Each thread writes its own element, and the results are read after all joins, so no lock is
  // needed.
  bool ok[4] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, t, &ok[t]);
  for (auto& thread : threads) thread.join();
  for (bool b : ok) EXPECT_TRUE(b);
}

TEST(TValueList, FilesAreStoredAsTheirPath) {
  TValueList list(1, 2);
  LFile none;
  // A file object without a location adds no entry. The false returned is the same as for a newly
  // added pair below, so the count is checked too.
  EXPECT_FALSE(list.SetLFile(LStr255("File"), none, false));
  EXPECT_EQ(list.GetNumberOfEntries(), 0);

  LFile file(std::string("/tmp/some folder/Sky \xC3\xA9.txt"));
  EXPECT_FALSE(list.SetLFile(LStr255("File"), file, false));
  // The path is stored byte for byte, including the two UTF-8 bytes of the accented letter,
  // without conversion to the native character set.
  EXPECT_EQ(Value(list, "File"), "/tmp/some folder/Sky \xC3\xA9.txt");
  LFile back;
  ASSERT_TRUE(list.GetLFile(LStr255("File"), back));
  std::string path;
  ASSERT_TRUE(back.GetFileSystemPath(path));
  EXPECT_EQ(path, "/tmp/some folder/Sky \xC3\xA9.txt");
}

TEST(TValueList, OlderListsGiveFileLocationsFromThreeFields) {
  TValueList list(1, 2);
  // The three fields are the volume number, the folder number and the file name, separated by
  // commas. The name arrives as a Pascal string without the blank that follows the comma.
  list.Set(LStr255("Old_File"), LStr255("-100, 2, notes.txt"), false);
  FSSpec file;
  ASSERT_TRUE(list.GetFSSpec(LStr255("Old_File"), file));
  EXPECT_EQ(file.vRefNum, -100);
  EXPECT_EQ(file.parID, 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.name + 1), file.name[0]), "notes.txt");
  EXPECT_FALSE(list.GetFSSpec(LStr255("Missing"), file));
}

TEST(TValueList, NamesFromStringListsGoThroughTheSameEntries) {
  const testsupport::ScratchFolder folder("valuelists");
  folder.Write("strings/30002.txt", "Star_Size\nTime_Rate\nColour\n");
  SetResourcesFolder(folder.String());

  TValueList list(1, 2);
  // The pair of numbers stands for a name: string list 30002, item 1 is "Star_Size", counting from
  // 1. The entry is the same one that the name itself reaches, as the checks through Value show.
  EXPECT_FALSE(list.SetInt32(30002, 1, 4, false));
  EXPECT_FALSE(list.SetDouble(30002, 2, 0.5, 0, 15, false));
  RGBColor colour{1, 2, 3};
  EXPECT_FALSE(list.SetRGB(30002, 3, &colour, false));
  EXPECT_EQ(Value(list, "Star_Size"), "4");
  SInt32 size = 0;
  EXPECT_TRUE(list.GetInt32(30002, 1, size));
  EXPECT_EQ(size, 4);
  double rate = 0;
  EXPECT_TRUE(list.GetDouble(30002, 2, rate));
  EXPECT_EQ(rate, 0.5);
  RGBColor back{};
  EXPECT_TRUE(list.GetRGB(30002, 3, &back));
  EXPECT_EQ(back, colour);
  EXPECT_TRUE(list.DeleteEntry(30002, 1));
  EXPECT_FALSE(list.GetInt32(30002, 1, size));

  // Reset after the last call that names an entry by number, since those names come from this
  // folder, and so that later tests do not find it still set.
  SetResourcesFolder("");
}

// A key asked of a list the preferences are read from that the saved list does not hold is
// noted, once, when the save is over; a key the saved list holds, a key only a list nobody marked
// reads, and a key written into the list read but not into the one saved change nothing of that.
TEST(ValueListPreferenceKeys, AKeyReadAndNotSavedIsNotedAfterTheSave) {
  // The misses are kept in one place for the whole program, so whatever earlier tests left there
  // has to go before the count below means anything.
  lookupmisses::Forget();
  TValueList read(true, 2);
  preferencekeynotes::NoteReadsOf(&read, true);
  read.Set(LStr255("Kept"), LStr255("1"), false);
  SInt32 number = 0;
  unsigned char flag = 0;
  LStr255 text;
  read.GetInt32(LStr255("Kept"), number);
  read.Get(LStr255("Lost"), text);  // missing from the file, as after a first start
  read.Get(LStr255("Lost"), text);
  read.GetBoolean(LStr255("Refused"), flag);
  TValueList unmarked(true, 2);
  unmarked.Get(LStr255("Elsewhere"), text);

  TValueList saved(true, 2);
  saved.SetInt32(LStr255("Kept"), 2, false);
  // With this switch closed the following write is dropped, so "Refused" is missing from the saved
  // list although the code tried to store it.
  saved.fAcceptUnflaggedWrites = false;
  saved.Set(LStr255("Refused"), LStr255("x"), false);
  // What counts is the list being saved. Putting the key into the list that was read must not make
  // it look saved.
  read.Set(LStr255("Lost"), LStr255("written to the list read, not to the one saved"), false);
  preferencekeynotes::NoteSaved(saved);
  EXPECT_TRUE(lookupmisses::Misses().empty()) << "nothing is noted before the save is over";

  lookupmisses::NotePreferencesNotSaved();
  lookupmisses::NotePreferencesNotSaved();  // a second save finds the same
  const std::vector<lookupmisses::Miss> misses = lookupmisses::Misses();
  // "Lost" was asked for twice and the save reported twice, yet it appears once. "Kept" is in the
  // saved list, and "Elsewhere" was read from an unmarked list, so neither appears.
  ASSERT_EQ(misses.size(), 2u);
  EXPECT_EQ(misses[0].kind, lookupmisses::Kind::kPreference);
  EXPECT_EQ(misses[0].what, "key 'Lost' (read, and not in the saved preferences)");
  EXPECT_FALSE(misses[0].callers.empty()) << "with the place that read it";
  EXPECT_EQ(misses[1].what, "key 'Refused' (read, and not in the saved preferences)") << "the gate refused its write";

  // A copy is not a list the preferences are read from, nor is a new list where a marked one
  // was: its mark went with it.
  lookupmisses::Forget();
  TValueList copy(&read);
  copy.Get(LStr255("Lost"), text);
  {
    auto gone = std::make_unique<TValueList>(true, 2);
    preferencekeynotes::NoteReadsOf(gone.get(), true);
    gone.reset();
    // Made directly after the marked list is destroyed, so it may well get the same address. If
    // the mark outlived its list and were kept by address, this one would inherit it and "New"
    // would be noted.
    auto next = std::make_unique<TValueList>(true, 2);
    next->Get(LStr255("New"), text);
  }
  lookupmisses::NotePreferencesNotSaved();
  EXPECT_TRUE(lookupmisses::Misses().empty());
}
