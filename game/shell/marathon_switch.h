#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The title screen's "Marathon" switch beside Play: on, a normal run that reaches its ending goes
// straight on into the 64-toilet marathon run (the run controller's marathon mode, which the game
// scene takes from here). Saved as the integer "marathonTitleScreen", 1 on and 0 off; anything
// else there costs one warning and reads as off.
class MarathonSwitch : public engine::ScriptBehaviour {
 public:
  static constexpr const char* kGlobalSaveKey = "TitleScreen";
  static constexpr const char* kLocalKey = "marathon";

  // Set with the scene: the button that flips it, the mark shown while it is on, its label.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> checkmark;
  engine::Ref<engine::TextLabel> label;

  void OnEnable() override;
  void OnDisable() override;
  // Labels it (once Home has read the table) and shows the saved choice.
  void Start() override;

  // Bound to the button.
  void Toggle();

  // The saved choice.
  static bool IsOn();

 private:
  void Show();
};
