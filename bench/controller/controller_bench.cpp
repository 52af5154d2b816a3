#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "controller/input/player_input/old_player_input_handler.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/key_code.h"
#include "engine/systems/engine_systems.h"
#include "tests/controller/support/controller_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The controller test room under keyboard and mouse, the player walking in a tight circle: W
// held and the mouse moving 10 pixels a frame (a 6 degree turn), so the body turns, the
// camera bobs and raises its steps, and the capsule moves every frame.
class Room {
 public:
  Room() : _systems(_runtime) {
    engine::Debug::SetConsoleEnabled(false);
    engine::SceneManager::Reset();
    engine::Screen::SetSize(1280, 720);
    engine::SceneManager::AddToBuild("ControllerBench", [this](engine::Scene& scene) {
      room = controller_test::BuildControllerScene(scene);
    });
    engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("ControllerBench"));
    room.cameraAnimation->OnStep.Subscribe([this] { ++steps; });
    _systems.Input().PressKey(engine::KeyCode::kW);
    // Warm up: the walk, the turn and a few steps, so every buffer has grown.
    for (int i = 0; i < 240; ++i) Frame();
  }
  ~Room() { engine::SceneManager::Reset(); }

  void Frame() {
    _systems.Input().MoveMouseBy({10, 0});
    _runtime.Tick(kFrame);
  }
  // Only the controller's own steps of a frame, in the order the room runs them.
  void ControllerStep() {
    room.player->Update();
    keyboard->Update();
    room.cameraRotation->Update();
    room.cameraAnimation->Update();
  }

  controller_test::ControllerScene room;
  OldPlayerInputHandler* keyboard = nullptr;
  long steps = 0;

 private:
  engine::Runtime _runtime;
  engine::EngineSystems _systems;
};

// A whole engine frame of the room: input, UI events, physics, the player's state step,
// rotations and capsule move, camera animation.
void BM_ControllerFrame(benchmark::State& state) {
  Room room;
  const long stepsBefore = room.steps;
  {
    bench_support::AllocationReport report(state);
    for (auto _ : state) room.Frame();
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(room.steps - stepsBefore) /
                                                 (state.iterations() * kFrame));
}
BENCHMARK(BM_ControllerFrame);

// The controller alone: the player's state step and capsule move, the keyboard handler, the
// camera pitch and the camera animation's blend.
void BM_ControllerStep(benchmark::State& state) {
  Room room;
  room.keyboard = room.room.tuner->gameObject().GetComponent<OldPlayerInputHandler>();
  bench_support::AllocationReport report(state);
  for (auto _ : state) room.ControllerStep();
}
BENCHMARK(BM_ControllerStep);

}  // namespace
