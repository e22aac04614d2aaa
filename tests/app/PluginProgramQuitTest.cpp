// The program quits cleanly with a plug-in that has a window: the plug-in's window goes while
// the plug-in's library is still loaded. The program is the build's own, run in a process of
// its own beside a plug-ins folder holding the circle plug-in (a window and a layer), with a
// fresh home; it is quit as the desktop quits it (the same quit as its menu's Quit command)
// once it answers its script socket, and must end with status 0 having saved its
// preferences.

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

#include "tests/support/BuildFolders.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptSocketClient.h"

namespace fs = std::filesystem;

namespace {

std::string Ask(const std::string& socketPath, const std::string& line) {
  return testsupport::AskScriptSocket(socketPath, line);
}

TEST(PluginProgramQuit, AProgramWithAPluginWindowQuitsWithStatusZero) {
  const std::string built = testsupport::BuiltProgramPath();
  if (access(built.c_str(), X_OK) != 0) GTEST_SKIP() << "no program: build corvantis first";
  testsupport::ScratchFolder folder("plugin-window-quit");
  // The program finds its plug-ins folder beside itself: a link of the build's program in a
  // folder of the test's own (a copy where no link can be made).
  const std::string programFolder = folder.MakeFolder("program");
  const std::string program = programFolder + "/corvantis";
  std::error_code error;
  fs::create_hard_link(built, program, error);
  if (error) fs::copy_file(built, program, error);
  ASSERT_FALSE(error) << error.message();
  const std::string bundle = folder.MakeFolder("program/Plug-ins/Circle");
  for (const std::string& path : {programFolder, programFolder + "/Plug-ins", bundle}) chmod(path.c_str(), 0755);
  folder.Write("program/Plug-ins/Circle/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: circle.so\n");
  fs::copy_file(TEST_PLUGIN_CIRCLE, bundle + "/circle.so");
  chmod((bundle + "/circle.so").c_str(), 0755);

  const std::string home = folder.MakeFolder("home");
  const std::string runtime = folder.MakeFolder("home/run");
  chmod(runtime.c_str(), 0700);
  const std::string output = folder.PathTo("output.txt");
  const char* video = std::getenv("SDL_VIDEODRIVER");
  // The answers: the plug-in's approval and the home place of a first start, whichever comes
  // first. The program ends by itself after two minutes if the quit never comes.
  const pid_t child = testsupport::StartProgram(
      program, {"--frames", "7200"},
      {{"HOME", home}, {"XDG_CONFIG_HOME", home + "/config"}, {"XDG_STATE_HOME", home + "/state"},
       {"XDG_CACHE_HOME", home + "/cache"}, {"XDG_DATA_HOME", home + "/share"}, {"XDG_RUNTIME_DIR", runtime},
       {"CORVANTIS_DATA", testsupport::BuiltDataFolder()}, {"CORVANTIS_EDITION", "p"},
       {"CORVANTIS_ALERT_ANSWERS", "ok,ok,ok"}, {"CORVANTIS_STARTUP_TIMES", ""}, {"LIBGL_ALWAYS_SOFTWARE", "1"},
       {"SDL_VIDEODRIVER", video != nullptr ? video : "offscreen"}},
      output);
  ASSERT_GT(child, 0);

  const std::string socketPath = runtime + "/corvantis/script.sock";
  bool up = false;
  int status = 0;
  bool ended = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!up && !ended && std::chrono::steady_clock::now() < until) {
    up = Ask(socketPath, "read window time").rfind("ok ", 0) == 0;
    if (!up) {
      ended = waitpid(child, &status, WNOHANG) == child;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  ASSERT_TRUE(up) << "the program did not come up:\n" << testsupport::ReadFileBytes(output);

  kill(child, SIGTERM);
  ASSERT_TRUE(testsupport::WaitForChild(child, status, 60.0)) << "the quit did not end the program";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "status " << status << (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")" : "")
      << "\n" << testsupport::ReadFileBytes(output);
  // The saved preferences keep the approval of the bundle: it was loaded, window and all.
  std::string approvals;
  for (const auto& entry : fs::recursive_directory_iterator(home + "/config", error))
    if (entry.is_regular_file() && testsupport::ReadFileBytes(entry.path().string()).find("Circle") != std::string::npos)
      approvals = entry.path().string();
  EXPECT_FALSE(approvals.empty()) << "no saved preferences name the plug-in";
}

}  // namespace
