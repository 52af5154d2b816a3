#pragma once

#include "controller/input/player_input/i_player_input.h"
#include "engine/core/transform.h"

class PlayerInputTuner;

// The body's yaw: a target angle that the horizontal look input moves, and the body eased
// towards it at the horizontal smoothing speed. It has no step of its own: the movement states
// call UpdatePlayerRotation once per frame. The target is never wrapped, so it grows without
// bound while the player keeps turning one way.
class OrvikPlayerRotation {
 public:
  // Starts from the body's current world yaw (0..360).
  OrvikPlayerRotation(engine::Transform& playerTransform, IPlayerInput& playerInput,
                      PlayerInputTuner& playerInputTuner);

  void UpdatePlayerRotation();

  // The target yaw, degrees.
  float GetRotation() const { return LookDirection; }
  void SetRotation(float angle) { LookDirection = angle; }

 private:
  float LookDirection = 0.0f;
  IPlayerInput* _playerInput;
  PlayerInputTuner* _playerInputTuner;
  engine::Transform* _playerTransform;
};
