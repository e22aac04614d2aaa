#pragma once
// A growable memory stream that allocates in steps, so that many small writes do not
// reallocate the block each time. The block is owned and may be larger than the length.

#include "foundation/files/LStream.h"

class TFastHandleStream : public LStream {
 public:
  // `growth`: the allocation step in bytes, clamped to 20 ... 1,000,000. Throws the
  // allocator's status (memFullErr) when the empty block cannot be made.
  explicit TFastHandleStream(SInt32 growth);
  TFastHandleStream(const TFastHandleStream&) = delete;
  TFastHandleStream& operator=(const TFastHandleStream&) = delete;
  ~TFastHandleStream() override;

  // Grows the block to a whole number of steps above the length when it is too small
  // (throws the allocator's status on failure); never shrinks it.
  void SetLength(SInt32 length) override;
  // A write that needs more room than the block has grows it; when that fails, only the
  // bytes up to the capacity are written and the allocator's status is answered.
  ExceptionCode PutBytes(const void* buffer, SInt32& count) override;
  ExceptionCode GetBytes(void* buffer, SInt32& count) override;

  // Trims the block to the length and hands it to the caller, then starts over empty.
  Handle DetachDataHandle();

  SInt32 GetCapacity() const { return fCapacity; }
  SInt32 GetGrowth() const { return fGrowth; }

 protected:
  SInt32 fGrowth = 20;   // allocation step, bytes
  SInt32 fCapacity = 0;  // allocated size of the block, bytes
  Handle fDataH = nullptr;  // owned
};
