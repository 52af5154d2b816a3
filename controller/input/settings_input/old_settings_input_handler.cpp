#include "controller/input/settings_input/old_settings_input_handler.h"

#include "controller/input/key_bindings.h"
#include "controller/input/pause_state.h"
#include "engine/core/platform.h"
#include "engine/input/input.h"

using engine::Cursor;
using engine::CursorLockMode;
using engine::Input;
using engine::KeyCode;

void OldSettingsInputHandler::Update() {
  if (KeyBindings::IsCapturing()) return;
  const bool open = _settingsField && _settingsField->ActiveSelf();
  // The pause menu's own frames: its Escape resumes and never opens the panel as well.
  if (!open && PauseState::HoldsTheKeys()) return;
  // The pad's View button opens and closes; Start (which otherwise pauses) and the right face
  // button only close.
  const bool close = open && (Input::GetGamepadButtonDown(engine::GamepadButton::kEast) ||
                              Input::GetGamepadButtonDown(engine::GamepadButton::kStart));
  if (!KeyBindings::Down(KeyAction::Settings) &&
      !Input::GetGamepadButtonDown(engine::GamepadButton::kBack) && !close) {
    return;
  }
  if (_onOpenSettings.Empty()) return;
  _onOpenSettings.Invoke();
  // A listener may have let go of us while handling the press (a switch of input type).
  if (!_onOpenSettings.Empty()) UpdateUIInput();
}

void OldSettingsInputHandler::UpdateUIInput() {
  Cursor::SetLockState(_settingsField->ActiveSelf() ? CursorLockMode::kNone
                                                    : CursorLockMode::kLocked);
}
