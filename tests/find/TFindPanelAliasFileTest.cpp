// The alias file: alias order, the line around a byte position, lookup by bisection (also
// over damaged files, in a bounded number of window reads), sorting with its temporary file,
// and the lookup through the data folder's file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "find/TFindPanel.h"
#include "foundation/strings/LStringBytes.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace {


// A stream over bytes that counts its reads.
class CountingStream : public LDataStream {
 public:
  // The base class is constructed before fBytes, so the buffer is set in the body, once the bytes
  // have their final place in this object.
  explicit CountingStream(std::string bytes)
      : LDataStream(), fBytes(std::move(bytes)) {
    SetBuffer(fBytes.data(), static_cast<SInt32>(fBytes.size()));
  }
  ExceptionCode GetBytes(void* buffer, SInt32& count) override {
    // Counts calls, not bytes, and counts before reading, so a read that fails or comes up short
    // is included.
    ++fReads;
    return LDataStream::GetBytes(buffer, count);
  }
  int fReads = 0;

 private:
  std::string fBytes;
};

// Binary mode keeps CR and LF as they are in the file. A file that cannot be opened reads as an
// empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sorted in alias order, lines ended by CR, as the builder writes them.
const std::string kSorted =
    "47 Tuc\tNGC 104\r"
    "Alpha Centauri\tHIP 71683\r"
    "Andromeda Galaxy\tNGC 224\r"
    "Crab Nebula\tNGC 1952\r"
    "Eskimo Nebula\tNGC 2392\r"
    "Pleiades\tM 45\r"
    "Sirius\tHIP 32349\r";

TEST(AliasOrder, IgnoresSpacesAndCaseThenComparesBytes) {
  struct Case {
    const char *a, *b;
    int sign;
  };
  // A name that is the start of another sorts before it, as "Alpha" before "Alpha Centauri", and
  // digits come before letters because their byte values are lower.
  constexpr Case kCases[] = {
      {"Alpha Centauri", "ALPHACENTAURI", 0}, {"  alpha cen ", "Alpha Cen", 0}, {"A", "B", -1},
      {"Alpha", "Alpha Centauri", -1},        {"b", "A", 1},                    {"", "", 0},
      {"47 Tuc", "Alpha", -1},
  };
  for (const Case& c : kCases) {
    const SInt16 order = TFindPanel::CompareStrings(LStr255(c.a), LStr255(c.b));
    // Reduces the result to -1, 0 or 1, so the test depends on the sign and not on the size of the
    // difference.
    EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a << " / " << c.b;
  }
}

TEST(AliasFileLines, AnOffsetOnALineEndReadsTheLineItEnds) {
  // "first" fills bytes 0 to 4, its CR and LF are 5 and 6, "second" fills 7 to 12 with its LF at
  // 13, and "third" fills 14 to 18 with no line end.
  const std::string bytes = "first\r\nsecond\nthird";
  CountingStream stream(bytes);
  struct Case {
    SInt32 offset;
    const char* line;
  };
  // Offsets 5 and 6 both belong to "first", so a CR LF pair counts as one line end and gives no
  // empty line between. Offset 400 lies past the end and gives the last line.
  constexpr Case kCases[] = {{0, "first"}, {3, "first"},  {5, "first"},  {6, "first"}, {7, "second"},
                             {12, "second"}, {13, "second"}, {14, "third"}, {18, "third"}, {400, "third"}};
  for (const Case& c : kCases) {
    LStr255 line;
    TFindPanel::GetStringAt(&stream, c.offset, line);
    EXPECT_EQ(Text(line), c.line) << c.offset;
  }
}

