#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/button.h"

namespace kit {

// Presses a screen's main button from the keyboard or a game controller: Enter (Return), or the
// pad's bottom face button or Start, clicks `button`, as a click or a tap on it would, while the
// button is active and interactable.
class SubmitKey : public engine::ScriptBehaviour {
 public:
  engine::Ref<engine::Button> button;

  void Update() override;
};

}  // namespace kit
