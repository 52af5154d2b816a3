#pragma once

#include <string>
#include <vector>

#include "controller/move/move_conditions.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/math/vector3.h"
#include "tests/controller/support/controller_scene.h"
#include "tests/support/engine_test.h"

namespace controller_test {

// Every engine subsystem on a 1280 x 720 screen, the controller test room, and the devices
// driven only through the input feed (keys, mouse, fingers), which the UI event system turns
// into the touch controls' pointer events.
class ControllerTest : public testing_support::SceneTest {
 protected:
  ControllerTest();

  // Builds the room as the active scene and records every move condition the player publishes.
  ControllerScene& Load(ControllerSceneOptions options = {});

  engine::InputSystem& Feed() { return systems.Input(); }
  void Hold(engine::KeyCode key) { Feed().PressKey(key); }
  void Let(engine::KeyCode key) { Feed().ReleaseKey(key); }
  // Down in one frame, up in the next.
  void Tap(engine::KeyCode key);

  engine::Vector3 Feet() const;
  // Teleports the player's feet to `feet`, facing `yaw` at once, and lets it settle.
  void Place(engine::Vector3 feet, float yaw = 0.0f);
  // Horizontal distance covered while ticking for `seconds`.
  float HorizontalDistanceOver(float seconds);

  ControllerScene room;
  std::vector<MoveConditions> conditions;
  // The build-list name of the room last loaded.
  std::string sceneName;

 private:
  int _loads = 0;
};

}  // namespace controller_test
