// The text form of value lists: layout, grouping, forms of entries, reading, malformed text,
// round trips of awkward names and values, recognising the form, files.

#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueListFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Str(const LStr255& s) {
  return ToStdString(s);
}

// The length is passed as one byte, so the text may have at most 255 bytes; 256 would wrap to 0.
LStr255 P(const std::string& s) { return LStr255(s.data(), static_cast<UInt8>(s.size())); }

std::string ValueOf(const TValuePair* pair) {
  return std::string(reinterpret_cast<const char*>(pair->GetValueBytes()), pair->GetValueLength());
}

// A missing name gives a marker text, so that it cannot be mistaken for an entry with an empty
// value.
std::string Value(const TValueList& list, const std::string& name) {
  const TValuePair* pair = list.FindPair(P(name));
  return pair ? ValueOf(pair) : "<missing>";
}

// Makes a block for SetText, which gets the pointer and the length; the tests do not free it
// afterwards. At least one byte is asked for, because malloc may return null for a size of 0.
unsigned char* MallocCopy(const std::string& bytes) {
  auto* block = static_cast<unsigned char*>(std::malloc(bytes.size() ? bytes.size() : 1));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

// Without a header list the text has no "written by" line. Writing can add a ValueListVersion
// entry to the list, which is why the list is not const and why comparisons made after this call
// include that entry.
std::string WriteText(TValueList& list, short headerList = ValueListText::kNoHeaderLine,
                      short headerIndex = 0) {
  TFastHandleStream out(4096);
  list.WriteSelf(out, headerList, headerIndex);
  std::string text(static_cast<size_t>(out.GetLength()), '\0');
  out.SetMarker(0, streamFrom_Start);
  out.ReadBlock(text.data(), out.GetLength());
  return text;
}

// Takes the text by value to have a buffer of its own for the stream, which must last until the
// list has been built.
std::unique_ptr<TValueList> ReadText(std::string text, bool keepProductTags = true,
                                     bool keepSorted = true) {
  LDataStream in(text.data(), static_cast<SInt32>(text.size()));
  return std::make_unique<TValueList>(&in, keepProductTags, nullptr, keepSorted);
}

// Gives the pairs in the order the list keeps them, so comparing two results checks order and
// duplicates as well as values.
std::vector<std::pair<std::string, std::string>> Pairs(const TValueList& list) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const TValuePair* pair : list.GetPairs()) {
    LStr255 name;
    pair->GetLabel(name);
    pairs.emplace_back(Str(name), ValueOf(pair));
  }
  return pairs;
}

// Asked of the product at run time, so the expected texts need no change when the version does.
std::string ProductVersion() {
  LStr255 text;
  TProduct::GetProduct(true)->GetVersionString(text);
  return Str(text);
}

std::string Edition() {
  LStr255 text;
  TProduct::GetProduct(true)->GetSKUString(text, true);
  return Str(text);
}

// Escapes nothing: a caller that expects an escaped quote has to spell out the escape.
std::string Short(const std::string& name, const std::string& value) {
  return "<Entry name=\"" + name + "\" value=\"" + value + "\">\r";
}

// The beginning of a text written without a header list. The blank line that may follow belongs to
// the grouping and is not included.
std::string Header() {
  return "<CorvantisValueList>\r<!-- name and value list -->\r" +
         Short("ProductVersion", ProductVersion()) + Short("ProductEdition", Edition()) +
         Short("CharacterSet", "MacRoman");
}

const std::string kClosing = "</CorvantisValueList>\r";

}  // namespace

// ---------------------------------------------------------------- writing

TEST(ValueListText, LayoutWithHeaderEntriesAndGroups) {
  // The second argument is the list's version, which turns up below as the value of
  // ValueListVersion.
  TValueList list(1, 2);
  RGBColor red{65535, 0, 0};
  list.SetRGB(LStr255("Star_Colour"), &red, false);
  list.SetInt32(LStr255("Star_Size"), 3, false);
  list.SetInt32(LStr255("Time_Rate"), 1, false);
  // A blank line comes before each new group, a group being the names with the same part before
  // the underscore: the two Star entries, then Time, then the version entry.
  const std::string expected =
      "<CorvantisValueList>\r<!-- name and value list -->\r<!-- written by Corvantis -->\r" +
      Short("ProductVersion", ProductVersion()) + Short("ProductEdition", Edition()) +
      Short("CharacterSet", "MacRoman") + "\r" + Short("Star_Colour", "65535, 0, 0") +
      Short("Star_Size", "3") + "\r" + Short("Time_Rate", "1") + "\r" +
      Short("ValueListVersion", "2") + kClosing;
  EXPECT_EQ(WriteText(list, ValueListText::kStringList, 7), expected);
  // The version entry was added to the list itself.
  EXPECT_EQ(Value(list, "ValueListVersion"), "2");
}

