#pragma once

#include <cstdint>

namespace engine {

// Heap allocations Bullet has made since its allocator was routed through the engine, which the
// first physics world does. Bullet allocates with malloc behind its own aligned allocator, out of
// sight of an operator new counter; benchmarks read this to show what the physics step costs.
std::int64_t BulletAllocations();

// Routes Bullet's allocations through the counting allocator (once; later calls do nothing).
void RouteBulletAllocations();

}  // namespace engine
