#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

// The line at the foot of the open panel that says how to go back to the game, for the input
// type chosen in the panel's dropdown (an option's index is the input type's value). While the
// game controller is what the player used last, it names the pad's buttons instead, in the
// game's language.
class SettingsHint : public engine::ScriptBehaviour {
 public:
  static constexpr const char* kKeyboardMouseHint = "Esc or Tab: back to the game";
  static constexpr const char* kMobileHint = "Tap \u2022\u2022\u2022 or Close to go back";
  // Short enough for one line beside the close button, in every language too.
  static constexpr const char* kGamepadHint =
      "D-pad: move \u00b7 A: press \u00b7 LB/RB: page \u00b7 B: exit";

  // Set by the scene builder.
  engine::Ref<engine::Dropdown> inputTypeDropdown;
  engine::Ref<engine::TextLabel> label;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  // A menu, so it works over a paused game too.
  bool RunsWhilePaused() const override { return true; }

 private:
  // What the line shows: an input type's value, or kPadShown.
  static constexpr int kPadShown = -2;

  void Refresh();
  int _shown = -1;
};
