#pragma once
// A new, empty folder of its own for one test, under GoogleTest's temporary folder,
// removed with everything in it when the object goes (write permission restored first, for
// tests that take it away). CORVANTIS_KEEP_TEST_OUTPUT set (and not 0) keeps it for a
// look, and says where.

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class ScratchFolder {
 public:
  // The folder's name starts "corvantis-<tag>-", followed by characters that make it unique.
  explicit ScratchFolder(std::string_view tag = "scratch");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return fPath; }
  std::string String() const { return fPath.string(); }
  // The path of a file or folder inside it.
  std::filesystem::path operator/(std::string_view relative) const { return fPath / relative; }
  std::string PathTo(std::string_view relative) const { return (fPath / relative).string(); }

  // Writes the bytes to a file inside it, making the folders on the way; the file's path.
  std::string Write(std::string_view relative, std::string_view bytes) const;
  // The bytes of a file inside it ("" when there is none).
  std::string Read(std::string_view relative) const;
  // Makes a folder inside it (and those on the way); its path.
  std::string MakeFolder(std::string_view relative) const;

  // Removes it now, whatever CORVANTIS_KEEP_TEST_OUTPUT says: for a process that ends
  // without running destructors.
  void Remove();

 private:
  std::filesystem::path fPath;
};

// The bytes of any file, and writing any file (its folders made on the way).
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace testsupport
