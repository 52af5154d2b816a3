/*
 * The walking step: the base turns the body and handles falling and landing, then the move input
 * is passed on at walking speed, and on the ground the condition and a change to running are
 * settled.
 */
#include "controller/move/orvik_movement.h"

#include "controller/move/core/player.h"
#include "controller/move/orvik_run.h"

void OrvikMovement::Tick() {
  PlayerGroundedState::Tick();
  const engine::Vector2 move = player->Input().MoveDirection();
  player->Movement().MoveHorizontal({move.x, 0.0f, move.y}, playerData->WalkSpeed());
  // Leaving here keeps the Fall condition that the base step has just published, and holds back
  // sprinting until the capsule is grounded.
  if (!player->CharacterController().IsGrounded()) return;
  player->ChangeMoveCondition(move.SqrMagnitude() >= 1e-10f ? MoveConditions::Walk
                                                            : MoveConditions::Idle);
  // Without a run state the pointer is null, the change is refused and walking goes on.
  if (player->Input().IsSprint()) stateMachine->ChangeState(stateMachine->RunState());
}
