/*
 * Starts programs with a changed environment and captured output, and waits for children with a
 * time limit. StartProgram builds the environment and argument arrays and spawns; the id it
 * returns can go to WaitForChild, which collects the child so that no zombie stays behind.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <thread>

#include "tests/support/BuildFolders.h"

extern char** environ;

namespace testsupport {

bool WaitForChild(pid_t child, int& status, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(child, &status, WNOHANG) == child) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The child may have ended during the last sleep, so look once more before killing it.
  if (::waitpid(child, &status, WNOHANG) == child) return true;
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  // The blocking wait after the kill has already collected the child. True would mean only that it
  // ended in time; status tells how.
  return false;
}

std::string BuiltProgramPath() { return BuildFolder() + "/app/corvantis"; }

pid_t StartBuiltProgram(const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& changes, const std::string& output) {
  return StartProgram(BuiltProgramPath(), arguments, changes, output);
}

pid_t StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                   const std::vector<std::pair<std::string, std::string>>& changes, const std::string& output) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::size_t equals = text.find('=');
    // Splits at the first '=', so A=b=c keeps the value b=c.
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : changes) {
    if (value.empty())
      variables.erase(name);
    else
      variables[name] = value;
  }
  std::vector<std::string> texts;
  for (const auto& [name, value] : variables) texts.push_back(name + "=" + value);
  // These pointers reach into texts, which must not change or go away before the spawn.
  std::vector<char*> envp;
  for (std::string& text : texts) envp.push_back(text.data());
  envp.push_back(nullptr);

  std::string program = path;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // (posix_spawn, unlike fork, is safe in a process whose other threads hold locks.)
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Must follow the open: descriptor 2 copies whatever 1 is at that moment.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = -1;
  // The result is an error number, not -1 with errno. The path is used as given, without a PATH
  // search.
  const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? child : -1;
}

}  // namespace testsupport
