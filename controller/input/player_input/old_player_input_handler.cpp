#include "controller/input/player_input/old_player_input_handler.h"

#include "controller/input/key_bindings.h"
#include "engine/input/input.h"

using engine::Input;
using engine::KeyCode;

void OldPlayerInputHandler::Update() {
  // The key page of the settings panel is waiting for a key: it is not a move.
  if (KeyBindings::IsCapturing()) return;
  if (KeyBindings::Down(KeyAction::Jump)) SetJumpInput();
  if (Input::GetKeyDown(KeyCode::kLeftControl)) SetSitInput();

  // The release test comes after the hold test: releasing one sprint key while the other is
  // still held leaves sprint off for that frame.
  if (KeyBindings::Held(KeyAction::Sprint)) SetSprintInput(true);
  if (KeyBindings::Up(KeyAction::Sprint)) SetSprintInput(false);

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
