/*
 * Chooses the handler behind the settings proxy from the shared input type. Initialize keeps the
 * panel, subscribes and selects a handler but leaves the cursor alone; a later change comes in
 * through OnInputChanged, which selects and then updates the cursor as well.
 */
#include "controller/input/settings_input/settings_input_tuner.h"

#include "controller/input/settings_input/old_settings_input_handler.h"
#include "engine/core/game_object.h"

ReactiveProperty<InputType>::Action SettingsInputTuner::InputChanged() {
  return ReactiveProperty<InputType>::Action::Bind(this, &SettingsInputTuner::OnInputChanged);
}

void SettingsInputTuner::Initialize(ReactiveProperty<InputType>& currentInputType,
                                    const engine::Ref<engine::GameObject>& settingsField) {
  _currentInputType = &currentInputType;
  _settingsField = settingsField;
  _currentInputType->Subscribe(InputChanged());
  ChangeInputHandler(_currentInputType->Value());
}

void SettingsInputTuner::OnDestroy() {
  if (_currentInputType) _currentInputType->Unsubscribe(InputChanged());
  _currentInputType = nullptr;
}

void SettingsInputTuner::ChangeInputHandler(InputType type) {
  // Hidden first whatever the type is, and shown again in the Mobile case, so the keyboard case
  // needs no hiding step and an unknown type leaves the button hidden.
  mobileSettingsInputHandler->gameObject().SetActive(false);
  switch (type) {
    case InputType::KeyboardMouse: {
      auto* keyboard = GetComponent<OldSettingsInputHandler>();
      if (!keyboard) keyboard = &gameObject().AddComponent<OldSettingsInputHandler>();
      _proxySettingsInputHandler.SetSettingsInputHandler(keyboard);
      break;
    }
    case InputType::Mobile:
      _proxySettingsInputHandler.SetSettingsInputHandler(mobileSettingsInputHandler.Get());
      mobileSettingsInputHandler->gameObject().SetActive(true);
      break;
  }
  // An unknown type leaves the current handler; it still gets the panel.
  _proxySettingsInputHandler.SetSettingsField(_settingsField);
}

void SettingsInputTuner::OnInputChanged(InputType type) {
  ChangeInputHandler(type);
  // Has to follow the selection: the new handler receives its panel there and reads the panel's
  // active flag here.
  _proxySettingsInputHandler.UpdateUIInput();
}
