// The game scene headless: one frame during a lap, and the reload that follows a game over.
// Goals: a frame within 0.25 ms (median, on two cores: taskset -c 0-1) with no heap allocation
// once steady; a reload within 50 ms. Also one fixed step of the room's physics world alone.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/debug.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/key_code.h"
#include "engine/physics/physics_world.h"
#include "engine/systems/engine_systems.h"
#include "game/run_flow/game_manager.h"
#include "scenes/build_list/build_list.h"
#include "scenes/game/game_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game scene with an anomaly whose prop runs for as long as it is on: the flamethrower
// trembles on an endless tween.
void RegisterGameWithATremblingFlamethrower() {
  engine::SceneManager::ClearBuild();
  engine::SceneManager::AddToBuild("Home", [](engine::Scene&) {});
  engine::SceneManager::AddToBuild("Game", [](engine::Scene& scene) {
    BuildGameScene(scene);
    for (GameManager* game : scene.FindObjectsByType<GameManager>()) {
      game->forceTriggerAnomaly = true;
      game->selectedAnomalyToForce = AnomaliesManager::AnomalyType::Flamethrower;
    }
  });
}

// The game scene with the player walking on (W held) for two seconds: the steady state of a lap.
// `registerScenes` fills the build list before "Game" (index 1) is loaded.
class WalkingGame {
 public:
  template <class RegisterScenes>
  explicit WalkingGame(RegisterScenes&& registerScenes) : systems(runtime) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::InitState(7);
    engine::Screen::SetSize(1280, 720);
    registerScenes();
    engine::SceneManager::LoadSceneNow(1);
    systems.Input().PressKey(engine::KeyCode::kW);
    for (int i = 0; i < 120; ++i) runtime.Tick(kFrame);
  }
  ~WalkingGame() {
    systems.Input().ReleaseKey(engine::KeyCode::kW);
    engine::SceneManager::Reset();
  }
  WalkingGame(const WalkingGame&) = delete;
  WalkingGame& operator=(const WalkingGame&) = delete;

  engine::Runtime runtime;
  engine::EngineSystems systems;
};

// The player walks on through the entrance corridor while the walker's scene runs.
void BM_GameFrameDuringALap(benchmark::State& state) {
  WalkingGame game(RegisterGameWithATremblingFlamethrower);
  bench_support::AllocationReport allocations(state);
  for (auto _ : state) game.runtime.Tick(kFrame);
}
BENCHMARK(BM_GameFrameDuringALap)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One fixed step of the physics world of the normal room (its colliders, the player's character
// controller walking, every trigger volume), once the player has walked for two seconds.
void BM_GamePhysicsStep(benchmark::State& state) {
  WalkingGame game([] {
    engine::SceneManager::ClearBuild();
    scenes::RegisterBuildList();
  });
  engine::PhysicsWorld& world =
      engine::SceneManager::GetActiveScene().Service<engine::PhysicsWorld>();
  const float step = engine::Time::FixedDeltaTime();
  for (auto _ : state) world.Step(step);
}
BENCHMARK(BM_GamePhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A game over's follow-up: the game scene torn down and built and woken again.
void BM_GameOverReload(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::Screen::SetSize(1280, 720);
  engine::Runtime runtime;
  engine::EngineSystems systems(runtime);
  engine::SceneManager::ClearBuild();
  scenes::RegisterBuildList();
  engine::SceneManager::LoadSceneNow(1);
  runtime.Tick(kFrame);
  for (auto _ : state) {
    engine::SceneManager::LoadSceneNow(1);
    runtime.Tick(kFrame);
  }
  engine::SceneManager::Reset();
}
BENCHMARK(BM_GameOverReload)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
