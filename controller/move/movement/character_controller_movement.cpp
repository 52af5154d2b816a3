/*
 * Keeps a horizontal velocity and a vertical speed between frames and turns them into one capsule
 * displacement. The states call MoveHorizontal and MoveVertical first, which only store values;
 * MoveUpdate then applies gravity and moves the capsule. Whether the capsule is grounded decides
 * if a new horizontal request is taken or the take-off velocity carries on.
 */
#include "controller/move/movement/character_controller_movement.h"

#include "engine/core/time.h"

using engine::Vector3;

CharacterControllerMovement::CharacterControllerMovement(
    engine::Transform& player, engine::CharacterController& characterController,
    const PlayerData& playerData)
    : _characterController(&characterController), _player(&player), _playerData(&playerData) {}

void CharacterControllerMovement::MoveHorizontal(Vector3 direction, float speed) {
  if (direction.SqrMagnitude() < 0.0001f) {
    _moveDirection = Vector3::Zero();
    _lastDirection = Vector3::Zero();
    _lastSpeed = 0.0f;
    return;
  }
  const Vector3 normalized = direction.Normalized();
  // A request made in the air is dropped, which keeps the take-off velocity. For input (0.3, 0,
  // 0.4) at speed 5 on the ground, the direction becomes (0.6, 0, 0.8) and the velocity (3, 0, 4)
  // before it is turned into the body's frame.
  if (_characterController->IsGrounded() || _isLockGravity) {
    _lastDirection = normalized;
    _lastSpeed = speed;
    _moveDirection = _player->TransformDirection({normalized.x, 0.0f, normalized.z}) * speed;
  }
}

void CharacterControllerMovement::MoveVertical(Vector3 direction, float speed) {
  _verticalDirection = direction.Normalized().y * speed;
}

void CharacterControllerMovement::MoveUpdate() {
  // Gravity comes first, so that the move already uses this frame's vertical speed.
  Gravity();
  _characterController->Move(GetPlayerDirection());
}

void CharacterControllerMovement::Gravity() {
  if (_isLockGravity) return;
  if (_characterController->IsGrounded()) {
    // The landing frame (or the first grounded one): press onto the floor. Later grounded frames
    // leave the vertical speed alone, so a jump's upward speed lasts until lift-off.
    if (!_isGrounded) _verticalDirection = -0.01f;
    _isGrounded = true;
    return;
  }
  // Cleared in the air so that the next grounded frame counts as a landing and resets the speed
  // gathered while falling.
  _isGrounded = false;
  _verticalDirection -= _playerData->Gravity() * engine::Time::DeltaTime();
}

Vector3 CharacterControllerMovement::GetPlayerDirection() const {
  const float dt = engine::Time::DeltaTime();
  if (_characterController->IsGrounded() || !_playerData->AirControl() || _isLockGravity) {
    return Vector3{_moveDirection.x, _verticalDirection, _moveDirection.z} * dt;
  }
  // The stored direction is in the body's frame and is turned by the body's present rotation every
  // frame, so turning in the air bends the path while the speed stays that of the last ground
  // request.
  const Vector3 turned = _player->TransformDirection(_lastDirection);
  return Vector3{turned.x * _lastSpeed, _verticalDirection, turned.z * _lastSpeed} * dt;
}
