#pragma once
// Shared by the framework's tests: a resources folder of the test's own, holding the layout
// and menu files a test writes, with the class library's classes registered and windows made
// without the window system unless a test asks for them.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScratchFolder.h"

namespace frameworktest {

class ResourcesFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes resources/<folder>/<id>.txt of the test's folder.
  void WriteResource(const std::string& folder, int id, const std::string& text);

  std::unique_ptr<testsupport::ScratchFolder> fScratch;  // unique, so that parallel runs never share it
  std::filesystem::path fFolder;
};

}  // namespace frameworktest