TEST(ValueListText, GroupingModes) {
  // Mode 1 groups by the part before the underscore and mode 2 by the part after it, so Star_Size
  // and Time_Size stand together there and Star_Colour alone. Mode 0 writes no blank lines.
  struct Case { UInt8 mode; std::string body; };
  const Case cases[] = {
      {1, "\r" + Short("Star_Colour", "c") + Short("Star_Size", "s") + "\r" + Short("Time_Size", "t") +
              "\r" + Short("ValueListVersion", "2")},
      {2, "\r" + Short("Star_Colour", "c") + "\r" + Short("Star_Size", "s") + Short("Time_Size", "t") +
              "\r" + Short("ValueListVersion", "2")},
      {0, Short("Star_Colour", "c") + Short("Star_Size", "s") + Short("Time_Size", "t") +
              Short("ValueListVersion", "2")},
  };
  for (const auto& c : cases) {
    TValueList list(1, 2);
    list.fGroupingMode = c.mode;
    list.Set(LStr255("Star_Colour"), LStr255("c"), false);
    list.Set(LStr255("Star_Size"), LStr255("s"), false);
    list.Set(LStr255("Time_Size"), LStr255("t"), false);
    EXPECT_EQ(WriteText(list), Header() + c.body + kClosing) << int(c.mode);
  }
}

TEST(ValueListText, ChoiceOfFormAndQuoteEscapes) {
  const std::string name30(30, 'n');
  TValueList list(1, 2);
  list.fGroupingMode = 0;
  list.Set(P(name30 + "a"), std::string(100, 'a'), false);  // 100 + 31 + 35 < 256: short
  list.Set(P(name30 + "b"), std::string(200, 'b'), false);  // 200 + 31 + 35 >= 256: raw
  // A quote would end the value early, so the short form writes it as an escape holding its
  // hexadecimal code, 22.
  list.Set(LStr255("Quoted"), std::string("say \"hi\""), false);
  // SetText makes a raw entry even of five bytes; the quote and the line end inside it go out as
  // they are.
  list.SetText(LStr255("Raw"), MallocCopy("a\"b\rc"), 5, false);
  list.SetText(LStr255("RawEmpty"), nullptr, 0, false);
  // The version entry is set beforehand; it then takes its sorted place, after the other
  // capitalised names and before those of small letters.
  list.SetInt32(LStr255("ValueListVersion"), 2, false);
  const std::string expected =
      Header() + Short("Quoted", "say \\$22hi\\$22") +
      "\r<RawEntry name=\"Raw\">a\"b\rc</RawEntry>\r\r" +
      "\r<RawEntry name=\"RawEmpty\"></RawEntry>\r\r" + Short("ValueListVersion", "2") +
      Short(name30 + "a", std::string(100, 'a')) + "\r<RawEntry name=\"" + name30 + "b\">" +
      std::string(200, 'b') + "</RawEntry>\r\r" + kClosing;
  EXPECT_EQ(WriteText(list), expected);

  auto back = ReadText(expected);
  EXPECT_EQ(Value(*back, "Quoted"), "say \"hi\"");
  EXPECT_EQ(Value(*back, "Raw"), "a\"b\rc");
  ASSERT_NE(back->FindPair(LStr255("RawEmpty")), nullptr);
  EXPECT_EQ(back->FindPair(LStr255("RawEmpty"))->GetValueLength(), 0u);
  // The form an entry was read from decides whether it counts as raw, also when it is empty.
  EXPECT_TRUE(back->FindPair(LStr255("RawEmpty"))->IsRaw());
  EXPECT_TRUE(back->FindPair(P(name30 + "b"))->IsRaw());
  EXPECT_FALSE(back->FindPair(P(name30 + "a"))->IsRaw());
}

// ---------------------------------------------------------------- reading

TEST(ValueListText, LineEndsOfAnyKindReadTheSame) {
  TValueList list(1, 2);
  list.SetInt32(LStr255("Star_Size"), 3, false);
  list.Set(LStr255("Star_Name"), LStr255("Sirius"), false);
  // The raw value has no line ends on purpose: raw data is kept byte for byte, so converting the
  // line ends of the text would change it.
  list.SetText(LStr255("Blob"), MallocCopy("no line ends"), 12, false);
  const std::string text = WriteText(list, ValueListText::kStringList, 7);
  const auto expected = Pairs(*ReadText(text));
  // Unix and DOS line ends, and the reversed pair, must give the list that plain CR gives.
  for (const char* lineEnd : {"\n", "\r\n", "\n\r"}) {
    std::string converted;
    for (char c : text) converted += c == '\r' ? std::string(lineEnd) : std::string(1, c);
    EXPECT_EQ(Pairs(*ReadText(converted)), expected) << int(lineEnd[0]) << " " << converted;
  }
}

TEST(ValueListText, CharacterSetEntryDecidesTheConversion) {
  LString::LoadTranslationTables();
  // The small e with an acute accent is E9 in ISO Latin-1 and 8E in Mac Roman. With empty tables
  // the checks below would fail for the wrong reason.
  ASSERT_EQ(LString::sISO2MacTable[0xE9], 0x8E) << "translation tables not loaded";
  const std::string body = Short("Caf\xE9", "na\xEFve") + "\r<RawEntry name=\"Notes\">a\r\nb</RawEntry>\r\r";

  auto native = ReadText(body);  // no character-set entry: native
  EXPECT_EQ(Value(*native, "Caf\xE9"), "na\xEFve");
  EXPECT_EQ(Value(*native, "Notes"), "a\r\nb");

  auto iso = ReadText(Short("CharacterSet", "ISO-8859-1") + body);
  // The character-set entry steers the reading and does not stay in the list.
  EXPECT_EQ(iso->FindPair(LStr255("CharacterSet")), nullptr);
  EXPECT_EQ(Value(*iso, "Caf\x8E"), "na\x95ve");
  // Conversion reaches into raw values too, where CR comes out as a blank and LF as CR. Without
  // it, as above, both bytes are kept.
  EXPECT_EQ(Value(*iso, "Notes"), "a \rb");

  auto marked = ReadText(Short("CharacterSet", "MacRoman") + body);
  EXPECT_EQ(Value(*marked, "Caf\xE9"), "na\xEFve");
}

