// The stream operations that involve files: file objects as long strings, and FSSpec
// records from stored names.
#include <cstring>
#include <string>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"

void LStream::WriteLFile(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);  // an empty path is written as the length 0 alone
  WriteSTLString(path);
}

void LStream::ReadLFile(LFile& file) {
  std::string path;
  ReadSTLString(path);
  if (!path.empty()) file.SetPath(path, LFile::kJustSetPath);
}

void LStream::ConstructFSSpec(SInt32 volume, SInt32 directory, const unsigned char* name,
                              FSSpec& result) {
  result.vRefNum = 0;
  result.parID = 0;
  std::memset(result.name, 0, sizeof result.name);
  const unsigned char length = name != nullptr ? name[0] : 0;
  const unsigned char* const text = name != nullptr ? name + 1 : nullptr;
  const void* lastBackslash = nullptr;
  for (unsigned i = 0; i < length; ++i)
    if (text[i] == '\\') lastBackslash = text + i;

  if (lastBackslash == nullptr) {
    const unsigned char kept = length > 63 ? 63 : length;
    result.vRefNum = static_cast<SInt16>(volume);
    result.parID = directory;
    result.name[0] = kept;
    if (kept > 0) std::memcpy(result.name + 1, text, kept);
    return;
  }
  // A path written on another platform: only its last component is looked up.
  const auto* start = static_cast<const unsigned char*>(lastBackslash) + 1;
  const auto rest = static_cast<unsigned>(text + length - start);
  unsigned char leaf[256];
  leaf[0] = static_cast<unsigned char>(rest);
  if (rest > 0) std::memcpy(leaf + 1, start, rest);
  FSMakeFSSpec(0, 0, leaf, &result);
}
