#pragma once

#include <functional>
#include <string>

#include "controller/move/core/player.h"
#include "engine/core/scene_manager.h"
#include "engine/input/key_code.h"
#include "engine/math/vector3.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/run_flow/game_manager.h"
#include "scenes/game/game_layout.h"
#include "tests/support/engine_test.h"

namespace scenes_testing {

// The game's build list with the game scene loaded, driven only through the devices: keys held
// and released, mouse motion. The run's state is read, never written.
class GameTest : public testing_support::SceneTest {
 protected:
  GameTest();
  ~GameTest() override;

  // Replaces the game scene of the build list by one whose run controller has the given
  // editor values (the test settings a designer ticks in the scene), set before it wakes.
  void ConfigureGame(std::function<void(GameManager&)> configure);

  // Loads scene `index` of the build list now and runs one frame.
  void Load(int index);
  void LoadGame() { Load(1); }

  GameManager& Game() const;
  AnomaliesManager& Anomalies() const;
  engine::GameObject& PlayerObject() const;
  engine::Vector3 PlayerPosition() const;
  // The body's heading in degrees, 0..360.
  float PlayerYaw() const;

  void Hold(engine::KeyCode key) { systems.Input().PressKey(key); }
  void Release(engine::KeyCode key) { systems.Input().ReleaseKey(key); }
  // Walks forward towards a point on the floor, steering by mouse motion, until within `radius`.
  bool WalkTo(engine::Vector3 target, float radius = 0.35f, float seconds = 20.0f);
  // The same, stopping early (and answering true) once `stop` says so.
  bool WalkTo(engine::Vector3 target, float radius, float seconds,
              const std::function<bool()>& stop);
  // From the entrance corridor's run: on through the restroom to the far exit volume. True once
  // the counter moved on or the run restarted.
  bool CrossToTheFarExit();
  // From the entrance corridor's run: back out through the entrance volume.
  bool TurnBackThroughTheEntrance();
  // One right judgement: on through the far exit in a normal room, back out through the
  // entrance in a room with an anomaly.
  bool JudgeRightly() {
    return Game().hasAnomaly ? TurnBackThroughTheEntrance() : CrossToTheFarExit();
  }
  // Once the end area is open: on through the exit corridor's last leg into its trigger. True
  // once the player entered it.
  bool WalkIntoTheEndArea();

  int ToiletId() const { return Game().ToiletId(); }
  std::string CounterText() const;
  // The lap board inside the room, above the far exit.
  std::string RoomCounterText() const;
  // How often that exact line was logged.
  int LogCount(const std::string& message) const;
};

}  // namespace scenes_testing
