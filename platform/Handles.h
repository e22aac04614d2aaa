#pragma once
// Relocatable memory blocks: a handle points at a master pointer that points at the data,
// so the block can grow or shrink while holders keep the handle.

#include "platform/MacTypes.h"

Handle NewHandle(Size byteCount);         // zero-filled; null when the memory is not there
Handle NewHandleClear(Size byteCount);
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);             // 0 for a null handle
bool SetHandleSize(Handle h, Size newSize);  // false (and the block unchanged) on failure
OSErr MemError();                          // the status of the last handle call
Handle HandleFromBytes(const void* bytes, Size count);
