#include "platform/Handles.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/AddressSanitizer.h"

#if CORVANTIS_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace {

// The master pointer's block is preceded by its size and by the bytes it has room for.
// A block that grows takes half as much room again as it needs, so that a stream written
// a few bytes at a time copies its block a logarithmic number of times, whether or not
// the allocator can grow it in place. The data is followed by one zero byte.
struct Block {
  Size size;
  Size capacity;
  alignas(16) char data[1];
};

// The room past the size (after its zero byte) is out of bounds for the address
// sanitizer, as the end of an exactly sized block would be.
void HideRoom(Block* b) {
#if CORVANTIS_ADDRESS_SANITIZER
  ASAN_POISON_MEMORY_REGION(b->data + b->size + 1, static_cast<size_t>(b->capacity - b->size));
#else
  (void)b;
#endif
}
void ShowRoom(Block* b) {
#if CORVANTIS_ADDRESS_SANITIZER
  ASAN_UNPOISON_MEMORY_REGION(b->data + b->size + 1, static_cast<size_t>(b->capacity - b->size));
#else
  (void)b;
#endif
}

thread_local OSErr sMemError = noErr;

Block* BlockOf(Handle h) {
  return reinterpret_cast<Block*>(*h - offsetof(Block, data));
}

char* AllocateData(Size byteCount) {
  void* raw = std::calloc(1, offsetof(Block, data) + static_cast<size_t>(byteCount) + 1);
  if (!raw) return nullptr;
  Block* b = static_cast<Block*>(raw);
  b->size = byteCount;
  b->capacity = byteCount;
  return b->data;
}

}  // namespace

Handle NewHandle(Size byteCount) {
  if (byteCount < 0) {
    sMemError = paramErr;
    return nullptr;
  }
  char** master = static_cast<char**>(std::malloc(sizeof(char*)));
  char* data = master ? AllocateData(byteCount) : nullptr;
  if (!data) {
    std::free(master);
    sMemError = memFullErr;
    return nullptr;
  }
  *master = data;
  sMemError = noErr;
  return master;
}

Handle NewHandleClear(Size byteCount) { return NewHandle(byteCount); }

void DisposeHandle(Handle h) {
  if (!h) return;
  if (*h) {
    ShowRoom(BlockOf(h));
    std::free(BlockOf(h));
  }
  std::free(h);
  sMemError = noErr;
}

Size GetHandleSize(Handle h) {
  if (!h || !*h) {
    sMemError = nilHandleErr;
    return 0;
  }
  sMemError = noErr;
  return BlockOf(h)->size;
}

bool SetHandleSize(Handle h, Size newSize) {
  if (!h || !*h) {
    sMemError = nilHandleErr;
    return false;
  }
  if (newSize < 0) {
    sMemError = paramErr;
    return false;
  }
  Block* b = BlockOf(h);
  // Within the room: no copy. Past it, or down to less than half of it: a new allocation.
  if (newSize > b->capacity || newSize < b->capacity / 2) {
    const Size capacity = newSize > b->capacity ? std::max(newSize, b->capacity + b->capacity / 2) : newSize;
    ShowRoom(b);
    void* raw = std::realloc(b, offsetof(Block, data) + static_cast<size_t>(capacity) + 1);
    if (!raw && capacity > newSize) {
      // No room for the margin: try the exact size.
      raw = std::realloc(b, offsetof(Block, data) + static_cast<size_t>(newSize) + 1);
      if (raw) static_cast<Block*>(raw)->capacity = newSize;
    } else if (raw) {
      static_cast<Block*>(raw)->capacity = capacity;
    }
    if (raw) {
      b = static_cast<Block*>(raw);
    } else if (newSize > b->capacity) {
      HideRoom(b);
      sMemError = memFullErr;
      return false;
    }
    // A smaller block that could not be had: the old one keeps its room, and shrinking
    // never fails.
  } else {
    ShowRoom(b);
  }
  if (newSize > b->size) std::memset(b->data + b->size, 0, static_cast<size_t>(newSize - b->size));
  b->size = newSize;
  b->data[newSize] = 0;
  HideRoom(b);
  *h = b->data;
  sMemError = noErr;
  return true;
}

OSErr MemError() { return sMemError; }

Handle HandleFromBytes(const void* bytes, Size count) {
  Handle h = NewHandle(count);
  if (h && count > 0) std::memcpy(*h, bytes, static_cast<size_t>(count));
  return h;
}