TEST(AliasFileLookup, FindsWholeFieldsAndPrefixesHoweverTheyAreTyped) {
  CountingStream stream(kSorted);
  struct Case {
    const char* key;
    bool wholeField;
    const char* line;  // empty: none
  };
  // "Crab" fails as a whole field because the field is "Crab Nebula", but succeeds as a prefix.
  // "Vega" and "Zeta" sort after the last line, so the search runs off the end of the file.
  constexpr Case kCases[] = {
      {"Crab Nebula", true, "Crab Nebula\tNGC 1952"}, {"crabnebula", true, "Crab Nebula\tNGC 1952"},
      {" CRAB  NEBULA ", true, "Crab Nebula\tNGC 1952"}, {"Crab", true, ""},
      {"Crab", false, "Crab Nebula\tNGC 1952"},       {"alphacen", false, "Alpha Centauri\tHIP 71683"},
      {"47 Tuc", true, "47 Tuc\tNGC 104"},             {"Sirius", true, "Sirius\tHIP 32349"},
      {"Vega", false, ""},                             {"Zeta", true, ""},
  };
  for (const Case& c : kCases) {
    LStr255 line;
    // A hit returns the whole line, target included, without its CR. The tab marks where the
    // compared field ends.
    const bool found = TFindPanel::BinarySearchFileForLineStartingWith(&stream, LStr255(c.key), '\t', line,
                                                                        c.wholeField);
    EXPECT_EQ(found, std::string(c.line).size() > 0) << c.key;
    EXPECT_EQ(Text(line), c.line) << c.key;
  }
  LStr255 line;
  // With no bytes there is no middle line to look at, and the search has to report no match.
  CountingStream empty("");
  EXPECT_FALSE(TFindPanel::BinarySearchFileForLineStartingWith(&empty, LStr255("Crab"), '\t', line, false));
}

// Damaged files give an answer or none, in about log2(length) window reads.
TEST(AliasFileLookup, DamagedFilesAnswerInABoundedNumberOfReads) {
  // One unbroken run of 20000 bytes, far longer than the 255 a string can hold.
  std::string noLineEnds(20000, 'a');
  std::string longLines;
  // Forty lines of 703 bytes each, so the tab lies beyond the first 255 bytes of its line.
  for (int i = 0; i < 40; ++i) longLines += std::string(700, char('a' + i % 26)) + "\tX\n";
  std::string outOfOrder = "Zeta\tZ\rAlpha\tA\rMiddle\tM\rBeta\tB\r";
  // Nine doublings turn 31 bytes into 15872, with the same four unsorted lines over and over.
  for (int i = 0; i < 9; ++i) outOfOrder += outOfOrder;
  std::string delimiters(5000, '\t');
  std::string lineEnds(5000, '\r');
  for (const std::string* bytes : {&noLineEnds, &longLines, &outOfOrder, &delimiters, &lineEnds}) {
    for (const char* key : {"a", "aaaa", "Beta", "", "zzz"}) {
      for (bool whole : {false, true}) {
        // A new stream for each search starts the count at zero. The search's answer is not
        // checked, since unsorted data has no right one.
        CountingStream stream(*bytes);
        LStr255 line;
        TFindPanel::BinarySearchFileForLineStartingWith(&stream, LStr255(key), '\t', line, whole);
        // Two reads are allowed beyond the halvings: 20000 bytes halve to zero in 15 steps, which
        // gives a bound of 17, and 5000 bytes in 13, which gives 15.
        int bound = 2;
        for (std::size_t n = bytes->size(); n > 0; n /= 2) ++bound;
        EXPECT_LE(stream.fReads, bound) << bytes->size() << " bytes, key " << key;
        EXPECT_LE(line.Length(), 255);
      }
    }
  }
}

TEST(AliasFileSort, SortsIntoAliasOrderWithCarriageReturns) {
  testsupport::ScratchFolder folder("alias-sort");
  const std::string path = folder.PathTo("names.txt");
  // The input mixes LF, CR LF, an empty line and a last line with no end. The unnamed stream
  // closes at the end of the statement, so the bytes are on disk before the sort opens the file.
  std::ofstream(path, std::ios::binary) << "Sirius\tHIP 32349\ncrab nebula\tNGC 1952\r\n\n47 Tuc\tNGC 104\nAlpha\tA";
  LFile file(path);
  ASSERT_TRUE(TFindPanel::SortFile(file, '\t'));
  // The empty line is gone and all four lines end in CR. "crab nebula" keeps its small letters yet
  // sorts between "Alpha" and "Sirius", because case is ignored.
  EXPECT_EQ(ReadAll(path), "47 Tuc\tNGC 104\rAlpha\tA\rcrab nebula\tNGC 1952\rSirius\tHIP 32349\r");
  EXPECT_FALSE(std::filesystem::exists(path + ".sorting"));
}

