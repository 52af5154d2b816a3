/*
 * The step shared by walking, running and jumping, plus the jump listener that walking and running
 * hold while they are current. The derived states call this Tick first and then add their own
 * movement.
 */
#include "controller/move/player_grounded_state.h"

#include "controller/move/core/player.h"
#include "controller/move/core/player_state_machine.h"
#include "controller/move/orvik_jump.h"

void PlayerGroundedState::Tick() {
  playerRotation->UpdatePlayerRotation();
  if (!player->CharacterController().IsGrounded()) {
    player->ChangeMoveCondition(MoveConditions::Fall);
  } else if (player->CurrentMoveCondition() == MoveConditions::Fall) {
    // Published only out of Fall, so once per landing. Walking replaces it with Walk or Idle later
    // in the same step, and listeners hear both in that order.
    player->ChangeMoveCondition(MoveConditions::Fell);
  }
}

void PlayerGroundedState::OnJumpEvent() {
  // Walking and running unsubscribe in Exit, so a successful change removes this listener while
  // the jump action is still being raised.
  stateMachine->ChangeState(stateMachine->JumpState());
}

void PlayerGroundedState::SubscribeJump() {
  player->Input().OnJumpAction().Subscribe(JumpListener());
}

void PlayerGroundedState::UnsubscribeJump() {
  // Binds the same object and method as SubscribeJump, which is what identifies the listener to
  // remove.
  player->Input().OnJumpAction().Unsubscribe(JumpListener());
}
