#include "controller/move/orvik_jump.h"

#include "controller/move/core/player.h"
#include "controller/move/orvik_movement.h"
#include "controller/utils/character_controller_extensions.h"
#include "engine/physics/physics.h"

void OrvikJump::Enter() {
  playerFall = false;
  // Negated, so that the first comparison in Tick fails unless the height is exactly 0.
  oldPlayerPositionY = -player->transform().Position().y;
  if (!Jump()) stateMachine->ChangeState(&stateMachine->MovementState());
}

bool OrvikJump::Jump() {
  if (!IsGround()) return false;
  player->Movement().MoveVertical(engine::Vector3::Up(), playerData->JumpForce());
  player->ChangeMoveCondition(MoveConditions::Jump);
  PlaySound(playerData->JumpSFX());
  return true;
}

bool OrvikJump::IsGround() const {
  // Ray queries skip trigger volumes, and that is what a ground probe wants: a trigger is no
  // floor, and the player often stands inside one (the room's lap triggers), so counting it
  // would let the player jump off thin air.
  //
  // The ray starts a little inside the capsule (which it then ignores, as it ignores whatever it
  // starts in) and reaches as far below the bottom as UnderRayDistance: started on the bottom
  // itself, it would miss the floor whenever the capsule rests right on it (placed there, not
  // yet moved), since a ray ignores the surface it starts on.
  constexpr float kLift = 0.02f;
  const engine::Vector3 bottom =
      CharacterControllerExtensions::GetUnderPosition(player->CharacterController());
  return engine::Physics::Raycast(bottom + engine::Vector3{0.0f, kLift, 0.0f},
                                  engine::Vector3::Down(), playerData->UnderRayDistance() + kLift);
}

void OrvikJump::Tick() {
  PlayerGroundedState::Tick();
  const float height = player->transform().Position().y;
  // No vertical progress in the last frame (a low ceiling): stop rising.
  if (height == oldPlayerPositionY) player->Movement().MoveVertical(engine::Vector3::Zero(), 1.0f);
  const bool grounded = player->CharacterController().IsGrounded();
  if (grounded && playerFall) stateMachine->ChangeState(&stateMachine->MovementState());
  if (!grounded) playerFall = true;
  oldPlayerPositionY = height;
}
