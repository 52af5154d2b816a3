#include "controller/input/settings_input/old_settings_input_handler.h"

#include "controller/input/key_bindings.h"
#include "engine/core/platform.h"
#include "engine/input/input.h"

using engine::Cursor;
using engine::CursorLockMode;
using engine::Input;
using engine::KeyCode;

void OldSettingsInputHandler::Update() {
  if (KeyBindings::IsCapturing()) return;
  // Start opens and closes; the pad's back button (the right face button) only closes.
  const bool back = Input::GetGamepadButtonDown(engine::GamepadButton::kEast) && _settingsField &&
                    _settingsField->ActiveSelf();
  if (!KeyBindings::Down(KeyAction::Settings) &&
      !Input::GetGamepadButtonDown(engine::GamepadButton::kStart) && !back) {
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
