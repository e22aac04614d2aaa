/*
 * Opens, sizes and maps a file in one call, handing the caller an address and a length that must
 * go back to UnmapFile together.
 */
#include "platform/FileMapping.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int MapFile(char const* path, void** outAddress, unsigned long* outLength) {
  // Cleared before the argument check, so a refused call leaves no stale address or length behind.
  if (outAddress != nullptr) *outAddress = nullptr;
  if (outLength != nullptr) *outLength = 0;
  if (path == nullptr || outAddress == nullptr || outLength == nullptr) return EINVAL;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int result = 0;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved before close, which can overwrite errno.
    result = errno;
  } else if (info.st_size <= 0) {
    result = EINVAL;
  } else {
    void* address = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
    if (address == MAP_FAILED) {
      result = errno;
    } else {
      *outAddress = address;
      *outLength = static_cast<unsigned long>(info.st_size);
    }
  }
  ::close(fd);
  return result;
}

void UnmapFile(void* address, unsigned long length) {
  if (address != nullptr && length > 0) ::munmap(address, length);
}
