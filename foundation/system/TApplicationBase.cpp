#include "foundation/system/TApplicationBase.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

TApplicationBase sFactoryApplication;

UInt32 ClampTo32Bits(UInt64 bytes) { return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : UInt32(bytes); }

// "MemTotal:  16318164 kB" and the like, in bytes; 0 when the line is missing.
UInt64 MemInfoBytes(const char* text, const char* key) {
  const char* at = std::strstr(text, key);
  if (at == nullptr) return 0;
  unsigned long long kilobytes = 0;
  if (std::sscanf(at + std::strlen(key), " %llu", &kilobytes) != 1) return 0;
  return UInt64(kilobytes) * 1024u;
}

}  // namespace

TApplicationBase* gXApplication = &sFactoryApplication;

UInt32 gPhysicalBytesOfRAM = 0;
UInt32 gLogicalBytesOfRAM = 0;
UInt8 gVMOn = 0;

TApplicationBase::TApplicationBase() = default;
TApplicationBase::~TApplicationBase() = default;

void SetMemorySizes(UInt64 physicalBytes, UInt64 logicalBytes) {
  gPhysicalBytesOfRAM = ClampTo32Bits(physicalBytes);
  gLogicalBytesOfRAM = ClampTo32Bits(logicalBytes);
  // Judged on the true sizes: clamped, every machine with more than 4 GB would look alike.
  gVMOn = logicalBytes > physicalBytes + physicalBytes / 10 ? 1 : 0;
}

void MeasureMemorySizes() {
  UInt64 physical = 0;
  UInt64 swap = 0;
  if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
    char text[4096];
    const std::size_t n = std::fread(text, 1, sizeof(text) - 1, f);
    std::fclose(f);
    text[n] = 0;
    physical = MemInfoBytes(text, "MemTotal:");
    swap = MemInfoBytes(text, "SwapTotal:");
  }
  if (physical == 0) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) physical = UInt64(pages) * UInt64(pageSize);
  }
  // The logical memory is what the program can be given: the physical memory and the swap.
  SetMemorySizes(physical, physical + swap);
}
