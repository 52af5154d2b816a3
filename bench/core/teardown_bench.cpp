#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace {

// Subscribes nothing and does nothing: the cost measured is the engine's own bookkeeping.
class Prop : public engine::Behaviour {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

// `roots` root objects, each with `childrenPerRoot` children; every object has one behaviour.
void BuildRoom(engine::Scene& scene, int roots, int childrenPerRoot) {
  for (int r = 0; r < roots; ++r) {
    engine::GameObject& root = scene.CreateGameObject("root");
    root.AddComponent<Prop>();
    for (int c = 0; c < childrenPerRoot; ++c) {
      scene.CreateGameObject("part", &root.transform()).AddComponent<Prop>();
    }
  }
}

// What a game over does: the scene of `range(0)` objects (half roots, half their children) is
// unloaded and built again.
void BM_ReloadScene(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::SceneManager::Reset();
  const auto objects = static_cast<int>(state.range(0));
  engine::SceneManager::AddToBuild(
      "Room", [objects](engine::Scene& scene) { BuildRoom(scene, objects / 2, 1); });
  engine::SceneManager::LoadSceneNow(0);
  for (auto _ : state) engine::SceneManager::LoadSceneNow(0);
  state.SetItemsProcessed(state.iterations() * objects);
  engine::SceneManager::Reset();
}
BENCHMARK(BM_ReloadScene)->Arg(2000)->Unit(benchmark::kMillisecond);

// Unloading alone: `range(0)` root objects with no children.
void BM_UnloadRoots(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  const auto roots = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneManager::Reset();
    engine::SceneManager::AddToBuild("Room",
                                     [roots](engine::Scene& scene) { BuildRoom(scene, roots, 0); });
    engine::SceneManager::LoadSceneNow(0);
    state.ResumeTiming();
    engine::SceneManager::Reset();
  }
  state.SetItemsProcessed(state.iterations() * roots);
}
BENCHMARK(BM_UnloadRoots)->Arg(4000)->Unit(benchmark::kMillisecond);

// `range(0)` root objects destroyed in one frame, among as many that stay.
void BM_DestroyInOneFrame(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::SceneManager::Reset();
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  BuildRoom(scene, static_cast<int>(state.range(0)), 0);
  engine::Runtime runtime;
  const auto count = static_cast<int>(state.range(0));
  std::vector<engine::GameObject*> doomed;
  for (auto _ : state) {
    state.PauseTiming();
    doomed.clear();
    for (int i = 0; i < count; ++i) {
      engine::GameObject& go = scene.CreateGameObject("doomed");
      go.AddComponent<Prop>();
      doomed.push_back(&go);
    }
    runtime.Tick(1.0f / 60.0f);
    for (engine::GameObject* go : doomed) engine::Destroy(*go);
    state.ResumeTiming();
    scene.FlushDestroyed();
  }
  state.SetItemsProcessed(state.iterations() * count);
  engine::SceneManager::Reset();
}
BENCHMARK(BM_DestroyInOneFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