TEST(ValueListText, ACharacterSetEntryKeptInTheListIsNotWrittenBack) {
  LString::LoadTranslationTables();
  // Spaces around the tag's name pass the reader's check, and the trimmed entry stays in the
  // list. Written after the header's own, it made the next reading take the native text for
  // ISO Latin-1 and convert it again (found by fuzzing).
  const std::string text = Header() + Short(" CharacterSet", "ISO-8859-1") + Short("City", "Z\x9Frich") + kClosing;
  auto list = ReadText(text);
  // The first entry, from the header, says Mac Roman, so the bytes of the city must not be
  // converted by the second one.
  ASSERT_EQ(Value(*list, "City"), "Z\x9Frich");
  auto again = ReadText(WriteText(*list));
  // The second reading is the real check: a character-set entry written from the list would follow
  // the header's own and change 9F to something else.
  EXPECT_EQ(Value(*again, "City"), "Z\x9Frich");
  EXPECT_EQ(again->FindPair(LStr255("CharacterSet")), nullptr);
}

TEST(ValueListText, VersionProductTagsOrderAndDuplicates) {
  // The two entries for b show what happens to duplicates: both stay, and sorting keeps them in
  // the order of the text.
  const std::string text = Header() + Short("b", "2") + Short("a", "1") + Short("b", "3") +
                           Short("ValueListVersion", "5") + kClosing;
  auto sorted = ReadText(text);
  EXPECT_EQ(sorted->fVersion, 5);
  // Sorting goes by byte value, so capitals come before small letters.
  EXPECT_EQ(Pairs(*sorted), (std::vector<std::pair<std::string, std::string>>{
                                {"ProductEdition", Edition()},
                                {"ProductVersion", ProductVersion()},
                                {"ValueListVersion", "5"},
                                {"a", "1"},
                                {"b", "2"},
                                {"b", "3"}}));

  // Without product tags the version and edition entries are dropped, but ValueListVersion stays;
  // unsorted, the rest follows the text.
  auto fileOrder = ReadText(text, false, false);
  EXPECT_EQ(Pairs(*fileOrder), (std::vector<std::pair<std::string, std::string>>{
                                   {"b", "2"}, {"a", "1"}, {"b", "3"}, {"ValueListVersion", "5"}}));
  EXPECT_FALSE(fileOrder->GetKeepSorted());

  // With no version entry, and also for an empty text, the version is 1.
  EXPECT_EQ(ReadText(Short("a", "1"))->fVersion, 1);
  EXPECT_EQ(ReadText("")->fVersion, 1);
  EXPECT_EQ(ReadText("")->GetNumberOfEntries(), 0);
}

TEST(ValueListText, RewritingRenewsTheHeaderAndKeepsTheStoredVersion) {
  const std::string old = "<CorvantisValueList>\r" + Short("ProductVersion", "0.0 old") +
                          Short("ProductEdition", "Old") + Short("ValueListVersion", "7") +
                          Short("Star_Size", "3") + kClosing;
  auto list = ReadText(old);
  EXPECT_EQ(Value(*list, "ProductVersion"), "0.0 old");
  list->fGroupingMode = 0;
  // The old product entries give way to current ones in the header and are not written a second
  // time, while the version read from the text, 7, is kept.
  EXPECT_EQ(WriteText(*list),
            Header() + Short("Star_Size", "3") + Short("ValueListVersion", "7") + kClosing);
}

TEST(ValueListText, EntriesSpreadOverTwoLinesAndLooseText) {
  const std::string text =
      "junk before <Entry name=\"a\" value=\"first\r half\">\r"  // joined without separator
      "a line with no tag\r"
      "\t  \r"
      "<Entry   name=\"  spaced  \"  value=\"  kept  \">\r"
      "<Entry name=\"last\" value=\"never closed";               // no line to continue with
  auto list = ReadText(text);
  // Names lose the blanks around them, values keep theirs. The last entry is dropped without an
  // error, because the text ends before another line could close it.
  EXPECT_EQ(Pairs(*list), (std::vector<std::pair<std::string, std::string>>{
                              {"a", "first half"}, {"spaced", "  kept  "}}));
}

TEST(ValueListText, ValueTagClosingTheEntryGivesAnEmptyValue) {
  // Older writers wrote the value ">" this way; the entry ends at the value's opening quote.
  const std::string text = "<Entry name=\"a\" value=\">\">\r" + Short("b", "2");
  auto list = ReadText(text);
  ASSERT_NE(list->FindPair(LStr255("a")), nullptr);
  EXPECT_EQ(list->FindPair(LStr255("a"))->GetValueLength(), 0u);
  EXPECT_EQ(Value(*list, "b"), "2");
}

