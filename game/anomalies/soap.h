#pragma once

#include "engine/core/script_behaviour.h"

// The soap dispenser that squirts at the player.
class Soap : public engine::ScriptBehaviour {
 public:
  // No squirt is left over from the scene's start.
  void Awake() override;
  void Active();
};
