#pragma once

#include "engine/core/script_behaviour.h"

// On the player's object: shoves the loose physics bodies the player's capsule walks into, away
// from the player.
class OrvikPushObject : public engine::ScriptBehaviour {
 public:
  // The impulse given to a touched body, newton seconds.
  float forcePush = 0.0f;

  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
};
