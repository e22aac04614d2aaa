#pragma once
// How the C library's allocator keeps memory the process gives back.
//
// By default glibc returns the free top of its heap to the system once more than 128 KiB
// is free there, and serves blocks of 128 KiB or more by mmap of their own (both limits then
// adapt). The software OpenGL renderer allocates and frees scratch memory of that order for
// every frame that draws a few thousand primitives; with the defaults each frame maps,
// unmaps, grows and trims the heap again, and the page faults and system calls come to about
// a quarter of the frame. Raising both limits once, before the first window, lets the freed
// memory stay in the heap for the next frame.

#include <cstddef>

struct HeapTuning {
  // Free memory above this many bytes at the top of a heap is given back to the system.
  std::size_t fTrimThresholdBytes = std::size_t(256) << 20;
  // Blocks of at least this many bytes are mapped on their own (older glibc takes at most
  // 32 MiB on 64-bit systems).
  std::size_t fMmapThresholdBytes = std::size_t(32) << 20;
};

// Applies the limits to every arena of the allocator; false when the allocator refused one
// (or is not glibc's). Call once, early in the program, before any thread starts.
bool TuneHeapForFrames(HeapTuning const& tuning = HeapTuning());