TEST(ValueListText, RawEntryWithoutEndTagIsEmptyAndReadingGoesOn) {
  // Reading resumes where the end tag would have ended: 11 bytes after the data start.
  const std::string text = "\r<RawEntry name=\"a\">abc\r1234567\r" + Short("b", "2");
  auto list = ReadText(text);
  ASSERT_NE(list->FindPair(LStr255("a")), nullptr);
  EXPECT_EQ(list->FindPair(LStr255("a"))->GetValueLength(), 0u);
  EXPECT_EQ(Value(*list, "b"), "2");
}

TEST(ValueListText, MalformedTextThrowsAndLeavesTheListAlone) {
  // The tags take 25 bytes and the value 230. Such a line fills a 255-byte string completely and
  // is refused just as longer ones are.
  const std::string entry255 = "<Entry name=\"a\" value=\"" + std::string(230, 'x') + "\">";
  ASSERT_EQ(entry255.size(), 255u);
  const std::string cases[] = {
      entry255 + "\r",
      "<Entry name=\"a\" value=\"" + std::string(300, 'x') + "\">\r",
      "<Entry value=\"x\">\r",
      "<Entry name=\"\" value=\"x\">\r",
      "<Entry name=\"a\">\r",
      "<Entry name=\"a\" value=\"x\r  \r",
      "<Entry name=\"a\" value=\"x\r\t\r<Entry name=\"b\" value=\"y\">\r",
      "<RawEntry>abc</RawEntry>\r",
      "<RawEntry name=\"a\"\r",
      "<RawEntry name=\"\">x</RawEntry>\r",
      "<LongEntry name=\"a\">\r",
      "<LongEntry value=\"a\">\r",
  };
  for (const auto& bad : cases) {
    // Good entries stand on both sides, so the error comes after one entry has already been read;
    // that one must not remain in the list either.
    const std::string text = Short("before", "1") + bad + Short("after", "2");
    try {
      ReadText(text);
      ADD_FAILURE() << "no exception for: " << bad;
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), ExceptionCode('asrt')) << bad;
    }
    // Reading into a list that already holds entries: all or nothing.
    TValueList list(1, 9);
    list.SetInt32(LStr255("kept"), 1, false);
    // The stream works on a writable buffer, and text is const.
    std::string copy = text;
    LDataStream in(copy.data(), static_cast<SInt32>(copy.size()));
    EXPECT_THROW(list.ReadFromStream(&in, true, true), LException) << bad;
    EXPECT_EQ(Pairs(list), (std::vector<std::pair<std::string, std::string>>{{"kept", "1"}})) << bad;
    EXPECT_EQ(list.fVersion, 9);
  }
}

TEST(ValueListText, ReadsFromStreamsThatAreNotInMemoryBlocks) {
  TValueList list(1, 2);
  list.Set(LStr255("Name"), LStr255("Vega"), false);
  const std::string text = WriteText(list);
  // This stream reads from a handle and not from a plain memory block, so the reader cannot count
  // on finding its text in one.
  LHandleStream in(HandleFromBytes(text.data(), static_cast<Size>(text.size())));
  TValueList back(&in, false, nullptr, true);
  EXPECT_EQ(Pairs(back), (std::vector<std::pair<std::string, std::string>>{
                             {"Name", "Vega"}, {"ValueListVersion", "2"}}));
}

TEST(ValueListText, ReadNextNameValueTagGivesEntriesOneByOne) {
  std::string text = "<CorvantisValueList>\r" + Short("a", "1") + "\r<RawEntry name=\"b\">x\ry</RawEntry>\r\r" + kClosing;
  LDataStream in(text.data(), static_cast<SInt32>(text.size()));
  TValueList list(1, 2);
  LStr255 name, value;
  unsigned char* raw = nullptr;
  unsigned long rawLength = 0;
  long lines = 0;
  // Starts as true so that the first call is seen to clear it for a short entry.
  unsigned char isRaw = true;
  ASSERT_TRUE(list.ReadNextNameValueTag(&in, name, value, raw, rawLength, lines, isRaw));
  EXPECT_EQ(Str(name), "a");
  EXPECT_EQ(Str(value), "1");
  EXPECT_FALSE(isRaw);
  // The count covers the opening line as well as the entry's own.
  EXPECT_EQ(lines, 2);
  ASSERT_TRUE(list.ReadNextNameValueTag(&in, name, value, raw, rawLength, lines, isRaw));
  EXPECT_EQ(Str(name), "b");
  EXPECT_TRUE(isRaw);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), rawLength), "x\ry");
  // A raw value arrives in a malloc block that the caller owns and has to free.
  std::free(raw);
  EXPECT_FALSE(list.ReadNextNameValueTag(&in, name, value, raw, rawLength, lines, isRaw));
}

// ---------------------------------------------------------------- round trips

