#pragma once

#include "engine/math/quaternion.h"

// Eases a rotation towards a target angle: each call covers the fraction frame time x speed of
// the remaining angle (all of it from a factor of 1 up, or at once for a speed of 0 or less).
class RotateHelper {
 public:
  // Towards the pitch lookDirection + offset, with yaw 0 and the current roll.
  static engine::Quaternion SmoothRotateVertical(engine::Quaternion currentRotate,
                                                 float rotateSpeedSmooth, float lookDirection,
                                                 float offset);
  // Towards the yaw lookDirection + offset, keeping the current pitch and roll.
  static engine::Quaternion SmoothRotateHorizontal(engine::Quaternion currentRotate,
                                                   float rotateSpeedSmooth, float lookDirection,
                                                   float offset);
};
