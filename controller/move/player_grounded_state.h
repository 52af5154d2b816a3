#pragma once

#include "controller/move/core/player_state.h"
#include "engine/core/delegate.h"

// The base of the three movement states. Its step turns the body and publishes Fall while the
// capsule is airborne and Fell in the first grounded step after that.
class PlayerGroundedState : public PlayerState {
 public:
  using PlayerState::PlayerState;

  void Tick() override;
  // A jump press: change to the jump state (refused when there is none).
  void OnJumpEvent();

 protected:
  void SubscribeJump();
  void UnsubscribeJump();

 private:
  engine::Delegate<void()> JumpListener() {
    return engine::Delegate<void()>::Bind(this, &PlayerGroundedState::OnJumpEvent);
  }
};
