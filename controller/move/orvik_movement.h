#pragma once

#include "controller/move/player_grounded_state.h"

// Walking: moves at the walking speed, Walk or Idle on the ground, and changes to running while
// sprint is held on the ground and to the jump on a jump press.
class OrvikMovement final : public PlayerGroundedState {
 public:
  using PlayerGroundedState::PlayerGroundedState;

  void Enter() override { SubscribeJump(); }
  void Exit() override { UnsubscribeJump(); }
  void Tick() override;
};
