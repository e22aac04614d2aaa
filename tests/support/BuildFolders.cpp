#include "tests/support/BuildFolders.h"

#include <cstdlib>

#include "platform/Folders.h"

namespace testsupport {

std::string BuildFolder() {
  const std::string tests = GetApplicationFolderPath();  // <build>/tests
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

}  // namespace testsupport
