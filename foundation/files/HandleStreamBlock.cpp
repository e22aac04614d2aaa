/*
 * Holds the allocation and copying steps that the streams over relocatable blocks share.
 */
#include "foundation/files/HandleStreamBlock.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/LStream.h"
#include "platform/Handles.h"
#include "platform/LException.h"

ExceptionCode HandleAllocationError() {
  const OSErr err = MemError();
  return err != noErr ? err : memFullErr;
}

Handle NewEmptyStreamBlock() {
  Handle h = NewHandle(0);
  if (h == nullptr) Throw_(HandleAllocationError());
  return h;
}

ExceptionCode GetBytesFromBlock(const char* block, SInt32 length, SInt32& marker, void* buffer,
                                SInt32& count) {
  const SInt32 wanted = count;
  // With length 10, marker 8 and count 5, two bytes are copied and the marker becomes 10. A
  // negative count or a marker past the end copies nothing.
  count = std::clamp<SInt32>(length - marker, 0, std::max<SInt32>(wanted, 0));
  if (count > 0) std::memcpy(buffer, block + marker, size_t(count));
  marker += count;
  return count == wanted ? noErr : kStreamReadErr;
}
