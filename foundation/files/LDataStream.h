#pragma once
// A stream over a memory block that it borrows: reads and writes stop at the block's
// end and the stream never grows.

#include "foundation/files/LStream.h"

class LDataStream : public LStream {
 public:
  LDataStream() = default;
  LDataStream(void* buffer, SInt32 length);
  ~LDataStream() override;

  // A transfer that would pass the end moves the bytes up to it, sets the count to them
  // and answers kStreamReadErr / kStreamWriteErr.
  ExceptionCode PutBytes(const void* buffer, SInt32& count) override;
  ExceptionCode GetBytes(void* buffer, SInt32& count) override;
  // The length can shrink, and grow back up to the block's size, never beyond it.
  void SetLength(SInt32 length) override;

  // A new block and length; the marker is kept, clamped to the new length.
  virtual void SetBuffer(void* buffer, SInt32 length);
  virtual void* GetBuffer();

 protected:
  void* fBuffer = nullptr;  // not owned

 private:
  SInt32 fBufferSize = 0;  // bytes of the block, as the owner gave them
};
