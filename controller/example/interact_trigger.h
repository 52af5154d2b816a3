#pragma once

#include "engine/core/script_behaviour.h"
#include "engine/physics/collider.h"

// On an object with a trigger volume: reacts only to colliders tagged "Player".
class InteractTrigger : public engine::ScriptBehaviour {
 public:
  static constexpr const char* PlayerTag = "Player";

  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag(PlayerTag)) TriggerAction(other);
  }

 protected:
  InteractTrigger() = default;
  virtual void TriggerAction(engine::Collider& other) = 0;
};
