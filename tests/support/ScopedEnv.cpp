/*
 * Keeps the old value as an optional, so that the destructor can tell a variable that was unset
 * from one that was empty.
 */
#include "ScopedEnv.h"

#include <stdlib.h>

#include <cstdlib>

namespace testsupport {

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : fName(name) {
  // Copied before setenv, which may invalidate the pointer.
  if (const char* old = std::getenv(name)) fOld = old;
  ::setenv(name, value.c_str(), 1);
}

ScopedEnv::ScopedEnv(const char* name) : fName(name) {
  if (const char* old = std::getenv(name)) fOld = old;
  ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (fOld)
    ::setenv(fName.c_str(), fOld->c_str(), 1);
  else
    ::unsetenv(fName.c_str());
}

}  // namespace testsupport
