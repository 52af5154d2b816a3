/*
 * Turns a rotation towards a pitch or yaw by building the full target rotation from the current
 * Euler angles, then easing to it.
 */
#include "controller/utils/rotate_helper.h"

#include "engine/core/time.h"

using engine::Quaternion;

namespace {

Quaternion Ease(Quaternion current, Quaternion target, float rotateSpeedSmooth) {
  if (rotateSpeedSmooth > 0.0f) {
    // The share is taken anew from what remains: at 0.02 s and speed 10 each call covers 0.2 of
    // it, so the turn slows as it nears the target.
    return Quaternion::Slerp(current, target, engine::Time::DeltaTime() * rotateSpeedSmooth);
  }
  return target;
}

}  // namespace

Quaternion RotateHelper::SmoothRotateVertical(Quaternion currentRotate, float rotateSpeedSmooth,
                                              float lookDirection, float offset) {
  const engine::Vector3 euler = currentRotate.EulerAngles();
  return Ease(currentRotate, Quaternion::Euler(lookDirection + offset, 0.0f, euler.z),
              rotateSpeedSmooth);
}

Quaternion RotateHelper::SmoothRotateHorizontal(Quaternion currentRotate, float rotateSpeedSmooth,
                                                float lookDirection, float offset) {
  const engine::Vector3 euler = currentRotate.EulerAngles();
  // Only yaw is replaced; lookDirection 30 with offset 5 aims at 35 degrees.
  return Ease(currentRotate, Quaternion::Euler(euler.x, lookDirection + offset, euler.z),
              rotateSpeedSmooth);
}