namespace {

// Names and values that the plain short and raw forms alone would split, cut, drop or
// misread, beside ordinary ones.
std::vector<std::string> AwkwardValues() {
  std::string binary;
  // 7919 is odd, so its multiples run through all 256 byte values before repeating: the block
  // holds each of them 16 times.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  // The value with a zero byte needs its length given, as a C string would end there. Each quote
  // grows to four bytes when escaped, so 254 of them need 1016 and cannot fit into a short entry's
  // line.
  return {
      "",
      "plain",
      "-0e+0",
      "  padded  ",
      "tab\there",
      "say \"hi\"",
      "\">",
      "literal \\$22 stays",
      "literal \\$41 and \\$",
      "ends with backslash \\",
      "line\rbreak",
      "line\nfeed",
      "crlf\r\nend\r\n",
      "\r",
      "<Entry name=\"fake\" value=\"entry\">",
      "<RawEntry name=\"fake\">",
      "before</RawEntry>after",
      "</RawEntry>",
      "<LongEntry name=\"x\" value=\"y\">",
      "value=\"x\" name=\"y\"",
      "<>",
      ">",
      "> first",
      std::string("nul\0byte", 8),
      "\xFF\xFE high bytes \x80",
      std::string(255, 'v'),
      std::string(254, '"'),
      std::string(400, '\r'),
      binary,
  };
}

std::vector<std::string> AwkwardNames() {
  // The lengths lie around the limit of 255 bytes for a line. A raw entry's opening tag is 18
  // bytes plus the name, so 237 gives 255 and 238 gives 256. The escape mark adds 12 bytes, so
  // with it 224 gives 254 and 225 gives 255.
  return {
      "n",
      "Star_Colour",
      "_lead",
      "trail_",
      "say \"hi\"",
      "a>b",
      ">lead",
      "a<b",
      "line\rbreak",
      "line\nfeed",
      "literal \\$22",
      "literal \\$41",
      "back\\slash",
      "<Entry",
      "<RawEntry",
      "</RawEntry>",
      "<LongEntry",
      "has value= inside",
      "has name= inside",
      "\xA5\xFF high",
      std::string(200, 'n'),
      std::string(224, 'n'),
      std::string(225, 'n'),
      std::string(237, 'n'),
      std::string(238, 'n'),
      std::string(255, 'n'),
      std::string(255, '"'),
      std::string(255, '>'),
      "Z",
  };
}

}  // namespace

TEST(ValueListText, EveryNameAndValueReadsBackWhole) {
  // Each name meets each value, in a list of its own and both as a normal and as a raw entry, so a
  // failure points to one combination.
  for (const std::string& name : AwkwardNames()) {
    for (const std::string& value : AwkwardValues()) {
      for (bool raw : {false, true}) {
        TValueList list(1, 2);
        if (raw) {
          // An empty raw value is passed as a null pointer with length 0, so that case is covered
          // as well.
          list.SetText(P(name), value.empty() ? nullptr : MallocCopy(value), value.size(), false);
        } else {
          list.Set(P(name), value, false);
        }
        const std::string text = WriteText(list);
        std::unique_ptr<TValueList> back;
        try {
          back = ReadText(text, false);
        } catch (const LException& e) {
          ADD_FAILURE() << "exception " << e.GetErrorCode() << " reading name [" << name
                        << "] value [" << value << "] raw " << raw << "\n" << text;
          // There is no list to compare after an exception, but the remaining combinations are
          // still tried.
          continue;
        }
        const auto pairs = Pairs(*back);
        // Two pairs are right: the entry and the version that writing added. More would mean that
        // text inside a name or value was taken for an entry, fewer that one was lost.
        ASSERT_EQ(pairs.size(), 2u) << "name [" << name << "] value [" << value << "] raw " << raw
                                    << "\n" << text;
        // Which comes first depends on the name: Star_Colour sorts before ValueListVersion, Z
        // after it.
        const auto& entry = pairs[0].first == name ? pairs[0] : pairs[1];
        EXPECT_EQ(entry.first, name) << text;
        EXPECT_EQ(entry.second, value) << "name [" << name << "] raw " << raw << "\n" << text;
      }
    }
  }
}

// After the opening quote of a short entry a ">" looks like the entry's end ("\">").
TEST(ValueListText, NamesAndValuesBeginningWithCloseBracketReadBack) {
  TValueList list(1, 2);
  list.Set(LStr255("B"), std::string(">"), false);
  list.Set(LStr255("C"), std::string("> first"), false);
  list.Set(LStr255(">lead"), std::string("x"), false);
  const std::string text = WriteText(list);
  std::unique_ptr<TValueList> back;
  // A misread closing bracket can end in an exception as well as in a wrong value, and the text is
  // shown in both cases.
  ASSERT_NO_THROW(back = ReadText(text)) << text;
  EXPECT_EQ(Value(*back, "B"), ">") << text;
  EXPECT_EQ(Value(*back, "C"), "> first") << text;
  EXPECT_EQ(Value(*back, ">lead"), "x") << text;
}

