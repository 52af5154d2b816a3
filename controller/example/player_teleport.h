#pragma once

#include "controller/example/interact_trigger.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

// Sends the player who enters the volume to `teleportPoint` at once and sets the body's target
// yaw to `playerRotationAngle`, which the body then turns to at the horizontal smoothing speed.
class PlayerTeleport : public InteractTrigger {
 public:
  engine::Ref<engine::Transform> teleportPoint;
  // Degrees.
  float playerRotationAngle = 0.0f;

 protected:
  void TriggerAction(engine::Collider& other) override;
};
