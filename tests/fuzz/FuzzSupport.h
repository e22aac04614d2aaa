#pragma once
// Helpers of the fuzz drivers: a scratch folder for this process, which is also the
// preferences folder (so that logs and state files written by a reader stay in it), and
// the input written to a file there for the readers that take a file.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzzsupport {

// Inputs beyond this many bytes are passed over: the readers' size limits are tested by
// the unit tests, and large inputs only slow the fuzzer down.
constexpr std::size_t kMaximumInput = 1 << 20;

// The folder lives until the process ends: it is removed at exit, after the statics.
inline const std::string& ScratchFolder() {
  static const std::string& folder = *[] {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvantis-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return new std::string(pattern);
  }();
  return folder;
}

// Writes the bytes to the file at path, replacing it.
inline void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

// Writes the bytes to the named file in the scratch folder; answers its path.
inline std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFolder() + "/" + name;
  WriteFile(path, data, size);
  return path;
}

}  // namespace fuzzsupport
