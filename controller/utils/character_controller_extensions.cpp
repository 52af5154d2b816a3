/*
 * Moves a character capsule directly and finds the point at its feet.
 */
#include "controller/utils/character_controller_extensions.h"

#include "engine/core/transform.h"
#include "engine/physics/physics.h"

void CharacterControllerExtensions::Transfer(engine::CharacterController& characterController,
                                             engine::Vector3 target) {
  characterController.transform().SetPosition(target);
  engine::Physics::SyncTransforms();
}

engine::Vector3 CharacterControllerExtensions::GetUnderPosition(
    const engine::CharacterController& characterController) {
  const engine::Bounds bounds = characterController.WorldBounds();
  // Extents are half sizes: a centre at y 1.0 with extents.y 0.9 puts the bottom at 0.1.
  return {bounds.center.x, bounds.center.y - bounds.extents.y, bounds.center.z};
}
