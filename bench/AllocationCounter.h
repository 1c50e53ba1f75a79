#pragma once

#include <cstddef>

// Heap allocations of the whole process since it started, counted at the allocator: every
// malloc, calloc, realloc, aligned_alloc, posix_memalign, memalign and operator new call on any
// thread, plus Bullet's aligned allocator, which is given a counting one of its own. Defined by
// AllocationCounter.inl, included by exactly one file of a program.
//
// Each call is charged to the library that made it. The GL driver (software GL allocates in
// every draw and fence) and the window system's client libraries are counted apart: the
// program's figure is everything else, the game, the engine, Bullet, SDL and the C and C++
// runtimes they call.
//
// Under AddressSanitizer or ThreadSanitizer the sanitizer owns malloc, so there only operator
// new and Bullet's allocator are counted (allocatorCounted() says which).
namespace alloc_count {
size_t Allocations();
// Of those, the ones Bullet made through its aligned allocator.
size_t BulletAllocations();
// Calls made by the GL driver and window system libraries, not in Allocations().
size_t DriverAllocations();
bool allocatorCounted();
}  // namespace alloc_count
