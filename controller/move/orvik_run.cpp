/*
 * The running step: after the base step it moves at running speed, or returns to walking when the
 * move input or sprint ends, and publishes Run on the ground.
 */
#include "controller/move/orvik_run.h"

#include "controller/move/core/player.h"
#include "controller/move/orvik_movement.h"

void OrvikRun::Tick() {
  PlayerGroundedState::Tick();
  const engine::Vector2 move = player->Input().MoveDirection();
  if (move.SqrMagnitude() < 0.0001f) {
    // No horizontal request is made here, so the running velocity stands until the walking state's
    // next step passes on the input.
    stateMachine->ChangeState(&stateMachine->MovementState());
  } else {
    player->Movement().MoveHorizontal({move.x, 0.0f, move.y}, playerData->RunSpeed());
  }
  if (!player->Input().IsSprint()) stateMachine->ChangeState(&stateMachine->MovementState());
  if (!player->CharacterController().IsGrounded()) return;
  if (move.SqrMagnitude() >= 1e-10f) player->ChangeMoveCondition(MoveConditions::Run);
}
