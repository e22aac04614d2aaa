#pragma once
// A scratch folder per test, and small file helpers, for the tests of the file classes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/files/FileManager.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ThrownCode.h"

namespace files_test {

namespace fs = std::filesystem;

using testsupport::ReadFileBytes;
using testsupport::ScopedEnv;
using testsupport::ThrownCode;
using testsupport::WriteFileBytes;

// A test with a folder of its own; the file manager's fault hook is removed after it.
class ScratchFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { SetFileFaultHook(nullptr); }

  std::string PathTo(const std::string& relative) const { return fScratch.PathTo(relative); }

  testsupport::ScratchFolder fScratch{"files"};
  const fs::path fFolder = fScratch.Path();
  const std::string fRoot = fScratch.String();
};

}  // namespace files_test
