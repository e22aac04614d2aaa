#pragma once
// Sets (or clears) an environment variable for the life of the object and puts back what
// was there before. The program finds its data and preferences folders through
// CORVANTIS_DATA and XDG_CONFIG_HOME, so tests point them at scratch folders.

#include <optional>
#include <string>

namespace testsupport {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  // Clears the variable.
  explicit ScopedEnv(const char* name);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string fName;
  std::optional<std::string> fOld;
};

}  // namespace testsupport
