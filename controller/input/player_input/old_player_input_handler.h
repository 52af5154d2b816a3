#pragma once

#include "controller/input/player_input/player_input_handler.h"

// Keyboard and mouse: Space jumps, Left Control sits, either Shift sprints, the "Horizontal" and
// "Vertical" axes move, the mouse looks, Q and E lean (the move, sprint and jump keys as the
// player bound them, see KeyBindings). Added to the tuner's object on first use.
//
// A game controller works alongside: the left stick moves, the right stick looks (through a
// dead zone and a response curve, at its own speed), the bottom face button jumps, the left
// shoulder or a pressed left stick sprints. Whichever of pad and keyboard/mouse moved last
// drives the moving and the looking; the buttons of both always count.
class OldPlayerInputHandler final : public PlayerInputHandler {
 public:
  void Update() override;

 protected:
  // The mouse axes already give the motion since the last frame.
  float DeltaTimeMultiplier() const override { return 1.0f; }
};

// The right stick's response: nothing inside `deadZone`, then the rest of the travel squared,
// so small pushes aim finely and a full push turns at full speed. Sign kept; 0..1 in magnitude.
float GamepadLookCurve(float value, float deadZone = 0.15f);
// The left stick's: a radial dead zone, the rest rescaled to reach 1 at full push.
engine::Vector2 GamepadMoveCurve(engine::Vector2 stick, float deadZone = 0.2f);
