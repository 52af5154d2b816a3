#pragma once

#include <vector>

#include "controller/settings/menu_navigation.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/button.h"

// Presses a screen's buttons from the keyboard or a game controller, as a click or a tap on them
// would, while the button is active and interactable. The focus starts on the first button; the
// d-pad, the left stick and the arrow keys move it along `buttons` (right and down to the next,
// left and up to the one before, wrapping), and Enter (Return) or the pad's bottom face button
// presses the focused one. Start presses the first, wherever the focus is. With more than one
// button, the focused one wears the focus ring while the pad or the arrow keys were used last;
// the mouse or a finger takes it off, as they point at what they press.
class SubmitKey : public engine::ScriptBehaviour {
 public:
  // The first is the screen's main button.
  std::vector<engine::Ref<engine::Button>> buttons;

  void Start() override;
  void Update() override;
  // A menu, so it works over a paused game too.
  bool RunsWhilePaused() const override { return true; }

  engine::Button* Focused() const;

 private:
  static void Press(engine::Button& button);
  // The button at `index`, or the next shown one in `direction` (1 or -1).
  void Focus(int index, int direction = 1);
  // Follows what the player used last: the ring shows while that is the pad or the arrows.
  void FollowDevice();
  void Ring();

  MenuSteps _steps{true};
  int _focus = 0;
  bool _steered = false;
  // The button that wears the ring now.
  engine::Ref<engine::Button> _ringed;
};
