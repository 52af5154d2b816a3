#pragma once

#include "controller/move/player_grounded_state.h"

// The jump: on entry, if the ground probe below the capsule finds ground, the vertical speed
// becomes the jump force, the condition Jump and the jump sound plays. It requests no horizontal
// move (the take-off velocity carries on by the air rules), does not listen to jump presses (no
// second jump in the air), stops the rise when a frame passes without vertical progress (a low
// ceiling), and goes back to walking once grounded after having been airborne.
//
// A jump the probe refuses (standing on the very edge of a step, say, or already airborne)
// leaves the jump state at once, back to walking: the exit rule above could never fire while the
// capsule stays grounded, and the jump state neither moves the player nor hears the next press.
class OrvikJump final : public PlayerGroundedState {
 public:
  using PlayerGroundedState::PlayerGroundedState;

  void Enter() override;
  void Tick() override;

  // The probe: a ray from the capsule's bottom centre straight down, UnderRayDistance long.
  bool IsGround() const;

 private:
  // Returns whether the jump started.
  bool Jump();

  float oldPlayerPositionY = 0.0f;
  bool playerFall = false;
};
