#pragma once
// Counting of C++ allocations, for the tests and benchmarks that show what a path allocates.
//
// Include this header in ONE source file of a test program, never in a shared library: it
// defines the program's replacements of the global allocation operators (a program has one
// set), which is also why it is a header and not a source of tests/support, which every
// test program links. Every form is replaced, so that each allocation is counted and every
// pointer goes back to the allocator it came from: a form left to the library (the nothrow
// or aligned ones) would hand its memory to the replaced delete, a mismatch that
// AddressSanitizer stops on.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport {

// Allocations made through any form of operator new since the program started.
inline std::atomic<long> gCountedAllocations{0};
inline long CountedAllocations() { return gCountedAllocations.load(std::memory_order_relaxed); }

namespace counted_allocations {

inline void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  gCountedAllocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  void* p = nullptr;
  return posix_memalign(&p, alignment < sizeof(void*) ? sizeof(void*) : alignment, size) == 0 ? p : nullptr;
}

inline void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  if (void* p = Allocate(size, alignment)) return p;
  throw std::bad_alloc();
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace counted_allocations
}  // namespace testsupport

// The replacements pair malloc with free on purpose; GCC cannot see that they are a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  return testsupport::counted_allocations::AllocateOrThrow(size, testsupport::counted_allocations::kPlain);
}
void* operator new[](std::size_t size) {
  return testsupport::counted_allocations::AllocateOrThrow(size, testsupport::counted_allocations::kPlain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return testsupport::counted_allocations::Allocate(size, testsupport::counted_allocations::kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return testsupport::counted_allocations::Allocate(size, testsupport::counted_allocations::kPlain);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return testsupport::counted_allocations::AllocateOrThrow(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return testsupport::counted_allocations::AllocateOrThrow(size, std::size_t(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return testsupport::counted_allocations::Allocate(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return testsupport::counted_allocations::Allocate(size, std::size_t(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
