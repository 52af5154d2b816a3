#pragma once

#include <cstdint>

namespace desktop_bench {

// Every malloc, calloc, realloc and aligned allocation the process made so far, from any
// library or thread: the engine's operator new, Bullet, SDL, the GL driver. The benchmark
// program interposes the C allocator's entry points to count them; a sanitizer build has its
// own allocator and no count (-1).
std::int64_t HeapAllocations();

// The process's resident memory now, in megabytes.
double ResidentMegabytes();

}  // namespace desktop_bench
