#include "engine/physics/bullet_allocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

std::atomic<std::int64_t> g_allocations{0};

// The same malloc and free as Bullet's defaults, so blocks allocated before the switch are
// still freed correctly after it.
void* CountedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

void CountedFree(void* block) {
  std::free(block);
}

}  // namespace

std::int64_t BulletAllocations() {
  return g_allocations.load(std::memory_order_relaxed);
}

void RouteBulletAllocations() {
  static std::once_flag routed;
  std::call_once(routed, [] { btAlignedAllocSetCustom(CountedAlloc, CountedFree); });
}

}  // namespace engine
