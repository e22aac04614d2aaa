/*
 * Checks that a log written through TBoundedLog stays within its byte bound and ends with a single
 * cut line once a line is refused. The fixture's Write sends one line through Append and reports
 * whether it went in, and Read fetches the whole file for comparison. Successive writes share one
 * bound object, because it has to remember that a log was cut until Reset or a different path.
 */
#include "render/TBoundedLog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace {

class BoundedLog : public testing::Test {
 protected:
  // One line through the bound, the file opened for appending and closed as the logs do.
  bool Write(TBoundedLog& bound, const std::string& name, const std::string& line) {
    const std::string path = fFolder + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "a");
    EXPECT_NE(file, nullptr);
    const bool written = bound.Append(file, path, line);
    // Closing flushes the line, so the next Write and Read find it in the file.
    std::fclose(file);
    return written;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(fFolder + "/" + name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Must stay declared before fFolder, which is initialised from it.
  testsupport::ScratchFolder fScratch{"bounded-log"};
  const std::string fFolder = fScratch.String();
};

}  // namespace

TEST_F(BoundedLog, LinesPastTheBoundAreDroppedAfterOneCutLine) {
  TBoundedLog bound(200);
  const std::string cut = bound.CutLine();
  ASSERT_LT(cut.size(), 200u);
  const std::string line(30, 'a');  // with its newline, 31 bytes
  int written = 0;
  while (Write(bound, "a.log", line + "\n")) ++written;
  // If the cut line had 60 bytes, 140 would remain: four lines of 31 bytes fit, a fifth does not.
  EXPECT_EQ(written, int((200 - cut.size()) / 31)) << "as many lines as leave room for the cut line";
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Write(bound, "a.log", "x\n")) << "even lines that would fit";
  const std::string text = Read("a.log");
  EXPECT_LE(text.size(), 200u);
  EXPECT_EQ(text.substr(text.size() - cut.size()), cut) << "the log ends saying it was cut, once";
  EXPECT_EQ(text.find("x\n"), std::string::npos);
  EXPECT_NE(cut.find("200 bytes"), std::string::npos) << cut;
}

TEST_F(BoundedLog, ALineLargerThanTheBoundIsReplacedByTheCutLine) {
  TBoundedLog bound(200);
  EXPECT_TRUE(Write(bound, "a.log", "first\n"));
  EXPECT_FALSE(Write(bound, "a.log", std::string(500, 'z') + "\n"));
  EXPECT_FALSE(Write(bound, "a.log", "later\n"));
  EXPECT_EQ(Read("a.log"), "first\n" + bound.CutLine());
}

TEST_F(BoundedLog, ResetOrAnotherLogTakesLinesAgain) {
  TBoundedLog bound(200);
  EXPECT_FALSE(Write(bound, "a.log", std::string(300, 'z') + "\n"));
  EXPECT_TRUE(Write(bound, "b.log", "another log\n"));
  EXPECT_EQ(Read("b.log"), "another log\n");

  EXPECT_FALSE(Write(bound, "c.log", std::string(300, 'z') + "\n"));
  std::filesystem::remove(fFolder + "/c.log");
  // The path is unchanged, so removing the file is not enough: Reset makes the bound forget the
  // cut.
  bound.Reset();
  EXPECT_TRUE(Write(bound, "c.log", "after emptying\n"));
  EXPECT_EQ(Read("c.log"), "after emptying\n");
}

TEST_F(BoundedLog, ALogAlreadyPastTheBoundTakesNothing) {
  {
    // The inner block closes the stream, so all 300 bytes are on disk before Append runs.
    std::ofstream out(fFolder + "/old.log");
    out << std::string(300, 'o');
  }
  TBoundedLog bound(100);
  EXPECT_FALSE(Write(bound, "old.log", "new\n"));
  EXPECT_EQ(Read("old.log"), std::string(300, 'o')) << "not even a cut line: it would not fit";
}
