#include "platform/Handles.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// The master pointer's block is preceded by its size.
struct Block {
  Size size;
  alignas(16) char data[1];
};

thread_local OSErr sMemError = noErr;

Block* BlockOf(Handle h) {
  return reinterpret_cast<Block*>(*h - offsetof(Block, data));
}

char* AllocateData(Size byteCount) {
  void* raw = std::calloc(1, offsetof(Block, data) + static_cast<size_t>(byteCount) + 1);
  if (!raw) return nullptr;
  Block* b = static_cast<Block*>(raw);
  b->size = byteCount;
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
  if (*h) std::free(BlockOf(h));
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
  Block* old = BlockOf(h);
  void* raw = std::realloc(old, offsetof(Block, data) + static_cast<size_t>(newSize) + 1);
  if (!raw) {
    sMemError = memFullErr;
    return false;
  }
  Block* b = static_cast<Block*>(raw);
  if (newSize > b->size) std::memset(b->data + b->size, 0, static_cast<size_t>(newSize - b->size));
  b->size = newSize;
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
