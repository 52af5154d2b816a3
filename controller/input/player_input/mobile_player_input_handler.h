#pragma once

#include "controller/control/joystick.h"
#include "controller/control/run_field.h"
#include "controller/control/touch_field.h"
#include "controller/input/player_input/player_input_handler.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

// Touch input from the on-screen controls: the stick moves, the look area looks, the jump button
// jumps, and the player sprints with the stick pushed to at least 0.9 or a finger in the run
// field. It never leans or sits. The tuner activates its object for touch input and deactivates
// it otherwise, which (through OnEnable/OnDisable) connects and disconnects the controls.
class MobilePlayerInputHandler final : public PlayerInputHandler {
 public:
  engine::Ref<Joystick> _joystick;
  engine::Ref<RunField> _runField;
  engine::Ref<TouchField> _touchField;
  engine::Ref<engine::Button> _jumpButton;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Moves the stick subscription to the new stick.
  void SetJoystickWithRunField(Joystick& joystick, RunField& runField);

 private:
  engine::Delegate<void(engine::Vector2)> MoveListener() {
    return engine::Delegate<void(engine::Vector2)>::Bind(static_cast<PlayerInputHandler*>(this),
                                                         &PlayerInputHandler::SetMoveInput);
  }
};
