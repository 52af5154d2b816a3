#pragma once

#include "engine/core/script_behaviour.h"

// A full-screen switch for the title screen. The game does not offer it: the button takes its own
// object out of the scene on its first frame, and the toggle stays for a scene that re-enables it.
class BtnFullScreen : public engine::ScriptBehaviour {
 public:
  void Start() override;

  // Bound to the button's click: flips full-screen mode and logs the mode it reads back.
  void ToggleFullscreen();
};
