/*
 * Keeps a stream's bytes in one relocatable block that grows when a write passes its end. Block,
 * length and marker have to stay in step: a resize records the new length only after the block has
 * it, and exchanging the block resets the marker to 0. Line reads copy out from the marker and
 * advance it.
 */
#include "foundation/files/LHandleStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/files/HandleStreamBlock.h"
#include "platform/Handles.h"
#include "platform/LException.h"

LHandleStream::LHandleStream() : fDataH(NewEmptyStreamBlock()) {}

LHandleStream::LHandleStream(Handle dataH) : fDataH(nullptr) { SetDataHandle(dataH); }

LHandleStream::~LHandleStream() { DisposeHandle(fDataH); }

void LHandleStream::SetLength(SInt32 length) {
  length = std::max<SInt32>(length, 0);
  if (fDataH == nullptr) fDataH = NewEmptyStreamBlock();
  if (!SetHandleSize(fDataH, length)) Throw_(HandleAllocationError());
  LStream::SetLength(length);
}

ExceptionCode LHandleStream::PutBytes(const void* buffer, SInt32& count) {
  const SInt32 wanted = std::max<SInt32>(count, 0);
  ExceptionCode err = count < 0 ? kStreamWriteErr : noErr;
  const SInt64 end = SInt64(fMarker) + wanted;
  if (end > fLength) {
    if (end > 0x7FFFFFFF) {
      err = kStreamWriteErr;  // past the largest 32-bit length
    } else {
      try {
        SetLength(static_cast<SInt32>(end));
      } catch (const LException& e) {
        err = e.GetErrorCode();
      }
    }
  }
  // A failed growth leaves fLength alone, so this yields the room that was already there. With
  // length 10, marker 8 and count 5, success writes 5 bytes and ends at 13, while failure writes
  // 2.
  count = std::min(wanted, fLength - fMarker);
  if (count > 0) std::memcpy(*fDataH + fMarker, buffer, size_t(count));
  fMarker += count;
  return err;
}

ExceptionCode LHandleStream::GetBytes(void* buffer, SInt32& count) {
  return GetBytesFromBlock(fDataH != nullptr ? *fDataH : nullptr, fLength, fMarker, buffer, count);
}

void LHandleStream::SetDataHandle(Handle dataH) {
  // Passing the block already held must not release it; then only the length and marker are
  // refreshed.
  if (dataH != fDataH) DisposeHandle(fDataH);
  fDataH = dataH;
  fLength = static_cast<SInt32>(GetHandleSize(dataH));
  fMarker = 0;
}

Handle LHandleStream::DetachDataHandle() {
  // Allocated before anything changes, so a throw here leaves the stream still owning its old
  // block.
  Handle fresh = NewEmptyStreamBlock();
  Handle detached = fDataH;
  fDataH = fresh;
  fMarker = 0;
  fLength = 0;
  return detached;
}

SInt32 LHandleStream::GetLine(void* buffer, SInt32 maximum) {
  const SInt32 limit = std::clamp<SInt32>(fLength - fMarker, 0, std::max<SInt32>(maximum, 0));
  if (limit == 0) return 0;
  const char* start = *fDataH + fMarker;
  const void* lineFeed = std::memchr(start, 10, size_t(limit));
  // With "ab", a line feed and "cd" left, a maximum of 10 copies 3 bytes; a maximum of 2 copies
  // "ab" and leaves the line feed for the next call.
  const SInt32 count =
      lineFeed != nullptr ? SInt32(static_cast<const char*>(lineFeed) - start) + 1 : limit;
  std::memcpy(buffer, start, size_t(count));
  fMarker += count;
  return count;
}

char* LHandleStream::DuplicateToMallocPointer(Handle dataH) {
  const Size size = GetHandleSize(dataH);
  char* copy = nullptr;
  if (size > 0) {
    copy = static_cast<char*>(std::malloc(size_t(size)));
    if (copy != nullptr) std::memcpy(copy, *dataH, size_t(size));
  }
  DisposeHandle(dataH);
  return copy;
}
