#pragma once

#include <memory>

#include "controller/move/player_data.h"

class OrvikJump;
class OrvikMovement;
class OrvikPlayerRotation;
class OrvikRun;
class Player;
class PlayerState;

// The player's movement states: walking always, running and the jump only when the player data
// makes them available. Constructed in the walking state, already entered.
class PlayerStateMachine {
 public:
  PlayerStateMachine(Player& player, const PlayerData& playerData,
                     OrvikPlayerRotation& playerRotation);
  ~PlayerStateMachine();
  PlayerStateMachine(const PlayerStateMachine&) = delete;
  PlayerStateMachine& operator=(const PlayerStateMachine&) = delete;

  PlayerState& CurrentState() const { return *_currentState; }
  OrvikMovement& MovementState() const { return *_movementState; }
  // Null when not available.
  OrvikRun* RunState() const { return _runState.get(); }
  OrvikJump* JumpState() const { return _jumpState.get(); }

  // Refused (false, nothing changes) for a missing state or one whose IsChanged says no.
  // Otherwise exits the current state and enters the new one, even when it is the same.
  bool ChangeState(PlayerState* newState);

 private:
  std::unique_ptr<OrvikMovement> _movementState;
  std::unique_ptr<OrvikRun> _runState;
  std::unique_ptr<OrvikJump> _jumpState;
  PlayerState* _currentState = nullptr;
};
