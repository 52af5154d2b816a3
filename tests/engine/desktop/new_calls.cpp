/*
 * Counts calls of operator new per thread: the throwing forms share one helper and the nothrow
 * forms another, and both helpers raise the counter before they allocate, so a failed call counts
 * too. Nothing lowers the counter, so the calls made by a stretch of code are the difference
 * between two readings.
 */
#include "tests/engine/desktop/new_calls.h"

#include <cstdlib>
#include <new>

// The replaced operators hand on to malloc and free, so the sanitizers still see every block.
namespace {

thread_local std::int64_t t_newCalls = 0;

void* Allocate(std::size_t size) {
  ++t_newCalls;
  // malloc(0) may return null, which would look like exhaustion here, so a request for 0 bytes
  // asks for 1.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
  ++t_newCalls;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

std::int64_t desktop_tests::NewCallsOnThisThread() {
  return t_newCalls;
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
