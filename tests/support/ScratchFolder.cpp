/*
 * Makes a uniquely named folder, reads and writes files below it, and removes the tree at the end
 * unless the environment asks to keep it. Removal ignores errors, so cleaning up does not throw
 * from the destructor.
 */
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

ScratchFolder::ScratchFolder(std::string_view tag) {
  // mkdtemp replaces the six X's in this string in place, so afterwards it holds the real path.
  std::string pattern = ::testing::TempDir() + "corvantis-" + std::string(tag) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder at " + pattern);
  fPath = pattern;
}

ScratchFolder::~ScratchFolder() {
  const char* keep = std::getenv("CORVANTIS_KEEP_TEST_OUTPUT");
  if (keep != nullptr && *keep != 0 && std::strcmp(keep, "0") != 0 && fs::exists(fPath)) {
    std::printf("test output kept in %s\n", fPath.c_str());
    return;
  }
  Remove();
}

void ScratchFolder::Remove() {
  std::error_code ignored;
  // Tests of unreadable or unwritable files take permissions away; give them back so that
  // everything can go.
  fs::permissions(fPath, fs::perms::owner_all, fs::perm_options::add, ignored);
  // A folder is opened only when the iterator moves on from it, so the permissions given in the
  // loop body come in time for the descent.
  for (auto it = fs::recursive_directory_iterator(fPath, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (ignored) break;
    // Setting permissions follows symbolic links and could change a target outside the scratch
    // folder, so links are passed over.
    if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(fPath, ignored);
}

std::string ScratchFolder::Write(std::string_view relative, std::string_view bytes) const {
  const fs::path path = fPath / relative;
  WriteFileBytes(path, bytes);
  return path.string();
}

std::string ScratchFolder::Read(std::string_view relative) const { return ReadFileBytes(fPath / relative); }

std::string ScratchFolder::MakeFolder(std::string_view relative) const {
  const fs::path path = fPath / relative;
  fs::create_directories(path);
  return path.string();
}

std::string ReadFileBytes(const fs::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
  // A bare file name has no parent, and there is no folder to make.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace testsupport
