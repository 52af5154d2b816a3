/*
 * Counts the process's heap allocations and reads its resident memory for the benchmark. The C
 * allocator entry points defined at the end add one to a shared atomic counter and pass the
 * request to glibc, and HeapAllocations reads that counter. Requests are counted, not bytes or
 * live blocks, so a caller compares two readings.
 */
#include "bench/desktop/heap_counter.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define DESKTOP_BENCH_COUNTS_MALLOC 0
#else
#define DESKTOP_BENCH_COUNTS_MALLOC 1
#endif

namespace {
// Constant-initialised, so allocations made before any constructor runs are counted too. Relaxed
// order is enough because no other data is published through it.
std::atomic<std::int64_t> g_heapAllocations{0};
}  // namespace

std::int64_t desktop_bench::HeapAllocations() {
  return DESKTOP_BENCH_COUNTS_MALLOC ? g_heapAllocations.load(std::memory_order_relaxed) : -1;
}

double desktop_bench::ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return -1.0;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  if (read != 2) return -1.0;
  // The second field of statm is in pages: 25600 pages of 4096 bytes give 100.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

#if DESKTOP_BENCH_COUNTS_MALLOC
// glibc's allocator under its own names: the symbols below, defined in the executable, take the
// place of the C library's for every shared library too (the GL driver's included), count and
// hand on. free needs no counting and stays the C library's.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  // The alignment must be a power of two no smaller than a pointer: 24 & 23 is 16, so 24 is
  // refused, uncounted and with out untouched.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  void* block = __libc_memalign(alignment, size);
  // A null block for size zero is a valid result and is stored.
  if (!block && size != 0) return ENOMEM;
  *out = block;
  return 0;
}
}
#endif
