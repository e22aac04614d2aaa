// The calendar code's text buffer: records between delimiters, keyword lines with folded
// continuations, replacing, folding and line endings.

#include "foundation/files/TCVString.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace {

// The text between records, here " x ", belongs to none of them. The second record has no end
// delimiter and so runs to the end of the text, and once no record is left the output is emptied.
TEST(TCVString, RecordsAreCutBetweenDelimitersOfAnyCaseAndTheLastRunsToTheEnd) {
  TCVString text("BEGIN:VEVENT a END:VEVENT x begin:vevent b");
  text.SetRecordDelimiters("BEGIN:VEVENT", "END:VEVENT");
  TCVString record;
  ASSERT_TRUE(text.GetFirstRecord(&record));
  EXPECT_EQ(Text(record), "BEGIN:VEVENT a END:VEVENT");
  ASSERT_TRUE(text.GetNextRecord(&record));
  EXPECT_EQ(Text(record), "begin:vevent b");
  EXPECT_FALSE(text.GetNextRecord(&record));
  EXPECT_TRUE(record.IsEmpty());
}

// The search goes on after the delimiter that closed a record, so that one does not open the next.
// In "x|a|b|c" the second bar closes "|a|", b is passed over, and the third bar opens "|c".
TEST(TCVString, AStartDelimiterAloneAlsoEndsItsRecord) {
  TCVString text("x|a|b|c");
  text.SetRecordDelimiters("|", nullptr);
  TCVString record;
  ASSERT_TRUE(text.GetFirstRecord(&record));
  EXPECT_EQ(Text(record), "|a|");
  ASSERT_TRUE(text.GetNextRecord(&record));
  EXPECT_EQ(Text(record), "|c");
  EXPECT_FALSE(text.GetNextRecord(&record));
}

TEST(TCVString, NoRecordWithoutDelimiters) {
  TCVString text("abc");
  TCVString record;
  EXPECT_FALSE(text.GetFirstRecord(&record));
  EXPECT_FALSE(text.GetFirstRecord(nullptr));
}

TEST(TCVString, KeywordLinesWithAndWithoutUnfolding) {
  struct Case {
    const char* buffer;
    const char* key;
    // valueOnly drops the line up to and including the key; unfold joins continuation lines to the
    // first.
    bool valueOnly, unfold;
    bool found;
    const char* line;
  };
  // Unfolding removes the line break together with the one blank after it and puts nothing in
  // their place, hence "Moonand stars". When the key is found inside a line and the whole line is
  // wanted, the result reaches back to the start of that line.
  const Case cases[] = {
      {"SUMMARY:Moon\r\n and stars\r\nEND", "summary:", true, true, true, "Moonand stars"},
      {"SUMMARY:Moon\r\n and stars\r\nEND", "summary:", true, false, true, "Moon"},
      {"SUMMARY:Moon\r\n and stars\r\nEND", "summary:", false, false, true, "SUMMARY:Moon"},
      {"A:1\nX-SUMMARY:a\nB", "SUMMARY:", false, false, true, "X-SUMMARY:a"},  // matches inside a line
      {"A:1\nX-SUMMARY:a\nB", "SUMMARY:", true, false, true, "a"},
      {"K:a\n\tb\rc", "K:", true, true, true, "ab"},  // LF then tab; a lone CR ends the line
      {"K:a\r b", "K:", true, true, true, "ab"},     // a lone CR folds as well
      {"K:", "K:", true, true, true, ""},            // an empty value is still found
      {"abc", "zz", true, true, false, ""},
      {"ab", "abc", true, true, false, ""},
  };
  for (const Case& c : cases) {
    TCVString buffer(c.buffer);
    // Starts filled, so the rows that find nothing show that a miss empties the output.
    TCVString out("old");
    EXPECT_EQ(buffer.GetLineWithString(c.key, out, c.valueOnly, c.unfold), c.found) << c.buffer;
    EXPECT_EQ(Text(out), c.line) << c.buffer << " / " << c.key;
  }
}

// The search resumes behind the text just put in, so a replacement that contains the search text,
// such as the escaped comma, is not found again. In "aaa" the first two letters become "b" and the
// single "a" left over no longer matches.
TEST(TCVString, ReplacingCountsOccurrencesLeftToRightWithoutOverlap) {
  TCVString commas("a,b,,c");
  EXPECT_EQ(commas.Replace(",", "\\,", true), 3u);
  EXPECT_EQ(Text(commas), "a\\,b\\,\\,c");
  TCVString triple("aaa");
  EXPECT_EQ(triple.Replace("aa", "b", true), 1u);
  EXPECT_EQ(Text(triple), "ba");
  TCVString none("abc");
  EXPECT_EQ(none.Replace("x", "y", true), 0u);
  EXPECT_EQ(none.Replace("", "y", true), 0u);
  EXPECT_EQ(Text(none), "abc");
  TCVString anyCase("Moon moon MOON");
  // A null replacement deletes the matches, and false ignores case; the two spaces between the
  // words remain.
  EXPECT_EQ(anyCase.Replace("moon", nullptr, false), 3u);
  EXPECT_EQ(Text(anyCase), "  ");
}

