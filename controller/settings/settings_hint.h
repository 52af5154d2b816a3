#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

// The line at the foot of the open panel that says how to go back to the game, for the input
// type chosen in the panel's dropdown (an option's index is the input type's value).
class SettingsHint : public engine::ScriptBehaviour {
 public:
  static constexpr const char* kKeyboardMouseHint = "Esc or Tab: back to the game";
  static constexpr const char* kMobileHint = "Tap \u2022\u2022\u2022 or Close to go back";

  // Set by the scene builder.
  engine::Ref<engine::Dropdown> inputTypeDropdown;
  engine::Ref<engine::TextLabel> label;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
  int _shown = -1;
};
