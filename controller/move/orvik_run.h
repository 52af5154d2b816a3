#pragma once

#include "controller/move/player_grounded_state.h"

// Running: moves at the running speed while there is move input and sprint is held, and goes
// back to walking (also in the air) when either ends; jumps on a jump press.
class OrvikRun final : public PlayerGroundedState {
 public:
  using PlayerGroundedState::PlayerGroundedState;

  void Enter() override { SubscribeJump(); }
  void Exit() override { UnsubscribeJump(); }
  void Tick() override;
};
