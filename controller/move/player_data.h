#pragma once

#include "controller/move/player_states.h"
#include "engine/media/audio_clip.h"

// The player's tuning record: a data asset made with the scene and shared (read-only) by the
// player, its movement and its states. A new record walks at speed 0 with nothing but Move
// available; the scene gives the real values through the setters, as an editor would.
class PlayerData {
 public:
  PlayerStates AvailablePlayerStates() const { return _availablePlayerStates; }
  // Units per second.
  float WalkSpeed() const { return _walkSpeed; }
  // Units per second squared.
  float Gravity() const { return _gravity; }
  // Whether the momentum turns with the body while airborne.
  bool AirControl() const { return _airControl; }
  float RunSpeed() const { return _runSpeed; }
  // The upward speed given at the jump, units per second.
  float JumpForce() const { return _jumpForce; }
  // Played at the jump; may be absent.
  const engine::AudioClipPtr& JumpSFX() const { return _jumpSFX; }
  // Length of the jump's ground probe below the capsule.
  float UnderRayDistance() const { return _underRayDistance; }

  // True when every flag of `state` is available (so the empty set always is).
  bool IsAvailableState(PlayerStates state) const {
    return (state & _availablePlayerStates) == state;
  }

  void SetAvailablePlayerStates(PlayerStates states) { _availablePlayerStates = states; }
  void SetWalkSpeed(float speed) { _walkSpeed = speed; }
  void SetGravity(float gravity) { _gravity = gravity; }
  void SetAirControl(bool airControl) { _airControl = airControl; }
  void SetRunSpeed(float speed) { _runSpeed = speed; }
  void SetJumpForce(float force) { _jumpForce = force; }
  void SetJumpSFX(engine::AudioClipPtr clip) { _jumpSFX = std::move(clip); }
  void SetUnderRayDistance(float distance) { _underRayDistance = distance; }

 private:
  PlayerStates _availablePlayerStates = PlayerStates::Move;
  float _walkSpeed = 0.0f;
  float _gravity = 0.0f;
  bool _airControl = false;
  float _runSpeed = 0.0f;
  float _jumpForce = 0.0f;
  engine::AudioClipPtr _jumpSFX;
  float _underRayDistance = 0.1f;
};
