/*
 * Times the tween library in its steady state, under churn and while a scene unloads. Setup
 * empties the scene and the library and makes the objects; a benchmark then starts its tweens, and
 * the steady-state ones leave the timing of Tween::Advance to MeasureFrames. The tweens loop
 * without end, so the number running holds from frame to frame. Scene and library are global
 * state, so each benchmark ends with Teardown.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace {

using engine::Tween;

constexpr float kFrame = 1.0f / 60.0f;

// A scene of `count` objects and a clean library with room for them.
std::vector<engine::Transform*> Setup(int count) {
  engine::Debug::SetConsoleEnabled(false);
  engine::SceneManager::Reset();
  engine::Random::InitState(1);
  Tween::Reset();
  Tween::Reserve(count);
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  std::vector<engine::Transform*> transforms;
  transforms.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) transforms.push_back(&scene.CreateGameObject("t").transform());
  return transforms;
}

// Call it while the benchmark's vectors and counters still exist, since tween callbacks hold
// references to them. The tweens are dropped before the objects they move.
void Teardown() {
  Tween::Reset();
  engine::SceneManager::Reset();
}

// Measures one frame of the library: everything already running, so the steady state.
void MeasureFrames(benchmark::State& state, int running) {
  for (int i = 0; i < 10; ++i) Tween::Advance(kFrame, kFrame);
  {
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) Tween::Advance(kFrame, kFrame);
  }
  // Items are the tweens asked for; the running counter shows how many are really alive.
  state.SetItemsProcessed(state.iterations() * running);
  state.counters["running"] = static_cast<double>(Tween::ActiveCount());
}

void BM_AdvanceMoves(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (engine::Transform* t : Setup(count)) {
    Tween::LocalMove(*t, {1, 2, 3}, 1.0f).SetLoops(-1, engine::LoopType::kYoyo);
  }
  MeasureFrames(state, count);
  Teardown();
}
BENCHMARK(BM_AdvanceMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_AdvanceFloats(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  // These tweens need no objects. With nothing reserved, the library may grow while they are
  // created, which is before counting starts.
  Setup(0);
  // Sized once: the callbacks keep references to the elements, which a reallocation would leave
  // dangling.
  std::vector<float> values(static_cast<std::size_t>(count));
  for (float& v : values) {
    Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
        .SetLoops(-1, engine::LoopType::kYoyo)
        .OnUpdate([&v] { benchmark::DoNotOptimize(v); });
  }
  MeasureFrames(state, count);
  Teardown();
}
BENCHMARK(BM_AdvanceFloats)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What a busy room looks like, scaled up: moves, rotations, shakes, fades and repeating timers.
void BM_AdvanceMixed(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const std::vector<engine::Transform*> transforms = Setup(count);
  // One slot per object, though just every fifth is used, so that i indexes both vectors.
  std::vector<float> alphas(static_cast<std::size_t>(count));
  int expiries = 0;
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = *transforms[static_cast<std::size_t>(i)];
    // Five kinds in equal parts: 10000 objects give 2000 of each.
    switch (i % 5) {
      case 0:
        Tween::MoveY(t, 0.3f, 0.2f).SetEase(engine::Ease::kOutBack).SetLoops(-1);
        break;
      case 1:
        Tween::LocalRotate(t, {0, 260, 0}, 1.0f).SetEase(engine::Ease::kOutCirc).SetLoops(-1);
        break;
      case 2:
        Tween::ShakeScale(t, 10.0f, {0.02f, 0.01f, 0.02f}, 10, 90, false)
            .SetLoops(-1, engine::LoopType::kYoyo);
        break;
      case 3: {
        float& a = alphas[static_cast<std::size_t>(i)];
        Tween::To([&a] { return a; }, [&a](float v) { a = v; }, 1.0f, 2.0f)
            .SetEase(engine::Ease::kLinear)
            .SetUnscaled()
            .SetLoops(-1, engine::LoopType::kYoyo);
        break;
      }
      default:
        // 0.2 s is about 12 frames, and the timers start together, so their expiries bunch in the
        // same frames. SetId ties the timer to the object, which DelayedCall is not given.
        Tween::DelayedCall(0.2f, [&expiries] { ++expiries; }).SetLoops(-1).SetId(&t);
        break;
    }
  }
  MeasureFrames(state, count);
  benchmark::DoNotOptimize(expiries);
  Teardown();
}
BENCHMARK(BM_AdvanceMixed)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Churn: every frame 100 tweens are killed by key and 100 new ones take their slots.
void BM_RestartEveryFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const std::vector<engine::Transform*> transforms = Setup(count);
  for (engine::Transform* t : transforms) Tween::LocalMove(*t, {1, 0, 0}, 1.0f).SetLoops(-1);
  for (int i = 0; i < 10; ++i) Tween::Advance(kFrame, kFrame);
  std::size_t next = 0;
  int completes = 0;
  {
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) {
      for (int i = 0; i < 100; ++i) {
        engine::Transform& t = *transforms[next];
        // Takes the objects in turn: with 1000, each comes round after 10 frames, well before its
        // 1 s move ends. The list must not be empty, as its size is the divisor.
        next = (next + 1) % transforms.size();
        // Kill goes first, since the new tween has the same key and would be removed with the old
        // one.
        Tween::Kill(&t);
        Tween::LocalMove(t, {1, 0, 0}, 1.0f).SetLoops(-1).OnComplete([&completes] { ++completes; });
      }
      Tween::Advance(kFrame, kFrame);
    }
  }
  benchmark::DoNotOptimize(completes);
  state.counters["running"] = static_cast<double>(Tween::ActiveCount());
  Teardown();
}
BENCHMARK(BM_RestartEveryFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Unloading a scene of `range(0)` root objects, each moved by one tween: every destroyed object
// tells the library to drop what is keyed on it.
void BM_UnloadRootsWithATweenEach(benchmark::State& state) {
  const auto roots = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (engine::Transform* t : Setup(roots)) Tween::LocalMove(*t, {1, 0, 0}, 1.0f).SetLoops(-1);
    state.ResumeTiming();
    // The tweens are still alive here, so dropping them is part of the timed work; Setup's own
    // resets fall in the paused part.
    engine::SceneManager::Reset();
  }
  state.SetItemsProcessed(state.iterations() * roots);
  // Read before Teardown clears the library, so it shows how many tweens outlived their objects in
  // the last iteration.
  state.counters["running"] = static_cast<double>(Tween::ActiveCount());
  Teardown();
}
BENCHMARK(BM_UnloadRootsWithATweenEach)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
