#pragma once

#include "controller/input/settings_input/i_settings_input.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/button.h"

// The on-screen settings button under touch input; it sits on the button's own object, which
// the settings input tuner shows only while touch input is chosen. A press toggles the panel.
class MobileSettingsInputHandler : public engine::ScriptBehaviour, public ISettingsInput {
 public:
  engine::Event<>& OnOpenSettings() override { return _onOpenSettings; }
  void SetSettingsField(const engine::Ref<engine::GameObject>& settingsField) override {
    _settingsField = settingsField;
  }
  // Frees the cursor while the panel is open; closing leaves the cursor as it is, since touch
  // input never locks it.
  void UpdateUIInput() override;

  // The button's click: toggles the panel through the listeners, then adjusts the cursor.
  void OpenSettings();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Event<> _onOpenSettings;
  engine::Ref<engine::Button> _openSettingsButton;
  engine::Ref<engine::GameObject> _settingsField;
};