TEST(ValueListText, AwkwardPairsTogetherGiveTheSameList) {
  TValueList list(1, 3);
  const auto names = AwkwardNames();
  const auto values = AwkwardValues();
  for (size_t i = 0; i < names.size(); ++i) {
    // Taking the remainder lets the values start again should there be more names than values.
    const std::string& value = values[i % values.size()];
    // Every third pair is raw, so the forms alternate and an entry read too far would damage its
    // neighbour.
    if (i % 3 == 0) {
      list.SetText(P(names[i]), value.empty() ? nullptr : MallocCopy(value), value.size(), false);
    } else {
      list.Set(P(names[i]), value, false);
    }
  }
  for (int i = 0; i < 20; ++i) {
    // Negative zero has a sign to lose, and the others have large negative exponents: i = 2 gives
    // 5e-51.
    list.SetDouble(P("Double_" + std::to_string(i)), i == 0 ? -0.0 : 1.0 / (i * 1e50), 0, 15, false);
  }
  const std::string text = WriteText(list, ValueListText::kStringList, 7);
  auto back = ReadText(text, false);
  // The list already has its version entry, added by the WriteText above, so both sides hold the
  // same pairs.
  EXPECT_EQ(Pairs(*back), Pairs(list));
  EXPECT_EQ(back->fVersion, 3);
  // Written again, the text is the same.
  EXPECT_EQ(WriteText(*back, ValueListText::kStringList, 7), text);

  // Read in the language order instead, every name is still found with its value.
  std::string copy = text;
  // ReadText passes no comparator, so the list in another order is built directly here, from a
  // copy of the text.
  LDataStream in(copy.data(), static_cast<SInt32>(copy.size()));
  TValueList byText(&in, false, &TValuePairComparator::sValuePairComparator, true);
  EXPECT_EQ(byText.GetNumberOfEntries(), list.GetNumberOfEntries());
  for (const TValuePair* pair : list.GetPairs()) {
    // Lookup has to search by the ordering that sorted the list; with any other it could miss
    // names that are there.
    const TValuePair* found = byText.FindPair(LStr255(pair->GetName()));
    ASSERT_NE(found, nullptr) << Str(LStr255(pair->GetName()));
    EXPECT_EQ(ValueOf(found), ValueOf(pair));
  }
}

TEST(ValueListText, ValuesSafeInTheOriginalFormsAreWrittenExactlyAsBefore) {
  // A short value with a line end goes in the plain raw form, which every reader reads.
  TValueList list(1, 2);
  list.fGroupingMode = 0;
  list.Set(LStr255("Note"), std::string("two\rlines"), false);
  list.SetInt32(LStr255("ValueListVersion"), 2, false);
  // The value does not contain the end tag of a raw entry, so it needs neither escapes nor the
  // mark that announces them.
  EXPECT_EQ(WriteText(list), Header() + "\r<RawEntry name=\"Note\">two\rlines</RawEntry>\r\r" +
                                 Short("ValueListVersion", "2") + kClosing);

  // Text that an older writer produced reads as it always did: only \$22 is an escape there.
  const std::string old = Short("a", "x\\$41y\\$22z") + "\r<RawEntry name=\"b\\$22\\$3E\">\\$3C</RawEntry>\r\r";
  auto back = ReadText(old);
  EXPECT_EQ(Value(*back, "a"), "x\\$41y\"z");
  EXPECT_EQ(Value(*back, "b\"\\$3E"), "\\$3C");
}

TEST(ValueListText, ReadersThatDoNotKnowTheNewFormsSeeEscapedTextOrNothing) {
  TValueList list(1, 2);
  // The value contains the end tag of its own form and would stop there, so the angle brackets are
  // written as escapes 3C and 3E and the entry gets the mark. In the name, the bracket is escaped
  // likewise.
  list.SetText(LStr255("a>b"), MallocCopy("x</RawEntry>y"), 13, false);
  // With the name of 240 bytes a short entry would come to 240 + 4 + 35 = 279, over the limit, and
  // even a raw entry's opening tag to 258. That leaves the long form.
  list.Set(P(std::string(240, 'L')), std::string("long"), false);
  list.Set(LStr255("z"), std::string("after"), false);
  std::string text = WriteText(list);
  ASSERT_NE(text.find("<RawEntry name=\"a\\$3Eb\" escaped=\"1\">x\\$3C/RawEntry\\$3Ey</RawEntry>"),
            std::string::npos) << text;
  ASSERT_NE(text.find("<LongEntry name=\"" + std::string(240, 'L') + "\" value=\"long\">\r"),
            std::string::npos) << text;

  // Without the mark, the marked entry reads as its escaped text; with its tag unknown, the
  // long entry is skipped; nothing else changes.
  std::string older = text;
  // The mark with its leading blank is 12 bytes long. The tag below is changed to another of the
  // same length that the reader does not know.
  older.replace(older.find(" escaped=\"1\""), 12, "");
  older.replace(older.find("<LongEntry"), 10, "<XongEntry");
  auto back = ReadText(older, false);
  EXPECT_EQ(Pairs(*back), (std::vector<std::pair<std::string, std::string>>{
                              {"ValueListVersion", "2"},
                              {"a\\$3Eb", "x\\$3C/RawEntry\\$3Ey"},
                              {"z", "after"}}));
}

TEST(ValueListText, NamelessPairsAreNotWritten) {
  TValueList list(1, 2);
  list.Set(LStr255("   "), LStr255("lost"), false);  // trimmed to an empty name
  list.Set(LStr255("kept"), LStr255("1"), false);
  // The reader throws on an entry with an empty name, so writing this pair would make the whole
  // text unreadable.
  auto back = ReadText(WriteText(list), false);
  EXPECT_EQ(Pairs(*back), (std::vector<std::pair<std::string, std::string>>{
                              {"ValueListVersion", "2"}, {"kept", "1"}}));
}

// ---------------------------------------------------------------- recognising

