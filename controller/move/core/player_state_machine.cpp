/*
 * Creates the states that the player data allows and owns them for the machine's whole life, so a
 * change of state only moves a raw pointer and runs Exit and then Enter.
 */
#include "controller/move/core/player_state_machine.h"

#include "controller/move/orvik_jump.h"
#include "controller/move/orvik_movement.h"
#include "controller/move/orvik_run.h"

PlayerStateMachine::PlayerStateMachine(Player& player, const PlayerData& playerData,
                                       OrvikPlayerRotation& playerRotation) {
  _movementState = std::make_unique<OrvikMovement>(player, *this, playerData, playerRotation);
  if (playerData.IsAvailableState(PlayerStates::Run)) {
    _runState = std::make_unique<OrvikRun>(player, *this, playerData, playerRotation);
  }
  if (playerData.IsAvailableState(PlayerStates::Jump)) {
    _jumpState = std::make_unique<OrvikJump>(player, *this, playerData, playerRotation);
  }
  _currentState = _movementState.get();
  // Entering the walking state subscribes to the jump action through the player's Input(), so the
  // player must already have its input tuner when it builds this machine.
  _currentState->Enter();
}

PlayerStateMachine::~PlayerStateMachine() = default;

bool PlayerStateMachine::ChangeState(PlayerState* newState) {
  // The new state is asked before Exit runs, so a refusal leaves the current state entered and its
  // jump subscription intact.
  if (!newState || !newState->IsChanged()) return false;
  _currentState->Exit();
  // Set before Enter, because Enter may change state again: a jump refused by its ground probe
  // goes back to walking from there, and that nested call must exit the jump state, not the one
  // before it.
  _currentState = newState;
  _currentState->Enter();
  return true;
}
