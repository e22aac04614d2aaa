#pragma once
// Read-only memory mapping of whole files, for the large catalogue files that are read
// in place rather than copied into memory.

#include <cstddef>

// Maps the whole file at `path` read-only. Both outputs start at 0; on success they hold
// the mapping's address and length in bytes and the answer is 0, otherwise the answer is
// the system's error number (errno). The file itself is closed again; the mapping stays
// until UnmapFile. An empty file maps to nothing: the answer is EINVAL.
int MapFile(char const* path, void** outAddress, unsigned long* outLength);

// Releases a mapping made by MapFile; nothing for a null address.
void UnmapFile(void* address, unsigned long length);
