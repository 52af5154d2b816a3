#include "controller/input/player_input/old_player_input_handler.h"

#include <algorithm>
#include <cmath>

#include "controller/comfort/comfort_options.h"
#include "controller/input/key_bindings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

void OldPlayerInputHandler::Update() {
  // The key page of the settings panel is waiting for a key: it is not a move.
  if (KeyBindings::IsCapturing()) return;
  const bool pad = Input::LastDevice() == engine::InputDeviceKind::kGamepad;
  if (KeyBindings::Down(KeyAction::Jump) || Input::GetGamepadButtonDown(GamepadButton::kSouth)) {
    SetJumpInput();
  }
  if (Input::GetKeyDown(KeyCode::kLeftControl)) SetSitInput();

  // The release test comes after the hold test: releasing one sprint key while the other is
  // still held leaves sprint off for that frame.
  const bool padSprint = Input::GetGamepadButton(GamepadButton::kLeftShoulder) ||
                         Input::GetGamepadButton(GamepadButton::kLeftStick);
  const bool padSprintUp = Input::GetGamepadButtonUp(GamepadButton::kLeftShoulder) ||
                           Input::GetGamepadButtonUp(GamepadButton::kLeftStick);
  if (KeyBindings::Held(KeyAction::Sprint) || padSprint) SetSprintInput(true);
  if ((KeyBindings::Up(KeyAction::Sprint) && !padSprint) ||
      (padSprintUp && !KeyBindings::Held(KeyAction::Sprint))) {
    SetSprintInput(false);
  }

  if (pad) {
    SetMoveInput(GamepadMoveCurve(
        {Input::GetGamepadAxis(GamepadAxis::kLeftX), Input::GetGamepadAxis(GamepadAxis::kLeftY)}));
    // Degrees this frame at the pad's own speed, handed on in the mouse's units (the base class
    // multiplies by the shared sensitivity).
    const float sensitivity = Sensitivity();
    const float degrees = ComfortValues::Current().gamepadLookSpeed * engine::Time::DeltaTime();
    const float scale = sensitivity > 0.0f ? degrees / sensitivity : 0.0f;
    SetLookInput({GamepadLookCurve(Input::GetGamepadAxis(GamepadAxis::kRightX)) * scale,
                  -GamepadLookCurve(Input::GetGamepadAxis(GamepadAxis::kRightY)) * scale});
    SetLeanDirection(0.0f);
    return;
  }

  // As the "Horizontal" and "Vertical" axes read raw, with the player's keys.
  const auto axis = [](KeyAction negative, KeyAction positive) {
    return (KeyBindings::Held(positive) ? 1.0f : 0.0f) -
           (KeyBindings::Held(negative) ? 1.0f : 0.0f);
  };
  SetMoveInput({axis(KeyAction::MoveLeft, KeyAction::MoveRight),
                axis(KeyAction::MoveBack, KeyAction::MoveForward)});
  SetLookInput({Input::GetAxis("Mouse X"), -Input::GetAxis("Mouse Y")});

  if (Input::GetKey(KeyCode::kQ)) {
    SetLeanDirection(-1.0f);
  } else if (Input::GetKey(KeyCode::kE)) {
    SetLeanDirection(1.0f);
  } else {
    SetLeanDirection(0.0f);
  }
}

float GamepadLookCurve(float value, float deadZone) {
  const float magnitude = std::fabs(value);
  if (magnitude <= deadZone || deadZone >= 1.0f) return 0.0f;
  const float n = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
  return std::copysign(n * n, value);
}

engine::Vector2 GamepadMoveCurve(engine::Vector2 stick, float deadZone) {
  const float length = stick.Magnitude();
  if (length <= deadZone || deadZone >= 1.0f) return engine::Vector2::Zero();
  const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return stick * (scaled / length);
}
