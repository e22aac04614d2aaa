#pragma once
// How the C library's allocator keeps memory the process gives back, and the pages it
// asks the system for.
//
// By default glibc returns the free top of its heap to the system once more than 128 KiB
// is free there, and serves blocks of 128 KiB or more by mmap of their own (both limits then
// adapt). The software OpenGL renderer allocates and frees scratch memory of that order for
// every frame that draws a few thousand primitives; with the defaults each frame maps,
// unmaps, grows and trims the heap again, and the page faults and system calls come to about
// a quarter of the frame. Raising both limits once, before the first window, lets the freed
// memory stay in the heap for the next frame.
//
// Start-up touches a few hundred megabytes for the first time (frame buffers, textures,
// decoded images, the renderer's compiled code), one 4-KiB page fault at a time, and on a
// virtual machine each fault is dear: about 40,000 of them took a third of a start. Where
// the kernel gives large (2-MiB) pages only to memory that asks for them, the heap is grown
// once, at the start, by a stretch that asks; the stretch stays unused, costing no memory,
// until the program allocates from it. (glibc's own tunable for this is read only from the
// environment as a process starts.)

#include <cstddef>
#include <string_view>

struct HeapTuning {
  // Free memory above this many bytes at the top of a heap is given back to the system.
  std::size_t fTrimThresholdBytes = std::size_t(256) << 20;
  // Blocks of at least this many bytes are mapped on their own (older glibc takes at most
  // 32 MiB on 64-bit systems).
  std::size_t fMmapThresholdBytes = std::size_t(32) << 20;
  // The stretch of the heap that asks for large pages; below the trim threshold, so that
  // it is not given back before it is used.
  std::size_t fLargePageBytes = std::size_t(192) << 20;
};

// Applies the limits to every arena of the allocator; false when the allocator refused one
// (or is not glibc's). Then grows the heap by the stretch for large pages where the kernel
// leaves them to the asking and the heap is one contiguous stretch (not under a memory
// checker's allocator); nothing is refused when it can't. Call once, early in the program,
// before any thread starts.
bool TuneHeapForFrames(HeapTuning const& tuning = HeapTuning());

// Whether the kernel gives large pages only to memory that asks, from the text of
// /sys/kernel/mm/transparent_hugepage/enabled (the mode chosen is in brackets).
bool KernelLeavesLargePagesToTheAsking(std::string_view setting);