TEST(ValueListText, RecognisesTheFormFromTheMarker) {
  TValueList list(1, 2);
  list.Set(LStr255("a"), LStr255("1"), false);
  const std::string text = WriteText(list, ValueListText::kStringList, 7);
  struct Case { std::string data; SInt32 marker; bool expected; };
  // Only the 2000 bytes from the marker on count. After 1800 line ends the three opening lines
  // take 80 bytes more, so the first entry starts at 1880 and is still found; after 2100 nothing
  // is.
  const Case cases[] = {
      {text, 0, true},
      {"junk" + text, 4, true},
      {"hello\rworld\r", 0, false},
      {"", 0, false},
      {std::string(2100, '\r') + text, 0, false},          // nothing within 2000 bytes
      {std::string(300, 'x') + "\r" + text, 0, false},     // a line cut at 255 bytes first
      {std::string(1800, '\r') + text, 0, true},
      {"<Entry name=\"a\" value=\"b\r\">\r", 0, true},     // value closed on the next line
      {"<Entry name=\"a\" value=\"b\r  \r", 0, true},      // the value ends with its line
      {"<Entry name=\"a\" value=\"b", 0, false},           // nothing after it
      // An unclosed entry followed by a line longer than 255 bytes: the line's first piece
      // continues the value, as the entry reader takes it.
      {"<Entry name=\"a\" value=\"b\r" + std::string(300, 'v') + "\">\r", 0, true},
      {"<Entry name=\"a\" value=\"b\r" + std::string(300, 'v'), 0, true},
      {"<Entry name=\"a\" value=\"b\r" + std::string(255, 'v') + "\r", 0, true},
      // A ">" before the tag does not end its value.
      {"x> <Entry name=\"a\" value=\"b", 0, false},
      {"x> <Entry name=\"a\" value=\"b\r\">\r", 0, true},
  };
  for (const auto& c : cases) {
    std::string data = c.data;
    LDataStream in(data.data(), static_cast<SInt32>(data.size()));
    in.SetMarker(c.marker, streamFrom_Start);
    EXPECT_EQ(TValueList::PassedStreamLooksLikeValueList(&in), c.expected) << c.data.substr(0, 60);
    // The question must not move the marker, so the caller can go on to read from the same place.
    EXPECT_EQ(in.GetMarker(), c.marker);

    // The recogniser answers as the tag reader does over the same 2000 bytes.
    std::string block = data.substr(size_t(c.marker), 2000);
    LDataStream tagIn(block.data(), static_cast<SInt32>(block.size()));
    LStr255 value;
    long lines = 0;
    EXPECT_EQ(UFileUtilities::ReadTag(&tagIn, LStr255(ValueListText::kEntryTag), value, lines), c.expected)
        << c.data.substr(0, 60);
  }
  // A null stream is answered with no instead of an exception.
  EXPECT_FALSE(TValueList::PassedStreamLooksLikeValueList(nullptr));
}

// ---------------------------------------------------------------- files

class ValueListFile : public ::testing::Test {
 protected:
  testsupport::ScratchFolder fScratch{"valuelists"};
  // Initialised from fScratch, so it must stay declared after it.
  const fs::path fFolder = fScratch.Path();
};

TEST_F(ValueListFile, WriteToFileAndFile2ValueList) {
  TValueList list(1, 2);
  list.Set(LStr255("Star_Name"), LStr255("Vega"), false);
  // CR followed by LF in a raw value must survive the file, so neither writing nor reading may
  // translate line ends.
  list.SetText(LStr255("Blob"), MallocCopy("b\r\nytes"), 7, false);

  const fs::path path = fFolder / "sub" / "prefs.txt";  // folder made on the way
  LFile file(path.string());
  list.WriteToFile(file);
  ASSERT_TRUE(fs::exists(path));

  std::unique_ptr<TValueList> back(TValueList::File2ValueList(file, true));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Value(*back, "Star_Name"), "Vega");
  EXPECT_EQ(Value(*back, "Blob"), "b\r\nytes");
  EXPECT_NE(back->FindPair(LStr255("ProductVersion")), nullptr);  // product tags kept

  // A shorter list replaces the whole of a longer file.
  TValueList small(1, 2);
  small.Set(LStr255("x"), LStr255("y"), false);
  small.WriteToFile(file);
  // The file has to be exactly as long as the text of the small list. Bytes left over from the
  // longer one would make it larger.
  EXPECT_EQ(fs::file_size(path), WriteText(small, ValueListText::kStringList, 7).size());
}

TEST_F(ValueListFile, MissingOrUnopenableFilesGiveNoList) {
  LFile missing((fFolder / "missing.txt").string());
  EXPECT_EQ(TValueList::File2ValueList(missing, true), nullptr);
  LFile folder(fFolder.string());
  // A folder's path exists but cannot be read as a file, and is answered like a missing file.
  EXPECT_EQ(TValueList::File2ValueList(folder, true), nullptr);

  // A file that cannot be made is left alone without complaint.
  const fs::path blocker = fFolder / "plain";
  std::ofstream(blocker) << "x";
  TValueList list(1, 2);
  // The parent of this path is a plain file, so the folder for it cannot be made and neither can
  // the file.
  LFile impossible((blocker / "child.txt").string());
  EXPECT_NO_THROW(list.WriteToFile(impossible));
  EXPECT_FALSE(fs::exists(blocker / "child.txt"));
}

