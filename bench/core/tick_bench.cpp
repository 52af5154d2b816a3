/*
 * Times engine ticks over a scene of behaviours that do no work, so what remains is the engine's
 * cost of running them.
 */
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace {

class Idle : public engine::Behaviour {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

// One frame of a scene with `count` behaviours whose Update does nothing.
void BM_TickIdleBehaviours(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  // The library may call this function repeatedly while choosing an iteration count, so each call
  // starts from a reset.
  engine::SceneManager::Reset();
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) scene.CreateGameObject("idle").AddComponent<Idle>();
  engine::Runtime runtime;
  for (int i = 0; i < 10; ++i) runtime.Tick(1.0f / 60.0f);  // past Start: the steady state
  {
    // Scoped so the report's lifetime ends with the loop, before the calls below.
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) runtime.Tick(1.0f / 60.0f);
  }
  // With 1000 behaviours, one tick counts as 1000 items.
  state.SetItemsProcessed(state.iterations() * count);
  engine::SceneManager::Reset();
}
BENCHMARK(BM_TickIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
