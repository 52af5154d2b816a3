/*
 * Builds the controller test room as the active scene, then drives its player through simulated
 * keys and frame ticks and measures where its feet end up. Load must come before Feet, Place or
 * HorizontalDistanceOver, because they follow the pointers it puts in `room`.
 */
#include "tests/controller/support/controller_test.h"

#include <string>

#include "engine/core/platform.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace controller_test {

ControllerTest::ControllerTest() {
  engine::Screen::SetSize(1280, 720);
}

ControllerScene& ControllerTest::Load(ControllerSceneOptions options) {
  // A fresh build-list entry per call: each load builds with its own options.
  sceneName = "ControllerRoom" + std::to_string(++_loads);
  LoadScene(sceneName,
            [this, options](engine::Scene& scene) { room = BuildControllerScene(scene, options); });
  // Drops what an earlier room recorded; since the subscription follows the load, conditions
  // published while loading are not captured.
  conditions.clear();
  room.player->OnMoveCondition.Subscribe(
      [this](MoveConditions condition) { conditions.push_back(condition); });
  return room;
}

void ControllerTest::Tap(engine::KeyCode key) {
  Hold(key);
  Tick();
  Let(key);
  Tick();
}

engine::Vector3 ControllerTest::Feet() const {
  return room.playerObject->transform().Position() - engine::Vector3{0, Layout::kFeetToCentre, 0};
}

void ControllerTest::Place(engine::Vector3 feet, float yaw) {
  room.player->SetPosition(feet + engine::Vector3{0, Layout::kFeetToCentre, 0});
  room.playerObject->transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  if (room.player->playerRotation) room.player->SetRotation(yaw);
  // Ten frames let the player settle, and the conditions they raise are then discarded so a test
  // sees only its own.
  Tick(10);
  conditions.clear();
}

float ControllerTest::HorizontalDistanceOver(float seconds) {
  const engine::Vector3 before = Feet();
  Advance(seconds);
  engine::Vector3 moved = Feet() - before;
  moved.y = 0;
  return moved.Magnitude();
}

}  // namespace controller_test
