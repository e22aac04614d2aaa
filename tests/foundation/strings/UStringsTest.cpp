/*
 * Exercises string, raw-memory, string-list and clipboard helpers with small literal inputs and
 * exact expected results. Many tests build an LStr255, whose text stops at 255 characters, so
 * several cases push a result past that limit. Positions found in a string count from 1, which
 * leaves 0 free to mean "not found". Each test sets up its own input, but the clipboard and the
 * string-list cache are shared by the whole process.
 */
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/strings/TOstrelStr255.h"
#include "foundation/strings/TStringListCache.h"
#include "foundation/system/UPasteboard.h"
#include "platform/Handles.h"
#include "tests/support/Text.h"

namespace {
}  // namespace

TEST(UStrings, HexadecimalRoundTrip) {
  char bytes[] = {char(0x01), char(0xAB)};
  LStr255 text;
  UStrings::Data2String(bytes, 2, text);
  EXPECT_EQ(Text(text), "01ab");
  UStrings::Data2String(bytes, 0, text);
  EXPECT_EQ(Text(text), "");

  char out[4] = {};
  // The count goes in as the room in the output buffer and comes back as the number of bytes
  // written, so it must be set again before each call.
  long count = 255;
  UStrings::String2Data(LStr255("01ab"), out, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::memcmp(out, bytes, 2), 0);
  count = 1;  // room for one byte only
  std::memset(out, 0, sizeof out);
  UStrings::String2Data(LStr255("01ab"), out, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(out[1], 0);
  count = 255;
  UStrings::String2Data(LStr255("01a"), out, count);  // an odd last character is ignored
  EXPECT_EQ(count, 1);
  count = 255;
  UStrings::String2Data(LStr255("f"), out, count);
  EXPECT_EQ(count, 0);
  count = 255;
  UStrings::String2Data(LStr255("AB"), out, count);  // upper case is not read as hexadecimal
  EXPECT_EQ(count, 1);
  // Each character simply has 48 taken from it: 'A' gives 17, of which the low four bits leave 1,
  // and 'B' gives 18, so the byte is 1 * 16 + 18 = 34.
  EXPECT_EQ(static_cast<unsigned char>(out[0]), ((('A' - 48) % 16) * 16 + ('B' - 48)) & 0xFF);

  // 200 bytes make 400 digits, of which 255 fit.
  char many[200];
  std::memset(many, 0x5A, sizeof many);
  UStrings::Data2String(many, 200, text);
  EXPECT_EQ(text.Length(), 255);
}

TEST(UStrings, MenuIndent) {
  LStr255 item("Stars");
  UStrings::AddMenuIndentToString(item);
  EXPECT_EQ(Text(item), "    Stars");
  // Only two of the four spaces fit before 253 characters (2 + 253 = 255), so the indent is
  // shortened and the text keeps its end.
  LStr255 longItem(std::string(253, 'x').c_str());
  UStrings::AddMenuIndentToString(longItem);
  EXPECT_EQ(longItem.Length(), 255);
  EXPECT_EQ(Text(longItem).substr(0, 3), "  x");
}

TEST(UStrings, WholeWordSearch) {
  const TOstrelStr255 cat("cat");
  EXPECT_EQ(cat.FindWholeWord(LStr255("concat cat")), 0);  // only the first occurrence counts
  EXPECT_EQ(cat.FindWholeWord(LStr255("the cat")), 5);
  EXPECT_EQ(cat.FindWholeWord(LStr255("cat")), 1);
  EXPECT_EQ(cat.FindWholeWord(LStr255("cat food")), 1);
  EXPECT_EQ(cat.FindWholeWord(LStr255("cats")), 0);
  EXPECT_EQ(cat.FindWholeWord(LStr255("dog")), 0);
}

TEST(UStrings, OstrelStringTrimming) {
  LStr255 spaces("   ");
  // The static form changes the string it is given and returns how many spaces it removed; the
  // member form further down works on the object itself.
  EXPECT_EQ(TOstrelStr255::StripLeadingSpaces(spaces), 3);
  EXPECT_EQ(Text(spaces), "");
  LStr255 word("x  ");
  EXPECT_EQ(TOstrelStr255::StripLeadingSpaces(word), 0);
  TOstrelStr255::StripTrailingSpaces(word);
  EXPECT_EQ(Text(word), "x");
  TOstrelStr255 s("  padded  ");
  s.StripLeadingSpaces();
  s.StripTrailingSpaces();
  EXPECT_EQ(Text(s), "padded");
}

TEST(UStrings, RawMemoryHelpers) {
  char buffer[] = "abcdef";
  // The source "abcd" overlaps its destination by two bytes. A plain forward copy would read bytes
  // it had already overwritten and give "ababab".
  CVBlockMoveData(buffer, buffer + 2, 4);  // overlapping
  EXPECT_STREQ(buffer, "ababcd");

  unsigned char block[8] = {3, 'a', 'b', 'c'};
  // The length byte moves along with the text. Copied forward one byte at a time, the 3 would
  // overwrite 'a' before it was read.
  pstrcpy(block + 1, block);  // a destination just after the source
  EXPECT_EQ(block[1], 3);
  EXPECT_EQ(std::memcmp(block + 2, "abc", 3), 0);

  EXPECT_EQ(ToUpper('a'), 'A');
  EXPECT_EQ(ToUpper('z'), 'Z');
  EXPECT_EQ(ToUpper('A'), 'A');
  EXPECT_EQ(ToUpper(0x8E), 0x8E);  // only a to z

  char first[] = {'x', 'y'};
  char second[] = {'1', '2', '3'};
  // The joined block is new and belongs to the caller, who releases it with free.
  auto* joined = static_cast<char*>(PtrAndPtr(first, 2, second, 3));
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(std::memcmp(joined, "xy123", 5), 0);
  std::free(joined);
}

TEST(UStrings, StringListComparatorOrdersByListNumber) {
  TStringListCache low(10001), high(10083);
  TStringListCache* a = &low;
  TStringListCache* b = &high;
  const auto& comparator = TStringListCacheComparator::sStringListComparator;
  // The comparator takes the addresses of list elements, and the elements are themselves pointers,
  // hence the double indirection.
  EXPECT_EQ(comparator.Compare(&a, &b, sizeof a, sizeof b), -1);
  EXPECT_EQ(comparator.Compare(&b, &a, sizeof b, sizeof a), 1);
  EXPECT_EQ(comparator.Compare(&a, &a, sizeof a, sizeof a), 0);
  const SInt32 key = 10083;
  EXPECT_EQ(comparator.CompareToKey(&a, sizeof a, &key), -1);
  EXPECT_TRUE(comparator.IsEqualToKey(&b, sizeof b, &key));

  // The buffer starts with a nonzero length, so a call that wrote nothing could not pass. The
  // second call likewise has to replace the length 4 left by "East" with 0.
  unsigned char out[256] = {7, 'g', 'a', 'r', 'b', 'a', 'g', 'e'};
  sStrxCache.GetIndString(out, 10129, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "East");
  sStrxCache.GetIndString(out, 10129, 9);
  EXPECT_EQ(out[0], 0);
}

TEST(UStrings, ClipboardDataOfAType) {
  ASSERT_EQ(UPasteboard::SetData('PICT', "\x01\x02\x03", 3), 0);
  // The caller owns the returned handle and has to dispose of it; a type that is not on the
  // clipboard gives null instead.
  Handle picture = UStrings::GetClipboardStuff('PICT');
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(GetHandleSize(picture), 3);
  EXPECT_EQ(std::memcmp(*picture, "\x01\x02\x03", 3), 0);
  DisposeHandle(picture);
  EXPECT_EQ(UStrings::GetClipboardStuff('none'), nullptr);
}
