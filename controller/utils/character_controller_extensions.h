#pragma once

#include "engine/math/vector3.h"
#include "engine/physics/character_controller.h"

// Two operations on the player's capsule.
class CharacterControllerExtensions {
 public:
  // Teleports the capsule's object to `target` and brings the physics world up to date at once,
  // so the next capsule move starts from there. Velocities live in the movement and stay.
  static void Transfer(engine::CharacterController& characterController, engine::Vector3 target);
  // The bottom centre of the capsule, from its world bounds.
  static engine::Vector3 GetUnderPosition(const engine::CharacterController& characterController);
};
