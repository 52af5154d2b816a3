#pragma once

#include "controller/input/input_type.h"
#include "controller/input/settings_input/mobile_settings_input_handler.h"
#include "controller/input/settings_input/proxy_settings_input_handler.h"
#include "controller/utils/reactive_property.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"

// Picks the opening handler of the settings panel from the shared input type: the keyboard
// handler (made on this object on first use) under keyboard and mouse, the on-screen button
// under touch, which is shown only then. The panel talks to CurrentSettingsInput, the proxy,
// whatever is chosen.
class SettingsInputTuner : public engine::ScriptBehaviour {
 public:
  // Set by the scene builder: the handler on the on-screen settings button.
  engine::Ref<MobileSettingsInputHandler> mobileSettingsInputHandler;

  // Called once by the panel's Initialize. Subscribes to the input type (the player input
  // tuner subscribed first) and selects the handler for its current value.
  void Initialize(ReactiveProperty<InputType>& currentInputType,
                  const engine::Ref<engine::GameObject>& settingsField);

  // Always the proxy; it exists from the tuner's creation on.
  ISettingsInput& CurrentSettingsInput() { return _proxySettingsInputHandler; }

  void OnDestroy() override;

 private:
  void ChangeInputHandler(InputType type);
  void OnInputChanged(InputType type);
  ReactiveProperty<InputType>::Action InputChanged();

  ProxySettingsInputHandler _proxySettingsInputHandler;
  ReactiveProperty<InputType>* _currentInputType = nullptr;
  engine::Ref<engine::GameObject> _settingsField;
};
