#pragma once
// Block handling shared by the streams that keep their bytes in a relocatable block
// (LHandleStream, TFastHandleStream).

#include "platform/MacTypes.h"

// The Memory Manager's last error, or memFullErr when it reports none.
ExceptionCode HandleAllocationError();

// A new empty block; throws the allocation error when none can be had.
Handle NewEmptyStreamBlock();

// Copies up to `count` bytes from `block` at `marker` (stopping at `length`) into
// `buffer`, advances the marker and sets `count` to the bytes copied; kStreamReadErr
// when fewer than asked were there.
ExceptionCode GetBytesFromBlock(const char* block, SInt32 length, SInt32& marker, void* buffer,
                                SInt32& count);
