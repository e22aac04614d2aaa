// Text helpers, raw memory and Pascal strings, and free memory.

#include "foundation/strings/UStrings.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/system/UPasteboard.h"
#include "platform/Handles.h"

void UStrings::AddMenuIndentToString(LStr255& text) { text.Insert("    ", 4, 1); }

void UStrings::Data2String(char* bytes, long count, LStr255& out) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out.Assign("");
  if (bytes == nullptr) return;
  for (long i = 0; i < count && out.Length() < 255; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out.Append(kDigits[b >> 4]);
    out.Append(kDigits[b & 0x0F]);
  }
}

void UStrings::String2Data(const LStr255& text, char* bytes, long& count) {
  const long room = count;
  count = 0;
  if (bytes == nullptr || text.Length() < 2) return;
  // Codes 97 to 127 are letter digits (a to f give 10 to 15); every other code counts as
  // a decimal digit, so upper-case letters do not decode to their values.
  auto nibble = [](unsigned char c) { return (c >= 97 && c <= 127) ? int(c) - 87 : int(c) - 48; };
  for (unsigned i = 1; i + 1 <= text.Length() && count < room; i += 2) {
    const int high = nibble(text[i]) % 16;
    const int low = nibble(text[i + 1]);
    bytes[count++] = static_cast<char>((high * 16 + low) & 0xFF);
  }
}

Handle UStrings::GetClipboardStuff(unsigned long type) {
  Handle data = NewHandleClear(0);
  if (data == nullptr) return nullptr;
  long length = 0;
  try {
    length = UPasteboard::GetData(static_cast<UInt32>(type), data);
  } catch (...) {
    DisposeHandle(data);
    throw;
  }
  if (length > 0) return data;
  DisposeHandle(data);
  return nullptr;
}

long UStrings::GetNumberOfDecimalPlaces(double value, long basePlaces) {
  if (value == 0.0) return basePlaces > 0 ? basePlaces - 1 : basePlaces;
  const double a = value < 0 ? -value : value;
  long places = basePlaces;
  if (a < 0.1) ++places;
  if (a < 0.01) ++places;
  if (a >= 1) --places;
  if (a >= 10) --places;
  if (a >= 100) --places;
  return std::max(places, 0L);
}

void CVBlockMoveData(const void* source, void* destination, long count) {
  if (source == nullptr || destination == nullptr || count <= 0) return;
  std::memmove(destination, source, std::size_t(count));
}

void pstrcpy(unsigned char* destination, const unsigned char* source) {
  if (destination == nullptr || source == nullptr) return;
  // From the last byte towards the first, so a destination just after the source works.
  for (int i = source[0]; i >= 0; --i) destination[i] = source[i];
}

int ToUpper(int c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

void* PtrAndPtr(void* first, unsigned long firstSize, void* second, unsigned long secondSize) {
  auto* block = static_cast<unsigned char*>(gOS.malloc(firstSize + secondSize));
  if (block == nullptr) return nullptr;
  if (first && firstSize) std::memcpy(block, first, firstSize);
  if (second && secondSize) std::memcpy(block + firstSize, second, secondSize);
  return block;
}

namespace {

// Memory the program could still get without paging: the system's available memory.
unsigned long FreeMem() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? static_cast<unsigned long>(pages) * static_cast<unsigned long>(pageSize) : 0;
}

// There is no separate pool of temporary memory here.
unsigned long TempFreeMem() { return 0; }

}  // namespace

unsigned long FreeMemoryAvailable(unsigned char beyondApplicationHeap) {
  if (!beyondApplicationHeap) return FreeMem();
  const long long physical = gPhysicalBytesOfRAM;
  const long long logical = gLogicalBytesOfRAM;
  const long long freeBytes = static_cast<long long>(FreeMem()) + static_cast<long long>(TempFreeMem());
  long long estimate = physical - (logical - freeBytes);
  if (gVMOn) estimate += physical / 6;
  // More memory in use than the physical size would make the estimate negative.
  return estimate > 0 ? static_cast<unsigned long>(estimate) : 0;
}
