// The dome network's log: its switch, the line's form and length, the full queue and lines
// from several threads.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "DomeNetworkFixture.h"
#include "presentation/TThreadSafeLogger.h"

namespace {

using dometest::DomeNetworkTest;
using dometest::WaitFor;

// Splits at line ends and drops them. Empty text gives no lines, and a last piece without a line
// end counts as a line too.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using ThreadSafeLoggerTest = DomeNetworkTest;

TEST_F(ThreadSafeLoggerTest, LinesHaveTheStampMarkerAndTextAndNothingIsWrittenWhileOff) {
  gTCPLogger->SetLoggingOn(false);
  logInfo("%s::%s(): hidden", "TTest", "Off");
  gTCPLogger->SetLoggingOn(true);
  logInfo("%s::%s(): number %d", "TTest", "Info", 7);
  logWarning("warned");
  logError("failed");
  // The logger writes from its own thread, so the file has to be polled until all three lines are
  // there.
  ASSERT_TRUE(WaitFor([&] { return Lines(LogText()).size() == 3; }));
  const std::vector<std::string> lines = Lines(LogText());
  const std::regex stamp(R"(^\d\d/\d\d/\d\d at \d\d:\d\d:\d\d : )");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
  // INFO is followed by two spaces before the asterisks, WARNING and ERROR by one.
  EXPECT_NE(lines[0].find(" : INFO  ** TTest::Info(): number 7"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(" : WARNING ** warned"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(" : ERROR ** failed"), std::string::npos) << lines[2];
  EXPECT_EQ(LogText().find("hidden"), std::string::npos);
}

TEST_F(ThreadSafeLoggerTest, ALongTextIsCutTo511Characters) {
  const std::string text(2000, 'x');
  logInfo("%s", text.c_str());
  // Once the line end is in the file, the whole first line is there to be measured.
  ASSERT_TRUE(LogContains("\n"));
  const std::string line = Lines(LogText()).at(0);
  // The marker " ** " is 4 characters long, so the text starts 4 past where it is found. With the
  // marker at 30, a line of 545 characters holds 545 - 34 = 511 of text.
  EXPECT_EQ(line.size() - (line.find(" ** ") + 4), 511u);
}

TEST_F(ThreadSafeLoggerTest, TheHundredAndFirstWaitingLineIsDropped) {
  // A logger whose thread has not started holds what is queued.
  TThreadSafeLogger* running = gTCPLogger;
  TThreadSafeLogger idle;
  idle.SetLogFilePath(fLogPath);
  idle.SetLoggingOn(true);
  // The log calls go to whatever gTCPLogger points to, so the swap sends them to the idle logger.
  // It is put back before idle is destroyed.
  gTCPLogger = &idle;
  for (int i = 1; i <= 101; ++i) logInfo("line %d", i);
  gTCPLogger = running;
  idle.Run();
  // Waits for at least 100, so that a 101st line would fail the exact count below instead of
  // running out the wait.
  ASSERT_TRUE(WaitFor([&] { return Lines(LogText()).size() >= 100; }));
  idle.Stop();
  const std::vector<std::string> lines = Lines(LogText());
  ASSERT_EQ(lines.size(), 100u);
  // The newest line is the one refused: 1 to 100 stay and 101 is lost.
  EXPECT_NE(lines.back().find("** line 100"), std::string::npos);
}

// A render machine's quit stops the logger before the network threads end: what they log
// after that (a refusal, a connection's end) and what was still waiting is written when the
// logger goes, in order.
TEST_F(ThreadSafeLoggerTest, LinesWaitingWhenTheLoggerStopsAreWrittenWhenItGoes) {
  TThreadSafeLogger* running = gTCPLogger;
  {
    TThreadSafeLogger stopped;
    stopped.SetLogFilePath(fLogPath);
    stopped.SetLoggingOn(true);
    stopped.Run();
    // From here on this logger has no thread, so the two lines below can only wait in its queue.
    ASSERT_TRUE(stopped.Stop());
    gTCPLogger = &stopped;
    logWarning("Refused a message: wrong message authentication.");
    logInfo("Thread is done");
    // Restored inside the block, because the closing brace destroys the stopped logger and writes
    // its queue. The file can then be read without waiting.
    gTCPLogger = running;
  }
  const std::vector<std::string> lines = Lines(LogText());
  ASSERT_EQ(lines.size(), 2u) << LogText();
  EXPECT_NE(lines[0].find("WARNING ** Refused a message: wrong message authentication."), std::string::npos);
  EXPECT_NE(lines[1].find("INFO  ** Thread is done"), std::string::npos);
}

TEST_F(ThreadSafeLoggerTest, LinesFromSeveralThreadsStandWhole) {
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([t] {
      // Four threads with 20 lines each make 80, below the 100 that may wait, so no line is
      // dropped even if the writer falls behind.
      for (int i = 0; i < 20; ++i) {
        logInfo("thread %d line %d %s", t, i, std::string(200, char('a' + t)).c_str());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  for (std::thread& writer : writers) writer.join();
  ASSERT_TRUE(WaitFor([&] { return Lines(LogText()).size() == 80; }, 30.0));
  // The back reference wants the captured letter 199 more times, 200 in all, so a line with
  // another thread's text mixed in does not match.
  const std::regex whole(R"(^.* : INFO  \*\* thread (\d) line \d+ ([a-d])\2{199}$)");
  for (const std::string& line : Lines(LogText())) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, whole)) << line;
    // Ties the letter to the thread number: thread 2 must have written c.
    EXPECT_EQ(match[2].str()[0], char('a' + (match[1].str()[0] - '0')));
  }
}

}  // namespace
