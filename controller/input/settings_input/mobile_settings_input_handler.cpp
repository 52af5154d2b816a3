/*
 * Turns clicks on the button of its own object into the settings event, then adjusts the cursor.
 * Awake finds the button, which OnEnable needs, and the click listener is held between OnEnable
 * and OnDisable.
 */
#include "controller/input/settings_input/mobile_settings_input_handler.h"

#include "engine/core/platform.h"

using engine::Cursor;
using engine::CursorLockMode;
using engine::Delegate;

void MobileSettingsInputHandler::Awake() {
  _openSettingsButton = GetComponent<engine::Button>();
}

void MobileSettingsInputHandler::OnEnable() {
  _openSettingsButton->OnClick().AddListener(
      Delegate<void()>::Bind(this, &MobileSettingsInputHandler::OpenSettings));
}

void MobileSettingsInputHandler::OnDisable() {
  // Also on the way out of an unloading scene, where the button may be gone already.
  if (engine::Button* button = _openSettingsButton.Get()) {
    button->OnClick().RemoveListener(
        Delegate<void()>::Bind(this, &MobileSettingsInputHandler::OpenSettings));
  }
}

void MobileSettingsInputHandler::OpenSettings() {
  if (!_onOpenSettings.Empty()) _onOpenSettings.Invoke();
  // Comes after the event because it reads the panel's active flag, which a listener may just have
  // toggled.
  UpdateUIInput();
}

void MobileSettingsInputHandler::UpdateUIInput() {
  if (_settingsField->ActiveSelf()) Cursor::SetLockState(CursorLockMode::kNone);
}
