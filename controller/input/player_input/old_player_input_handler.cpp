#include "controller/input/player_input/old_player_input_handler.h"

#include "engine/input/input.h"

using engine::Input;
using engine::KeyCode;

void OldPlayerInputHandler::Update() {
  if (Input::GetKeyDown(KeyCode::kSpace)) SetJumpInput();
  if (Input::GetKeyDown(KeyCode::kLeftControl)) SetSitInput();

  // The release test comes after the hold test: releasing one Shift while the other is still
  // held leaves sprint off for that frame.
  if (Input::GetKey(KeyCode::kLeftShift) || Input::GetKey(KeyCode::kRightShift)) {
    SetSprintInput(true);
  }
  if (Input::GetKeyUp(KeyCode::kLeftShift) || Input::GetKeyUp(KeyCode::kRightShift)) {
    SetSprintInput(false);
  }

  SetMoveInput({Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")});
  SetLookInput({Input::GetAxis("Mouse X"), -Input::GetAxis("Mouse Y")});

  if (Input::GetKey(KeyCode::kQ)) {
    SetLeanDirection(-1.0f);
  } else if (Input::GetKey(KeyCode::kE)) {
    SetLeanDirection(1.0f);
  } else {
    SetLeanDirection(0.0f);
  }
}
