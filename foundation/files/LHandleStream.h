#pragma once
// A stream over a relocatable block (platform/Handles.h) that it owns and keeps at
// exactly the stream's length: writes past the end grow the block.

#include "foundation/files/LStream.h"

class LHandleStream : public LStream {
 public:
  // A new empty block; LException with the allocator's status (memFullErr) on failure.
  LHandleStream();
  // Adopts the block: length = its size, marker 0.
  explicit LHandleStream(Handle dataH);
  LHandleStream(const LHandleStream&) = delete;
  LHandleStream& operator=(const LHandleStream&) = delete;
  ~LHandleStream() override;  // releases the block

  // Resizes the block to exactly `length` (throws the allocator's status on failure).
  void SetLength(SInt32 length) override;
  // Grows the block to marker + count when needed; when growing fails only the bytes
  // that fit are written and the allocator's status is answered.
  ExceptionCode PutBytes(const void* buffer, SInt32& count) override;
  ExceptionCode GetBytes(void* buffer, SInt32& count) override;

  // Releases the old block and adopts the new one (none gives length 0); marker 0.
  void SetDataHandle(Handle dataH);
  Handle GetDataHandle() const { return fDataH; }
  // Hands the block to the caller and starts over with a new empty block.
  Handle DetachDataHandle();

  // Copies from the marker up to and including the next line feed (byte 10), at most
  // `maximum` bytes and at most what is left; advances; answers the count.
  SInt32 GetLine(void* buffer, SInt32 maximum);

  // A malloc copy of the block's bytes (release with free), null for an empty block.
  // The block is released in either case.
  static char* DuplicateToMallocPointer(Handle dataH);

 protected:
  Handle fDataH = nullptr;  // owned
};
