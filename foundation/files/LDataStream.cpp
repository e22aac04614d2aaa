/*
 * Reads and writes a borrowed memory block through the marker and length that LStream keeps. The
 * caller must keep the block alive while the stream uses it.
 */
#include "foundation/files/LDataStream.h"

#include <algorithm>
#include <cstring>

LDataStream::LDataStream(void* buffer, SInt32 length) : fBuffer(buffer) {
  fBufferSize = buffer != nullptr ? std::max<SInt32>(length, 0) : 0;
  fLength = fBufferSize;
}

LDataStream::~LDataStream() = default;

ExceptionCode LDataStream::PutBytes(const void* buffer, SInt32& count) {
  const SInt32 wanted = count;
  // With 3 bytes left and 5 asked, 3 are moved and the error returned; a negative count moves
  // none.
  count = std::clamp<SInt32>(fLength - fMarker, 0, std::max<SInt32>(wanted, 0));
  if (count > 0) std::memcpy(static_cast<char*>(fBuffer) + fMarker, buffer, size_t(count));
  fMarker += count;
  return count == wanted ? noErr : kStreamWriteErr;
}

ExceptionCode LDataStream::GetBytes(void* buffer, SInt32& count) {
  const SInt32 wanted = count;
  count = std::clamp<SInt32>(fLength - fMarker, 0, std::max<SInt32>(wanted, 0));
  if (count > 0) std::memcpy(buffer, static_cast<const char*>(fBuffer) + fMarker, size_t(count));
  fMarker += count;
  return count == wanted ? noErr : kStreamReadErr;
}

void LDataStream::SetBuffer(void* buffer, SInt32 length) {
  fBuffer = buffer;
  fBufferSize = buffer != nullptr ? std::max<SInt32>(length, 0) : 0;
  // fBufferSize is already the limit here, so the base version is called directly.
  LStream::SetLength(fBufferSize);
}

void LDataStream::SetLength(SInt32 length) {
  // Measured against the block, not the current length, so a shortened stream can grow back.
  LStream::SetLength(std::min(length, fBufferSize));
}

void* LDataStream::GetBuffer() { return fBuffer; }