// Keys and fields of the longest length a string holds: the loops over them once wrapped
// round at 255 and never ended (found by the fuzz driver).
TEST(AliasFileLookup, KeysAndLinesOf255BytesEnd) {
  const std::string longest(255, 'a');
  // There is no tab in these lines, so the field runs to the end of the line and also matches as a
  // whole field.
  const std::string file = longest + "\r" + longest + "\r";
  for (bool whole : {false, true}) {
    CountingStream stream(file);
    LStr255 line;
    EXPECT_TRUE(TFindPanel::BinarySearchFileForLineStartingWith(&stream, LStr255(longest.c_str()), '\t', line, whole));
  }
  testsupport::ScratchFolder folder("alias-sort-longest");
  const std::string path = folder.PathTo("names.txt");
  std::ofstream(path, std::ios::binary) << longest << "\n" << std::string(255, 'b') << "\n" << std::string(3, 'a') << "\n";
  LFile sorted(path);
  // The delimiter '\0' does not occur in the text, so whole lines are compared. "aaa" comes first
  // as the start of the 255-letter line.
  EXPECT_TRUE(TFindPanel::SortFile(sorted, '\0'));
  EXPECT_EQ(ReadAll(path), "aaa\r" + longest + "\r" + std::string(255, 'b') + "\r");
}

TEST(AliasFileSort, AFailureLeavesTheOldFileWhole) {
  testsupport::ScratchFolder folder("alias-sort-failure");
  const std::string path = folder.PathTo("names.txt");
  const std::string original = "b\t2\na\t1\n";
  std::ofstream(path, std::ios::binary) << original;
  LFile file(path);
  // The temporary file cannot be made: its name is taken by a folder.
  std::filesystem::create_directory(path + ".sorting");
  // The folder in the way makes the sort fail, and the names file must still hold its old bytes in
  // their old order.
  EXPECT_FALSE(TFindPanel::SortFile(file, '\t'));
  EXPECT_EQ(ReadAll(path), original);
  // Cleared away so that the next failure comes from the long line and not from this folder.
  std::filesystem::remove(path + ".sorting");
  // A line too long for the format ends the sort before anything is written.
  const std::string tooLong = original + std::string(300, 'x') + "\n";
  // The 300-byte line exceeds the 255 bytes a string holds. The two short lines before it are out
  // of order, so a partial sort would show as a change.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << tooLong;
  EXPECT_FALSE(TFindPanel::SortFile(file, '\t'));
  EXPECT_EQ(ReadAll(path), tooLong);
  // A file that is not there.
  LFile missing(folder.PathTo("none.txt"));
  EXPECT_FALSE(TFindPanel::SortFile(missing, '\t'));
}

TEST(AliasFileLookup, TheDataFolderFileIsOpenedOnFirstUseAndLookedForAgainWhileMissing) {
  testsupport::ScratchFolder folder("alias-data");
  testsupport::ScopedEnv data("CORVANTIS_DATA", folder.String());
  // Drops a file that an earlier test may have opened from another folder, so the next lookup goes
  // by the folder set above.
  TFindPanel::CloseCrossIDFile();
  LStr255 target, alias;
  // The folder is still empty, so this lookup fails. The one for "crab" below succeeds without
  // another close, which shows that the failure is not remembered.
  EXPECT_FALSE(TFindPanel::FindAliasName(LStr255("Crab Nebula"), target, true, alias));
  LStr255 name(10059, 3);
  // The name is a pattern whose '*' gives way to a second string, so the test follows the
  // program's own strings. A pattern without '*' would make replace throw.
  const std::string fileName = Text(name).replace(Text(name).find('*'), 1, Text(LStr255(5022, 1)));
  std::ofstream(folder.PathTo(fileName), std::ios::binary) << kSorted << "No delimiter here\r";
  // The file exists by now, so it is the empty name itself that is refused.
  EXPECT_FALSE(TFindPanel::FindAliasName(LStr255(""), target, true, alias));
  // The prefix "crab" picks the line "Crab Nebula\tNGC 1952"; the part before the tab becomes the
  // alias and the part after it the target.
  ASSERT_TRUE(TFindPanel::FindAliasName(LStr255("crab"), target, false, alias));
  EXPECT_EQ(Text(target), "NGC 1952");
  EXPECT_EQ(Text(alias), "Crab Nebula");
  EXPECT_FALSE(TFindPanel::FindAliasName(LStr255("No delimiter here"), target, true, alias));
  // Closed before the scratch folder goes out of scope, so later tests do not read from a file
  // that is gone.
  TFindPanel::CloseCrossIDFile();
}

