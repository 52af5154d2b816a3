#pragma once

#include "engine/core/script_behaviour.h"

// A hand dryer that roars when the player walks up to it.
class HandDryer : public engine::ScriptBehaviour {
 public:
  // Plays the own sound with a vibration, unless it is already playing.
  void PlaySound();
};
