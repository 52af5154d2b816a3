#pragma once

#include "controller/move/movement/i_movement.h"
#include "controller/move/player_data.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"

// Moves the player's capsule: the states' horizontal request (direction only: a half-deflected
// stick moves at full speed) becomes a world velocity while grounded; in the air that velocity
// stays (or, with air control, the last ground direction turns with the body); gravity pulls
// while airborne, and a landing presses the capsule down with 0.01 units per second. One
// capsule move per frame; nothing is allocated on the way.
class CharacterControllerMovement final : public IMovement {
 public:
  CharacterControllerMovement(engine::Transform& player,
                              engine::CharacterController& characterController,
                              const PlayerData& playerData);

  bool IsLockGravity() const override { return _isLockGravity; }
  void SetIsLockGravity(bool isLockGravity) override { _isLockGravity = isLockGravity; }
  // A direction shorter than 0.01 stops horizontal motion at once, also in the air.
  void MoveHorizontal(engine::Vector3 direction, float speed) override;
  // The vertical speed becomes (y of the normalised direction) x speed; zero cancels it.
  void MoveVertical(engine::Vector3 direction, float speed) override;
  void MoveUpdate() override;

  // The world velocity asked for on the ground, the vertical speed (positive up) and the last
  // ground direction and speed (the direction in the player's frame).
  engine::Vector3 MoveDirection() const { return _moveDirection; }
  float VerticalDirection() const { return _verticalDirection; }
  engine::Vector3 LastDirection() const { return _lastDirection; }
  float LastSpeed() const { return _lastSpeed; }

 private:
  void Gravity();
  // This frame's displacement.
  engine::Vector3 GetPlayerDirection() const;

  bool _isLockGravity = false;
  engine::CharacterController* _characterController;
  engine::Transform* _player;
  engine::Vector3 _moveDirection;
  const PlayerData* _playerData;
  bool _isGrounded = false;
  float _verticalDirection = 0.0f;
  engine::Vector3 _lastDirection;
  float _lastSpeed = 0.0f;
};
