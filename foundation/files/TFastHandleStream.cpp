/*
 * A stream over a memory block that grows in steps of fGrowth, so that many small writes need few
 * reallocations. fCapacity is the block's size and fLength the part in use; the stream owns the
 * block until DetachDataHandle passes it to the caller.
 */
#include "foundation/files/TFastHandleStream.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/HandleStreamBlock.h"
#include "platform/Handles.h"
#include "platform/LException.h"

namespace {

constexpr SInt32 kMinimumGrowth = 20;
constexpr SInt32 kMaximumGrowth = 1000000;

}  // namespace

TFastHandleStream::TFastHandleStream(SInt32 growth)
    : fGrowth(std::clamp(growth, kMinimumGrowth, kMaximumGrowth)), fDataH(NewEmptyStreamBlock()) {
  fCapacity = static_cast<SInt32>(GetHandleSize(fDataH));
}

TFastHandleStream::~TFastHandleStream() { DisposeHandle(fDataH); }

void TFastHandleStream::SetLength(SInt32 length) {
  length = std::max<SInt32>(length, 0);
  // Rounds up to the next step beyond length: with a growth of 100, both 200 and 250 need 300. The
  // 64-bit sum cannot overflow.
  const SInt64 needed = (SInt64(length) / fGrowth + 1) * fGrowth;
  if (needed > fCapacity) {
    if (needed > 0x7FFFFFFF || !SetHandleSize(fDataH, static_cast<Size>(needed)))
      Throw_(needed > 0x7FFFFFFF ? memFullErr : HandleAllocationError());
    fCapacity = static_cast<SInt32>(GetHandleSize(fDataH));
  }
  // Bytes a longer length uncovers read as zero, not as what an earlier, longer
  // content left in the block.
  if (length > fLength) std::memset(*fDataH + fLength, 0, size_t(length - fLength));
  LStream::SetLength(length);
}

ExceptionCode TFastHandleStream::PutBytes(const void* buffer, SInt32& count) {
  const SInt32 wanted = std::max<SInt32>(count, 0);
  ExceptionCode err = count < 0 ? kStreamWriteErr : noErr;
  const SInt64 end = SInt64(fMarker) + wanted;
  if (end > fCapacity) {
    try {
      if (end > 0x7FFFFFFF) Throw_(memFullErr);
      SetLength(static_cast<SInt32>(end));
    } catch (const LException& e) {
      err = e.GetErrorCode();
    }
  }
  // After failed growth, what still fits is written: capacity 100, marker 90 and 20 wanted store
  // 10 bytes and return the error.
  count = std::min<SInt32>(wanted, fCapacity - fMarker);
  if (count > 0) std::memcpy(*fDataH + fMarker, buffer, size_t(count));
  fMarker += count;
  if (fMarker > fLength) fLength = fMarker;
  return err;
}

ExceptionCode TFastHandleStream::GetBytes(void* buffer, SInt32& count) {
  return GetBytesFromBlock(fDataH != nullptr ? *fDataH : nullptr, fLength, fMarker, buffer, count);
}

Handle TFastHandleStream::DetachDataHandle() {
  // Comes first, so that if it throws the stream still holds its data.
  Handle fresh = NewEmptyStreamBlock();
  Handle detached = fDataH;
  SetHandleSize(detached, fLength);  // shrinking a block does not fail
  fDataH = fresh;
  fCapacity = static_cast<SInt32>(GetHandleSize(fDataH));
  fMarker = 0;
  fLength = 0;
  return detached;
}
