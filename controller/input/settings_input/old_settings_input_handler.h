#pragma once

#include "controller/input/settings_input/i_settings_input.h"
#include "engine/core/script_behaviour.h"

// Opens and closes the settings panel with Escape or Tab, for keyboard and mouse. It tests its
// keys every frame, current or not: once the proxy has moved on to another handler nobody
// listens any more, so it raises nothing and leaves the cursor alone.
class OldSettingsInputHandler : public engine::ScriptBehaviour, public ISettingsInput {
 public:
  engine::Event<>& OnOpenSettings() override { return _onOpenSettings; }
  void SetSettingsField(const engine::Ref<engine::GameObject>& settingsField) override {
    _settingsField = settingsField;
  }
  // Free while the panel is open, locked to the view while it is closed.
  void UpdateUIInput() override;

  void Update() override;
  // A menu, so it works over a paused game too.
  bool RunsWhilePaused() const override { return true; }

 private:
  engine::Event<> _onOpenSettings;
  engine::Ref<engine::GameObject> _settingsField;
};
