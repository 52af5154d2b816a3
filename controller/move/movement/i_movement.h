#pragma once

#include "engine/math/vector3.h"

// How the movement states move the player: a horizontal request and a vertical speed per frame,
// then one capsule move with gravity (MoveUpdate), run by the player after the current state.
class IMovement {
 public:
  virtual ~IMovement() = default;

  // While set, gravity is suspended and horizontal requests are taken even in the air.
  virtual bool IsLockGravity() const = 0;
  virtual void SetIsLockGravity(bool isLockGravity) = 0;
  virtual void MoveHorizontal(engine::Vector3 direction, float speed) = 0;
  virtual void MoveVertical(engine::Vector3 direction, float speed) = 0;
  virtual void MoveUpdate() = 0;
};