TEST_F(ValueListFile, ParseErrorsOfFilesAreThrown) {
  const fs::path path = fFolder / "bad.txt";
  std::ofstream(path, std::ios::binary) << "<Entry name=\"\" value=\"x\">\r";
  LFile file(path.string());
  // A file that opens but does not parse throws, whereas a missing one gives null, so callers can
  // tell the two apart.
  EXPECT_THROW(TValueList::File2ValueList(file, true), LException);
}

// ---------------------------------------------------------------- whole texts only

namespace {

// The list of a whole text, or null when the text is refused (with the reader's 'asrt').
std::unique_ptr<TValueList> ReadWhole(std::string text) {
  LDataStream in(text.data(), static_cast<SInt32>(text.size()));
  try {
    return ValueListText::ReadWholeText(in, nullptr, true);
  } catch (const LException& error) {
    // A refusal must come with the reader's assertion code; another code fails the test even
    // though null is returned.
    EXPECT_EQ(error.GetErrorCode(), err_AssertFailed);
    return nullptr;
  }
}

}  // namespace

TEST(ValueListText, AWholeTextReadsAndEveryCutOrDamagedOneIsRefused) {
  TValueList list(1, 2);
  list.Set(P("Time_Date"), P("2460000.75"), 0);
  // The value is 10 + 1 + 11 = 22 bytes long, and its line end gives the loop below places to cut
  // inside a raw value.
  list.SetText(P("Notes"), MallocCopy("first line\rsecond line"), 22, 0);
  list.Set(P("Zoom_Field"), P("0.9"), 0);
  const std::string whole = WriteText(list, ValueListText::kStringList, 7);
  auto read = ReadWhole(whole);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Value(*read, "Notes"), "first line\rsecond line");
  EXPECT_EQ(Value(*read, "Zoom_Field"), "0.9");

  // Cut anywhere before its closing line: a short entry, a raw value, its end tag, a header.
  const std::size_t closing = whole.rfind(kClosing);
  // Runs from the empty text up to one byte short of the closing line. A text without just that
  // line is among the cases below.
  for (std::size_t length = 0; length < closing; ++length)
    EXPECT_EQ(ReadWhole(whole.substr(0, length)), nullptr) << "cut at " << length;

  struct Case {
    const char* what;
    std::string text;
  };
  // Changes the first occurrence only. The searched text must exist, since replace throws when
  // find has come back with npos.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The ordinary reader is more lenient: it passes over lines without a tag and takes a raw entry
  // with no end tag as empty. Here such texts must give no list at all.
  const Case kRefused[] = {
      {"an entry tag changed", replaced("<Entry name=\"Zoom_Field\"", "<Enxry name=\"Zoom_Field\"")},
      {"a raw entry's end tag changed", replaced("</RawEntry>", "</RawEntrx>")},
      {"a stray line", replaced("<Entry name=\"Zoom_Field\"", "stray\r<Entry name=\"Zoom_Field\"")},
      {"no closing line", replaced(kClosing, "")},
  };
  for (const Case& c : kRefused) EXPECT_EQ(ReadWhole(c.text), nullptr) << c.what;

  // Line ends may differ, and blank lines and comments may stand before the closing line, blank
  // ones also after it.
  const Case kAccepted[] = {
      {"line ends of LF", [&] {
         std::string text = whole;
         for (char& c : text)
           if (c == '\r') c = '\n';
         return text;
       }()},
      {"blank lines and a comment", replaced(kClosing, "\r\r<!-- a comment -->\r" + kClosing + "\r\r")},
  };
  for (const Case& c : kAccepted) EXPECT_NE(ReadWhole(c.text), nullptr) << c.what;
}

// A text read into a sorted list answers every name as the same text read in its own order:
// the first of several entries of one name in the text, and nothing for a name it lacks.
TEST(ValueListText, ReadSortedOrInTheTextsOrderEveryNameHasTheSameValue) {
  // The names are chosen to trip a search: 10_Point0001 is the beginning of 10_Point00010, and two
  // names occur twice with different values.
  const std::string text = Header() + Short("10_Point0002", "b") + Short("10_Name", "IC 432") +
                           Short("10_Point0001", "a") + Short("2_Point0001", "first") + Short("10_Point0002", "later") +
                           Short("2_Point0001", "second") + Short("10_Point00010", "z") + kClosing;
  const auto inOrder = ReadText(text, true, false);
  const auto sorted = ReadText(text, true, true);
  // The last three are not in the text: a number that was left out, a name that differs only in
  // case, and a mere beginning of other names.
  for (const char* name : {"10_Point0002", "10_Name", "10_Point0001", "2_Point0001", "10_Point00010", "10_Point0003",
                           "10_point0001", "1"}) {
    LStr255 fromOrder, fromSorted;
    const bool inOrderHas = inOrder->Get(LStr255(name), fromOrder);
    EXPECT_EQ(sorted->Get(LStr255(name), fromSorted), inOrderHas) << name;
    // Compared for missing names as well, so a failed lookup must leave the same text behind in
    // both lists.
    EXPECT_EQ(Str(fromSorted), Str(fromOrder)) << name;
  }
  LStr255 value;
  ASSERT_TRUE(sorted->Get(LStr255("2_Point0001"), value));
  // Agreement alone would also hold if both lists gave the second entry, so the first one is asked
  // for by its value.
  EXPECT_EQ(Str(value), "first");
}
