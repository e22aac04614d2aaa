// The build's program, run in a process of its own with a fresh home, quit as the desktop
// quits it (the same quit as the menu's Quit) with its untitled sky window changed by a
// script: Save on the question and OK in the save panel write the window's file, the program
// ends with status 0 having written its preferences, and the file opens again with what was
// saved; Cancel in the save panel keeps the program up with its changes.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/BuildFolders.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptSocketClient.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kChangedDate = "2451545.0";  // 2000 January 1, noon
// The window's clock goes on from the date set (days): far less than the 26 years to today.
constexpr double kClockTolerance = 0.01;

class SaveAtQuitProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(testsupport::BuiltProgramPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no program: build corvantis first";
    fHome = fFolder.MakeFolder("home");
    const std::string runtime = fFolder.MakeFolder("home/run");
    chmod(runtime.c_str(), 0700);
    fSocket = runtime + "/corvantis/script.sock";
  }
  void TearDown() override {
    if (fChild > 0) {
      kill(fChild, SIGKILL);
      int status = 0;
      waitpid(fChild, &status, 0);
    }
  }

  // Starts the program with the alert answers and the documents; true once it answers its
  // script socket. It ends by itself after two minutes if no quit comes.
  bool Start(const std::string& answers, const std::vector<std::string>& documents = {}) {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    std::vector<std::string> arguments{"--frames", "7200"};
    arguments.insert(arguments.end(), documents.begin(), documents.end());
    fOutput = fFolder.PathTo("output-" + std::to_string(++fRuns) + ".txt");
    fChild = testsupport::StartBuiltProgram(
        arguments,
        {{"HOME", fHome}, {"XDG_CONFIG_HOME", fHome + "/config"}, {"XDG_STATE_HOME", fHome + "/state"},
         {"XDG_CACHE_HOME", fHome + "/cache"}, {"XDG_DATA_HOME", fHome + "/share"}, {"XDG_RUNTIME_DIR", fHome + "/run"},
         {"CORVANTIS_DATA", testsupport::BuiltDataFolder()}, {"CORVANTIS_EDITION", "p"},
         {"CORVANTIS_ALERT_ANSWERS", answers}, {"CORVANTIS_STARTUP_TIMES", ""}, {"LIBGL_ALWAYS_SOFTWARE", "1"},
         {"SDL_VIDEODRIVER", video != nullptr ? video : "offscreen"}},
        fOutput);
    if (fChild <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < until) {
      if (Ask("read window time").rfind("ok ", 0) == 0) return true;
      int status = 0;
      if (waitpid(fChild, &status, WNOHANG) == fChild) {
        fChild = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
  }

  std::string Ask(const std::string& line) { return testsupport::AskScriptSocket(fSocket, line); }
  std::string Output() const { return testsupport::ReadFileBytes(fs::path(fOutput)); }

  // The desktop's quit; the program's exit status once it has ended (-1 when it did not).
  int QuitAndWait() {
    kill(fChild, SIGTERM);
    int status = 0;
    const bool ended = testsupport::WaitForChild(fChild, status, 60.0);
    fChild = -1;
    if (!ended) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  }

  // Waits until the program's output holds the text (the alert script reports each answer).
  bool WaitForOutput(const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
      if (Output().find(text) != std::string::npos) return true;
      int status = 0;
      if (waitpid(fChild, &status, WNOHANG) == fChild) {
        fChild = -1;
        return Output().find(text) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // The sky documents in the home folder, where the save panel starts.
  std::vector<fs::path> SavedDocuments() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fHome))
      if (entry.is_regular_file() && entry.path().extension() == ".corvantis") found.push_back(entry.path());
    return found;
  }

  testsupport::ScratchFolder fFolder{"save-at-quit-program"};
  std::string fHome, fSocket, fOutput;
  pid_t fChild = -1;
  int fRuns = 0;
};

TEST_F(SaveAtQuitProgram, SaveAndOKWriteTheWindowAndThePreferencesAndTheProgramEndsWithStatusZero) {
  // "Save" on the window's question, then OK in the save panel with the name it proposes.
  ASSERT_TRUE(Start("ok,ok")) << "the program did not come up:\n" << Output();
  ASSERT_EQ(Ask(std::string("set window pJul ") + kChangedDate), "ok");
  EXPECT_EQ(QuitAndWait(), 0) << Output();

  const std::vector<fs::path> saved = SavedDocuments();
  ASSERT_EQ(saved.size(), 1u) << Output();
  std::string preferences;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(fHome + "/config", error))
    if (entry.is_regular_file() && entry.path().filename() == "Preferences.txt") preferences = entry.path().string();
  EXPECT_FALSE(preferences.empty()) << "the preferences were written";

  // Opened again, the window shows the saved date and has nothing to save.
  ASSERT_TRUE(Start("", {saved[0].string()})) << Output();
  const std::string time = Ask("read window time");
  ASSERT_EQ(time.rfind("ok ", 0), 0u) << time;
  EXPECT_NEAR(std::stod(time.substr(3)), std::stod(kChangedDate), kClockTolerance);
  EXPECT_EQ(QuitAndWait(), 0) << "nothing to ask at quit:\n" << Output();
}

// (A second quit after the Cancel, answered Don't Save, is the in-process test's: here the
// next answer would race with a quit the Cancel gives up.)
TEST_F(SaveAtQuitProgram, CancelInTheSavePanelKeepsTheProgramUpWithItsChanges) {
  // "Save", then Cancel in the panel.
  ASSERT_TRUE(Start("ok,cancel")) << Output();
  ASSERT_EQ(Ask(std::string("set window pJul ") + kChangedDate), "ok");
  kill(fChild, SIGTERM);
  ASSERT_TRUE(WaitForOutput("answered by script with \"cancel\"")) << Output();
  // The panel answers within one pass of its loop; replies after that come from the program
  // that went on.
  for (int i = 0; i < 3; ++i) {
    const std::string time = Ask("read window time");
    ASSERT_EQ(time.rfind("ok ", 0), 0u) << "the program is still up:\n" << Output();
    EXPECT_NEAR(std::stod(time.substr(3)), std::stod(kChangedDate), kClockTolerance) << "the change is kept";
  }
  int status = 0;
  EXPECT_EQ(waitpid(fChild, &status, WNOHANG), 0) << "still running";
  EXPECT_TRUE(SavedDocuments().empty());
}

}  // namespace
