#pragma once

#include "controller/input/player_input/player_input_handler.h"

// Keyboard and mouse: Space jumps, Left Control sits, either Shift sprints, the "Horizontal" and
// "Vertical" axes move, the mouse looks, Q and E lean. Added to the tuner's object on first use.
class OldPlayerInputHandler final : public PlayerInputHandler {
 public:
  void Update() override;

 protected:
  // The mouse axes already give the motion since the last frame.
  float DeltaTimeMultiplier() const override { return 1.0f; }
};
