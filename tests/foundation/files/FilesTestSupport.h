#pragma once
// A scratch folder per test, and small file helpers, for the tests of the file classes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/files/FileManager.h"
#include "platform/LException.h"

namespace files_test {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

template <typename Action>
ExceptionCode ThrownCode(Action&& action) {
  try {
    action();
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return noErr;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : fName(name) {
    if (const char* old = std::getenv(name)) {
      fHad = true;
      fOld = old;
    }
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (fHad) {
      ::setenv(fName, fOld.c_str(), 1);
    } else {
      ::unsetenv(fName);
    }
  }

 private:
  const char* fName;
  bool fHad = false;
  std::string fOld;
};

class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fFolder = fs::temp_directory_path() / ("corvantis-files-" + std::to_string(::getpid()) + "-" +
                                           info->test_suite_name() + "-" + info->name());
    fs::remove_all(fFolder);
    fs::create_directories(fFolder);
    fRoot = fFolder.string();
  }
  void TearDown() override {
    SetFileFaultHook(nullptr);
    std::error_code ignored;
    fs::permissions(fFolder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(fFolder, ignored);
  }

  std::string PathTo(const std::string& relative) const { return fRoot + "/" + relative; }

  fs::path fFolder;
  std::string fRoot;
};

}  // namespace files_test
