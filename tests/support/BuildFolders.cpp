/*
 * Finds the build's folders from where the running executable lies. Where a function has an
 * environment variable, it is looked up on every call and wins; otherwise the path grows from
 * BuildFolder.
 */
#include "tests/support/BuildFolders.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/Folders.h"

namespace testsupport {

std::string BuildFolder() {
  const std::string tests = GetApplicationFolderPath();  // <build>/tests
  // Cuts the last component: /b/tests gives /b.
  return tests.substr(0, tests.rfind('/'));
}

std::string BuiltDataFolder() {
  if (const char* env = std::getenv("CORVANTIS_DATA")) return env;
  return BuildFolder() + "/data";
}

std::string SourcesFolder() {
  if (const char* env = std::getenv("CORVANTIS_SOURCES_DIR")) return env;
  return BuildFolder() + "/sources";
}

std::string SourceFolder() {
  if (const char* env = std::getenv("CORVANTIS_SOURCE_DIR")) return env;
  // Read once; if the lambda throws, the static stays unset and the next call tries the file
  // again.
  static const std::string folder = [] {
    const std::string file = BuildFolder() + "/tests/source-folder.txt";
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || line.empty()) throw std::runtime_error("no source folder named in " + file);
    return line;
  }();
  return folder;
}

const char* BuiltFile(const char* relative) {
  static std::mutex mutex;
  static std::map<std::string, std::string> paths;  // nodes stay where they are
  const std::lock_guard<std::mutex> lock(mutex);
  auto [at, added] = paths.try_emplace(relative);
  // Filled in only on the first request, so pointers handed out earlier stay valid.
  if (added) at->second = BuildFolder() + "/" + relative;
  return at->second.c_str();
}

}  // namespace testsupport