// The alias file the data build makes from stellarium-data's deep-sky names and the IAU's
// star names of its western sky culture: letters that Mac Roman lacks are spelled out
// (Greek letters by name, others as their base letter), never written as "?".
TEST(AliasFileLookup, TheBuiltFileIsInAliasOrderAndFindsCommonNames) {
  const std::string folder = testsupport::BuiltDataFolder();
  LStr255 name(10059, 3);
  const std::string fileName = Text(name).replace(Text(name).find('*'), 1, Text(LStr255(5022, 1)));
  if (!std::filesystem::exists(folder + "/" + fileName)) GTEST_SKIP() << "the data folder is not built";
  const std::string bytes = ReadAll(folder + "/" + fileName);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; at < bytes.size(); at = end + 1) {
    end = bytes.find('\r', at);
    // A last line without a CR runs to the end of the bytes. When the file does end in CR, the
    // loop stops there and adds no empty line.
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
  }
  // Guards the checks below, which would pass without testing much on an empty or cut-off file.
  ASSERT_GT(lines.size(), 1000u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_LE(lines[i].size(), 255u);
    ASSERT_NE(lines[i].find('\t'), std::string::npos) << lines[i];
    EXPECT_EQ(lines[i].find('?'), std::string::npos) << lines[i];
    if (i == 0) continue;
    const std::string a = lines[i - 1].substr(0, lines[i - 1].find('\t'));
    const std::string b = lines[i].substr(0, lines[i].find('\t'));
    // Bisection depends on this order, so neighbours are compared with the lookup's own rule and
    // on the field before the tab alone. Equal neighbours are allowed.
    EXPECT_LE(TFindPanel::CompareStrings(LStr255(a.c_str()), LStr255(b.c_str())), 0) << a << " / " << b;
  }
  testsupport::ScopedEnv data("CORVANTIS_DATA", folder);
  TFindPanel::CloseCrossIDFile();
  struct Case {
    const char *typed, *target, *alias;
  };
  // The typed names differ from the file in case or spacing, and the alias has to come back in the
  // file's spelling: "eta car nebula" gives "eta Car Nebula".
  constexpr Case kCases[] = {{"crab nebula", "NGC 1952", "Crab Nebula"},
                             {"ANDROMEDAGALAXY", "NGC 224", "Andromeda Galaxy"},
                             {"Sirius", "HIP 32349", "Sirius"},
                             {"vega", "HIP 91262", "Vega"},
                             {"eta car nebula", "NGC 3372", "eta Car Nebula"},
                             {"Omega Cen Cluster", "NGC 5139", "omega Cen Cluster"},
                             {"bibha", "HIP 48711", "Bibha"},
                             {"Nembus", "HIP 7607", "Nembus"}};
  for (const Case& c : kCases) {
    LStr255 target, alias;
    ASSERT_TRUE(TFindPanel::FindAliasName(LStr255(c.typed), target, true, alias)) << c.typed;
    EXPECT_EQ(Text(target), c.target);
    EXPECT_EQ(Text(alias), c.alias);
  }
  TFindPanel::CloseCrossIDFile();
}

}  // namespace
