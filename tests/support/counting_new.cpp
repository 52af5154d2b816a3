/*
 * Counts calls to operator new per thread and for the process, with malloc and free doing the real
 * work. The plain forms throw on failure and the nothrow forms return null; both count first, so
 * failed requests are included.
 */
#include "tests/support/counting_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

thread_local std::int64_t t_calls = 0;
std::atomic<std::int64_t> g_calls{0};

void Count() {
  ++t_calls;
  // Relaxed order is enough, as the total guards no other data.
  g_calls.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
  Count();
  // malloc(0) may return null, which would look like a failure, so zero asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
  Count();
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

std::int64_t counting_new::OnThisThread() {
  return t_calls;
}

std::int64_t counting_new::InProcess() {
  return g_calls.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