// The blank that opens a continuation line counts towards the limit of 72, so such a line holds 71
// of the text's own bytes: 72 + 71 + 7 = 150, with two breaks put in.
TEST(TCVString, FoldingCountsTheIndentOfContinuationLines) {
  TCVString text(std::string(150, 'x').c_str());
  EXPECT_EQ(text.LineSplit(72, "\r "), 2u);
  const std::string folded = Text(text);
  EXPECT_EQ(folded, std::string(72, 'x') + "\r " + std::string(71, 'x') + "\r " + std::string(7, 'x'));
  TCVString unchanged("abc");
  EXPECT_EQ(unchanged.LineSplit(0, "\r "), 0u);
  EXPECT_EQ(unchanged.LineSplit(3, "\r "), 0u);  // nothing after the last byte
  EXPECT_EQ(Text(unchanged), "abc");
}

TEST(TCVString, EndsAndStartsAndLineEndings) {
  TCVString text("Full Moon");
  EXPECT_TRUE(text.StartsWith("full"));
  EXPECT_TRUE(text.EndsWith("MOON"));
  EXPECT_FALSE(text.EndsWith(""));
  EXPECT_FALSE(text.EndsWith("A Full Moon"));
  EXPECT_FALSE(TCVString().StartsWith("a"));
  TCVString lines;
  lines.AppendLine("");
  EXPECT_EQ(Text(lines), "\r");
  // Affects lines appended from now on; the CR already in the buffer is not converted.
  lines.SetLineEnding(TCVString::kCRLF);
  lines.AppendLine("a");
  EXPECT_EQ(Text(lines), "\ra\r\n");
}

TEST(TCVString, MacRomanLettersCompareWithoutCase) {
  // The hex escape ends before the g because that is not a hex digit.
  TCVString text("\x80gypten");  // Ä
  EXPECT_TRUE(text.StartsWith("\x8Ag"));  // ä
  EXPECT_TRUE(TCVString("\xCE").Contains("\xCF"));  // Œ œ
  EXPECT_FALSE(TCVString("\xA7").Contains("s"));  // ß stays itself
}

TEST(TCVString, GrowsByAppendingWithTheSameContentsAsExactSizes) {
  TCVString text;
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    const std::string piece = std::to_string(i) + ",";
    text.Append(piece.c_str());
    expected += piece;
  }
  EXPECT_EQ(Text(text), expected);
  EXPECT_EQ(std::string(text.GetTextPtr()), expected);  // still a C string
  // The source is the buffer that has to grow, so its bytes must survive a move of the block
  // during the append.
  text.Append(text);  // appending itself
  EXPECT_EQ(Text(text), expected + expected);
}

// Assigning starts afresh: the delimiters are gone, so no record is found, and the line ending is
// CR again. Inserting at 7 lies beyond the four bytes of text, so it throws and changes nothing.
TEST(TCVString, AssignmentResetsDelimitersAndLineEnding) {
  TCVString text("a|b|");
  text.SetRecordDelimiters("|", nullptr);
  text.SetLineEnding(TCVString::kLF);
  text.Assign("c|d|");
  TCVString record;
  EXPECT_FALSE(text.GetFirstRecord(&record));
  EXPECT_EQ(text.GetLineEnding(), TCVString::kCR);
  EXPECT_THROW(text.InsertBuffer("x", 1, 7), SInt32);
  EXPECT_EQ(Text(text), "c|d|");
}

TEST(TCVString, ReadsAWholeFileAndAnEmptyOneIsEmpty) {
  testsupport::ScratchFolder scratch("cvstring");
  // The explicit length of 3 is needed, since the constructor would otherwise stop at the 0 byte.
  LFile file(scratch.Write("a.ics", std::string("A\0B", 3)));
  const TCVString text(file);
  EXPECT_EQ(Text(text), std::string("A\0B", 3));
  LFile empty(scratch.Write("empty.ics", ""));
  EXPECT_TRUE(TCVString(empty).IsEmpty());
  LStr255 out;
  text.Get(out);
  EXPECT_EQ(out, LStr255("A"));  // up to the first 0 byte
}

}  // namespace
