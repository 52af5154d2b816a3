/*
 * Relays the open-settings event of the current handler as its own and passes the panel and cursor
 * calls on to that handler. It holds a raw pointer, so the other methods reach the current handler
 * through CurrentSettingsInput, which checks a life token first.
 */
#include "controller/input/settings_input/proxy_settings_input_handler.h"

#include "engine/core/object.h"

ProxySettingsInputHandler::~ProxySettingsInputHandler() {
  if (ISettingsInput* current = CurrentSettingsInput()) {
    current->OnOpenSettings().Unsubscribe(Action());
  }
}

engine::Event<>::Callback ProxySettingsInputHandler::Action() {
  return engine::Event<>::Callback::Bind(this, &ProxySettingsInputHandler::OpenSettingsAction);
}

ISettingsInput* ProxySettingsInputHandler::CurrentSettingsInput() const {
  // A null token means no lifetime is tracked, either because nothing is set or because the
  // handler is not an engine::Object; the pointer is then returned unchecked.
  if (_currentAlive && !*_currentAlive) return nullptr;
  return currentSettingsInput;
}

void ProxySettingsInputHandler::SetSettingsInputHandler(ISettingsInput* settingsInput) {
  if (!settingsInput) return;
  if (ISettingsInput* current = CurrentSettingsInput()) {
    current->OnOpenSettings().Unsubscribe(Action());
  }
  currentSettingsInput = settingsInput;
  // ISettingsInput does not derive from engine::Object, so this casts across to the component's
  // other base.
  const auto* object = dynamic_cast<const engine::Object*>(settingsInput);
  _currentAlive = object ? object->LifeToken() : nullptr;
  settingsInput->OnOpenSettings().Subscribe(Action());
}

void ProxySettingsInputHandler::OpenSettingsAction() {
  if (!_onOpenSettings.Empty()) _onOpenSettings.Invoke();
}

void ProxySettingsInputHandler::SetSettingsField(
    const engine::Ref<engine::GameObject>& settingsField) {
  if (ISettingsInput* current = CurrentSettingsInput()) current->SetSettingsField(settingsField);
}

void ProxySettingsInputHandler::UpdateUIInput() {
  if (ISettingsInput* current = CurrentSettingsInput()) current->UpdateUIInput();
}
