#pragma once

#include "engine/core/transform.h"

// A camera effect run by OrvikCameraRotation after each frame's pitch (none is registered by
// the game itself).
class ICameraModule {
 public:
  virtual ~ICameraModule() = default;
  virtual void SetCameraTransform(engine::Transform& cameraTransform) = 0;
  virtual void Tick() = 0;
};
